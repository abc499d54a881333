"""The six player characters: one parameter set each, drawn as stage strips
(walk cells 0-1, skill cells 2-5), busts, icons, cut-in eyes and select art."""
import math

import pix
import ui
from pix import rgba

# Picture number -> look. `name` is what the name plates say: the game's own name for the
# character, as in the result messages. `weapon` picks the prop, `hair_style` the silhouette.
CHARS = {
    700: dict(key="nar", name="ナルハ", hair="red", hair2="red2", eyes="blue", coat="blue", coat2="navy",
              trim="white", hair_style="pony", weapon="sword", glow="sky"),
    701: dict(key="eri", name="エリー", hair="gold", hair2="orange", eyes="green", coat="red", coat2="red2",
              trim="white", hair_style="long", weapon="wand", glow="pink"),
    750: dict(key="luc", name="ルーシ", hair="silver", hair2="ice2", eyes="teal", coat="teal", coat2="navy",
              trim="ice", hair_style="hood", weapon="bow", glow="ice"),
    752: dict(key="mik", name="ミカ", hair="violet", hair2="purple", eyes="orange", coat="orange",
              coat2="brown", trim="yellow", hair_style="twin", weapon="staff", glow="orange"),
    702: dict(key="ox", name="オックス", hair="brown", hair2="brown2", eyes="green2", coat="olive",
              coat2="brown2", trim="sand", hair_style="spiky", weapon="axe", glow="lime"),
    751: dict(key="gav", name="ガヴィリ", hair="grey", hair2="grey2", eyes="gold", coat="purple2",
              coat2="night", trim="gold", hair_style="hat", weapon="gun", glow="violet"),
}

# Stage strips name the bodies by strip number; 703 is the body of picture 702.
STRIPS = {"d700": 700, "d701": 701, "d750": 750, "d752": 752, "d752a": 752, "d703": 702, "d751": 751}


def _hair(img, c, ox, oy, back):
    """Hair drawn behind (back=True) or over the head."""
    h, h2 = c["hair"], c["hair2"]
    st = c["hair_style"]
    if back:
        if st == "long":
            pix.rect(img, ox + 7, oy + 8, ox + 24, oy + 24, h2)
        elif st == "pony":
            pix.ellipse(img, ox + 20, oy + 4, ox + 27, oy + 18, h2)
        elif st == "twin":
            pix.ellipse(img, ox + 2, oy + 7, ox + 8, oy + 20, h2)
            pix.ellipse(img, ox + 23, oy + 7, ox + 29, oy + 20, h2)
        elif st == "hood":
            pix.ellipse(img, ox + 5, oy + 1, ox + 26, oy + 21, c["coat2"])
        return
    pix.ellipse(img, ox + 7, oy + 1, ox + 24, oy + 12, h)
    pix.rect(img, ox + 7, oy + 6, ox + 9, oy + 14, h)
    pix.rect(img, ox + 22, oy + 6, ox + 24, oy + 14, h)
    # fringe
    for x in range(ox + 10, ox + 22, 3):
        pix.rect(img, x, oy + 7, x + 1, oy + 9, h)
    pix.line(img, [(ox + 10, oy + 3), (ox + 18, oy + 2)], pix.shade(h, 1.3))
    if st == "spiky":
        for x in (8, 12, 16, 20):
            pix.poly(img, [(ox + x, oy + 3), (ox + x + 2, oy - 1), (ox + x + 4, oy + 3)], h)
    elif st == "hood":
        pix.ellipse(img, ox + 6, oy + 0, ox + 25, oy + 10, c["coat"])
        pix.rect(img, ox + 6, oy + 5, ox + 8, oy + 16, c["coat"])
        pix.rect(img, ox + 23, oy + 5, ox + 25, oy + 16, c["coat"])
    elif st == "hat":
        pix.rect(img, ox + 3, oy + 5, ox + 28, oy + 6, c["coat2"])
        pix.rect(img, ox + 8, oy - 1, ox + 23, oy + 5, c["coat2"])
        pix.rect(img, ox + 8, oy + 3, ox + 23, oy + 3, c["trim"])
    elif st == "twin":
        pix.rect(img, ox + 6, oy + 5, ox + 8, oy + 7, c["trim"])
        pix.rect(img, ox + 23, oy + 5, ox + 25, oy + 7, c["trim"])


def _weapon(img, c, ox, oy, pose):
    w = c["weapon"]
    metal = "silver"
    if pose in (0, 1):
        hx, hy = ox + 23, oy + 24  # held low at the right hand
        if w == "sword":
            pix.line(img, [(hx, hy), (hx + 4, hy - 9)], metal, 2)
            pix.line(img, [(hx - 1, hy - 1), (hx + 2, hy + 1)], "gold")
        elif w == "wand":
            pix.line(img, [(hx, hy + 2), (hx + 3, hy - 7)], "brown")
            pix.disc(img, hx + 3, hy - 8, 1, c["glow"])
        elif w == "bow":
            pix.line(img, [(hx + 3, hy - 9), (hx + 5, hy - 2), (hx + 3, hy + 5)], "brown")
            pix.line(img, [(hx + 3, hy - 9), (hx + 3, hy + 5)], "white")
        elif w == "staff":
            pix.line(img, [(hx + 1, hy + 5), (hx + 2, hy - 12)], "brown2", 2)
            pix.disc(img, hx + 2, hy - 12, 2, "orange")
        elif w == "axe":
            pix.line(img, [(hx + 1, hy + 4), (hx + 3, hy - 8)], "brown", 2)
            pix.poly(img, [(hx + 3, hy - 9), (hx + 8, hy - 11), (hx + 8, hy - 4), (hx + 3, hy - 5)], metal)
        elif w == "gun":
            pix.rect(img, hx, hy - 3, hx + 6, hy - 1, "grey2")
            pix.rect(img, hx, hy - 1, hx + 1, hy + 2, "brown")
        return
    glow = c["glow"]
    if pose == 2:  # wind-up: prop raised overhead
        pix.line(img, [(ox + 16, oy + 2), (ox + 24, oy - 6 + 8)], metal if w in ("sword", "axe") else "brown", 2)
        pix.disc(img, ox + 16, oy + 2, 2, glow)
    elif pose == 3:  # strike to the right
        pix.line(img, [(ox + 22, oy + 20), (ox + 31, oy + 12)], metal if w != "wand" else "brown", 2)
        for k in range(4):
            pix.put(img, ox + 26 + k, oy + 9 + k * 2, glow)
    elif pose == 4:  # strike to the left
        pix.line(img, [(ox + 9, oy + 20), (ox + 0, oy + 12)], metal if w != "wand" else "brown", 2)
        for k in range(4):
            pix.put(img, ox + 5 - k, oy + 9 + k * 2, glow)
    elif pose == 5:  # release: both hands up, a burst of light
        pix.disc(img, ox + 16, oy + 0 + 2, 3, glow)
        pix.disc(img, ox + 16, oy + 2, 1, "white")


def chibi(num, pose, cell=32, powered=False):
    """One square cell of a stage strip: a big-headed figure facing the viewer."""
    c = dict(CHARS[num])
    if powered:
        c["coat"], c["coat2"], c["glow"] = "red", "red2", "gold"
    img = pix.canvas(cell, cell)
    ox = (cell - 32) // 2
    oy = (cell - 32) + 1
    walk = pose in (0, 1)
    bob = 1 if pose == 1 else 0
    if powered:
        pix.ellipse(img, ox + 3, oy + 4, ox + 28, oy + 31, rgba("gold", 90))
    _hair(img, c, ox, oy + bob, back=True)
    # legs
    lf, rf = (1, 0) if pose == 0 else (0, 1) if pose == 1 else (0, 0)
    pix.rect(img, ox + 12, oy + 26, ox + 14, oy + 28 + lf, c["coat2"])
    pix.rect(img, ox + 17, oy + 26, ox + 19, oy + 28 + rf, c["coat2"])
    pix.rect(img, ox + 12, oy + 28 + lf, ox + 14, oy + 29 + lf, "brown2")
    pix.rect(img, ox + 17, oy + 28 + rf, ox + 19, oy + 29 + rf, "brown2")
    # body: coat with a flared hem and a belt
    by = oy + bob
    pix.rect(img, ox + 11, by + 18, ox + 20, by + 24, c["coat"])
    pix.poly(img, [(ox + 10, by + 26), (ox + 21, by + 26), (ox + 20, by + 22), (ox + 11, by + 22)], c["coat"])
    pix.rect(img, ox + 11, by + 22, ox + 20, by + 22, c["coat2"])
    pix.rect(img, ox + 15, by + 18, ox + 16, by + 21, c["trim"])
    # arms
    if pose in (2, 5):
        pix.rect(img, ox + 8, by + 12, ox + 10, by + 19, c["coat"])
        pix.rect(img, ox + 21, by + 12, ox + 23, by + 19, c["coat"])
        pix.rect(img, ox + 8, by + 11, ox + 10, by + 12, "skin")
        pix.rect(img, ox + 21, by + 11, ox + 23, by + 12, "skin")
    elif pose == 3:
        pix.rect(img, ox + 9, by + 19, ox + 10, by + 24, c["coat"])
        pix.rect(img, ox + 21, by + 18, ox + 25, by + 20, c["coat"])
        pix.rect(img, ox + 24, by + 18, ox + 25, by + 20, "skin")
    elif pose == 4:
        pix.rect(img, ox + 6, by + 18, ox + 10, by + 20, c["coat"])
        pix.rect(img, ox + 6, by + 18, ox + 7, by + 20, "skin")
        pix.rect(img, ox + 21, by + 19, ox + 22, by + 24, c["coat"])
    else:
        swing = 1 if pose == 0 else -1
        pix.rect(img, ox + 9, by + 19, ox + 10, by + 23 + swing, c["coat"])
        pix.rect(img, ox + 21, by + 19, ox + 22, by + 23 - swing, c["coat"])
        pix.rect(img, ox + 9, by + 24 + swing, ox + 10, by + 24 + swing, "skin")
        pix.rect(img, ox + 21, by + 24 - swing, ox + 22, by + 24 - swing, "skin")
    # head
    hy = oy + bob
    pix.ellipse(img, ox + 8, hy + 3, ox + 23, hy + 18, "skin")
    _hair(img, c, ox, hy, back=False)
    # eyes (closed lines during the release pose)
    if pose == 5:
        pix.rect(img, ox + 11, hy + 12, ox + 13, hy + 12, "ink")
        pix.rect(img, ox + 18, hy + 12, ox + 20, hy + 12, "ink")
    else:
        for ex in (11, 19):
            pix.rect(img, ox + ex, hy + 11, ox + ex + 1, hy + 13, c["eyes"])
            pix.put(img, ox + ex, hy + 11, "white")
            pix.put(img, ox + ex + 1, hy + 13, "ink")
    pix.put(img, ox + 10, hy + 15, "pink")
    pix.put(img, ox + 21, hy + 15, "pink")
    pix.rect(img, ox + 15, hy + 16, ox + 16, hy + 16, "skin2" if walk else "red2")
    _weapon(img, c, ox, oy, pose)
    return pix.outline(img)


def strip(name):
    num = STRIPS[name]
    cell = 34 if num == 701 else 32
    out = pix.canvas(cell * 6, cell)
    for pose in range(6):
        out.alpha_composite(chibi(num, pose, cell, powered=(name == "d752a")), (pose * cell, 0))
    return out


def bust(num, w, h, expr=0, head_y=None):
    """Head-and-shoulders portrait at w x h pixels (faces, icons, story faces);
    head_y is the head's centre row (default: as low as the shoulders allow)."""
    c = CHARS[num] if num in CHARS else None
    img = pix.canvas(w, h)
    cx = w / 2
    r = w * 0.3
    hy = head_y if head_y is not None else h - w * 0.5 - (h - w) * 0.55
    coat = c["coat"] if c else "grey2"
    coat2 = c["coat2"] if c else "ink2"
    hair = c["hair"] if c else "grey2"
    hair2 = c["hair2"] if c else "ink2"
    st = c["hair_style"] if c else "hood"
    # back hair
    if st == "long":
        pix.rect(img, cx - r * 1.1, hy - r * 0.3, cx + r * 1.1, hy + r * 1.9, hair2)
    elif st == "pony":
        pix.ellipse(img, cx + r * 0.6, hy - r * 1.0, cx + r * 1.5, hy + r * 1.3, hair2)
    elif st == "twin":
        pix.ellipse(img, cx - r * 1.7, hy - r * 0.4, cx - r * 0.9, hy + r * 1.7, hair2)
        pix.ellipse(img, cx + r * 0.9, hy - r * 0.4, cx + r * 1.7, hy + r * 1.7, hair2)
    elif st == "hood":
        pix.ellipse(img, cx - r * 1.3, hy - r * 1.3, cx + r * 1.3, hy + r * 1.3, coat2)
    # shoulders
    sy = hy + r * 1.05
    pix.ellipse(img, cx - r * 1.6, sy, cx + r * 1.6, sy + r * 2.6, coat)
    pix.rect(img, cx - r * 0.35, sy - 1, cx + r * 0.35, sy + r * 0.6, "skin")
    pix.poly(img, [(cx - r * 0.5, sy + r * 0.3), (cx, sy + r * 1.0), (cx + r * 0.5, sy + r * 0.3)],
             c["trim"] if c else "grey")
    pix.line(img, [(cx - r * 1.3, sy + r * 0.9), (cx - r * 0.7, sy + r * 0.4)], coat2)
    pix.line(img, [(cx + r * 1.3, sy + r * 0.9), (cx + r * 0.7, sy + r * 0.4)], coat2)
    # face
    pix.ellipse(img, cx - r, hy - r, cx + r, hy + r * 1.02, "skin")
    pix.ellipse(img, cx - r * 0.9, hy + r * 0.55, cx + r * 0.9, hy + r * 1.02, "skin")
    # front hair
    pix.ellipse(img, cx - r * 1.08, hy - r * 1.15, cx + r * 1.08, hy + r * 0.1, hair)
    pix.rect(img, cx - r * 1.08, hy - r * 0.4, cx - r * 0.78, hy + r * 0.8, hair)
    pix.rect(img, cx + r * 0.78, hy - r * 0.4, cx + r * 1.08, hy + r * 0.8, hair)
    step = max(2, int(r * 0.35))
    x = int(cx - r * 0.75)
    while x < cx + r * 0.75:
        pix.poly(img, [(x, hy - r * 0.1), (x + step, hy - r * 0.1), (x + step * 0.5, hy + r * 0.25)], hair)
        x += step
    pix.line(img, [(cx - r * 0.6, hy - r * 0.85), (cx + r * 0.1, hy - r * 0.95)], pix.shade(hair, 1.35),
             max(1, int(r / 8)))
    if st == "spiky":
        for k in range(5):
            bx = cx - r + k * r * 0.5
            pix.poly(img, [(bx, hy - r * 0.8), (bx + r * 0.25, hy - r * 1.5), (bx + r * 0.5, hy - r * 0.8)], hair)
    elif st == "hood":
        pix.ellipse(img, cx - r * 1.25, hy - r * 1.35, cx + r * 1.25, hy - r * 0.2, coat)
        pix.rect(img, cx - r * 1.25, hy - r * 0.8, cx - r * 0.95, hy + r * 1.0, coat)
        pix.rect(img, cx + r * 0.95, hy - r * 0.8, cx + r * 1.25, hy + r * 1.0, coat)
    elif st == "hat":
        pix.rect(img, cx - r * 1.7, hy - r * 0.75, cx + r * 1.7, hy - r * 0.55, coat2)
        pix.rect(img, cx - r * 0.95, hy - r * 1.55, cx + r * 0.95, hy - r * 0.7, coat2)
        pix.rect(img, cx - r * 0.95, hy - r * 0.95, cx + r * 0.95, hy - r * 0.85, c["trim"])
    elif st == "twin":
        pix.disc(img, cx - r * 1.05, hy - r * 0.6, max(1, r * 0.22), c["trim"])
        pix.disc(img, cx + r * 1.05, hy - r * 0.6, max(1, r * 0.22), c["trim"])
    # eyes
    ew = max(1, int(r * 0.28))
    eh = max(2, int(r * 0.42))
    ey = int(hy + r * 0.25)
    for sgn in (-1, 1):
        ex = int(cx + sgn * r * 0.45 - ew / 2)
        if c is None:
            pix.rect(img, ex, ey + eh // 2, ex + ew, ey + eh // 2, "ink")
            continue
        pix.rect(img, ex, ey, ex + ew, ey + eh, c["eyes"])
        pix.rect(img, ex, ey, ex + ew, ey, "ink")
        pix.rect(img, ex, ey + eh, ex + ew, ey + eh, pix.shade(c["eyes"], 0.6))
        pix.put(img, ex, ey + 1, "white")
        if ew > 2:
            pix.put(img, ex + 1, ey + 1, "white")
    pix.rect(img, cx - r * 0.75, ey + eh + 1, cx - r * 0.5, ey + eh + 1, "pink")
    pix.rect(img, cx + r * 0.5, ey + eh + 1, cx + r * 0.75, ey + eh + 1, "pink")
    mw = max(1, int(r * 0.15))
    my = int(hy + r * 0.78)
    if expr == 1:
        pix.rect(img, cx - mw, my, cx + mw, my + 1, "red2")
    else:
        pix.rect(img, cx - mw, my, cx + mw - 1, my, "skin2")
    return pix.outline(img)


def face(num):
    """240 x 240 face thumbnail (stage HUD, result screen)."""
    return pix.up(bust(num, 40, 40), 6)


def story_face(num):
    """360 x 480 story portrait standing behind the message window, which
    covers roughly its lower third: the head sits high."""
    return pix.up(bust(num, 60, 80, expr=1, head_y=30), 6)


def unknown_face():
    return pix.up(bust(None, 40, 40), 6)


def icon(num):
    """144 x 144 medallion with the face, for the pickers and the ranking list."""
    s = pix.canvas(36, 36)
    pix.disc(s, 17.5, 17.5, 12.5, "ink")
    pix.disc(s, 17.5, 17.5, 11.5, "gold")
    pix.disc(s, 17.5, 17.5, 10.5, CHARS[num]["coat2"])
    img = pix.up(s, 4)
    b = pix.up(bust(num, 28, 28), 3)
    face_layer = pix.canvas(144, 144)
    face_layer.alpha_composite(b, (30, 24))
    # keep the face inside the medallion's disc
    from PIL import ImageChops, Image
    disc = pix.canvas(144, 144)
    pix.disc(disc, 71.5, 71.5, 42, "white")
    face_layer.putalpha(ImageChops.multiply(face_layer.getchannel("A"), disc.getchannel("A")))
    img.alpha_composite(face_layer)
    return img


def eyes_closeup(num):
    """The cut-in strip (640 x 200): the character's eyes, very large, under the fringe."""
    c = CHARS[num]
    s = pix.canvas(80, 25)
    pix.rect(s, 0, 0, 79, 24, "skin")
    pix.rect(s, 0, 21, 79, 24, pix.mix("skin", "skin2", 0.5))
    # fringe
    pix.rect(s, 0, 0, 79, 3, c["hair"])
    for x in range(-4, 80, 9):
        pix.poly(s, [(x, 3), (x + 9, 3), (x + 5, 8)], c["hair"])
        pix.line(s, [(x + 5, 8), (x + 7, 3)], c["hair2"])
    pix.line(s, [(6, 1), (34, 0)], pix.shade(c["hair"], 1.35))
    for ex in (12, 48):
        # brow
        pix.line(s, [(ex + 1, 9), (ex + 9, 8), (ex + 17, 9)], c["hair2"])
        # white of the eye and the iris
        pix.ellipse(s, ex, 11, ex + 19, 21, "white")
        pix.ellipse(s, ex + 5, 11, ex + 14, 21, c["eyes"])
        pix.ellipse(s, ex + 5, 11, ex + 14, 15, pix.shade(c["eyes"], 0.6))
        pix.ellipse(s, ex + 8, 14, ex + 11, 19, pix.shade(c["eyes"], 0.35))
        pix.rect(s, ex + 6, 13, ex + 8, 15, "white")
        pix.put(s, ex + 12, 19, "white")
        # upper lid line, heavier at the outer corner
        pix.line(s, [(ex, 12), (ex + 4, 10), (ex + 15, 10), (ex + 19, 12)], "ink", 2)
        pix.line(s, [(ex + 2, 21), (ex + 17, 21)], pix.shade("skin2", 0.8))
    pix.put(s, 39, 19, "skin2")
    return pix.up(s, 8)


def select_small(num):
    """The selection page's character window (300 x 310), character at the left."""
    c = CHARS[num]
    # The page lays the level and HP rows over the top and the three attack
    # labels over the lower right (from x 106), so the figure and the name
    # take the lower left.
    w, h = 300, 310
    img = ui.window(w, h, base="snow", edge=c["coat2"])
    box = ui.frame(192, 100, pix.shade(c["coat"], 1.55), edge=pix.shade(c["coat2"], 0.9), radius=1)
    img.alpha_composite(box, (98, h - 118))
    fig = pix.up(chibi(num, 0), 3)
    img.alpha_composite(fig, (2, 100))
    name = ui.plate(92, 34, c["name"], c["coat2"])
    img.alpha_composite(name, (4, h - 20 - 34))
    return img


def select_big(num):
    """The picker's big picture (400 x 360): the character stands at the right."""
    c = CHARS[num]
    img = ui.window(400, 360, base="snow", edge=c["coat2"])
    glow = pix.canvas(100, 90)
    pix.ellipse(glow, 30, 10, 99, 89, pix.shade(c["glow"], 1.25))
    img.alpha_composite(pix.up(glow, 4).crop((0, 0, 400, 360)))
    fig = pix.up(chibi(num, 5 if num != 700 else 2), 6)
    img.alpha_composite(fig, (400 - 192 - 8, 360 - 192 - 12))
    ui.label_on(img, "", 10)
    name = ui.caption(160, 40, c["name"], fill="white", stroke=c["coat2"])
    img.alpha_composite(name, (400 - 170, 360 - 50))
    return img
