#!/usr/bin/env python3
"""Lays every screen of the game, as the screen tour draws it, side by side for the window
shapes the game is laid out for, for checking by eye.

    screen_sheet.py --tour <halvoreen_screen_tour> --work <dir> --sheet <file.png>

One row per screen, one column per window shape; long sheets are split: file.png,
file-2.png, ..."""
import argparse
import os
import subprocess
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import pix  # noqa: E402

SHAPES = [("640x1136", "design"), ("720x1280", "9:16"), ("720x1560", "9:19.5"),
          ("540x1200", "9:20"), ("768x1024", "3:4"), ("640x960", "2:3")]
CELL_H = 420
LABEL = 22
GAP = 8
ROWS_PER_SHEET = 6


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tour", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--sheet", required=True)
    args = ap.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    shots = {}
    for size, _ in SHAPES:
        out = os.path.join(args.work, size)
        done = subprocess.run([args.tour, "--window", size, "--out", out], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            print(f"screen tour at {size} failed:\n{done.stderr[-2000:]}", file=sys.stderr)
            return 1
        shots[size] = sorted(f for f in os.listdir(out) if f.endswith(".png"))
    screens = sorted(set().union(*shots.values()))

    def cell(size, name):
        path = os.path.join(args.work, size, name)
        if not os.path.exists(path):
            return None
        img = Image.open(path).convert("RGB")
        return img.resize((max(1, img.width * CELL_H // img.height), CELL_H), Image.LANCZOS)

    widths = [max(1, int(w) * CELL_H // int(h)) for w, h in (s.split("x") for s, _ in SHAPES)]
    sheet_w = sum(widths) + GAP * (len(SHAPES) + 1) + 160
    base, ext = os.path.splitext(args.sheet)
    for first in range(0, len(screens), ROWS_PER_SHEET):
        chunk = screens[first:first + ROWS_PER_SHEET]
        sheet = Image.new("RGB", (sheet_w, LABEL + len(chunk) * (CELL_H + GAP) + GAP), (40, 40, 48))
        d = ImageDraw.Draw(sheet)
        x = 160 + GAP
        for (size, shape), w in zip(SHAPES, widths):
            d.text((x, 3), f"{shape} ({size})", font=pix.font(14), fill=(255, 255, 255))
            x += w + GAP
        for row, name in enumerate(chunk):
            y = LABEL + row * (CELL_H + GAP)
            d.text((6, y + CELL_H // 2), name[:-4], font=pix.font(14), fill=(255, 255, 255))
            x = 160 + GAP
            for (size, _), w in zip(SHAPES, widths):
                img = cell(size, name)
                if img is None:
                    d.rectangle([x, y, x + w - 1, y + CELL_H - 1], outline=(255, 0, 255))
                    d.text((x + 6, y + 6), "MISSING", font=pix.font(14), fill=(255, 0, 255))
                else:
                    sheet.paste(img, (x, y))
                x += w + GAP
        path = args.sheet if first == 0 else f"{base}-{first // ROWS_PER_SHEET + 1}{ext}"
        sheet.save(path)
        print(f"screen sheet: {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
