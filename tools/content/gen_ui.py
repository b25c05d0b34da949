#!/usr/bin/python3
"""Pointer images, speech bubbles, item icons, menu pieces, the HUD atlas, the
title and the small particle images."""
import math

from PIL import Image, ImageDraw, ImageFont

from gfx import Canvas, OUTLINE, Sheet, save_png, shade, rgba

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

GOLD = (250, 200, 60)
WOOD = (176, 112, 62)
TEAL = (46, 170, 170)
PAPER = (250, 236, 200)
WHITE = (255, 255, 255)

ITEM_KEYS = ["crackers", "pieces_o_eight", "rope", "key", "flag"]


# ---------------------------------------------------------------- item icons
def draw_item(c, key, s):
    """Draws item `key` filling a canvas of side s (drawn in a 64 box, scaled)."""
    k = s / 64.0
    w = max(1.2, 2.2 * k)

    def P(x, y):
        return (x * k, y * k)

    if key == "crackers":
        for i, (x, y) in enumerate([(30, 40), (34, 30), (28, 20)]):
            c.ellipse(x * k, y * k, 22 * k, 11 * k, fill=(226, 170, 92), width=w)
            for dx in (-10, 0, 10):
                c.circle((x + dx) * k, (y - 1) * k, 1.6 * k, fill=(150, 96, 40), outline=None)
    elif key == "pieces_o_eight":
        font = ImageFont.truetype(FONT_BOLD, int(18 * k * c.ss))
        for x, y in [(22, 42), (42, 40), (32, 24)]:
            c.circle(x * k, y * k, 15 * k, fill=GOLD, width=w)
            c.circle(x * k, y * k, 10.5 * k, fill=None, outline=(200, 140, 30), width=w * 0.7)
            c.d.text((x * k * c.ss, (y + 1) * k * c.ss), "8", font=font, fill=rgba((150, 95, 10)), anchor="mm")
    elif key == "rope":
        for r, f in [(25, 1.0), (18, 0.9), (11, 0.8)]:
            c.circle(32 * k, 34 * k, r * k, fill=None, outline=OUTLINE, width=8.5 * k)
            c.circle(32 * k, 34 * k, r * k, fill=None, outline=shade((205, 160, 95), f), width=5.5 * k)
        c.line([P(50, 50), P(58, 60)], fill=OUTLINE, width=8.5 * k)
        c.line([P(50, 50), P(58, 60)], fill=(205, 160, 95), width=5.5 * k)
    elif key == "key":
        c.line([P(26, 30), P(56, 30)], fill=OUTLINE, width=9 * k)
        c.line([P(26, 30), P(56, 30)], fill=GOLD, width=5 * k)
        for x in (46, 54):
            c.poly([P(x - 3, 31), P(x + 3, 31), P(x + 3, 42), P(x - 3, 42)], fill=GOLD, width=w)
        c.circle(18 * k, 30 * k, 13 * k, fill=GOLD, width=w)
        c.circle(18 * k, 30 * k, 5 * k, fill=(255, 250, 230), width=w)
    elif key == "flag":
        c.line([P(14, 6), P(14, 60)], fill=OUTLINE, width=6 * k)
        c.line([P(14, 6), P(14, 60)], fill=(140, 90, 50), width=3 * k)
        c.poly([P(16, 8), P(56, 12), P(50, 22), P(58, 32), P(16, 34)], fill=(220, 50, 50), width=w)
        c.circle(33 * k, 21 * k, 6 * k, fill=WHITE, width=w * 0.8)
        c.circle(14 * k, 6 * k, 3.5 * k, fill=GOLD, width=w * 0.8)
    else:
        raise ValueError(key)


def item_icons():
    for key in ITEM_KEYS:
        c = Canvas(64, 64)
        draw_item(c, key, 64)
        save_png(c.result(), "quest/items/%s.png" % key)


# ---------------------------------------------------------------- cursors
CURSORS = {}  # name -> (image, hotspot): README and the scene list read these


def arrow(c, fill, x=1, y=1):
    pts = [(x, y), (x, y + 24), (x + 6, y + 18), (x + 10, y + 27), (x + 15, y + 25),
           (x + 11, y + 16), (x + 19, y + 16)]
    c.poly(pts, fill=fill, width=1.8)


def cursors():
    c = Canvas(32, 32)
    arrow(c, (255, 220, 70))
    save_png(c.result(), "cursor/cursor.png")
    CURSORS["cursor"] = ("cursor/cursor", (1, 1))

    c = Canvas(32, 32)
    arrow(c, (170, 170, 170))
    c.circle(23, 23, 7.5, fill=(230, 230, 230), width=1.6)
    c.line([(23, 23), (23, 18)], width=1.5)
    c.line([(23, 23), (26, 25)], width=1.5)
    save_png(c.result(), "cursor/cursor_inactive.png")
    CURSORS["cursor_inactive"] = ("cursor/cursor_inactive", (1, 1))

    c = Canvas(32, 32)
    c.line([(19, 19), (29, 29)], fill=OUTLINE, width=6)
    c.line([(19, 19), (29, 29)], fill=(150, 95, 50), width=3)
    c.circle(12, 12, 9.5, fill=(200, 235, 255, 170), width=2.2)
    c.line([(8, 9), (11, 6)], fill=(255, 255, 255), width=1.6)
    save_png(c.result(), "cursor/cursor_object.png")
    CURSORS["cursor_object"] = ("cursor/cursor_object", (12, 12))

    for key in ITEM_KEYS:
        c = Canvas(32, 32)
        draw_item(c, key, 30)
        save_png(c.result(), "cursor/%s.png" % key)
        CURSORS[key] = ("cursor/%s" % key, (15, 15))


# ---------------------------------------------------------------- bubbles
def bubble(name, size, body, tail_base, mouth):
    w, h = size
    c = Canvas(w, h)
    (bx0, by0, bx1, by1) = body
    tx0, tx1 = tail_base
    tail = [(tx0, by1 - 12), (tx1, by1 - 12), mouth]
    c.poly(tail, fill=WHITE, width=3)
    c.rrect(bx0, by0, bx1, by1, 38, fill=WHITE, width=3)
    c.poly([(tx0 + 2.5, by1 - 14), (tx1 - 2.5, by1 - 14), (mouth[0], mouth[1] - 6)], fill=WHITE, outline=None)
    save_png(c.result(), "quest/shared/%s.png" % name)


def bubbles():
    # The default styles put the text box (80,47)-(275,119) and the tail tip (170,168)
    # in the small one, (35,27)-(300,115) and (170,180) in the large one.
    bubble("bubble_a_small", (320, 172), (56, 22, 300, 142), (150, 196), (170, 168))
    bubble("bubble_a", (336, 184), (12, 6, 324, 138), (146, 200), (170, 180))


# ---------------------------------------------------------------- menu pieces
def button(rel, w, h, base, state, label=None):
    c = Canvas(w, h)
    dy = 2 if state == "pressed" else 0
    f = {"normal": 1.0, "rollover": 1.25, "pressed": 0.8}[state]
    col = shade(base, f) if f <= 1 else shade(base, f)
    r = min(h / 2 - 2, 18)
    c.rrect(3, 5, w - 3, h - 2, r, fill=shade(base, 0.5), outline=None)  # drop edge
    c.rrect(2, 2 + dy, w - 3, h - 5 + dy, r, fill=col, width=2.5)
    c.rrect(8, 6 + dy, w - 9, (h - 5) * 0.45 + dy, r * 0.6, fill=shade(col, 1.25), outline=None)
    if label:
        c.d.text((w / 2 * c.ss, (h / 2 - 1 + dy) * c.ss), label, anchor="mm",
                 font=ImageFont.truetype(FONT_BOLD, int(h * 0.42 * c.ss)), fill=rgba(WHITE),
                 stroke_width=int(1.5 * c.ss), stroke_fill=rgba(OUTLINE))
    return save_png(c.result(), rel)


def mask_for(rel_in, rel_out):
    """A click mask: white where the button is solid (alpha >= 128), black elsewhere,
    opaque. The button reads its red channel."""
    from gfx import ASSETS
    import os
    img = Image.open(os.path.join(ASSETS, rel_in)).convert("RGBA")
    a = img.split()[3].point(lambda v: 255 if v >= 128 else 0)
    save_png(Image.merge("RGBA", (a, a, a, Image.new("L", img.size, 255))), rel_out)


def round_button(rel, d, base, state, glyph):
    c = Canvas(d, d)
    dy = 2 if state == "pressed" else 0
    f = {"normal": 1.0, "rollover": 1.25, "pressed": 0.8}[state]
    col = shade(base, f)
    c.circle(d / 2, d / 2 + 2, d / 2 - 3, fill=shade(base, 0.5), outline=None)
    c.circle(d / 2, d / 2 - 1 + dy, d / 2 - 3, fill=col, width=2.5)
    cx, cy = d / 2, d / 2 - 1 + dy
    if glyph == "close":
        for a, b in [((-8, -8), (8, 8)), ((-8, 8), (8, -8))]:
            c.line([(cx + a[0], cy + a[1]), (cx + b[0], cy + b[1])], fill=WHITE, width=5)
    elif glyph in ("left", "right"):
        s = -1 if glyph == "left" else 1
        c.poly([(cx - 6 * s, cy - 10), (cx + 9 * s, cy), (cx - 6 * s, cy + 10)], fill=WHITE, width=2)
    return save_png(c.result(), rel)


def ui_pieces():
    for state in ("normal", "rollover", "pressed"):
        suffix = "" if state == "normal" else "_" + state
        button("ui/button%s.png" % suffix, 240, 56, TEAL, state)
        button("ui/button_small%s.png" % suffix, 120, 44, TEAL, state)
        for g in ("close", "left", "right"):
            round_button("ui/round_%s%s.png" % (g, suffix), 48, (220, 110, 60), state, g)
    mask_for("ui/button.png", "ui/button_mask.png")
    mask_for("ui/button_small.png", "ui/button_small_mask.png")
    mask_for("ui/round_close.png", "ui/round_mask.png")

    # A parchment panel with a wooden frame, for dialogs and the options screen.
    c = Canvas(520, 380)
    c.rrect(4, 8, 516, 378, 28, fill=shade(WOOD, 0.5), outline=None)
    c.rrect(2, 2, 516, 372, 28, fill=WOOD, width=3)
    c.rrect(18, 18, 500, 356, 18, fill=PAPER, width=2.5)
    for x, y in [(14, 14), (506, 14), (14, 360), (506, 360)]:
        c.circle(x, y, 6, fill=GOLD, width=2)
    save_png(c.result(), "ui/panel.png")

    c = Canvas(300, 20)
    c.rrect(2, 4, 298, 16, 6, fill=shade(WOOD, 0.7), width=2)
    c.rrect(6, 7, 294, 10, 2, fill=shade(WOOD, 0.45), outline=None)
    save_png(c.result(), "ui/slider_track.png")
    for suffix, f in (("", 1.0), ("_rollover", 1.25)):
        c = Canvas(32, 32)
        c.circle(16, 16, 13, fill=shade(GOLD, f), width=2.5)
        c.circle(13, 12, 4, fill=shade(GOLD, 1.6), outline=None)
        save_png(c.result(), "ui/slider_knob%s.png" % suffix)

    c = Canvas(320, 44)
    c.rrect(2, 2, 318, 42, 10, fill=(255, 252, 240), width=2.5)
    c.rrect(6, 6, 314, 12, 4, fill=(232, 226, 210), outline=None)
    save_png(c.result(), "ui/textedit.png")

    for on in (False, True):
        c = Canvas(36, 36)
        c.rrect(3, 3, 33, 33, 7, fill=(255, 252, 240), width=2.5)
        if on:
            c.line([(9, 18), (16, 26), (29, 9)], fill=(30, 150, 60), width=4.5)
        save_png(c.result(), "ui/check_%s.png" % ("on" if on else "off"))


def title():
    w, h = 600, 200
    c = Canvas(w, h)
    font = ImageFont.truetype(FONT_BOLD, 120 * c.ss)
    s = c.ss
    # A little wave under the letters, then the name, each letter bobbing a bit.
    pts = [(40 + i * 4, 168 + 7 * math.sin(i * 0.35)) for i in range(131)]
    c.line(pts, fill=(40, 120, 200), width=8)
    total = sum(font.getlength(ch) / s + 4 for ch in "GARVO") - 4
    x = (w - total) / 2
    for i, ch in enumerate("GARVO"):
        bob = -8 * math.sin(i * 1.3)
        col = [(250, 200, 60), (240, 120, 60), (230, 70, 70), (60, 170, 170), (250, 200, 60)][i]
        c.d.text((x * s, (100 + bob) * s), ch, font=font, anchor="lm", fill=rgba(col),
                 stroke_width=6 * s, stroke_fill=rgba(OUTLINE))
        x += font.getlength(ch) / s + 4
    # The hero's red bandana tied over the G.
    c.poly([(60, 40), (150, 30), (160, 48), (70, 58)], fill=(220, 50, 50), width=3)
    c.poly([(150, 36), (176, 22), (172, 50)], fill=(200, 40, 40), width=3)
    save_png(c.result(), "ui/title.png")


# ---------------------------------------------------------------- HUD
def hud_book(c, f, dy=0):
    c.rrect(12, 10 + dy, 52, 56 + dy, 5, fill=shade((70, 110, 200), f), width=2.5)
    c.rrect(16, 12 + dy, 50, 52 + dy, 3, fill=shade((250, 240, 215), f), width=1.5)
    c.rrect(12, 10 + dy, 46, 52 + dy, 5, fill=shade((70, 110, 200), f), width=2.5)
    c.circle(29, 30 + dy, 7, fill=shade(GOLD, f), width=1.8)


def hud_wheel(c, f, dy=0):
    cx, cy = 32, 32 + dy
    for i in range(8):
        a = i * math.pi / 4
        c.line([(cx, cy), (cx + 26 * math.cos(a), cy + 26 * math.sin(a))], fill=OUTLINE, width=6)
        c.line([(cx, cy), (cx + 25 * math.cos(a), cy + 25 * math.sin(a))], fill=shade(WOOD, f), width=3)
    c.circle(cx, cy, 18, fill=None, outline=OUTLINE, width=8)
    c.circle(cx, cy, 18, fill=None, outline=shade(WOOD, f), width=4.5)
    c.circle(cx, cy, 6, fill=shade(GOLD, f), width=2)


# Where the suggested HUD layout puts its pieces on the 800 x 600 screen.
HUD_PLACES = {"invbar": (100, 516), "diarybutton": (14, 528), "menubutton": (722, 528)}


def hud():
    sheet = Sheet("quest/hud/pieces")
    pieces = {}
    # The bag's bar: room for eight 64-pixel icons between two scroll arrows.
    c = Canvas(600, 84)
    c.rrect(2, 6, 598, 82, 20, fill=shade(WOOD, 0.5), outline=None)
    c.rrect(2, 2, 598, 78, 20, fill=WOOD, width=3)
    for i in range(8):
        c.rrect(44 + i * 64 + 2, 9, 44 + i * 64 + 62, 71, 8, fill=shade(WOOD, 0.75), width=1.5)
    bar = c.result()
    sheet.add_frame("invbar.png", bar, 0, 0, trim=False)
    save_png(bar, "quest/hud/invbar.png")
    for state, f, dy in (("", 1.0, 0), ("_rollover", 1.25, 0), ("_pressed", 0.8, 2)):
        for name, fn in (("diarybutton", hud_book), ("menubutton", hud_wheel)):
            c = Canvas(64, 64)
            fn(c, f, dy)
            img = c.result()
            if not state:
                pieces[name] = img
            sheet.add_frame("%s%s.png" % (name, state), img, 0, 0, trim=False)
            save_png(img, "quest/hud/%s%s.png" % (name, state))
        for side in ("left", "right"):
            c = Canvas(32, 64)
            s = -1 if side == "left" else 1
            c.poly([(16 - 8 * s, 18 + dy), (16 + 9 * s, 32 + dy), (16 - 8 * s, 46 + dy)],
                   fill=shade(GOLD, f), width=2.5)
            img = c.result()
            sheet.add_frame("scroll%s%s.png" % (side, state), img, 0, 0, trim=False)
            save_png(img, "quest/hud/scroll%s%s.png" % (side, state))
    # The score badge behind the HUD's score and rank, placed where it shows
    # (an atlas image window draws a frame at its own place).
    c = Canvas(392, 28)
    c.rrect(1, 1, 391, 27, 10, fill=(30, 22, 16, 190), outline=(250, 200, 60, 220), width=1.5)
    sheet.add_frame("scorebadge.png", c.result(), 4, 2, trim=False)
    sheet.write("quest/hud/pieces.xml")

    # The HUD's click mask for the layout the README suggests: red where a HUD piece
    # lies (those clicks go to the HUD), black where the scene below gets them.
    mask = Image.new("L", (800, 600), 0)
    for img, (x, y) in ((bar, HUD_PLACES["invbar"]), (pieces["diarybutton"], HUD_PLACES["diarybutton"]),
                        (pieces["menubutton"], HUD_PLACES["menubutton"])):
        a = img.split()[3].point(lambda v: 255 if v >= 128 else 0)
        mask.paste(255, (x, y), a)
    zero = Image.new("L", mask.size, 0)
    save_png(Image.merge("RGBA", (mask, zero, zero, Image.new("L", mask.size, 255))), "quest/hud/intercept_mask.png")
    # The bar's own mask (600 x 84), for a click mask that comes and goes with the bar.
    a = bar.split()[3].point(lambda v: 255 if v >= 128 else 0)
    zero = Image.new("L", bar.size, 0)
    save_png(Image.merge("RGBA", (a, zero, zero, Image.new("L", bar.size, 255))), "quest/hud/invbar_mask.png")


# ---------------------------------------------------------------- particles
def fx():
    for name, col in (("droplet", (200, 235, 255)), ("spark", (255, 230, 120)), ("bubble", (235, 250, 255))):
        img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
        px = img.load()
        for y in range(16):
            for x in range(16):
                d = math.hypot(x - 7.5, y - 7.5) / 7.5
                if name == "bubble":
                    a = max(0.0, 1 - abs(d - 0.8) * 5) + (0.8 if math.hypot(x - 5, y - 5) < 1.6 else 0)
                elif name == "spark":
                    a = max(0.0, 1 - d) ** 1.5 + max(0.0, 1 - abs(x - 7.5) / 1.2) * max(0.0, 1 - d) \
                        + max(0.0, 1 - abs(y - 7.5) / 1.2) * max(0.0, 1 - d)
                else:
                    a = max(0.0, 1 - d) ** 1.2
                px[x, y] = col + (int(255 * min(1.0, a)),)
        save_png(img, "quest/fx/%s.png" % name)


def main():
    item_icons()
    cursors()
    bubbles()
    ui_pieces()
    title()
    hud()
    fx()
    for name, (image, (x, y)) in sorted(CURSORS.items()):
        print("cursor %-16s %-24s hotspot %d,%d" % (name, image, x, y))


if __name__ == "__main__":
    main()
