"""Panels, buttons and captions of the menus: one chunky pixel frame style
(drawn at a quarter of the size and blown up) with captions from the CJK font."""
import math

from PIL import Image, ImageDraw

import pix
from pix import P, rgba

K = 4  # pixel size of the frames


def _small(w, h):
    return pix.canvas((w + K - 1) // K, (h + K - 1) // K)


def _crop(small, w, h):
    return pix.up(small, K).crop((0, 0, w, h))


def frame(w, h, base, edge="ink", light=None, dark=None, radius=2, alpha=255):
    """A rounded pixel panel: outline, lit top edge, shaded bottom edge."""
    s = _small(w, h)
    sw, sh = s.size
    light = light or pix.shade(base, 1.35)
    dark = dark or pix.shade(base, 0.7)
    d = ImageDraw.Draw(s)
    d.rounded_rectangle([0, 0, sw - 1, sh - 1], radius=radius, fill=rgba(edge, alpha))
    d.rounded_rectangle([1, 1, sw - 2, sh - 2], radius=max(0, radius - 1), fill=rgba(dark, alpha))
    d.rounded_rectangle([1, 1, sw - 2, sh - 3], radius=max(0, radius - 1), fill=rgba(base, alpha))
    if sw > 6:
        d.line([(2 + radius // 2, 1), (sw - 3 - radius // 2, 1)], fill=rgba(light, alpha))
    return _crop(s, w, h)


def window(w, h, base="snow", edge="navy"):
    """A large dialog window with a double frame and a snowflake in each corner."""
    img = frame(w, h, edge, edge="ink", radius=3)
    inner = frame(w - 2 * K * 2, h - 2 * K * 2, base, edge=pix.shade(edge, 0.8), radius=2)
    img.alpha_composite(inner, (K * 2, K * 2))
    for cx, cy in ((K * 2, K * 2), (w - K * 2, K * 2), (K * 2, h - K * 2), (w - K * 2, h - K * 2)):
        pix.disc(img, cx, cy, 6, "ice")
        pix.disc(img, cx, cy, 3, "white")
    return img


def label_on(img, text, size, fill="white", stroke="ink", dy=0, dx=0, max_w=None):
    size = pix.fit_text_size(text, size, (max_w or img.width) - 16)
    pix.draw_text(img, text, size, img.width // 2 + dx, img.height // 2 + dy, fill, stroke)
    return img


def button(w, h, text, base="blue", pressed=False, size=None, fill="white"):
    """A push button; the pressed twin is darker and its face sits lower."""
    col = pix.shade(base, 0.72) if pressed else rgba(base)
    img = pix.canvas(w, h)
    body = frame(w, h - K, col, radius=2)
    # the button's thickness: a dark lip under the face
    lip = frame(w, h - K, pix.shade(base, 0.45), radius=2)
    if pressed:
        img.alpha_composite(lip, (0, K))
        img.alpha_composite(body, (0, K))
    else:
        img.alpha_composite(lip, (0, K))
        img.alpha_composite(body, (0, 0))
    label_on(img, text, size or int(h * 0.45), fill=fill, dy=(K // 2 if pressed else -K // 2))
    return img


def caption(w, h, text, fill="white", stroke="ink", size=None, align="center"):
    img = pix.canvas(w, h)
    size = pix.fit_text_size(text, size or int(h * 0.72), w - 6)
    if align == "left":
        pix.draw_text(img, text, size, 3, h // 2, fill, stroke, anchor="lm")
    else:
        pix.draw_text(img, text, size, w // 2, h // 2, fill, stroke)
    return img


def plate(w, h, text, base="navy", fill="white", size=None):
    """A small caption plate (labels beside numbers)."""
    img = frame(w, h, base, radius=1)
    return label_on(img, text, size or int(h * 0.6), fill=fill)


def ribbon(w, h, text, base="red", fill="white"):
    """A banner with notched ends (settings banners, stage titles)."""
    s = _small(w, h)
    sw, sh = s.size
    n = max(2, sh // 3)
    pts = [(0, 0), (sw - 1, 0), (sw - 1 - n, sh // 2), (sw - 1, sh - 1), (0, sh - 1), (n, sh // 2)]
    pix.poly(s, pts, "ink")
    inner = [(2, 1), (sw - 3, 1), (sw - 2 - n, sh // 2), (sw - 3, sh - 2), (2, sh - 2), (n + 1, sh // 2)]
    pix.poly(s, inner, base)
    pix.line(s, [(3, 1), (sw - 4, 1)], pix.shade(base, 1.35))
    img = _crop(s, w, h)
    return label_on(img, text, int(h * 0.5), fill=fill, max_w=w - 2 * n * K)


def arrow(w, h, right):
    s = _small(w, h)
    sw, sh = s.size
    if right:
        pts = [(1, 1), (sw - 2, sh // 2), (1, sh - 2)]
    else:
        pts = [(sw - 2, 1), (1, sh // 2), (sw - 2, sh - 2)]
    pix.poly(s, pts, "ink")
    if right:
        inner = [(2, 3), (sw - 4, sh // 2), (2, sh - 4)]
    else:
        inner = [(sw - 3, 3), (3, sh // 2), (sw - 3, sh - 4)]
    pix.poly(s, inner, "gold")
    return _crop(s, w, h)


def digits(cell_w, cell_h, size, fill, stroke="ink"):
    """A digit strip: ten equal cells, 0 to 9, each digit centred in its cell."""
    img = pix.canvas(cell_w * 10, cell_h)
    for d in range(10):
        pix.draw_text(img, str(d), size, d * cell_w + cell_w // 2, cell_h // 2, fill, stroke,
                      sw=max(2, size // 9))
    return img


def snow_sky(w, h, seed, top="night", bottom="navy", flakes=120, rim=0):
    """The game's common backdrop: a dithered night sky with falling snow and hills. No flake
    falls within `rim` cells of the edges (the draws stay the same, so the picture does too)."""
    sw, sh = w // K, h // K
    s = pix.dither_vgrad(sw, sh, top, bottom, steps=5)
    r = pix.rng(seed)
    for _ in range(flakes):
        x, y = r.randrange(sw), r.randrange(sh)
        colour = "snow" if r.random() < 0.7 else "ice"
        if x < rim or y < rim or x >= sw - rim or y >= sh - rim:
            continue
        pix.put(s, x, y, colour)
    # far hills
    for layer, col, base_y in ((0, pix.shade("ice2", 0.55), 0.78), (1, pix.shade("ice2", 0.8), 0.86)):
        ph = r.random() * 6
        for x in range(sw):
            y = int(sh * base_y + math.sin(x / (9 + layer * 4) + ph) * (4 + layer * 2)
                    + math.sin(x / 3.7 + ph * 2) * 1.5)
            pix.rect(s, x, y, x, sh - 1, col)
    for x in range(sw):
        y = int(sh * 0.93 + math.sin(x / 13.0) * 2)
        pix.rect(s, x, y, x, sh - 1, "snow")
    return _crop(s, w, h)


def shadow_bar(w, h, down):
    """Fades the ranking list in under its edges."""
    img = pix.canvas(w, h)
    d = ImageDraw.Draw(img)
    for y in range(h):
        t = y / (h - 1)
        # faint enough that only its outermost rows hide what lies under them: the first row's
        # rank at the top of the list stays readable
        a = int(150 * (t if down else 1 - t))
        a = (a // 32) * 32
        d.line([(0, y), (w, y)], fill=rgba("night", a))
    return img


def side_banner(w, h, frame_w, frame_h):
    """Decorated bands round the 640 x 1136 frame, beside it on wide screens and above and
    below it on tall ones; clear in the middle. Drawn over every scene, so whatever a scene
    leaves outside the frame (another page, the map, nothing) never shows. Its outermost cell
    on every side is free of flakes: the game stretches that rim out to the screen's edges on
    shapes wider or taller than the picture."""
    img = snow_sky(w, h, 91, top="navy", bottom="night", flakes=300, rim=1)
    x0, y0 = (w - frame_w) // 2, (h - frame_h) // 2
    img.paste(pix.canvas(frame_w, frame_h), (x0, y0))
    x1, y1 = x0 + frame_w, y0 + frame_h
    # an ink rule and an ice rule hugging the frame on every side
    pix.rect(img, x0 - 8, y0 - 8, x0 - 1, y1 + 7, "ink")
    pix.rect(img, x1, y0 - 8, x1 + 7, y1 + 7, "ink")
    pix.rect(img, x0 - 8, y0 - 8, x1 + 7, y0 - 1, "ink")
    pix.rect(img, x0 - 8, y1, x1 + 7, y1 + 7, "ink")
    pix.rect(img, x0 - 12, y0 - 12, x0 - 9, y1 + 11, "ice2")
    pix.rect(img, x1 + 8, y0 - 12, x1 + 11, y1 + 11, "ice2")
    pix.rect(img, x0 - 12, y0 - 12, x1 + 11, y0 - 9, "ice2")
    pix.rect(img, x0 - 12, y1 + 8, x1 + 11, y1 + 11, "ice2")
    img.paste(pix.canvas(frame_w, frame_h), (x0, y0))
    return img
