"""Every menu, HUD, story and result picture, keyed by file name.

Sizes here are layout: the screens place their parts by these pictures'
content sizes (the title cards, the settings column, the HUD corners)."""
import math

from PIL import Image, ImageDraw

import chars
import maps
import mobs
import pix
import ui
from pix import rgba

DIFFS = [("easy", "イージー", "green"), ("normal", "ノーマル", "blue"), ("hard", "ハード", "orange"),
         ("hell", "ヘル", "red"), ("god", "ゴッド", "purple")]
STAGE_NAMES = ["ステージ1 しずかな森", "ステージ2 こおりの雪原", "ステージ3 砂の遺跡", "ステージ4 夜の古城"]
ATTACK_NAMES = {"7001": "ソードショット", "7002": "ツインエッジ", "7006": "ラピットスラスト",
                "7011": "ニードルレイン", "7013": "ファンスイープ", "7018": "レッドリボン",
                "7501": "アイスアロー", "7504": "ウェーブアロー", "7507": "ディープブルーノイズ"}


def _number_caption(w, h, text):
    """A caption that sits above a number: the record window centres each caption on the
    point where the number below it begins, so the text fills only the upper half."""
    img = pix.canvas(w, 2 * h)
    text_part = ui.caption(w, h, text, fill="gold")
    img.paste(text_part, (0, 0), text_part)
    return img


def _right_caption(w, h, text_w, text):
    """A white caption whose text fills only the right text_w points of the picture."""
    img = pix.canvas(w, h)
    text_part = ui.caption(text_w, h, text, fill="white")
    img.paste(text_part, (w - text_w, 0), text_part)
    return img


def _padded_caption(w, h, x, text_w, text, fill):
    """A caption of text_w points at x inside a clear picture of w points."""
    img = pix.canvas(w, h)
    part = ui.caption(text_w, h, text, fill=fill)
    img.paste(part, (x, 0), part)
    return img


def backdrop(seed, top, bottom, flakes=140):
    return ui.snow_sky(640, 1136, seed, top=top, bottom=bottom, flakes=flakes)


def title_backdrop():
    """The title page: night sky, the old castle on its hill and the town's lights."""
    img = backdrop(3, "night", "purple2", flakes=220)
    s = pix.canvas(160, 284)
    pix.disc(s, 120, 110, 9, "snow")
    pix.disc(s, 124, 107, 8, rgba(pix.mix("night", "purple2", 0.45)))
    hill = [(0, 200), (30, 178), (60, 168), (90, 170), (120, 182), (159, 196), (159, 284), (0, 284)]
    pix.poly(s, hill, pix.shade("purple2", 0.55))
    pix.rect(s, 60, 140, 96, 170, "ink")
    for x in (56, 72, 92):
        pix.rect(s, x, 126, x + 8, 170, "ink")
        pix.poly(s, [(x - 2, 126), (x + 4, 110), (x + 10, 126)], "ink2")
        pix.rect(s, x + 3, 134, x + 4, 137, "red")
    r = pix.rng(33)
    for _ in range(40):
        x, y = r.randrange(0, 160), r.randrange(200, 240)
        pix.put(s, x, y, "gold")
    img.alpha_composite(pix.up(s, 4))
    return img


def card(w, h, text, base, pressed, sub=None):
    """A flip card (title and start buttons): a tall panel whose caption sits
    in its upper part."""
    img = ui.frame(w, h, pix.shade(base, 0.75) if pressed else base, radius=3)
    inner = ui.frame(w - 16, h - 16, pix.shade("snow", 0.85 if pressed else 1.0), edge=pix.shade(base, 0.6),
                     radius=2)
    img.alpha_composite(inner, (8, 8))
    size = pix.fit_text_size(text, int(min(h * 0.32, 40)), w - 40)
    ty = sub if sub is not None else h // 2
    pix.draw_text(img, text, size, w // 2, ty + (4 if pressed else 0), "white", pix.shade(base, 0.5), sw=4)
    return img


def title_card(w, h, text, base, pressed, icon):
    img = card(w, h, "", base, pressed)
    size = pix.fit_text_size(text, 30, w - 80)
    pix.draw_text(img, text, size, w // 2 + 22, h // 2 + (4 if pressed else 0), "white", pix.shade(base, 0.5), sw=4)
    s = pix.canvas(9, 9)
    icon(s)
    big = pix.up(pix.outline(s), 4)
    img.alpha_composite(big, (18, (h - big.height) // 2 + (4 if pressed else 0)))
    return img


def _snow_icon(s):
    pix.snowflake(s, 4, 4, 4, "sky")


def _crown_icon(s):
    pix.poly(s, [(0, 7), (0, 2), (2, 4), (4, 1), (6, 4), (8, 2), (8, 7)], "gold")


def _gear_icon(s):
    pix.disc(s, 4, 4, 4, "grey")
    pix.disc(s, 4, 4, 1.5, "white")


def free_card(pressed):
    """The free-play card rises from the bottom edge: its lower 52 points lie
    below the frame, so its caption sits in the visible top part."""
    w, h = 300, 124
    img = card(w, h, "", "blue", pressed)
    size = 34
    pix.draw_text(img, "フリープレイ", size, w // 2, 36 + (4 if pressed else 0), "white", "navy", sw=4)
    return img


def number_strip(k):
    if k == 1:
        return ui.digits(40, 56, 48, "gold", "red2")
    if k == 2:
        return ui.digits(44, 48, 38, "white", "ink")
    return ui.digits(32, 40, 32, "snow", "navy")


def logo():
    img = pix.canvas(560, 200)
    s = pix.canvas(140, 50)
    pix.ellipse(s, 4, 6, 136, 46, rgba("night", 150))
    img.alpha_composite(pix.up(s, 4))
    pix.draw_text(img, "Halvoreen", 104, 280, 88, "snow", "navy", sw=8)
    pix.draw_text(img, "Halvoreen", 104, 280, 84, "white", None)
    d = ImageDraw.Draw(img)
    sub = "ハルヴォリーン 雪の国の物語"
    pix.draw_text(img, sub, 28, 280, 168, "ice", "navy", sw=4)
    for cx, cy in ((40, 40), (520, 44), (500, 150), (60, 150)):
        pix.snowflake(img, cx, cy, 14, "white")
    return img


def splash():
    img = pix.canvas(420, 220)
    pix.draw_text(img, "Halvoreen", 64, 210, 90, "navy", None)
    pix.draw_text(img, "SNOW STUDIO", 30, 210, 160, "ice2", None)
    pix.snowflake(img, 210, 24, 16, "ice2")
    return img


def side_banner():
    # 1280 x 1600 covers the phone and tablet shapes the game is laid out for, from 3:4 (852
    # points wide) to 9:21 (1493 points tall); on wider or taller launch shapes (a desktop
    # window of 4:3 is 1514 points wide) the game stretches the picture's rim to the edges.
    return ui.side_banner(1280, 1600, 640, 1136)


def white_snow():
    """The falling flakes of the title page and the touch bursts: a small soft disc."""
    s = pix.canvas(16, 16)
    pix.disc(s, 7.5, 7.5, 6, rgba("white", 120))
    pix.disc(s, 7.5, 7.5, 4, rgba("white", 220))
    pix.disc(s, 7.5, 7.5, 2, "white")
    return pix.up(s, 2)


def splash_snow():
    # The splash overlay lays these at scale 2 on a 60-point grid with every other column half
    # a step lower; the farthest point from any centre is 37.5 points away, so the solid core
    # (42 points at that scale) leaves no gap for the page beneath to show through.
    # Clear pixels are white too, so that smoothing at small window scales blends the edges
    # into white rather than into a dark fringe.
    s = Image.new("RGBA", (24, 24), (255, 255, 255, 0))
    pix.disc(s, 11.5, 11.5, 11.5, rgba("white", 140))
    pix.disc(s, 11.5, 11.5, 10.5, "white")
    return pix.up(s, 2)


def wait_snow():
    s = pix.canvas(18, 18)
    pix.snowflake(s, 8.5, 8.5, 8, "ice")
    pix.disc(s, 8.5, 8.5, 1.5, "white")
    return pix.up(s, 2)


def stage_mask():
    """Covers the HUD strip under the play window (the bottom 240 points) and
    lays a see-through band over the window's lowest 40 points, where the HP
    caption and number sit."""
    img = pix.canvas(640, 280)
    img.alpha_composite(ui.frame(640, 244, "navy", radius=0), (0, 36))
    s = pix.canvas(160, 70)
    pix.rect(s, 0, 0, 159, 9, rgba("night", 150))
    pix.rect(s, 0, 9, 159, 9, "ice")
    for x in range(0, 160, 8):
        pix.rect(s, x, 11, x + 3, 11, "ice2")
    img.alpha_composite(pix.up(s, 4))
    return img


def gauge(w, h, colour):
    s = pix.canvas((w + 3) // 4, (h + 3) // 4)
    sw, sh = s.size
    pix.rect(s, 0, 0, sw - 1, sh - 1, colour)
    pix.rect(s, 0, 0, sw - 1, 0, pix.shade(colour, 1.4))
    pix.rect(s, 0, sh - 1, sw - 1, sh - 1, pix.shade(colour, 0.7))
    return pix.up(s, 4).crop((0, 0, w, h))


def gauge_frame(w, h, bar_h, text=None, colour="ink"):
    """A bar slot centred in the picture; an optional caption at its left."""
    img = pix.canvas(w, h)
    y0 = (h - bar_h) // 2 - 4
    f = ui.frame(w, bar_h + 8, "ink2", edge=colour, radius=1)
    img.alpha_composite(f, (0, y0))
    if text:
        pix.draw_text(img, text, 18, 8, y0 - 2, "white", "ink", anchor="lb")
    return img


def round_button(d, base, symbol, pressed=False, glow=False, left=True):
    """The HUD's corner buttons. The character's face thumbnail covers their
    middle and the gauge their top, so the ring and a symbol on the outer side
    are what shows."""
    s = pix.canvas(d // 4, d // 4)
    c = (d // 4 - 1) / 2
    if glow:
        pix.disc(s, c, c, c, rgba(base, 150))
        pix.disc(s, c, c, c - 3, rgba("white", 200))
        return pix.up(s, 4)
    col = pix.shade(base, 0.7) if pressed else rgba(base)
    pix.disc(s, c, c, c, "ink")
    pix.disc(s, c, c, c - 1, pix.shade(col, 0.7))
    pix.disc(s, c, c - 1, c - 2, col)
    pix.disc(s, c, c, c - 6, pix.shade(col, 0.5))
    icon = pix.canvas(9, 9)
    if symbol == "star":
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            r = 4.4 if k % 2 == 0 else 1.9
            pts.append((4 + math.cos(a) * r, 4.4 + math.sin(a) * r))
        pix.poly(icon, pts, "white")
    else:
        heart = pix.grid("""
.ww.ww.
wwwwwww
wwwwwww
.wwwww.
..www..
...w...""", {"w": "white"})
        icon.alpha_composite(heart, (1, 2))
    icon = pix.outline(icon)
    s.alpha_composite(icon, (0 if left else d // 4 - 9, 3))
    return pix.up(s, 4)


def pause_button(pressed):
    s = pix.canvas(18, 18)
    pix.disc(s, 8.5, 8.5, 8.5, "ink")
    pix.disc(s, 8.5, 8.5, 7.5, "orange" if pressed else "navy")
    if pressed:
        pix.poly(s, [(6, 4), (13, 8.5), (6, 13)], "white")
    else:
        pix.rect(s, 5, 4, 7, 13, "white")
        pix.rect(s, 10, 4, 12, 13, "white")
    return pix.up(s, 4)


def overlay_text(text, colour):
    img = pix.canvas(560, 140)
    pix.draw_text(img, text, 84, 280, 70, colour, "ink", sw=8)
    return img


def damage():
    img = pix.canvas(640, 1136, rgba("red", 90))
    s = pix.canvas(160, 284)
    for y in range(284):
        for x in (0, 1, 2, 157, 158, 159):
            pix.put(s, x, y, rgba("red", 180))
    img.alpha_composite(pix.up(s, 4))
    return img


def boss_layer(k):
    w, h = 640, 234
    s = pix.canvas(160, 59)
    if k == 1:
        pix.rect(s, 0, 4, 159, 54, rgba("night", 210))
        pix.rect(s, 0, 4, 159, 5, "red")
        pix.rect(s, 0, 53, 159, 54, "red")
    else:
        for x in range(-60, 160, 16):
            pix.poly(s, [(x, 54), (x + 8, 54), (x + 40, 5), (x + 32, 5)], rgba("red2", 150))
    return pix.up(s, 4).crop((0, 0, w, h))


def boss_rays():
    s = pix.canvas(120, 120)
    for k in range(12):
        a0 = k * math.pi / 6
        a1 = a0 + math.pi / 14
        pix.poly(s, [(60, 60), (60 + math.cos(a0) * 84, 60 + math.sin(a0) * 84),
                     (60 + math.cos(a1) * 84, 60 + math.sin(a1) * 84)], rgba("gold", 120))
    return pix.up(s, 4)


def boss_label():
    img = pix.canvas(360, 64)
    pix.draw_text(img, "BOSS BATTLE", 48, 180, 32, "white", None)
    return img


def skill_bg():
    s = pix.canvas(160, 75)
    pix.rect(s, 0, 5, 159, 69, rgba("night", 220))
    for x in range(0, 160, 6):
        pix.line(s, [(x, 5), (x - 10, 69)], rgba("navy", 255))
    pix.rect(s, 0, 5, 159, 6, "gold")
    pix.rect(s, 0, 68, 159, 69, "gold")
    return pix.up(s, 4)


def skill_bar():
    s = pix.canvas(160, 4)
    pix.rect(s, 0, 0, 159, 3, "gold")
    pix.rect(s, 0, 1, 159, 2, "yellow")
    return pix.up(s, 4)


def skill_window():
    """The skill banner under the boss gauge; its black caption is centred on it."""
    img = ui.frame(560, 52, "snow", edge="navy", radius=2)
    pix.rect(img, 8, 8, 16, 40, "gold")
    pix.rect(img, 544, 8, 552, 40, "gold")
    return img


def result_window():
    img = ui.window(580, 720, base="snow", edge="navy")
    pix.rect(img, 40, 250, 540, 254, "ice2")
    return img


def select_stage(k):
    """The stage strip page (640 x 288): a slice of the stage's map with its name
    at the lower left; the top part stays plain, since the ranking page lets it
    run past the top of the frame and the selection page lays the high score
    over the upper right."""
    w, h = 640, 288
    img = maps.stage_thumb(k, w, h)
    img.alpha_composite(pix.canvas(w, h, rgba("night", 70)))
    # the carousel arrows and the difficulty button lie beside the name band
    band = ui.frame(360, 60, "navy", radius=2)
    ui.label_on(band, STAGE_NAMES[k], 28)
    img.alpha_composite(band, (84, h - 76))
    edge = pix.canvas(w, h)
    pix.rect(edge, 0, 0, w - 1, 3, "ink")
    pix.rect(edge, 0, h - 4, w - 1, h - 1, "ink")
    img.alpha_composite(edge)
    return img


def filler():
    """The plates flanking the start card: decoration only."""
    img = ui.frame(180, 80, "navy", radius=2)
    for x in (36, 90, 144):
        pix.snowflake(img, x, 40, 14, "ice2")
        pix.disc(img, x, 40, 3, "white")
    return img


def ranking_node(k):
    base = {1: "gold", 2: "silver", 3: "orange", 4: "ice"}[k]
    img = ui.frame(600, 160, base, radius=3)
    inner = ui.frame(560, 120, "snow", edge=pix.shade(base, 0.6), radius=2)
    img.alpha_composite(inner, (20, 20))
    if k <= 3:
        s = pix.canvas(9, 9)
        _crown_icon(s)
        img.alpha_composite(pix.up(pix.outline(s), 4), (60, 8))
    return img


def text_field(w, h):
    img = ui.frame(w, h, "white", edge="grey2", radius=1)
    return img


def pictures():
    t = {}
    # common
    t["common_bg.jpg"] = lambda: backdrop(5, "night", "navy")
    t["common_btn_back.png"] = lambda: ui.button(120, 72, "もどる", "grey2")
    t["common_btn_back_on.png"] = lambda: ui.button(120, 72, "もどる", "grey2", True)
    t["common_btn_cancel.png"] = lambda: ui.button(180, 72, "キャンセル", "grey2")
    t["common_btn_cancel_on.png"] = lambda: ui.button(180, 72, "キャンセル", "grey2", True)
    t["common_btn_ok.png"] = lambda: ui.button(200, 72, "OK", "green")
    t["common_btn_ok_on.png"] = lambda: ui.button(200, 72, "OK", "green", True)
    t["common_btn_long_ok.png"] = lambda: ui.button(180, 72, "決定", "green")
    t["common_btn_long_ok_on.png"] = lambda: ui.button(180, 72, "決定", "green", True)
    for key, jp, col in DIFFS:
        t[f"common_btn_{key}.png"] = (lambda jp=jp, col=col: ui.button(160, 60, jp, col))
        t[f"common_btn_{key}_on.png"] = (lambda jp=jp, col=col: ui.button(160, 60, jp, col, True))
        t[f"select_btn_{key}.png"] = (lambda jp=jp, col=col: card(180, 120, jp, col, False))
        t[f"select_btn_{key}_on.png"] = (lambda jp=jp, col=col: card(180, 120, jp, "gold", True))
    t["common_kar_left.png"] = lambda: ui.arrow(48, 72, False)
    t["common_kar_right.png"] = lambda: ui.arrow(48, 72, True)
    for k in (1, 2, 3):
        t[f"common_number_{k}.png"] = (lambda k=k: number_strip(k))
    t["common_side_banner.png"] = side_banner
    t["common_snow.png"] = wait_snow
    t["common_white_snow.png"] = white_snow
    t["splash_snow.png"] = splash_snow
    t["common_window.png"] = lambda: ui.window(560, 360)
    t["blank.png"] = lambda: ui.frame(240, 60, "grey2")
    # story
    t["adv_message_window.png"] = lambda: _message_window()
    t["adv_place_window.png"] = lambda: ui.frame(400, 64, rgba("navy", 230), radius=2)
    t["adv_btn_skp.png"] = lambda: ui.button(120, 56, "スキップ", "grey2")
    t["adv_btn_skip_on.png"] = lambda: ui.button(120, 56, "スキップ", "grey2", True)
    # stage HUD and effects
    t["game_stage_mask.png"] = stage_mask
    t["game_hp_gauge_frame.png"] = lambda: gauge_frame(296, 36, 24)
    t["game_hp_gauge.png"] = lambda: gauge(288, 24, "lime")
    t["skill_gauge_frame.png"] = lambda: gauge_frame(240, 60, 16, "スキル")
    t["skill_gauge.png"] = lambda: gauge(232, 16, "gold")
    t["heart_gauge_frame.png"] = lambda: gauge_frame(240, 60, 16, "ハート")
    t["heart_gauge.png"] = lambda: gauge(232, 16, "pink")
    t["game_btn_skill.png"] = lambda: round_button(152, "gold", "star")
    t["game_btn_skill_on.png"] = lambda: round_button(152, "gold", "star", True)
    t["game_btn_skill_full.png"] = lambda: round_button(152, "yellow", "", glow=True)
    t["game_btn_heart.png"] = lambda: round_button(152, "pink", "heart", left=False)
    t["game_btn_heart_on.png"] = lambda: round_button(152, "pink", "heart", True, left=False)
    t["game_btn_heart_full.png"] = lambda: round_button(152, "pink", "", glow=True)
    t["game_btn_pause.png"] = lambda: pause_button(False)
    t["game_btn_pause_on.png"] = lambda: pause_button(True)
    t["game_pause_window.png"] = lambda: _pause_window()
    t["game_btn_restart.png"] = lambda: ui.button(200, 80, "つづける", "green")
    t["game_btn_restart_on.png"] = lambda: ui.button(200, 80, "つづける", "green", True)
    t["game_btn_title.png"] = lambda: ui.button(200, 80, "タイトルへ", "red")
    t["game_btn_title_on.png"] = lambda: ui.button(200, 80, "タイトルへ", "red", True)
    t["game_damage_effect.png"] = damage
    t["game_gameover.png"] = lambda: overlay_text("GAME OVER", "red")
    t["game_stageclear.png"] = lambda: overlay_text("STAGE CLEAR", "gold")
    # The score number is right-aligned 300 points right of the caption's left edge: seven
    # digits reach back to 49 points from it, so the text keeps to the first 46.
    t["game_lbl_score.png"] = lambda: ui.caption(48, 40, "スコア", align="left")
    t["game_mini_heart_icon.png"] = lambda: mobs.item("heart")
    t["game_mini_skill_icon.png"] = lambda: mobs.item("skill")
    t["game_thumb_main_700.png"] = chars.unknown_face
    t["game_window_skill.png"] = skill_window
    t["game_boss_back.png"] = _boss_back
    t["game_boss_layer1.png"] = lambda: boss_layer(1)
    t["game_boss_layer2.png"] = lambda: boss_layer(2)
    t["game_boss_layer3.png"] = boss_rays
    t["game_label_boss_battle.png"] = boss_label
    t["game_boss_gauge_back.png"] = lambda: gauge_frame(520, 28, 16, None, "red2")
    t["game_boss_gauge.png"] = lambda: gauge(512, 16, "red")
    for k in range(4):
        t[f"game_boss{k}.png"] = (lambda k=k: mobs.boss_portrait(k))
    t["skill_animation_bg.png"] = skill_bg
    t["skill_animation_bar.png"] = skill_bar
    t["skill_animation_f700.png"] = lambda: chars.eyes_closeup(700)
    t["skill_animation_f701.png"] = lambda: chars.eyes_closeup(701)
    t["skill_animation_f750.png"] = lambda: chars.eyes_closeup(750)
    t["skill_animation_.png"] = lambda: chars.eyes_closeup(752)
    # result
    t["result_window.png"] = result_window
    for k in range(4):
        t[f"result_stage{k}.png"] = (lambda k=k: ui.ribbon(440, 72, STAGE_NAMES[k], "navy"))
    t["result_highscore.png"] = lambda: ui.caption(220, 40, "ハイスコア更新!", fill="gold", stroke="red2")
    t["result_lv.png"] = lambda: ui.caption(80, 40, "Lv", fill="navy", stroke="white")
    t["result_exp.png"] = lambda: ui.caption(120, 36, "経験値", fill="navy", stroke="white")
    t["result_gauge_frame.png"] = lambda: gauge_frame(260, 28, 18)
    t["result_gauge.png"] = lambda: gauge(252, 18, "sky")
    t["result_love.png"] = lambda: ui.caption(140, 36, "きずな", fill="red", stroke="white")
    t["result_percent.png"] = lambda: ui.caption(40, 40, "%", fill="red", stroke="white")
    t["result_up.png"] = lambda: ui.caption(100, 40, "UP!", fill="gold", stroke="red2")
    for num, c in chars.CHARS.items():
        t[f"result_name_{num}.png"] = (lambda c=c: ui.plate(200, 40, c["name"], c["coat2"]))
    t["touch.png"] = lambda: ui.button(320, 80, "タッチしてつづける", "blue")
    # selection
    t["select_btn_start.png"] = lambda: card(280, 180, "スタート", "red", False, sub=60)
    t["select_btn_start_on.png"] = lambda: card(280, 180, "スタート", "red", True, sub=60)
    t["select_btn_none.png"] = filler
    for k in range(4):
        t[f"select_stage_0{k}.png"] = (lambda k=k: select_stage(k))
    t["select_lbl_score.png"] = lambda: ui.plate(140, 36, "ハイスコア")
    t["select_lbl_main.png"] = lambda: ui.ribbon(220, 40, "メイン", "blue")
    t["select_lbl_support.png"] = lambda: ui.ribbon(220, 40, "サポート", "pink")
    t["select_lbl_hp.png"] = lambda: ui.caption(44, 30, "HP", fill="lime")
    # The main picker puts the level number 20 points right of this caption's centre minus half
    # its width: the wide clear margins move the level row left, so "10", the caption beside
    # it and a five-digit experience number fit in the big picture. The text ends 29 points
    # inside the right edge, clear of the first digit in the picker and in the window.
    t["select_lbl_lv.png"] = lambda: _padded_caption(100, 32, 20, 56, "Lv", "gold")
    t["select_lbl_lv_small.png"] = lambda: ui.caption(40, 22, "Lv", fill="gold")
    # The picker centres this caption 2/3 of its width right of the level number's left edge,
    # so its left part lies over the level digits: the text keeps to the right 80 points,
    # clear of "10", and the experience number starts at the picture's right edge.
    t["select_lbl_nextlv.png"] = lambda: _right_caption(120, 30, 80, "次のLvまで")
    # Narrow: the friendship number, right-aligned at x 150 in the window, inks from x 67 on
    # at 100, so the text ends before 15 + 50.
    t["select_lbl_friendship.png"] = lambda: ui.caption(52, 30, "きずな", fill="pink", size=17)
    for num in (700, 701, 750, 752):
        c = chars.CHARS[num]
        t[f"select_lbl_friendship_{num}.png"] = (lambda c=c: ui.caption(180, 32, c["name"] + "とのきずな", fill="pink"))
        t[f"select_small_{num}.png"] = (lambda num=num: chars.select_small(num))
        t[f"select_big_{num}.png"] = (lambda num=num: chars.select_big(num))
    for code, name in ATTACK_NAMES.items():
        t[f"lbl{code}.png"] = (lambda name=name: ui.caption(176, 22, name, fill="white", align="left"))
    # settings and request form
    t["setting_bg.png"] = lambda: backdrop(11, "navy", "teal")
    for key, text, col in (("sound", "サウンド", "blue"), ("story", "ストーリー表示", "green"),
                           ("frame", "当たり判定の表示", "purple")):
        t[f"setting_banner_{key}.png"] = (lambda text=text, col=col: ui.ribbon(400, 56, text, col))
    for key, text in (("soundon", "オン"), ("soundoff", "オフ"), ("storyon", "毎回表示"),
                      ("storyonce", "一度だけ表示"), ("frameon", "表示する"), ("frameoff", "表示しない")):
        t[f"setting_btn_{key}.png"] = (lambda text=text: ui.button(360, 64, text, "grey2"))
        t[f"setting_btn_{key}_on.png"] = (lambda text=text: ui.button(360, 64, text, "gold", True))
    t["setting_btn_request.png"] = lambda: ui.button(160, 72, "ご要望", "teal")
    t["setting_btn_request_on.png"] = lambda: ui.button(160, 72, "ご要望", "teal", True)
    t["setting_btn_send.png"] = lambda: ui.button(240, 80, "送信する", "green")
    t["setting_btn_send_on.png"] = lambda: ui.button(240, 80, "送信する", "green", True)
    t["request_bg.png"] = lambda: pix.canvas(640, 1136, rgba("night", 200))
    t["request_window_field.png"] = lambda: _request_window()
    t["request_input_field.png"] = lambda: text_field(520, 520)
    # ranking
    t["ranking_btn_log.png"] = lambda: ui.button(120, 72, "記録", "teal")
    t["ranking_btn_log_on.png"] = lambda: ui.button(120, 72, "記録", "teal", True)
    t["ranking_btn_red.png"] = lambda: _ranking_toggle()
    t["ranking_lbl_rank.png"] = lambda: ui.caption(80, 36, "順位")
    t["ranking_score.png"] = lambda: _number_caption(180, 36, "スコア")
    t["ranking_lbl_highscore.png"] = lambda: _number_caption(260, 44, "ハイスコア")
    t["ranking_highrank.png"] = lambda: _number_caption(260, 44, "最高順位")
    t["ranking_rank.png"] = lambda: _number_caption(260, 44, "今回の順位")
    t["ranking_playcount.png"] = lambda: _number_caption(260, 44, "プレイ回数")
    t["ranking_shadow_up.png"] = lambda: ui.shadow_bar(640, 40, False)
    t["ranking_shadow_down.png"] = lambda: ui.shadow_bar(640, 40, True)
    for k in (1, 2, 3, 4):
        t[f"ranking_node_{k}.png"] = (lambda k=k: ranking_node(k))
    t["ranking_name_window.png"] = lambda: _name_window()
    t["ranking_name_edit.png"] = lambda: text_field(440, 80)
    # title
    t["title_bg.png"] = title_backdrop
    t["logo.png"] = logo
    t["splash.png"] = splash
    t["title_btn_free.png"] = lambda: free_card(False)
    t["title_btn_free_on.png"] = lambda: free_card(True)
    t["title_btn_ranking.png"] = lambda: title_card(210, 80, "ランキング", "purple", False, _crown_icon)
    t["title_btn_ranking_on.png"] = lambda: title_card(210, 80, "ランキング", "purple", True, _crown_icon)
    t["title_btn_setting.png"] = lambda: title_card(210, 80, "せってい", "teal", False, _gear_icon)
    t["title_btn_setting_on.png"] = lambda: title_card(210, 80, "せってい", "teal", True, _gear_icon)
    return t


def _boss_back():
    img = pix.canvas(640, 234, rgba("night", 120))
    return img


def _message_window():
    """640 x 400: the window puts the name 160 points under its top edge and
    three lines of 34-point text from 220 under it, the skip button 140 under
    its top right and the wait mark near its lower right."""
    w, h = 640, 400
    # Story text is drawn in dark ink, so the page it sits on is light.
    img = ui.frame(w, h, rgba("snow", 235), edge="navy", radius=3)
    inner = ui.frame(w - 16, h - 16, rgba("snow", 0), edge="ice2", radius=2)
    img.alpha_composite(inner, (8, 8))
    plate = ui.frame(260, 56, "ice2", radius=2)
    img.alpha_composite(plate, (24, 110))
    pix.rect(img, 28, 176, w - 28, 179, rgba("ice2", 160))
    return img


def _pause_window():
    img = ui.window(480, 360, base="snow", edge="navy")
    pix.draw_text(img, "ポーズ", 56, 240, 110, "navy", "white", sw=4)
    return img


def _request_window():
    img = ui.window(600, 720, base="snow", edge="teal")
    pix.draw_text(img, "ご要望をお聞かせください", 32, 300, 50, "teal", "white", sw=3)
    return img


def _name_window():
    img = ui.window(560, 360, base="snow", edge="navy")
    pix.draw_text(img, "ランキングに登録する名前", 30, 280, 60, "navy", "white", sw=3)
    return img


def _ranking_toggle():
    """The list toggle; the page hangs the player's score caption and number on it."""
    img = ui.frame(240, 180, "gold", radius=3)
    inner = ui.frame(224, 164, "red2", edge="ink", radius=2)
    img.alpha_composite(inner, (8, 8))
    pix.draw_text(img, "タップで切替", 18, 120, 160, "pink", None)
    return img
