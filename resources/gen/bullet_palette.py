#!/usr/bin/env python3
"""Checks that the built bullet pictures stay readable in play, prints the tables and fails
when a rule breaks.

    bullet_palette.py --src <repository root> --out <resource root> [--stamp FILE]

Three rules, all on the pictures the build wrote:
- Friend or foe: every key colour of an enemy bullet lies at least FRIEND_MIN (CIEDE2000) from
  every key colour of every shot of the player's side (main and support characters share the
  weapon table, so that is every shot and skill picture, and the beam the game tints itself).
- Against the ground: on every stage where a bullet is fired, its main colour lies at least
  MAP_MIN from every colour covering MAP_SHARE of that stage's map, darkened as the stage
  draws it.
- A dark rim: every pixel of an enemy bullet's edge is dark and its core much lighter, so that
  orbs overlapping in a stream keep a line between them.

A key colour is one covering at least KEY_SHARE of a picture's opaque pixels that is not grey
(chroma at least GREY_CHROMA): white cores and ink outlines belong to neither side. The stages
where a picture is fired come from the stage layouts and from the stage's own sources: each
foe's file names the pictures it fires and the bullet kinds it makes, and those kinds' files the
pictures they change to or split into."""
import argparse
import os
import re
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import colour  # noqa: E402

FRIEND_MIN = 20.0  # CIEDE2000; about where two saturated colours stop reading as one family
MAP_MIN = 25.0  # CIEDE2000 between a bullet's main colour and the ground it flies over
MAP_SHARE = 0.01  # map colours rarer than this are flowers and sparkles, not ground
KEY_SHARE = 0.10
GREY_CHROMA = 15.0
RIM_MAX_L = 35.0  # no edge pixel lighter than this (L*)
CORE_STEP_L = 40.0  # the lightest pixel at least this much lighter than the lightest edge pixel
# The stage draws its map with the colour (150, 150, 150): each channel x 150 / 255, rounded down.
MAP_TINT = 150
# Drawn by the stage without a picture: the red ribbon skill's beam, a band of this colour.
BEAM = ("7018 beam", (255, 10, 31))

ENEMY_USER = "enemy bullets"
FRIEND_USERS = ("player shots", "player skills")
_PICTURE = re.compile(r'"(?:[\w-]+/)?([\w-]+\.png)"')
_BULLET_KIND = re.compile(r"\b(Bullet[A-Z]\d\d[A-Z])\b")
_SKIPPED_DIRS = ("build", ".git", "tests", "bench", "fuzz", "resources", "tools", "engine")


def _opaque(img):
    return [p[:3] for p in img.convert("RGBA").getdata() if p[3] >= 128]


def key_colours(img):
    """[(rgb, share)] of the picture's key colours, the most covering first."""
    pixels = _opaque(img)
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    keys = [(c, n / len(pixels)) for c, n in counts.items()
            if n / len(pixels) >= KEY_SHARE and colour.chroma(colour.lab(c)) >= GREY_CHROMA]
    return sorted(keys, key=lambda k: (-k[1], k[0]))


def rim(img):
    """(lightest L* on the edge, lightest L* anywhere) of a picture's opaque pixels; the edge is
    every opaque pixel beside a transparent one or the canvas border."""
    rgba = img.convert("RGBA")
    px = rgba.load()
    w, h = rgba.size
    edge, core = 0.0, 0.0
    for y in range(h):
        for x in range(w):
            if px[x, y][3] < 128:
                continue
            lightness = colour.lab(px[x, y])[0]
            core = max(core, lightness)
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if not (0 <= nx < w and 0 <= ny < h) or px[nx, ny][3] < 128:
                    edge = max(edge, lightness)
                    break
    return edge, core


def ground(img):
    """[(rgb, share)] of the colours covering at least MAP_SHARE of a map as the stage draws it."""
    counts = {}
    for p in img.convert("RGB").getdata():
        counts[p] = counts.get(p, 0) + 1
    total = sum(counts.values())
    tinted = {}
    for c, n in counts.items():
        t = tuple(v * MAP_TINT // 255 for v in c)
        tinted[t] = tinted.get(t, 0) + n
    return sorted(((c, n / total) for c, n in tinted.items() if n / total >= MAP_SHARE),
                  key=lambda k: (-k[1], k[0]))


def _foe_class(keyword):
    m = re.fullmatch(r"enemy(\d+)", keyword)
    if m:
        return f"Enemy{int(m.group(1)):02d}"
    m = re.fullmatch(r"boss-(\d+)", keyword)
    if m:
        return f"Boss{int(m.group(1)):02d}"
    return None


def foes_by_stage(stages_text):
    """{stage: {layout keyword}} of every enemy and boss a stage description places."""
    foes = {}
    stage = None
    for line in stages_text.splitlines():
        f = line.split()
        if not f or f[0].startswith("#"):
            continue
        if f[0] == "stage":
            stage = int(f[1])
            foes.setdefault(stage, set()).add(f[4])
        elif f[0] == "wave" and stage is not None:
            foes[stage].add(f[2])
    return foes


def index_sources(root):
    """{class name: source text} of the game's .cpp files under root."""
    found = {}
    for d, dirs, files in os.walk(root):
        dirs[:] = sorted(x for x in dirs if not x.startswith(_SKIPPED_DIRS))
        for name in sorted(files):
            if name.endswith(".cpp"):
                with open(os.path.join(d, name), encoding="utf-8") as f:
                    found[name[:-4]] = f.read()
    return found


def fired_pictures(cls, sources, seen=None):
    """Pictures a class fires: those its source names, and those of the bullet kinds it makes."""
    seen = set() if seen is None else seen
    if cls in seen or cls not in sources:
        return set()
    seen.add(cls)
    text = sources[cls]
    pictures = set(_PICTURE.findall(text))
    for kind in sorted(set(_BULLET_KIND.findall(text))):
        pictures |= fired_pictures(kind, sources, seen)
    return pictures


def fired_on(stages_text, sources, enemy_names):
    """({picture: {stage}}, [problems]) for the enemy bullet pictures."""
    stages, problems = {}, []
    for stage, keywords in sorted(foes_by_stage(stages_text).items()):
        for keyword in sorted(keywords):
            cls = _foe_class(keyword)
            if cls is None:
                problems.append(f"stage {stage}: no foe class for the layout keyword {keyword}")
                continue
            if cls not in sources:
                problems.append(f"stage {stage}: no source for {cls} ({keyword})")
                continue
            for picture in fired_pictures(cls, sources) & set(enemy_names):
                stages.setdefault(picture, set()).add(stage)
    return stages, problems


def _fmt(c):
    return "(%d, %d, %d)" % tuple(c)


def check(enemies, friends, maps, stages):
    """(report lines, broken rules) for the pictures given by name; maps by stage number,
    stages as fired_on gives them."""
    lines, broken = [], []
    friend_keys = [(name, c, colour.lab(c)) for name, img in sorted(friends.items())
                   for c, _ in key_colours(img)]
    friend_keys.append((BEAM[0], BEAM[1], colour.lab(BEAM[1])))
    grounds = {k: [(c, colour.lab(c)) for c, _ in ground(img)] for k, img in sorted(maps.items())}

    lines.append(f"enemy bullet palette (CIEDE2000 to the nearest shot colour, at least {FRIEND_MIN:g}; "
                 f"edge at most L* {RIM_MAX_L:g}, core {CORE_STEP_L:g} lighter)")
    lines.append("  %-8s %-16s %5s %4s %4s %4s  %-28s %6s  %-9s %s" % (
        "picture", "key colour", "share", "L*", "C*", "h", "nearest shot colour", "dE00", "edge L*", "core L*"))
    mains = {}
    for name in sorted(enemies):
        img = enemies[name]
        keys = key_colours(img)
        edge, core = rim(img)
        if not keys:
            broken.append(f"{name}: no key colour, only greys")
        if edge > RIM_MAX_L or core - edge < CORE_STEP_L:
            broken.append(f"{name}: edge L* {edge:.0f}, core L* {core:.0f}: no dark rim around a light core")
        for i, (c, share) in enumerate(keys):
            lc = colour.lab(c)
            d, fname, fc = min((colour.de2000(lc, fl), fn, fcol) for fn, fcol, fl in friend_keys)
            rim_cols = ("%-9.0f %.0f" % (edge, core)) if i == 0 else ""
            lines.append("  %-8s %-16s %4.0f%% %4.0f %4.0f %4.0f  %-28s %6.1f  %s" % (
                name if i == 0 else "", _fmt(c), share * 100, lc[0], colour.chroma(lc), colour.hue(lc),
                f"{fname} {_fmt(fc)}", d, rim_cols))
            if d < FRIEND_MIN:
                broken.append(f"{name}: {_fmt(c)} lies {d:.1f} from {fname}'s {_fmt(fc)}")
        if keys:
            mains[name] = keys[0][0]

    lines.append(f"enemy bullets against the stage maps (CIEDE2000 from the main colour to the nearest map "
                 f"colour covering {MAP_SHARE:.0%}, at least {MAP_MIN:g}; '-' not fired there)")
    lines.append("  %-8s %-16s" % ("picture", "main colour") + "".join("  stage%-3d" % k for k in sorted(maps)))
    for name in sorted(enemies):
        if name not in mains:
            continue
        lc = colour.lab(mains[name])
        cells = []
        on = stages.get(name, set())
        if not on:
            broken.append(f"{name}: fired on no stage; the layouts or the foes' sources were not read")
        for k in sorted(maps):
            if k not in on:
                cells.append("  %-8s" % "-")
                continue
            d, gc = min((colour.de2000(lc, gl), g) for g, gl in grounds[k])
            cells.append("  %-8.1f" % d)
            if d < MAP_MIN:
                broken.append(f"{name}: {_fmt(mains[name])} lies {d:.1f} from stage {k}'s ground {_fmt(gc)}")
        lines.append("  %-8s %-16s" % (name, _fmt(mains[name])) + "".join(cells))
    return lines, broken


def read_manifest(path):
    with open(path, encoding="utf-8") as f:
        return [tuple(line.rstrip("\n").split("\t")) for line in f
                if line.strip() and not line.startswith("#")]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True, help="the repository root")
    ap.add_argument("--out", required=True, help="the built resource root")
    ap.add_argument("--stamp")
    args = ap.parse_args()

    res = os.path.join(args.src, "resources")
    entries = read_manifest(os.path.join(res, "manifest.tsv"))

    def load(folder, name):
        return Image.open(os.path.join(args.out, folder, name))

    enemies = {n: load(f, n) for f, n, user in entries if user == ENEMY_USER}
    friends = {n: load(f, n) for f, n, user in entries if user.startswith(FRIEND_USERS)}
    maps = {}
    for f, n, _ in entries:
        m = re.fullmatch(r"stage(\d+)\.png", n)
        if m:
            maps[int(m.group(1))] = load(f, n)
    with open(os.path.join(res, "stages.txt"), encoding="utf-8") as f:
        stages, problems = fired_on(f.read(), index_sources(args.src), enemies)

    lines, broken = check(enemies, friends, maps, stages)
    print("\n".join(lines))
    for p in problems + broken:
        print(f"bullet palette: {p}", file=sys.stderr)
    if problems or broken:
        return 1
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
