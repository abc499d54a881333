"""Story backgrounds: full-frame 640 x 1136 scenes drawn at 160 x 284 pixels."""
import math

import pix
from pix import rgba

W, H = 160, 284


def _skyline(img, r, base_y, col, step, hmin, hmax, roof=None):
    x = -r.randrange(step)
    while x < W:
        w = r.randrange(step // 2, step)
        h = r.randrange(hmin, hmax)
        pix.rect(img, x, base_y - h, x + w, H - 1, col)
        if roof:
            pix.poly(img, [(x - 1, base_y - h), (x + w / 2, base_y - h - 6), (x + w + 1, base_y - h)], roof)
        x += w + r.randrange(0, 3)
    return img


def _windows(img, r, y0, y1, col):
    for _ in range(60):
        x, y = r.randrange(W), r.randrange(y0, y1)
        if img.getpixel((x, y))[3] and img.getpixel((x, y))[:3] != rgba("night")[:3]:
            pix.rect(img, x, y, x + 1, y + 1, col)


def _snowfall(img, r, n=90):
    for _ in range(n):
        pix.put(img, r.randrange(W), r.randrange(H), "snow")


def town():
    r = pix.rng(41)
    img = pix.dither_vgrad(W, H, "navy", "purple", steps=6)
    pix.disc(img, 118, 46, 12, "snow")
    pix.disc(img, 122, 42, 11, pix.mix("navy", "purple", 0.3))
    _skyline(img, r, 200, pix.shade("purple2", 0.8), 22, 40, 90, roof="ice2")
    pix.rect(img, 70, 80, 84, 200, pix.shade("purple2", 0.7))
    pix.poly(img, [(66, 80), (77, 56), (88, 80)], "ice2")
    _skyline(img, r, 236, "ink2", 18, 20, 60, roof="snow")
    _windows(img, r, 150, 240, "gold")
    pix.rect(img, 0, 236, W - 1, H - 1, "snow")
    for x in range(0, W, 7):
        pix.put(img, x + r.randrange(3), 238 + r.randrange(40), "ice")
    _snowfall(img, r)
    return pix.up(img, 4)


def forest():
    r = pix.rng(42)
    img = pix.dither_vgrad(W, H, "green2", "ink2", steps=5)
    for layer, col in ((0, pix.shade("green2", 0.55)), (1, pix.shade("green2", 0.8)), (2, "green2")):
        for _ in range(10 + layer * 4):
            x = r.randrange(-10, W + 10)
            top = 40 + layer * 40 + r.randrange(30)
            w = 6 + layer * 4
            pix.rect(img, x, top, x + w // 3, H - 1, pix.shade("brown2", 0.6 + layer * 0.2))
            pix.disc(img, x + w // 6, top, w + 4, col)
    for _ in range(30):
        pix.sparkle(img, r.randrange(W), r.randrange(60, 240), rgba("lime", 160))
    pix.rect(img, 0, 250, W - 1, H - 1, "green2")
    pix.rect(img, 0, 250, W - 1, 252, "snow")
    _snowfall(img, r, 40)
    return pix.up(img, 4)


def snowfield():
    r = pix.rng(43)
    img = pix.dither_vgrad(W, H, "sky", "snow", steps=6)
    for k, col in ((0, "ice2"), (1, "ice")):
        ph = r.random() * 5
        for x in range(W):
            y = int(150 + k * 30 + math.sin(x / 14 + ph) * 10 + math.sin(x / 5 + ph) * 2)
            pix.rect(img, x, y, x, H - 1, col)
    pix.rect(img, 0, 220, W - 1, H - 1, "white")
    for _ in range(16):
        x, y = r.randrange(W), r.randrange(185, 230)
        pix.poly(img, [(x, y - 10), (x + 5, y), (x - 5, y)], "green2")
        pix.poly(img, [(x, y - 10), (x + 2, y - 5), (x - 2, y - 5)], "snow")
    _snowfall(img, r, 140)
    return pix.up(img, 4)


def desert():
    r = pix.rng(44)
    img = pix.dither_vgrad(W, H, "orange", "sand", steps=6)
    pix.disc(img, 40, 60, 16, "yellow")
    for k, col in ((0, "sand2"), (1, "sand")):
        ph = r.random() * 5
        for x in range(W):
            y = int(190 + k * 36 + math.sin(x / 20 + ph) * 8)
            pix.rect(img, x, y, x, H - 1, col)
    for x0 in (20, 64, 110):
        pix.rect(img, x0, 120, x0 + 10, 210, "sand2")
        pix.rect(img, x0 - 3, 116, x0 + 13, 121, "brown")
        pix.rect(img, x0 + 3, 130, x0 + 6, 205, pix.shade("sand2", 0.85))
    pix.rect(img, 14, 112, 126, 116, "brown")
    _snowfall(img, r, 12)
    return pix.up(img, 4)


def castle():
    r = pix.rng(45)
    img = pix.dither_vgrad(W, H, "night", "purple2", steps=6)
    for _ in range(70):
        pix.put(img, r.randrange(W), r.randrange(150), "white")
    pix.disc(img, 30, 40, 10, "snow")
    pix.rect(img, 40, 90, 120, 230, "ink")
    for x in (36, 60, 96, 116):
        pix.rect(img, x, 70, x + 10, 230, "ink")
        pix.poly(img, [(x - 2, 70), (x + 5, 44), (x + 12, 70)], "ink2")
        pix.rect(img, x + 4, 90, x + 6, 96, "gold")
    pix.rect(img, 70, 180, 90, 230, "ink2")
    pix.ellipse(img, 70, 170, 90, 190, "ink2")
    _windows(img, r, 100, 220, "red")
    pix.rect(img, 0, 230, W - 1, H - 1, "grey2")
    pix.rect(img, 0, 230, W - 1, 232, "snow")
    _snowfall(img, r, 80)
    return pix.up(img, 4)


BACKS = {"back_town.png": town, "back_forest.png": forest, "back_snow.png": snowfield,
         "back_desert.png": desert, "back_castle.png": castle}
