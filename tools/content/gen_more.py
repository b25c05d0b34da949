#!/usr/bin/python3
"""The pieces of the menus, the HUD and the cove added after the five scenes:
award medals, the compass of the magic bag, the cove's background, layers and
actors (the crab, the bat, the sign, the statue) and the tide pool close-up."""
import math

from PIL import Image, ImageFont

from gfx import Canvas, OUTLINE, Sheet, save_png, save_jpg, vgradient, shade, rgba, rng

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
GOLD = (250, 200, 60)
SILVER = (150, 150, 160)
RED = (200, 60, 50)
WHITE = (255, 255, 255)
SAND = (226, 196, 140)
ROCK = (110, 100, 96)
WATER = (40, 120, 160)


# ------------------------------------------------------------------- medals
def medal(rel, earned, glow):
    """A 40 x 40 medal on a ribbon: gold when earned, a grey outline when not."""
    c = Canvas(40, 40)
    ribbon = RED if earned else (120, 110, 110)
    c.poly([(12, 0), (20, 14), (28, 0)], fill=ribbon, width=1.5)
    face = shade(GOLD, 1.15) if glow else GOLD
    if not earned:
        face = SILVER
    c.circle(20, 24, 14, fill=face, width=2)
    c.circle(20, 24, 9.5, fill=None, outline=shade(face, 0.75), width=1.4)
    if earned:
        star = [(20 + (8 if i % 2 == 0 else 3.5) * math.sin(math.pi * i / 5),
                 24 - (8 if i % 2 == 0 else 3.5) * math.cos(math.pi * i / 5)) for i in range(10)]
        c.poly(star, fill=shade(GOLD, 0.8), width=1)
    else:
        font = ImageFont.truetype(FONT_BOLD, int(14 * c.ss))
        c.d.text((20 * c.ss, 24 * c.ss), "?", font=font, fill=rgba((90, 90, 100)), anchor="mm")
    save_png(c.result(), rel)


def medals():
    medal("ui/medal.png", True, False)
    medal("ui/medal_rollover.png", True, True)
    medal("ui/medal_none.png", False, False)


# ------------------------------------------------------------------ compass
def compass(c, s):
    k = s / 28.0
    c.circle(14 * k, 14 * k, 12.5 * k, fill=(170, 120, 60), width=1.6 * k)
    c.circle(14 * k, 14 * k, 9.5 * k, fill=(250, 240, 215), width=1.2 * k)
    c.poly([(14 * k, 5 * k), (17 * k, 14 * k), (11 * k, 14 * k)], fill=RED, width=0.8 * k)
    c.poly([(14 * k, 23 * k), (17 * k, 14 * k), (11 * k, 14 * k)], fill=(60, 60, 70), width=0.8 * k)


def compass_pieces():
    c = Canvas(28, 28)
    compass(c, 28)
    save_png(c.result(), "quest/items/compass.png")
    c = Canvas(32, 32)
    compass(c, 30)
    save_png(c.result(), "cursor/compass.png")


# ------------------------------------------------------------------- the cove
def cove():
    """The cove, 800 x 600: sea and a whirlpool on the left, sand from y 380, the
    cave's rock on the right with an overhang (the bat hangs under it at
    (660, 150)), the sign's empty board at (300, 290)-(460, 340), the tide pool
    at about (150, 520)."""
    from gen_scenes import gradient, canvas_on, cloud, SKY_TOP, SKY_LOW, SEA_FAR, SEA_NEAR, SAND, SAND_WET
    r = rng(606)
    img = gradient(800, 600, [(0, SKY_TOP), (0.34, SKY_LOW), (0.35, SEA_FAR), (0.62, SEA_NEAR), (1, SEA_NEAR)])
    c = canvas_on(img)
    for x, y, k in ((120, 70, 0.9), (420, 50, 0.7)):
        cloud(c, x, y, k)
    # The whirlpool: rings turning into the sea.
    for i, rr in enumerate((70, 52, 36, 22, 10)):
        c.ellipse(140, 300, rr, rr * 0.35, fill=shade(SEA_FAR, 0.8 + 0.05 * i), outline=(230, 245, 255), width=1.5)
    # Sand from y 380, wet at its sea edge.
    c.poly([(0, 420), (260, 380), (800, 372), (800, 600), (0, 600)], fill=SAND_WET, outline=None)
    c.poly([(0, 440), (270, 396), (800, 388), (800, 600), (0, 600)], fill=SAND, outline=None)
    for _ in range(60):
        c.circle(r.uniform(0, 800), r.uniform(400, 600), r.uniform(1, 2.5), fill=shade(SAND, 0.85), outline=None)
    # The cave's rock and its dark mouth.
    c.poly([(560, 0), (800, 0), (800, 400), (600, 392), (585, 200), (560, 120)], fill=ROCK, width=3)
    c.ellipse(720, 320, 60, 80, fill=(30, 26, 30), width=2.5)
    c.poly([(560, 120), (700, 130), (760, 110), (800, 120), (800, 0), (560, 0)], fill=shade(ROCK, 0.8), width=2)
    # The sign: a post and an empty board.
    c.rect(374, 330, 386, 420, fill=(120, 80, 45))
    c.rrect(300, 290, 460, 340, 6, fill=(200, 150, 90), width=2.5)
    # The tide pool.
    c.ellipse(150, 520, 95, 38, fill=(120, 110, 100), width=2.5)
    c.ellipse(150, 520, 80, 28, fill=(70, 160, 190), outline=None)
    save_jpg(c.result().convert("RGB"), "quest/cove/background.jpg")


def crab_frame(claws_up, step, angry, talk, k=1.0):
    """The crab, 70 x 48, standing on (35, 44)."""
    c = Canvas(70, 48)
    body = (200, 50, 40) if angry else (230, 90, 60)
    for i in range(3):
        for side in (-1, 1):
            dx = 12 + 7 * i
            lift = 3 if (i + step) % 2 == 0 and step >= 0 else 0
            c.line([(35 + side * (dx - 6), 34), (35 + side * dx, 44 - lift)], fill=OUTLINE, width=2.2)
    for side in (-1, 1):
        y = 10 if claws_up else 26
        c.line([(35 + side * 14, 30), (35 + side * 24, y + 6)], fill=OUTLINE, width=2.5)
        c.circle(35 + side * 26, y, 7, fill=body, width=2)
        c.line([(35 + side * 26, y), (35 + side * 30, y - (4 if talk else 1))], fill=OUTLINE, width=1.6)
    c.ellipse(35, 32, 20, 12, fill=body, width=2.2)
    for side in (-1, 1):
        c.line([(35 + side * 6, 24), (35 + side * 7, 14)], fill=OUTLINE, width=1.8)
        c.circle(35 + side * 7, 13, 3.4, fill=WHITE, width=1.4)
        c.circle(35 + side * 7, 13.5, 1.4, fill=(20, 20, 20), outline=None)
        if angry:
            c.line([(35 + side * 3, 8), (35 + side * 10, 10)], fill=OUTLINE, width=1.8)
    if talk:
        c.ellipse(35, 36, 4, 3, fill=(90, 20, 20), width=1.2)
    return c.result()


def crab():
    sheet = Sheet("quest/cove/crab_sheet")
    sheet.add_frame("stand", crab_frame(False, -1, False, False), -35, -44)
    sheet.add_frame("walk0", crab_frame(False, 0, False, False), -35, -44)
    sheet.add_frame("walk1", crab_frame(False, 1, False, False), -35, -44)
    sheet.add_frame("talk0", crab_frame(True, -1, False, True), -35, -44)
    sheet.add_frame("talk1", crab_frame(False, -1, False, False), -35, -44)
    sheet.add_frame("angry0", crab_frame(True, -1, True, False), -35, -44)
    sheet.add_frame("angry1", crab_frame(True, -1, True, True), -35, -44)
    sheet.add_anim("DoStand", 500, True, ["stand"])
    sheet.add_anim("DoWalk", 140, True, ["walk0", "walk1"])
    sheet.add_anim("DoTalk", 160, True, ["talk0", "talk1"])
    sheet.add_anim("DoStand_angry", 200, True, ["angry0", "angry1"])
    sheet.add_anim("DoTalk_angry", 160, True, ["angry1", "angry0"])
    sheet.write("quest/cove/crab.xml")


def bat():
    """The bat: hanging head down under the rock (the S side, with its feet at
    the position) or flying (the N side)."""
    sheet = Sheet("quest/cove/bat_sheet")
    for i, fold in enumerate((0, 3)):
        c = Canvas(24, 40)
        c.line([(12, 0), (12, 6)], fill=OUTLINE, width=1.5)
        c.ellipse(12, 18, 7 - fold * 0.5, 12, fill=(70, 50, 80), width=1.8)
        c.ellipse(12, 31, 6, 5, fill=(90, 70, 100), width=1.6)
        c.circle(9.5, 32, 1.3, fill=(250, 220, 80), outline=None)
        c.circle(14.5, 32, 1.3, fill=(250, 220, 80), outline=None)
        sheet.add_frame("hang%d" % i, c.result(), -12, 0)
    for i, up in enumerate((-8, 4)):
        c = Canvas(60, 30)
        c.poly([(30, 15), (4, 15 + up), (14, 20), (30, 20)], fill=(70, 50, 80), width=1.6)
        c.poly([(30, 15), (56, 15 + up), (46, 20), (30, 20)], fill=(70, 50, 80), width=1.6)
        c.ellipse(30, 17, 6, 6, fill=(90, 70, 100), width=1.6)
        sheet.add_frame("fly%d" % i, c.result(), -30, -30)
    sheet.add_anim("DoStandS", 900, True, ["hang0", "hang1"])
    sheet.add_anim("DoStandN", 150, True, ["fly0", "fly1"])
    sheet.write("quest/cove/bat.xml")


def bottle():
    c = Canvas(40, 24)
    c.rrect(4, 6, 30, 20, 6, fill=(90, 170, 120), width=1.8)
    c.rect(30, 10, 37, 16, fill=(150, 110, 70))
    c.rect(10, 9, 22, 15, fill=(245, 235, 200))
    save_png(c.result(), "quest/cove/bottle.png")


def pool():
    """The tide pool close-up, 400 x 300, as the one frame of the close-up's
    atlas, placed at (200, 100) where its window is: water in a ring of
    rocks, a shell in the middle."""
    c = Canvas(400, 300, bg=(120, 110, 100, 255))
    r = rng(707)
    for _ in range(30):
        c.circle(r.uniform(0, 400), r.uniform(0, 300), r.uniform(14, 30), fill=shade(ROCK, r.uniform(0.8, 1.2)),
                 width=1.5)
    c.ellipse(200, 160, 170, 110, fill=(60, 150, 180), width=3)
    c.ellipse(200, 190, 140, 70, fill=(226, 196, 140), outline=None)
    c.ellipse(260, 200, 22, 14, fill=(250, 220, 230), width=1.8)
    sheet = Sheet("quest/pool/pieces")
    sheet.add_frame("pool.png", c.result(), 200, 100, trim=False)
    sheet.write("quest/pool/pieces.xml")


if __name__ == "__main__":
    medals()
    compass_pieces()
    cove()
    crab()
    bat()
    bottle()
    pool()
