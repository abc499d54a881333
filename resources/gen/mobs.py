"""Enemies, bosses, bullets and dropped items, all as small pixel sprites that
the stage draws at scale 4."""
import math

import pix
from pix import rgba


def _eyes(img, x0, x1, y, c="white", pupil="ink"):
    for x in (x0, x1):
        pix.rect(img, x, y, x + 1, y + 1, c)
        pix.put(img, x + 1, y + 1, pupil)


def enemy(num):
    """The eight enemy kinds, each with its own silhouette and colour."""
    if num == 700:  # snow slime
        img = pix.canvas(16, 16)
        pix.ellipse(img, 1, 5, 14, 15, "ice")
        pix.ellipse(img, 3, 3, 12, 12, "ice")
        pix.rect(img, 1, 12, 14, 14, "ice2")
        pix.put(img, 5, 5, "white")
        pix.put(img, 6, 5, "white")
        _eyes(img, 5, 9, 8)
        return pix.outline(img)
    if num == 701:  # frost bat
        img = pix.canvas(20, 14)
        pix.poly(img, [(0, 3), (7, 5), (7, 10), (3, 8), (1, 10)], "purple")
        pix.poly(img, [(19, 3), (12, 5), (12, 10), (16, 8), (18, 10)], "purple")
        pix.ellipse(img, 6, 3, 13, 12, "purple2")
        pix.put(img, 7, 2, "purple2")
        pix.put(img, 12, 2, "purple2")
        pix.put(img, 8, 6, "red")
        pix.put(img, 11, 6, "red")
        pix.put(img, 9, 10, "white")
        pix.put(img, 10, 10, "white")
        return pix.outline(img)
    if num == 702:  # lantern ghost
        img = pix.canvas(20, 20)
        pix.ellipse(img, 3, 1, 16, 14, "snow")
        pix.rect(img, 3, 8, 16, 16, "snow")
        for x in range(3, 17, 4):
            pix.poly(img, [(x, 16), (x + 2, 19), (x + 4, 16)], "snow")
        pix.rect(img, 3, 12, 16, 13, "ice")
        pix.ellipse(img, 6, 5, 8, 8, "ink")
        pix.ellipse(img, 11, 5, 13, 8, "ink")
        pix.rect(img, 9, 10, 10, 11, "ink")
        pix.disc(img, 17, 13, 2, "gold")
        return pix.outline(img)
    if num == 704:  # spiked ice ball (rams)
        img = pix.canvas(16, 16)
        for k in range(8):
            a = k * math.pi / 4
            pix.line(img, [(7.5, 7.5), (7.5 + math.cos(a) * 7.4, 7.5 + math.sin(a) * 7.4)], "ice2", 2)
        pix.disc(img, 7.5, 7.5, 4.5, "ice")
        pix.put(img, 6, 5, "white")
        pix.rect(img, 5, 7, 6, 8, "red")
        pix.rect(img, 9, 7, 10, 8, "red")
        return pix.outline(img)
    if num == 705:  # will-o'-wisp
        img = pix.canvas(16, 16)
        pix.ellipse(img, 2, 4, 13, 15, "orange")
        pix.poly(img, [(4, 7), (8, 0), (11, 7)], "orange")
        pix.ellipse(img, 4, 7, 11, 14, "gold")
        pix.ellipse(img, 6, 9, 9, 13, "yellow")
        pix.put(img, 6, 10, "ink")
        pix.put(img, 9, 10, "ink")
        return pix.outline(img, "red2")
    if num == 706:  # jelly drifter
        img = pix.canvas(20, 20)
        pix.ellipse(img, 2, 1, 17, 12, "pink")
        pix.rect(img, 2, 7, 17, 9, "pink")
        pix.rect(img, 2, 9, 17, 10, "red")
        for x in (4, 8, 11, 15):
            pix.line(img, [(x, 11), (x - 1, 14), (x + 1, 17), (x, 19)], "violet")
        pix.put(img, 6, 3, "white")
        pix.put(img, 7, 3, "white")
        _eyes(img, 6, 12, 6)
        return pix.outline(img)
    if num == 708:  # watcher eye drone
        img = pix.canvas(16, 16)
        pix.rect(img, 0, 7, 15, 8, "grey2")
        pix.disc(img, 7.5, 7.5, 6, "silver")
        pix.disc(img, 7.5, 7.5, 4, "white")
        pix.disc(img, 7.5, 7.5, 2.2, "teal")
        pix.rect(img, 7, 7, 8, 8, "ink")
        pix.put(img, 6, 5, "white")
        return pix.outline(img)
    if num == 711:  # snow golem turret
        img = pix.canvas(28, 28)
        pix.ellipse(img, 2, 10, 25, 27, "snow")
        pix.ellipse(img, 6, 1, 21, 15, "snow")
        pix.rect(img, 6, 10, 21, 12, "red")
        pix.rect(img, 18, 12, 21, 18, "red")
        pix.rect(img, 9, 5, 11, 7, "ink")
        pix.rect(img, 16, 5, 18, 7, "ink")
        pix.rect(img, 13, 8, 14, 9, "orange")
        for y in (16, 20, 24):
            pix.rect(img, 13, y, 14, y + 1, "ink2")
        pix.rect(img, 0, 14, 3, 16, "brown")
        pix.rect(img, 24, 14, 27, 16, "brown")
        return pix.outline(img)
    raise KeyError(num)


BOSS_FRAMES = {700: (40, 40, 4), 701: (48, 56, 4), 702: (48, 56, 4), 703: (32, 32, 5)}


def _boss_frame(num, f):
    w, h, n = BOSS_FRAMES[num]
    img = pix.canvas(w, h)
    t = f / n * 2 * math.pi
    if num == 700:  # the forest warden: a horned owl spirit
        flap = int(round(math.sin(t) * 3))
        pix.poly(img, [(2, 18 - flap), (12, 14), (12, 30), (4, 32 + flap)], "brown")
        pix.poly(img, [(37, 18 - flap), (27, 14), (27, 30), (35, 32 + flap)], "brown")
        pix.ellipse(img, 9, 6, 30, 37, "brown2")
        pix.ellipse(img, 12, 16, 27, 35, "sand")
        for y in range(19, 34, 4):
            pix.line(img, [(15, y), (19.5, y + 2), (24, y)], "sand2")
        pix.poly(img, [(9, 9), (12, 1), (15, 7)], "brown2")
        pix.poly(img, [(30, 9), (27, 1), (24, 7)], "brown2")
        pix.disc(img, 15, 13, 3.5, "gold")
        pix.disc(img, 24, 13, 3.5, "gold")
        blink = f == 2
        for ex in (15, 24):
            if blink:
                pix.rect(img, ex - 3, 13, ex + 3, 13, "ink")
            else:
                pix.disc(img, ex, 13, 1.5, "ink")
        pix.poly(img, [(18, 16), (21, 16), (19.5, 20)], "orange")
        pix.line(img, [(14, 37), (14, 39)], "orange")
        pix.line(img, [(25, 37), (25, 39)], "orange")
    elif num == 701:  # the snow witch
        sway = int(round(math.sin(t) * 2))
        pix.poly(img, [(24, 14), (6 + sway, 54), (42 + sway, 54)], "ice2")
        pix.poly(img, [(24, 18), (12 + sway, 54), (36 + sway, 54)], "ice")
        for x in range(10, 40, 6):
            pix.put(img, x + sway, 50, "white")
        pix.ellipse(img, 15, 6, 33, 24, "snow")
        pix.ellipse(img, 17, 9, 31, 23, "skin")
        pix.rect(img, 15, 6, 33, 11, "snow")
        pix.poly(img, [(13, 9), (24, -2 + 2), (35, 9)], "navy")
        pix.rect(img, 11, 9, 37, 10, "navy")
        pix.rect(img, 19, 15, 20, 17, "ice2")
        pix.rect(img, 27, 15, 28, 17, "ice2")
        pix.rect(img, 23, 20, 25, 20, "red2")
        arm = 2 if f % 2 else -2
        pix.line(img, [(16, 28), (6, 24 + arm)], "ice2", 2)
        pix.line(img, [(32, 28), (43, 22 - arm)], "ice2", 2)
        pix.line(img, [(44, 8), (42, 40)], "brown", 1)
        pix.disc(img, 44, 8, 3, "sky")
        pix.snowflake(img, 44, 8, 4, "white")
        if f in (1, 3):
            pix.sparkle(img, 5, 22 + arm, "white")
    elif num == 702:  # the sand colossus
        glow = "gold" if f % 2 == 0 else "orange"
        pix.rect(img, 8, 18, 39, 48, "sand2")
        pix.rect(img, 10, 20, 37, 46, "sand")
        pix.rect(img, 12, 2, 35, 19, "sand2")
        pix.rect(img, 14, 4, 33, 17, "sand")
        pix.rect(img, 17, 9, 21, 12, glow)
        pix.rect(img, 26, 9, 30, 12, glow)
        pix.rect(img, 20, 15, 27, 15, "brown2")
        lift = [0, -2, 0, 2][f]
        pix.rect(img, 0, 20 + lift, 7, 40 + lift, "sand2")
        pix.rect(img, 40, 20 - lift, 47, 40 - lift, "sand2")
        pix.rect(img, 12, 48, 20, 55, "brown")
        pix.rect(img, 27, 48, 35, 55, "brown")
        for y in (26, 34, 42):
            pix.line(img, [(12, y), (35, y)], "sand2")
        pix.disc(img, 23.5, 31, 4, "teal")
        pix.disc(img, 23.5, 31, 2, glow)
    elif num == 703:  # the black knight
        pix.rect(img, 9, 12, 22, 27, "grey2")
        pix.rect(img, 11, 14, 20, 25, "ink2")
        pix.ellipse(img, 9, 1, 22, 14, "grey2")
        pix.rect(img, 11, 6, 20, 8, "ink")
        pix.rect(img, 12, 7, 13, 7, "red")
        pix.rect(img, 18, 7, 19, 7, "red")
        pix.poly(img, [(15, 1), (16, -3 + 3), (17, 1)], "red")
        cape = [0, 1, 2, 1, 0][f]
        pix.poly(img, [(9, 13), (4 - cape, 30), (27 + cape, 30), (22, 13)], "red2")
        pix.rect(img, 9, 12, 22, 27, "grey2")
        pix.rect(img, 11, 14, 20, 25, "ink2")
        a = -math.pi / 2 + (f - 2) * 0.5
        sx, sy = 24, 18
        pix.line(img, [(sx, sy), (sx + math.cos(a) * 8, sy + math.sin(a) * 8)], "silver", 2)
        pix.rect(img, 2, 14, 7, 24, "navy")
        pix.rect(img, 3, 16, 6, 22, "ice2")
        pix.rect(img, 11, 27, 13, 31, "grey2")
        pix.rect(img, 18, 27, 20, 31, "grey2")
    return pix.outline(img)


def boss(num, flash=False):
    w, h, n = BOSS_FRAMES[num]
    out = pix.canvas(w * n, h)
    for f in range(n):
        fr = _boss_frame(num, f)
        out.alpha_composite(pix.silhouette(fr) if flash else fr, (f * w, 0))
    return out


def boss_portrait(k):
    """The boss banner's portrait: frame 0 of the boss strip, large, on a halo."""
    num = 700 + k
    s = pix.canvas(55, 55)
    pix.disc(s, 27, 27, 26, rgba("night", 200))
    pix.disc(s, 27, 27, 24, rgba(["green2", "navy", "brown2", "red2"][k], 230))
    img = pix.up(s, 4)
    fr = _boss_frame(num, 0)
    k4 = 4 if max(fr.size) <= 40 else 3
    big = pix.up(fr, k4)
    img.alpha_composite(big, ((220 - big.width) // 2, (220 - big.height) // 2))
    return img


# Enemy bullets wear the foes' colours, hues that no shot of the player's side uses (the build's
# palette check holds them apart from every shot and from each stage's ground): a dark rim on
# the picture's own edge, so that orbs overlapping in a stream keep a line between them, a
# saturated body and a pale core. Sizes are the hit boxes' and never change.
FOE_RIM = "ink"


def _rimmed(mask, body, core=None, core_r=0.0, hot=None):
    """Colours a drawn shape as an enemy bullet: every opaque pixel of `mask` becomes the body
    colour, those on its edge (beside a transparent pixel or the canvas border) the rim; pixels
    within core_r of the picture's centre the pale core, and `hot` (x, y) one white glint."""
    w, h = mask.size
    src = mask.load()
    img = pix.canvas(w, h)
    dst = img.load()
    cx, cy = w / 2, h / 2

    def solid(x, y):
        return 0 <= x < w and 0 <= y < h and src[x, y][3] >= 128

    for y in range(h):
        for x in range(w):
            if not solid(x, y):
                continue
            if not all(solid(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                dst[x, y] = rgba(FOE_RIM)
            elif core and math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= core_r:
                dst[x, y] = rgba(core)
            else:
                dst[x, y] = rgba(body)
    if hot:
        dst[hot] = rgba("white")
    return img


def _disc_mask(w, h):
    """The ellipse filling a w x h picture: the pixels whose centres lie inside it."""
    img = pix.canvas(w, h)
    cx, cy = w / 2, h / 2
    for y in range(h):
        for x in range(w):
            if ((x + 0.5 - cx) / cx) ** 2 + ((y + 0.5 - cy) / cy) ** 2 <= 1.02:
                img.putpixel((x, y), rgba("white"))
    return img


def _pale(c):
    return pix.mix(c, "white", 0.9)


def orb(size, body, core_r):
    """A round enemy bullet centred on its picture, so on its hit box."""
    glint = (size // 2 - 2, size // 2 - 2)
    return _rimmed(_disc_mask(size, size), body, _pale(body), core_r, glint)


def enemy_bullet(name):
    if name == "e01":  # the foes' common aimed shot
        return orb(8, "magenta", 1.6)
    if name == "e02":
        return orb(8, "leaf", 1.6)
    if name == "e03":
        return orb(10, "lime2", 2.3)
    if name == "e11":  # star, drawn by hand: at this size a ruled star loses its points
        return pix.grid("""
.....k.....
....kbk....
....kbk....
kkkkbcbkkkk
kbbbcccbbbk
.kbbcwcbbk.
..kbcccbk..
..kbbbbbk..
.kbbkkkbbk.
.kbk...kbk.
.kk.....kk.""", {"k": FOE_RIM, "b": "lime2", "c": _pale("lime2"), "w": "white"})
    if name == "e12":
        return orb(8, "mint", 1.6)
    if name == "e13":  # needle
        return _rimmed(_disc_mask(6, 12), "magenta", _pale("magenta"), 1.1, (2, 3))
    if name == "e14":  # big ring: a second dark line inside the body
        img = orb(14, "mint", 3.0)
        px = img.load()
        for y in range(14):
            for x in range(14):
                if 3.4 < math.hypot(x + 0.5 - 7, y + 0.5 - 7) <= 4.4:
                    px[x, y] = rgba(FOE_RIM)
        return img
    raise KeyError(name)


def _shot(w, h, body, core, shape="bolt"):
    img = pix.canvas(w, h)
    if shape == "bolt":
        pix.ellipse(img, 0, 0, w - 1, h - 1, body)
        pix.ellipse(img, w // 4, h // 5, w - 1 - w // 4, h - 1 - h // 3, core)
    elif shape == "blade":
        pix.poly(img, [(w / 2, 0), (w - 1, h * 0.6), (w / 2, h - 1), (0, h * 0.6)], body)
        pix.line(img, [(w / 2, 1), (w / 2, h - 3)], core)
    elif shape == "orb":
        pix.disc(img, (w - 1) / 2, (h - 1) / 2, min(w, h) / 2 - 0.5, body)
        pix.disc(img, (w - 1) / 2, (h - 1) / 2, min(w, h) / 4, core)
    elif shape == "star":
        pts = []
        for k in range(8):
            a = -math.pi / 2 + k * math.pi / 4
            r = (min(w, h) / 2 - 0.5) if k % 2 == 0 else min(w, h) / 5
            pts.append(((w - 1) / 2 + math.cos(a) * r, (h - 1) / 2 + math.sin(a) * r))
        pix.poly(img, pts, body)
        pix.put(img, w // 2, h // 2, core)
    elif shape == "arrow":
        pix.rect(img, w // 2, 3, w // 2, h - 1, body)
        pix.poly(img, [(w / 2, 0), (w - 1, 4), (0, 4)], core)
        pix.put(img, w // 2 - 1, h - 1, body)
        pix.put(img, w // 2 + 1, h - 1, body)
    return pix.outline(img, pix.shade(body, 0.45))


# Player shots: each character's colour family, so the owner reads at a glance.
SHOTS = {
    "7001": (4, 10, "sky", "white", "blade"), "7002a": (5, 8, "sky", "white", "blade"),
    "7002b": (5, 8, "sky", "white", "blade"), "7003a": (8, 5, "blue", "white", "bolt"),
    "7003b": (8, 5, "blue", "white", "bolt"), "7004": (6, 14, "ice2", "white", "blade"),
    "7005": (6, 12, "navy", "sky", "blade"), "7006": (10, 20, "sky", "white", "blade"),
    "7007": (10, 20, "ice", "white", "blade"), "7008": (7, 7, "sky", "white", "star"),
    "7011": (4, 8, "pink", "white", "bolt"), "7012": (5, 7, "red", "pink", "bolt"),
    "7013": (7, 7, "pink", "white", "orb"), "7014": (6, 6, "red", "yellow", "orb"),
    "7015": (5, 14, "pink", "white", "bolt"), "7016": (6, 6, "red", "pink", "star"),
    "7017": (12, 12, "pink", "white", "star"),
    "7031": (4, 9, "orange", "yellow", "bolt"), "7036": (14, 18, "orange", "yellow", "orb"),
    "7501": (3, 10, "ice", "white", "arrow"), "7502": (8, 8, "teal", "white", "orb"),
    "7503": (4, 14, "ice", "white", "arrow"), "7504": (5, 5, "teal", "white", "orb"),
    "7505": (4, 4, "ice", "white", "orb"), "7506": (10, 24, "teal", "white", "arrow"),
    "7507": (6, 6, "ice2", "white", "star"), "7522": (6, 10, "violet", "white", "bolt"),
    "7523": (5, 5, "violet", "yellow", "orb"), "7524": (6, 12, "orange", "white", "bolt"),
    "7527": (10, 20, "violet", "white", "blade"),
}


def player_shot(name):
    if name in SHOTS:
        w, h, body, core, shape = SHOTS[name]
        return _shot(w, h, body, core, shape)
    if name == "7018":  # the ribbon beam's head; the beam itself is tinted by the game
        img = pix.canvas(16, 64)
        pix.rect(img, 2, 0, 13, 63, "red")
        pix.rect(img, 5, 0, 10, 63, "pink")
        pix.rect(img, 7, 0, 8, 63, "white")
        return img
    if name in ("7528a", "7528b"):  # four stacked copies span the play window's height
        img = pix.canvas(12, 56)
        a = name == "7528a"
        pix.rect(img, 0, 0, 11, 55, "purple" if a else "violet")
        pix.rect(img, 3, 0, 8, 55, "violet" if a else "white")
        pix.rect(img, 5, 0, 6, 55, "white")
        for y in range(0 if a else 4, 56, 8):
            pix.put(img, 1, y, "white")
            pix.put(img, 10, y + 3, "white")
        return img
    if name == "7508":  # ice shell over a frozen enemy
        img = pix.canvas(24, 24)
        pix.poly(img, [(12, 0), (23, 7), (23, 17), (12, 23), (0, 17), (0, 7)], rgba("ice", 150))
        pix.poly(img, [(12, 3), (20, 8), (20, 15), (12, 20), (3, 15), (3, 8)], rgba("snow", 90))
        pix.line(img, [(5, 6), (9, 3)], "white")
        pix.line(img, [(16, 18), (20, 14)], "white")
        return img
    raise KeyError(name)


def item(kind):
    """7 x 7 dropped items (the stage scales the item node by 4)."""
    img = pix.canvas(7, 7)
    if kind == "heart":
        g = pix.grid("""
.rr.rr.
rwrrrrr
rrrrrrr
rrrrrrr
.rrrrr.
..rrr..
...r...""", {"r": "red", "w": "white"})
        return g
    g = pix.grid("""
...y...
..yyy..
yyywyyy
.yyyyy.
..yyy..
.yy.yy.
.y...y.""", {"y": "gold", "w": "white"})
    return g


def silhouette_enemy(num):
    """The damage-flash twin: the enemy's shape in white."""
    return pix.silhouette(enemy(num))
