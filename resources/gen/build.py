#!/usr/bin/env python3
"""Generates every game resource listed in resources/manifest.tsv.

    build.py --src <resources dir> --out <resource root> [--stamp FILE] [--jobs N]

Each manifest name has exactly one producer below; names without a producer,
or producers without a manifest line, stop the build. Output is deterministic:
the same sources give byte-identical files."""
import argparse
import io
import os
import sys
import time
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import audio  # noqa: E402
import backs  # noqa: E402
import chars  # noqa: E402
import layouts  # noqa: E402
import maps  # noqa: E402
import mobs  # noqa: E402
import screens  # noqa: E402

SRC = os.path.dirname(HERE)

PLIST_POINTS = [  # named screen points; the anchor names of the game's ViewPoint
    ("title_logo", "top", 0, -140), ("title_free", "bottom", 4, 10), ("stage_score", "topLeft", 20, -20),
    ("stage_pause", "topRight", -20, -20), ("select_start", "bottom", 0, 40), ("center", "center", 0, 0),
]


def read_manifest(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = line.split("\t")
            if len(parts) != 3:
                raise SystemExit(f"{path}:{n}: expected folder, name and user separated by tabs")
            entries.append(tuple(parts))
    return entries


def png(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=False, compress_level=9)
    return buf.getvalue()


def jpg(img):
    buf = io.BytesIO()
    img.convert("RGB").save(buf, "JPEG", quality=90)
    return buf.getvalue()


def text_file(s):
    return s.encode("utf-8")


def plist():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>"]
    for name, point, x, y in PLIST_POINTS:
        out += [f"\t<key>{name}</key>", "\t<dict>", "\t\t<key>point</key>", f"\t\t<string>{point}</string>",
                "\t\t<key>x</key>", f"\t\t<integer>{x}</integer>", "\t\t<key>y</key>",
                f"\t\t<integer>{y}</integer>", "\t</dict>"]
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


def _stage_layouts():
    with open(os.path.join(SRC, "stages.txt"), encoding="utf-8") as f:
        return layouts.build(f.read())


def producers():
    """{file name: function returning the file's bytes}."""
    p = {}
    for name, make in screens.pictures().items():
        p[name] = (lambda make=make, name=name: jpg(make()) if name.endswith(".jpg") else png(make()))
    for name in chars.STRIPS:
        p[name + ".png"] = (lambda name=name: png(chars.strip(name)))
    for num in (700, 701, 750, 752):
        p[f"d{num}_icon.png"] = (lambda num=num: png(chars.icon(num)))
    for num in chars.CHARS:
        p[f"f{num}.png"] = (lambda num=num: png(chars.face(num)))
        p[f"adv_face_{num}.png"] = (lambda num=num: png(chars.story_face(num)))
    for num in (700, 701, 702, 704, 705, 706, 708, 711):
        p[f"m{num}.png"] = (lambda num=num: png(mobs.enemy(num)))
        p[f"d_m{num}.png"] = (lambda num=num: png(mobs.silhouette_enemy(num)))
    for num in mobs.BOSS_FRAMES:
        p[f"boss{num}.png"] = (lambda num=num: png(mobs.boss(num)))
        p[f"d_boss{num}.png"] = (lambda num=num: png(mobs.boss(num, flash=True)))
    for name in ("e01", "e02", "e03", "e11", "e12", "e13", "e14"):
        p[name + ".png"] = (lambda name=name: png(mobs.enemy_bullet(name)))
    for name in list(mobs.SHOTS) + ["7018", "7528a", "7528b", "7508"]:
        p[name + ".png"] = (lambda name=name: png(mobs.player_shot(name)))
    for k in maps.HEIGHTS:
        p[f"stage{k}.png"] = (lambda k=k: png(maps.stage_map(k)))
    for name, make in backs.BACKS.items():
        p[name] = (lambda make=make: png(make()))
    for name in audio.TRACKS:
        p[name + ".mp3"] = (lambda name=name: audio.track(name))
    for name in ("decide", "decide_big", "cancel", "page_flick", "hit"):
        p[name + ".mp3"] = (lambda name=name: audio.effect(name))
    for name in layouts_names():
        p[name] = (lambda name=name: text_file(_stage_layouts()[name]))
    story_dir = os.path.join(SRC, "story")
    for name in sorted(os.listdir(story_dir)):
        p[name] = (lambda name=name: open(os.path.join(story_dir, name), "rb").read())
    p["layout.plist"] = lambda: text_file(plist())
    return p


def layouts_names():
    return [f"{code}{d}.txt" for code in ("ms702", "ms7e1", "ms7e2", "ms7e3") for d in range(5)]


_PRODUCERS = None


def _make(name):
    global _PRODUCERS
    if _PRODUCERS is None:
        _PRODUCERS = producers()
    t = time.time()
    data = _PRODUCERS[name]()
    return name, data, time.time() - t, audio.REPORT.pop(name, None)


# Slow producers first, so the pool's tail is short.
HEAVY = ("m7", "stage", "back_", "common_bg", "title_bg", "setting_bg", "common_side", "select_stage")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--only", nargs="*", help="build just these names (for iterating on art)")
    args = ap.parse_args()

    entries = read_manifest(os.path.join(SRC, "manifest.tsv"))
    prods = producers()
    names = [e[1] for e in entries]
    missing = [n for n in names if n not in prods]
    extra = sorted(set(prods) - set(names))
    dupes = sorted({n for n in names if names.count(n) > 1})
    if missing or extra or dupes:
        for n in missing:
            print(f"manifest name without a producer: {n}", file=sys.stderr)
        for n in extra:
            print(f"producer without a manifest line: {n}", file=sys.stderr)
        for n in dupes:
            print(f"manifest name listed twice: {n}", file=sys.stderr)
        return 1

    folder = {e[1]: e[0] for e in entries}
    todo = args.only or names
    todo = sorted(todo, key=lambda n: (not n.startswith(HEAVY), n))
    start = time.time()
    reports = {}
    with Pool(args.jobs) as pool:
        for name, data, took, report in pool.imap_unordered(_make, todo):
            if report:
                reports[name] = report
            d = os.path.join(args.out, folder[name])
            os.makedirs(d, exist_ok=True)
            path = os.path.join(d, name)
            old = None
            if os.path.exists(path):
                with open(path, "rb") as f:
                    old = f.read()
            if old != data:
                with open(path, "wb") as f:
                    f.write(data)
    for fol in sorted(set(folder.values()) | {"fonts"}):
        os.makedirs(os.path.join(args.out, fol), exist_ok=True)
    # The sound levels as they were set, so that a change to a track shows where it lands.
    for name in sorted(reports):
        print(f"sound: {name:18} {reports[name]}")
    print(f"resources: {len(todo)} files in {time.time() - start:.1f} s -> {args.out}")
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
