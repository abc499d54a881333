#!/usr/bin/env python3
"""Lays every built picture on contact sheets for checking by eye.

    contact.py --src <resources dir> --out <resource root> --sheet <file.png>

Small sprites are blown up 4x (as the stage draws them); big pictures are
shrunk to fit their cell. Pictures with transparency sit on a checkerboard.
Long sheets are split: file.png, file-2.png, ..."""
import argparse
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import build  # noqa: E402
import mockup  # noqa: E402
import pix  # noqa: E402

CELL = 200
LABEL = 18
COLS = 10
ROWS_PER_SHEET = 12


def checker(w, h):
    img = Image.new("RGBA", (w, h), (120, 120, 132, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, 10):
        for x in range(0, w, 10):
            if (x // 10 + y // 10) % 2:
                d.rectangle([x, y, x + 9, y + 9], fill=(150, 150, 162, 255))
    return img


def thumb(img):
    if max(img.size) <= 64:
        img = pix.up(img, 4)
    k = min(CELL / img.width, (CELL - LABEL) / img.height, 1.0)
    if k < 1:
        img = img.resize((max(1, int(img.width * k)), max(1, int(img.height * k))), Image.LANCZOS)
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--sheet", required=True)
    ap.add_argument("--mockup", help="also lay out the stage, title and selection screens here")
    args = ap.parse_args()
    entries = build.read_manifest(os.path.join(args.src, "manifest.tsv"))
    pics = [(f, n) for f, n, _ in entries if n.endswith((".png", ".jpg"))]
    per = COLS * ROWS_PER_SHEET
    base, ext = os.path.splitext(args.sheet)
    for s in range(0, len(pics), per):
        chunk = pics[s:s + per]
        rows = (len(chunk) + COLS - 1) // COLS
        sheet = Image.new("RGBA", (COLS * CELL, rows * CELL), (40, 40, 48, 255))
        d = ImageDraw.Draw(sheet)
        for i, (folder, name) in enumerate(chunk):
            x, y = (i % COLS) * CELL, (i // COLS) * CELL
            path = os.path.join(args.out, folder, name)
            sheet.alpha_composite(checker(CELL - 4, CELL - LABEL - 2), (x + 2, y + 2))
            if os.path.exists(path):
                src = Image.open(path).convert("RGBA")
                t = thumb(src)
                sheet.alpha_composite(t, (x + (CELL - t.width) // 2, y + (CELL - LABEL - t.height) // 2))
                label = f"{name} {src.width}x{src.height}"
            else:
                label = f"{name} MISSING"
            d.text((x + 3, y + CELL - LABEL), label, font=pix.font(11), fill=(255, 255, 255, 255))
        path = args.sheet if s == 0 else f"{base}-{s // per + 1}{ext}"
        sheet.convert("RGB").save(path)
        print(f"contact sheet: {path}")
    if args.mockup:
        print(f"screen mock-ups: {mockup.all_mockups(args.out, args.mockup)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
