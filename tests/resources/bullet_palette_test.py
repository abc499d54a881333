"""The bullet palette check: its colour maths against published figures, and the rules it must
break on when a bullet would be misread in play.

    bullet_palette_test.py <resources/gen folder> [unittest options]"""
import os
import sys
import unittest

GEN = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
sys.path.insert(0, GEN)

from PIL import Image, ImageDraw  # noqa: E402

import bullet_palette  # noqa: E402
import colour  # noqa: E402

INK = (28, 22, 38)


def orb(body, size=8, rim=INK, core=(250, 250, 250)):
    """A centred orb: a one-pixel rim (when given), a body ring and a light core."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    if rim:
        d.ellipse([0, 0, size - 1, size - 1], fill=rim + (255,))
        d.ellipse([1, 1, size - 2, size - 2], fill=body + (255,))
    else:
        d.ellipse([0, 0, size - 1, size - 1], fill=body + (255,))
    d.rectangle([size // 2 - 1, size // 2 - 1, size // 2, size // 2], fill=core + (255,))
    return img


def flat(colour_rgb, w=40, h=40):
    return Image.new("RGB", (w, h), colour_rgb)


class ColourMaths(unittest.TestCase):
    def test_ciede2000_matches_the_published_pairs(self):
        # Pairs from the CIEDE2000 test data of Sharma, Wu and Dalal, chosen to cover the hue
        # wrap-around, the blue-region rotation term and near-neutral colours.
        pairs = [
            ((50.0, 2.6772, -79.7751), (50.0, 0.0, -82.7485), 2.0425),
            ((50.0, -1.3802, -84.2814), (50.0, 0.0, -82.7485), 1.0),
            ((50.0, 0.0, 0.0), (50.0, -1.0, 2.0), 2.3669),
            ((50.0, 2.49, -0.001), (50.0, -2.49, 0.0011), 7.2195),
            ((50.0, 2.5, 0.0), (73.0, 25.0, -18.0), 27.1492),
            ((50.0, 2.5, 0.0), (50.0, 3.1736, 0.5854), 1.0),
            ((50.0, 2.5, 0.0), (50.0, 3.2972, 0.0), 1.0),
            ((60.2574, -34.0099, 36.2677), (60.4626, -34.1751, 39.4387), 1.2644),
            ((22.7233, 20.0904, -46.694), (23.0331, 14.973, -42.5619), 2.0373),
            ((90.9257, -0.5406, -0.9208), (88.6381, -0.8985, -0.7239), 1.5381),
            ((2.0776, 0.0795, -1.135), (0.9033, -0.0636, -0.5514), 0.9082),
        ]
        for a, b, expected in pairs:
            with self.subTest(a=a, b=b):
                self.assertAlmostEqual(colour.de2000(a, b), expected, places=4)
                self.assertAlmostEqual(colour.de2000(b, a), expected, places=4)

    def test_srgb_to_lab_matches_the_reference_values(self):
        cases = [((255, 255, 255), (100.0, 0.0, 0.0)), ((0, 0, 0), (0.0, 0.0, 0.0)),
                 ((255, 0, 0), (53.2408, 80.0925, 67.2032)), ((0, 0, 255), (32.2970, 79.1875, -107.8602)),
                 ((128, 128, 128), (53.5850, 0.0, 0.0))]
        for rgb, expected in cases:
            with self.subTest(rgb=rgb):
                for got, want in zip(colour.lab(rgb), expected):
                    self.assertAlmostEqual(got, want, delta=0.01)


class Rules(unittest.TestCase):
    SHOTS = {"blue.png": orb((60, 104, 196), rim=(27, 46, 88))}
    MAPS = {0: flat((74, 160, 72)), 1: flat((250, 250, 246))}  # a forest and a snow field

    def broken(self, bullets, fired, shots=None, maps=None):
        _, broken = bullet_palette.check(bullets, shots or self.SHOTS, maps or self.MAPS, fired)
        return broken

    def test_each_rule_breaks_on_the_bullet_that_would_be_misread(self):
        magenta = (228, 12, 146)
        cases = [
            # (what, bullet, stages it is fired on, the broken rule's words or None)
            ("a rimmed magenta orb reads apart from everything", orb(magenta), {0, 1}, None),
            ("a foe wearing a friend's blue", orb((64, 108, 200)), {0}, "from blue.png's (60, 104, 196)"),
            ("the red ribbon's beam is a friend's colour too", orb((250, 20, 40)), {0}, "from 7018 beam"),
            ("a body running out to the edge has no rim", orb(magenta, rim=None), {0}, "no dark rim"),
            ("a body cut off by the canvas border", orb(magenta).crop((1, 1, 8, 8)), {0}, "no dark rim"),
            ("a rim as light as the body", orb(magenta, rim=(246, 207, 228)), {0}, "no dark rim"),
            ("nothing but greys", orb((120, 120, 124), core=(250, 250, 250)), {0}, "no key colour"),
            ("a bullet no foe fires", orb(magenta), set(), "fired on no stage"),
        ]
        for what, bullet, stages, words in cases:
            with self.subTest(what):
                broken = self.broken({"e.png": bullet}, {"e.png": stages} if stages else {})
                if words is None:
                    self.assertEqual(broken, [])
                else:
                    self.assertTrue(any(words in b for b in broken), broken)

    def test_ground_counts_only_on_the_stages_a_bullet_is_fired_on(self):
        # A deep green orb: lost on the forest as the stage draws it, plain on the snow.
        leaf = orb((40, 96, 40))
        self.assertTrue(any("stage 0's ground" in b for b in self.broken({"e.png": leaf}, {"e.png": {0}})))
        self.assertEqual(self.broken({"e.png": leaf}, {"e.png": {1}}), [])

    def test_ground_is_the_map_darkened_as_the_stage_draws_it_without_its_specks(self):
        img = flat((255, 255, 255), 100, 100)
        ImageDraw.Draw(img).rectangle([0, 0, 9, 19], fill=(200, 0, 0))  # 2 %: ground
        img.putpixel((50, 50), (0, 0, 255))  # a speck
        colours = dict(bullet_palette.ground(img))
        self.assertEqual(set(colours), {(150, 150, 150), (117, 0, 0)})
        self.assertAlmostEqual(colours[(117, 0, 0)], 0.02)


class FiredOn(unittest.TestCase):
    STAGES = """# a comment
stage 0 ms702 2800 boss-1 m.mp3 a.txt b.txt
wave 0.1 enemy0 line 3
wave 0.5 enemy4 pair 2 from hard
stage 1 ms7e1 2900 boss-2 m.mp3 a.txt b.txt
wave 0.1 enemy11 line 1
"""
    SOURCES = {
        # a plain shot and a bullet kind that splits into pictures of its own
        "Enemy00": 'constexpr const char* kPicture = "bullet/e01.png";\nBulletB12A::create(s("m700.png"));',
        "BulletB12A": 'const char* RING = "e09.png"; BulletB12A::create();',
        "Enemy04": "// rams, fires nothing",
        # a kind that changes picture on its way
        "Boss01": 'bulletNum(3, kPi, 5.0f, 1.0f, power, "e02.png"); BulletB04A::create(x);',
        "BulletB04A": 'constexpr const char* STOPPED_PICTURE = "e05.png";',
        "Boss02": '"e13.png"',
        "Enemy11": '"e01.png"',
    }
    ENEMY = ["e01.png", "e02.png", "e05.png", "e09.png", "e13.png", "e14.png"]

    def test_pictures_follow_the_bullet_kinds_a_foe_makes(self):
        stages, problems = bullet_palette.fired_on(self.STAGES, self.SOURCES, self.ENEMY)
        self.assertEqual(problems, [])
        self.assertEqual(stages, {"e01.png": {0, 1}, "e09.png": {0}, "e02.png": {0}, "e05.png": {0},
                                  "e13.png": {1}})

    def test_a_foe_without_a_source_is_reported(self):
        sources = dict(self.SOURCES)
        del sources["Boss02"]
        text = self.STAGES + "wave 0.9 dragon line 1\n"
        _, problems = bullet_palette.fired_on(text, sources, self.ENEMY)
        self.assertEqual(sorted(problems), ["stage 1: no foe class for the layout keyword dragon",
                                            "stage 1: no source for Boss02 (boss-2)"])


if __name__ == "__main__":
    unittest.main()
