"""Rough mock-ups of the stage, title and selection screens from the built
pictures, placed as the screens place them, to judge art in context.
Part of the contact-sheet target; the game never reads these."""
import os

from PIL import Image, ImageEnhance

import pix


class Screen:
    def __init__(self, root):
        self.root = root
        self.img = Image.new("RGBA", (640, 1136), (0, 0, 0, 255))

    def pic(self, folder, name):
        return Image.open(os.path.join(self.root, folder, name)).convert("RGBA")

    def place(self, im, x, y, ax=0.5, ay=0.5, scale=1.0):
        """Places with y up from the bottom edge, like the game."""
        if scale != 1.0:
            im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.NEAREST)
        left = int(x - im.width * ax)
        top = int(1136 - (y + im.height * (1 - ay)))
        self.img.alpha_composite(im, (left, top)) if left >= 0 and top >= 0 else self._clip(im, left, top)

    def _clip(self, im, left, top):
        layer = Image.new("RGBA", self.img.size)
        layer.paste(im, (left, top))
        self.img.alpha_composite(layer)


def stage(root, stage_no=0):
    s = Screen(root)
    s.place(s.pic("common", "common_bg.jpg"), 320, 568)
    m = s.pic("map", f"stage{stage_no}.png")
    m = pix.up(m.crop((0, m.height - 224 - 400, 160, m.height - 400)), 4)
    rgb = ImageEnhance.Brightness(m.convert("RGB")).enhance(150 / 255).convert("RGBA")
    s.place(rgb, 0, 240, 0, 0)
    for name, x, y in (("m700.png", 120, 900), ("m701.png", 320, 980), ("m708.png", 500, 860),
                       ("m711.png", 420, 720)):
        s.place(pix.up(s.pic("enemy", name), 4), x, y)
    for i in range(10):
        s.place(pix.up(s.pic("bullet", "e01.png"), 4), 200 + i * 30, 800 - i * 20)
        s.place(pix.up(s.pic("bullet", "e02.png"), 4), 260 + i * 25, 640 + (i % 3) * 30)
    for i in range(4):
        s.place(pix.up(s.pic("player", "7001.png"), 4), 320, 420 + i * 70)
    strip = s.pic("chara", "d700.png").crop((0, 0, 32, 32))
    s.place(pix.up(strip, 4), 320, 340)
    sup = s.pic("chara", "d701.png").crop((0, 0, 34, 34))
    s.place(pix.up(sup, 4), 180, 520)
    s.place(pix.up(s.pic("game", "game_mini_heart_icon.png"), 4), 250, 600)
    s.place(pix.up(s.pic("game", "game_mini_skill_icon.png"), 4), 380, 620)
    s.place(s.pic("game", "game_stage_mask.png"), 320, 0, 0.5, 0)
    s.place(s.pic("select", "select_lbl_hp.png"), 30, 255)
    hpf = s.pic("game", "game_hp_gauge_frame.png")
    s.place(hpf, 320, 220)
    s.place(s.pic("game", "game_hp_gauge.png"), 320, 220)
    digits = s.pic("common", "common_number_2.png")
    cw = digits.width // 10
    for i, d in enumerate("100"):
        g = digits.crop((int(d) * cw, 0, int(d) * cw + cw, digits.height))
        s.place(g, 30 + 22 + 80 - (2 - i) * (cw - 20), 255, 1, 0.5)
    sk = s.pic("game", "game_btn_skill.png")
    s.place(sk, sk.width / 2, sk.height / 2)
    s.place(s.pic("chara", "f700.png"), 70, 0, 0.5, 0, 0.45)
    sf = s.pic("game", "skill_gauge_frame.png")
    s.place(sf, 2 * sf.width / 3, 2 * sf.height)
    s.place(s.pic("game", "skill_gauge.png").crop((0, 0, 150, 16)), 2 * sf.width / 3 - 116, 2 * sf.height, 0, 0.5)
    hb = s.pic("game", "game_btn_heart.png")
    s.place(hb, 640 - hb.width / 2, hb.height / 2)
    s.place(s.pic("chara", "f701.png"), 640 - 70, 0, 0.5, 0, 0.45)
    hf = s.pic("game", "heart_gauge_frame.png")
    s.place(hf, 640 - 2 * hf.width / 3, 2 * hf.height)
    s.place(s.pic("game", "game_lbl_score.png"), 20, 1116, 0, 1)
    d3 = "12340"
    for i, d in enumerate(d3):
        g = digits.crop((int(d) * cw, 0, int(d) * cw + cw, digits.height))
        s.place(g, 320 - (len(d3) - 1 - i) * (cw - 8), 1116, 1, 1)
    s.place(s.pic("game", "game_btn_pause.png"), 620, 1116, 1, 1)
    s.place(s.pic("game", "game_window_skill.png"), 320, 996)
    s.place(s.pic("game", "game_boss_gauge_back.png"), 320, 1036)
    s.place(s.pic("game", "game_boss_gauge.png"), 320, 1036)
    return s.img


def title(root):
    s = Screen(root)
    s.place(s.pic("title", "title_bg.png"), 320, 568)
    lg = s.pic("title", "logo.png")
    s.place(lg, 320, 1136 - lg.height / 2 - 40)
    f = s.pic("title", "title_btn_free.png")
    r = s.pic("title", "title_btn_ranking.png")
    g = s.pic("title", "title_btn_setting.png")
    s.place(r, 320 - f.width / 2 - r.width / 2 + 40, f.height / 2 + 50)
    s.place(g, 320 + f.width / 2 + g.width / 2 - 40, f.height / 2 + 50)
    s.place(f, 324, f.height / 2 - 52)
    return s.img


def select(root):
    s = Screen(root)
    s.place(s.pic("common", "common_bg.jpg"), 320, 568)
    st = s.pic("select", "select_btn_start.png")
    s.place(st, 320, st.height / 2 - 50)
    no = s.pic("select", "select_btn_none.png")
    s.place(no, 320 + st.width / 2 + no.width / 2 - 10, st.height / 2 + 50)
    s.place(no, 320 - st.width / 2 - no.width / 2 + 9, st.height / 2 + 50)
    bk = s.pic("common", "common_btn_back.png")
    s.place(bk, bk.width / 2 + 25, bk.height / 2 + 25)
    strip = s.pic("select", "select_stage_00.png")
    ty = 1136 - strip.height / 2 - 30
    s.place(strip, 320, ty)
    s.place(s.pic("select", "select_lbl_score.png"), 360, 1046)
    s.place(s.pic("common", "common_btn_easy.png"), 540, 826)
    ml = s.pic("select", "select_lbl_main.png")
    my = ty - strip.height / 2 - ml.height / 2 - 30
    s.place(ml, ml.width / 2 + 10, my)
    mw = s.pic("select", "select_small_700.png")
    wy = my - ml.height / 2 - mw.height / 2 - 5
    s.place(mw, mw.width / 2 + 10, wy)
    sl = s.pic("select", "select_lbl_support.png")
    s.place(sl, 320 + sl.width / 2 + 10, my)
    sw = s.pic("select", "select_small_701.png")
    s.place(sw, 320 + sw.width / 2 + 10, wy)
    left = wy + mw.height / 2
    for name, x, y in (("select_lbl_lv.png", 160, 280), ("select_lbl_hp.png", 15, 240)):
        im = s.pic("select", name)
        s.place(im, mw.width / 2 + 10 - mw.width / 2 + x + (im.width / 2 if x == 15 else 0),
                wy - mw.height / 2 + y)
    for i, (name, y) in enumerate((("lbl7001.png", 96), ("lbl7002.png", 72), ("lbl7006.png", 35))):
        s.place(s.pic("label_skill", name), 10 + 106, wy - mw.height / 2 + y, 0, 0.5)
    s.place(s.pic("common", "common_kar_left.png"), 50, 936)
    s.place(s.pic("common", "common_kar_right.png"), 590, 936)
    return s.img


def story(root):
    s = Screen(root)
    s.place(s.pic("back", "back_forest.png"), 320, 1136, 0.5, 1)
    mw = s.pic("adv", "adv_message_window.png")
    s.place(s.pic("adv", "adv_face_700.png"), 2 * mw.width / 3, mw.height / 2 + 2 * mw.height / 3)
    s.place(mw, 320, mw.height / 2)
    pw = s.pic("adv", "adv_place_window.png")
    s.place(pw, pw.width / 2, 1136 - pw.height)
    s.place(s.pic("adv", "adv_btn_skp.png"), mw.width - 120, mw.height - 140)
    lines = ["しずかすぎる……。", "鳥の声がひとつも", "しないよ。"]
    for i, text in enumerate(lines):
        pix.draw_text(s.img, text, 34, 60, 1136 - (mw.height - 220) + i * 49, "white", None, anchor="lt")
    pix.draw_text(s.img, "ナルハ", 30, 40, 1136 - (mw.height - 160), "white", None, anchor="lb")
    pix.draw_text(s.img, "静かな森", 30, 50, 1136 - (1136 - pw.height * 1.5), "white", None, anchor="lb")
    return s.img


def all_mockups(root, path):
    out = Image.new("RGBA", (660 * 4, 1136), (40, 40, 48, 255))
    for i, make in enumerate((stage, title, select, story)):
        out.alpha_composite(make(root), (i * 660, 0))
    out.convert("RGB").save(path)
    return path


def result(root):
    s = Screen(root)
    s.place(s.pic("common", "common_bg.jpg"), 320, 568)
    win = s.pic("result", "result_window.png")
    ox, oy = 320 - win.width / 2, 568 - win.height / 2
    s.place(win, 320, 568)

    def at(im, x, y, ax=0.5, ay=0.5, scale=1.0):
        s.place(im, ox + x, oy + y, ax, ay, scale)

    at(s.pic("result", "result_stage0.png"), win.width / 2, win.height)
    digits = s.pic("common", "common_number_1.png")
    cw = digits.width // 10
    for i, d in enumerate("23456"):
        g = digits.crop((int(d) * cw + 5, 0, int(d) * cw + cw - 5, digits.height))
        at(g, 500 - (4 - i) * (cw - 10 - 5) * 1.5, win.height * 0.73, 1, 0, 1.5)
    at(s.pic("result", "result_highscore.png"), 500, win.height * 0.68, 1, 0)
    at(s.pic("chara", "f700.png"), 140, 380, scale=0.5)
    at(s.pic("result", "result_name_700.png"), 150, 280)
    at(s.pic("result", "result_lv.png"), 280, 370, 0, 0)
    at(s.pic("result", "result_exp.png"), 280, 320, 0, 0)
    at(s.pic("result", "result_gauge_frame.png"), 420, 300)
    at(s.pic("result", "result_gauge.png"), 420, 300)
    at(s.pic("chara", "f701.png"), 140, 160, scale=0.5)
    at(s.pic("result", "result_name_701.png"), 150, 60)
    at(s.pic("result", "result_gauge_frame.png"), 420, 80)
    at(s.pic("result", "result_love.png"), 340, 200)
    at(s.pic("result", "result_percent.png"), 490, 140)
    t = s.pic("result", "touch.png")
    s.place(t, 320, t.height + 10)
    return s.img


def settings(root):
    s = Screen(root)
    s.place(s.pic("setting", "setting_bg.png"), 320, 568)
    for name, y in (("setting_banner_sound.png", 420), ("setting_btn_soundon_on.png", 330),
                    ("setting_btn_soundoff.png", 250), ("setting_banner_story.png", 140),
                    ("setting_btn_storyon.png", 50), ("setting_btn_storyonce_on.png", -30),
                    ("setting_banner_frame.png", -140), ("setting_btn_frameon_on.png", -230),
                    ("setting_btn_frameoff.png", -310)):
        s.place(s.pic("setting", name), 320, 568 + y)
    b = s.pic("common", "common_btn_back.png")
    s.place(b, b.width / 2 + 25, b.height / 2 + 25)
    s.place(s.pic("setting", "setting_btn_request.png"), 640 - b.width / 2 - 25, b.height / 2 + 25)
    return s.img


def ranking(root):
    s = Screen(root)
    s.place(s.pic("common", "common_bg.jpg"), 320, 568)
    node = s.pic("ranking", "ranking_node_1.png")
    for i in range(4):
        s.place(s.pic("ranking", f"ranking_node_{i + 1}.png"), 20, 245 + 646 - 170 * (i + 1), 0, 0)
    car = s.pic("select", "select_stage_01.png")
    s.place(car, 320, 1136 + car.height / 2 - 245)
    s.place(s.pic("common", "common_btn_normal.png"), 540, 946)
    s.place(s.pic("ranking", "ranking_shadow_up.png"), 320, 1136 - 245, 0.5, 1)
    s.place(s.pic("ranking", "ranking_shadow_down.png"), 320, 245, 0.5, 0)
    b = s.pic("common", "common_btn_back.png")
    s.place(b, b.width / 2 + 25, b.height / 2 + 25)
    s.place(s.pic("ranking", "ranking_btn_log.png"), 640 - b.width / 2 - 25, b.height / 2 + 25)
    s.place(s.pic("ranking", "ranking_lbl_rank.png"), 480, 200)
    tg = s.pic("ranking", "ranking_btn_red.png")
    s.place(tg, 320, tg.height / 2 + 50)
    s.place(s.pic("ranking", "ranking_score.png"), 320, 50 + 120)
    s.place(s.pic("chara", "d700_icon.png"), 20 + node.width - 144 * 0.5, 245 + 646 - 170 + 72 * 0.5, scale=0.5)
    s.place(s.pic("common", "common_kar_left.png"), 50, 1016)
    s.place(s.pic("common", "common_kar_right.png"), 590, 1016)
    return s.img
