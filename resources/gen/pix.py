"""Pixel-art helpers shared by every picture generator.

All art is drawn on small RGBA canvases in one palette and blown up with
nearest-neighbour scaling, so every picture shares the same chunky look.
Captions are rendered from the CJK system font at full resolution.
"""
import math
import random

from PIL import Image, ImageDraw, ImageFont

FONT_PATH = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"

# One palette for the whole game: named colours, RGBA.
P = {
    "clear": (0, 0, 0, 0),
    "ink": (28, 22, 38, 255),
    "ink2": (52, 42, 70, 255),
    "white": (250, 250, 246, 255),
    "snow": (226, 236, 248, 255),
    "ice": (170, 210, 240, 255),
    "ice2": (104, 160, 214, 255),
    "navy": (36, 52, 104, 255),
    "blue": (60, 104, 196, 255),
    "sky": (120, 180, 236, 255),
    "teal": (50, 160, 160, 255),
    "green": (74, 160, 72, 255),
    "green2": (40, 104, 56, 255),
    "lime": (156, 208, 84, 255),
    "olive": (112, 120, 52, 255),
    "sand": (232, 204, 140, 255),
    "sand2": (196, 156, 92, 255),
    "brown": (128, 84, 52, 255),
    "brown2": (84, 54, 38, 255),
    "skin": (250, 216, 184, 255),
    "skin2": (224, 168, 138, 255),
    "red": (212, 58, 62, 255),
    "red2": (140, 30, 46, 255),
    "pink": (244, 140, 170, 255),
    "orange": (240, 140, 48, 255),
    "gold": (248, 200, 64, 255),
    "yellow": (252, 236, 120, 255),
    "purple": (124, 72, 176, 255),
    "purple2": (76, 40, 120, 255),
    "violet": (184, 132, 228, 255),
    "grey": (140, 140, 156, 255),
    "grey2": (92, 92, 110, 255),
    "silver": (200, 204, 216, 255),
    "night": (22, 26, 54, 255),
    # the foes' bullet colours, kept apart from every colour of the player's side
    "magenta": (228, 12, 146, 255),
    "leaf": (20, 204, 40, 255),
    "lime2": (120, 214, 24, 255),
    "mint": (16, 244, 160, 255),
}


def rgba(c, a=None):
    c = P[c] if isinstance(c, str) else c
    if len(c) == 3:
        c = (c[0], c[1], c[2], 255)
    if a is not None:
        c = (c[0], c[1], c[2], a)
    return c


def mix(a, b, t):
    a, b = rgba(a), rgba(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def shade(c, k):
    """Darker (k < 1) or lighter (k > 1) version of a colour."""
    c = rgba(c)
    if k < 1:
        return (int(c[0] * k), int(c[1] * k), int(c[2] * k), c[3])
    t = k - 1
    return tuple(int(c[i] + (255 - c[i]) * t) for i in range(3)) + (c[3],)


def canvas(w, h, fill="clear"):
    return Image.new("RGBA", (w, h), rgba(fill))


def up(img, k):
    return img.resize((img.width * k, img.height * k), Image.NEAREST)


def fit(img, w, h):
    """Nearest-neighbour blow-up by the largest whole factor that fits, centred."""
    k = max(1, min(w // img.width, h // img.height))
    big = up(img, k)
    out = canvas(w, h)
    out.alpha_composite(big, ((w - big.width) // 2, (h - big.height) // 2))
    return out


def put(img, x, y, c):
    if 0 <= x < img.width and 0 <= y < img.height:
        img.putpixel((x, y), rgba(c))


def rect(img, x0, y0, x1, y1, c):
    """Filled rectangle, both corners inclusive."""
    ImageDraw.Draw(img).rectangle([x0, y0, x1, y1], fill=rgba(c))


def disc(img, cx, cy, r, c):
    d = ImageDraw.Draw(img)
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=rgba(c))


def ellipse(img, x0, y0, x1, y1, c):
    ImageDraw.Draw(img).ellipse([x0, y0, x1, y1], fill=rgba(c))


def line(img, pts, c, w=1):
    ImageDraw.Draw(img).line(pts, fill=rgba(c), width=w)


def poly(img, pts, c):
    ImageDraw.Draw(img).polygon(pts, fill=rgba(c))


def outline(img, c="ink"):
    """Adds a one-pixel outline around every opaque pixel (4-neighbourhood)."""
    src = img.load()
    out = img.copy()
    dst = out.load()
    w, h = img.size
    col = rgba(c)
    for y in range(h):
        for x in range(w):
            if src[x, y][3] != 0:
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and src[nx, ny][3] > 128 and src[nx, ny] != col:
                    dst[x, y] = col
                    break
    return out


def silhouette(img, c="white"):
    """Same shape, one flat colour: the damage-flash twin of a sprite."""
    col = rgba(c)
    out = canvas(img.width, img.height)
    s, d = img.load(), out.load()
    for y in range(img.height):
        for x in range(img.width):
            if s[x, y][3] > 0:
                d[x, y] = (col[0], col[1], col[2], s[x, y][3])
    return out


def grid(text, keys, scale=1):
    """Palette-indexed grid: each character of `text` looks up a colour in `keys`
    ('.' is transparent)."""
    rows = [r for r in text.strip("\n").split("\n")]
    w = max(len(r) for r in rows)
    img = canvas(w, len(rows))
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            if ch != "." and ch != " ":
                img.putpixel((x, y), rgba(keys[ch]))
    return up(img, scale) if scale > 1 else img


def rng(seed):
    return random.Random(seed)


_fonts = {}


def font(size):
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_PATH, size, index=0)
    return _fonts[size]


def text_size(text, size):
    box = font(size).getbbox(text)
    return box[2] - box[0], box[3] - box[1], box


def draw_text(img, text, size, cx, cy, fill="white", stroke="ink", sw=None, anchor="mm"):
    d = ImageDraw.Draw(img)
    if sw is None:
        sw = max(2, size // 10)
    d.text((cx, cy), text, font=font(size), fill=rgba(fill), anchor=anchor,
           stroke_width=sw if stroke else 0, stroke_fill=rgba(stroke) if stroke else None)


def fit_text_size(text, size, max_w):
    while size > 10 and text_size(text, size)[0] > max_w:
        size -= 1
    return size


def caption(w, h, text, size=None, fill="white", stroke="ink"):
    """A transparent picture holding one line of centred text."""
    img = canvas(w, h)
    size = fit_text_size(text, size or int(h * 0.7), w - 8)
    draw_text(img, text, size, w // 2, h // 2, fill, stroke)
    return img


def vgrad(w, h, top, bottom):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    for y in range(h):
        d.line([(0, y), (w, y)], fill=mix(top, bottom, y / max(1, h - 1)))
    return img


def dither_vgrad(w, h, top, bottom, steps=6):
    """A banded, ordered-dithered vertical gradient (pixel-art sky)."""
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    img = canvas(w, h)
    px = img.load()
    cols = [mix(top, bottom, i / (steps - 1)) for i in range(steps)]
    for y in range(h):
        t = y / max(1, h - 1) * (steps - 1)
        base = int(t)
        frac = t - base
        for x in range(w):
            idx = base + (1 if frac * 16 > bayer[y % 4][x % 4] + 0.5 else 0)
            px[x, y] = cols[min(idx, steps - 1)]
    return img


def sparkle(img, x, y, c="white"):
    for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
        put(img, x + dx, y + dy, c)


def snowflake(img, cx, cy, r, c="white"):
    for k in range(6):
        a = k * math.pi / 3
        x1 = cx + math.cos(a) * r
        y1 = cy + math.sin(a) * r
        line(img, [(cx, cy), (x1, y1)], c)
        for s in (0.55,):
            bx = cx + math.cos(a) * r * s
            by = cy + math.sin(a) * r * s
            for da in (-0.8, 0.8):
                line(img, [(bx, by), (bx + math.cos(a + da) * r * 0.35, by + math.sin(a + da) * r * 0.35)], c)
