"""The four stage maps: 160 pixels wide (drawn at scale 4 across the 640-point
play window) and as tall as each stage's scroll length. Each map has its own
ground, path and props, laid out by a seeded random walk so rebuilds match."""
import math

import pix
from pix import rgba

WIDTH = 160
# Picture heights; the stage layouts place their records by the same numbers.
HEIGHTS = {0: 2800, 1: 2900, 2: 3000, 3: 3100}

THEMES = {
    0: dict(ground=("green", "green2", "lime"), path=("sand", "sand2"), prop="tree", river="sky"),
    1: dict(ground=("snow", "ice", "white"), path=("ice2", "ice"), prop="pine", river="ice2"),
    2: dict(ground=("sand", "sand2", "yellow"), path=("brown", "sand2"), prop="ruin", river="teal"),
    3: dict(ground=("grey2", "ink2", "grey"), path=("silver", "grey"), prop="tower", river="purple2"),
}


def _tree(img, x, y, r):
    pix.rect(img, x - 1, y + 3, x, y + 6, "brown2")
    pix.disc(img, x, y, 4 + r, "green2")
    pix.disc(img, x - 1, y - 1, 3 + r, "green")
    pix.put(img, x - 2, y - 3, "lime")


def _pine(img, x, y, r):
    pix.rect(img, x, y + 5, x, y + 7, "brown2")
    pix.poly(img, [(x, y - 6 - r), (x + 5 + r, y + 5), (x - 5 - r, y + 5)], "green2")
    pix.poly(img, [(x, y - 6 - r), (x + 3, y - 1), (x - 3, y - 1)], "snow")
    pix.put(img, x - 2, y + 3, "snow")
    pix.put(img, x + 2, y + 1, "snow")


def _ruin(img, x, y, r):
    pix.rect(img, x - 3, y - 6 - r, x + 3, y + 4, "sand2")
    pix.rect(img, x - 2, y - 5 - r, x + 2, y + 3, "sand")
    pix.rect(img, x - 4, y + 4, x + 4, y + 5, "brown")
    pix.put(img, x - 1, y - 2, "brown")


def _tower(img, x, y, r):
    pix.rect(img, x - 4, y - 5, x + 4, y + 6, "ink2")
    pix.rect(img, x - 3, y - 4, x + 3, y + 5, "grey2")
    for k in (-4, 0, 4):
        pix.rect(img, x + k - 1, y - 7, x + k, y - 5, "ink2")
    pix.rect(img, x - 1, y - 1, x, y + 1, "gold")


PROPS = {"tree": _tree, "pine": _pine, "ruin": _ruin, "tower": _tower}


def _details(img, stage, r, h, path_x):
    """Small ground features that give each map its texture."""
    if stage == 0:  # flower patches, stones and a few ponds
        for _ in range(h // 14):
            x, y = r.randrange(4, WIDTH - 4), r.randrange(4, h - 4)
            c = r.choice(["pink", "yellow", "white", "violet"])
            for dx, dy in ((0, 0), (2, 1), (-1, 2), (1, -2)):
                pix.put(img, x + dx, y + dy, c)
        for _ in range(h // 60):
            x, y = r.randrange(4, WIDTH - 4), r.randrange(4, h - 4)
            pix.ellipse(img, x, y, x + 3, y + 2, "grey")
            pix.put(img, x + 1, y, "silver")
        for _ in range(h // 500):
            x, y = r.choice((r.randrange(10, 40), r.randrange(120, 150))), r.randrange(200, h - 300)
            pix.ellipse(img, x - 10, y - 6, x + 10, y + 6, "green2")
            pix.ellipse(img, x - 9, y - 5, x + 9, y + 5, "sky")
            pix.line(img, [(x - 5, y - 2), (x + 1, y - 2)], "white")
    elif stage == 1:  # frozen ponds with cracks and drifts
        for _ in range(h // 180):
            x, y = r.randrange(10, WIDTH - 10), r.randrange(200, h - 300)
            if abs(x - path_x[y]) < 30:
                continue
            w, hh = r.randrange(8, 18), r.randrange(5, 10)
            pix.ellipse(img, x - w, y - hh, x + w, y + hh, "ice2")
            pix.ellipse(img, x - w + 1, y - hh + 1, x + w - 1, y + hh - 1, "ice")
            pix.line(img, [(x - w // 2, y), (x, y - 2), (x + w // 2, y + 1)], "white")
        for _ in range(h // 40):
            x, y = r.randrange(WIDTH), r.randrange(h)
            pix.line(img, [(x, y), (x + r.randrange(4, 9), y)], "white")
    elif stage == 2:  # dune ripples and bones of old walls
        for y in range(0, h, 6):
            ph = r.random() * 6
            for x in range(WIDTH):
                if math.sin(x / 7.0 + y / 11.0 + ph) > 0.93:
                    pix.put(img, x, y, "sand2")
        for _ in range(h // 300):
            x, y = r.randrange(8, WIDTH - 40), r.randrange(200, h - 300)
            for k in range(r.randrange(3, 6)):
                pix.rect(img, x + k * 7, y, x + k * 7 + 4, y + 3, "sand2")
                pix.rect(img, x + k * 7, y, x + k * 7 + 4, y, "sand")
    else:  # torches and broken walls across the castle grounds
        for y0 in range(300, h - 300, 260):
            gap = path_x[y0]
            for x in range(0, WIDTH, 1):
                if abs(x - gap) < 18:
                    continue
                pix.rect(img, x, y0, x, y0 + 5, "ink2")
                if x % 6 < 3:
                    pix.put(img, x, y0 - 1, "ink2")
            for tx in (gap - 20, gap + 20):
                pix.rect(img, tx, y0 - 3, tx + 1, y0 + 1, "brown")
                pix.put(img, tx, y0 - 5, "orange")
                pix.put(img, tx + 1, y0 - 4, "gold")


def stage_map(stage):
    t = THEMES[stage]
    h = HEIGHTS[stage]
    img = pix.canvas(WIDTH, h, t["ground"][0])
    px = img.load()
    r = pix.rng(700 + stage)
    g0, g1, g2 = (rgba(c) for c in t["ground"])
    # ground texture: checker of two tones broken by noise
    for y in range(h):
        for x in range(WIDTH):
            n = r.random()
            if n < 0.06:
                px[x, y] = g1
            elif n < 0.09:
                px[x, y] = g2
    if stage == 3:  # flagstones of the castle grounds
        for y in range(0, h, 8):
            off = 4 if (y // 8) % 2 else 0
            pix.rect(img, 0, y, WIDTH - 1, y, g1)
            for x in range(off, WIDTH, 8):
                pix.rect(img, x, y, x, y + 7, g1)
    # soft patches of the darker tone
    for _ in range(h // 30):
        cx, cy = r.randrange(WIDTH), r.randrange(h)
        pix.ellipse(img, cx - r.randrange(6, 18), cy - r.randrange(4, 10), cx + r.randrange(6, 18),
                    cy + r.randrange(4, 10), pix.mix(g0, g1, 0.5))
    # a winding path from the bottom to the top
    p0, p1 = t["path"]
    x = WIDTH / 2
    path_x = [0] * h
    for y in range(h - 1, -1, -1):
        x += math.sin(y / 97.0 + stage) * 0.6 + math.sin(y / 31.0) * 0.25
        x = min(max(x, 30), WIDTH - 30)
        half = 9 + 2 * math.sin(y / 53.0)
        path_x[y] = int(x)
        pix.rect(img, int(x - half) - 1, y, int(x + half) + 1, y, pix.shade(p1, 0.85))
        pix.rect(img, int(x - half), y, int(x + half), y, p0)
        if r.random() < 0.15:
            pix.put(img, int(x - half + r.random() * 2 * half), y, p1)
    # a river or chasm across the map every few screens
    for band in range(400, h - 200, 700 + stage * 50):
        for yy in range(band, band + 14):
            wob = int(math.sin(yy * 0.9) * 2)
            pix.rect(img, 0, yy, WIDTH - 1, yy, t["river"])
            pix.put(img, (yy * 37 + wob) % WIDTH, yy, "white")
        pix.rect(img, 0, band - 1, WIDTH - 1, band - 1, pix.shade(t["river"], 0.6))
        pix.rect(img, 0, band + 14, WIDTH - 1, band + 14, pix.shade(t["river"], 0.6))
        bx = path_x[band + 7]
        pix.rect(img, bx - 12, band - 2, bx + 12, band + 15, "brown")
        for yy in range(band - 2, band + 16, 3):
            pix.rect(img, bx - 12, yy, bx + 12, yy, "brown2")
    _details(img, stage, r, h, path_x)
    # props in clusters, kept off the path's middle
    draw = PROPS[t["prop"]]
    spots = []
    for _ in range(h // 9):
        spots.append((r.randrange(6, WIDTH - 6), r.randrange(8, h - 8), r.randrange(0, 3)))
    spots.sort(key=lambda s: s[1])
    for sx, sy, sz in spots:
        if abs(sx - WIDTH / 2) < 26 and r.random() < 0.8:
            continue
        draw(img, sx, sy, sz)
    # the boss arena at the top: a clearing with a ring of stones
    ay = 110
    pix.ellipse(img, 20, ay - 70, WIDTH - 20, ay + 60, pix.mix(g0, p0, 0.5))
    for k in range(12):
        a = k * math.pi / 6
        pix.disc(img, WIDTH / 2 + math.cos(a) * 58, ay + math.sin(a) * 48, 3, pix.shade(p1, 0.7))
    return img


def stage_thumb(stage, w, h):
    """A slice of the map near its top, for the stage pictures of the menus."""
    m = stage_map(stage)
    k = w // WIDTH
    return pix.up(m.crop((0, 500, WIDTH, 500 + h // k)), k)
