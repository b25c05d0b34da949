#!/usr/bin/python3
"""Scene backgrounds (beach 1600 x 600, tavern, jungle, chest close-up, deck),
their layer atlases (pieces placed at their scene position), the jungle
lightmap and the main menu background."""
import math

import numpy as np
from PIL import Image, ImageFont

from gfx import Canvas, OUTLINE, Sheet, blur, mix, out_path, rng, save_jpg, save_png, shade, rgba

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
BG_SS = 2
SKY_TOP, SKY_LOW = (70, 160, 235), (190, 230, 250)
SEA_FAR, SEA_NEAR = (40, 120, 200), (60, 190, 210)
SAND, SAND_WET = (246, 222, 160), (214, 186, 124)
WOOD = (176, 112, 62)
LEAF, LEAF_DARK = (70, 170, 70), (40, 120, 60)
GOLD = (250, 200, 60)


def gradient(w, h, stops):
    """Vertical gradient through (position 0..1, colour) stops."""
    t = np.linspace(0, 1, h)
    cols = np.zeros((h, 3))
    pos = [s[0] for s in stops]
    for k in range(3):
        cols[:, k] = np.interp(t, pos, [s[1][k] for s in stops])
    arr = np.repeat(cols[:, None, :], w, axis=1).astype(np.uint8)
    a = np.full((h, w, 1), 255, np.uint8)
    return Image.fromarray(np.concatenate([arr, a], axis=2), "RGBA")


def canvas_on(img):
    c = Canvas(img.width, img.height, ss=BG_SS)
    c.img.paste(img.resize((img.width * BG_SS, img.height * BG_SS)), (0, 0))
    return c


def cloud(c, x, y, s):
    for dx, dy, r in ((0, 0, 26), (28, 6, 22), (-28, 6, 20), (12, -14, 20), (-12, -10, 18)):
        c.circle(x + dx * s, y + dy * s, r * s, fill=(255, 255, 255), outline=None)


def palm(c, x, base, height, lean, r):
    pts = []
    for i in range(9):
        t = i / 8
        pts.append((x + lean * t * t, base - height * t))
    for i in range(8):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        w = 18 - i * 1.2
        c.poly([(x0 - w / 2, y0), (x0 + w / 2, y0), (x1 + w / 2 - 0.6, y1), (x1 - w / 2 + 0.6, y1)],
               fill=shade((170, 120, 70), 0.9 + 0.1 * (i % 2)), width=2)
    tx, ty = pts[-1]
    for a in (-160, -120, -70, -30, 10, 200, 250):
        a += r.uniform(-8, 8)
        L = r.uniform(70, 95)
        ex, ey = tx + L * math.cos(math.radians(a)), ty + L * math.sin(math.radians(a)) + 30
        mx, my = tx + L * 0.55 * math.cos(math.radians(a)), ty + L * 0.55 * math.sin(math.radians(a)) - 10
        nx, ny = -(my - ty), (mx - tx)
        n = math.hypot(nx, ny) or 1
        nx, ny = nx / n * 11, ny / n * 11
        c.poly([(tx, ty), (mx + nx, my + ny), (ex, ey), (mx - nx, my - ny)], fill=LEAF, width=2)
        c.line([(tx, ty), (mx, my), (ex, ey)], fill=LEAF_DARK, width=1.5)
    for dx in (-7, 6, 0):
        c.circle(tx + dx, ty + 8 + (dx == 0) * 5, 7, fill=(120, 80, 40), width=1.8)


def bush(c, x, y, s, col=LEAF):
    for dx, dy, rr in ((0, 0, 30), (30, 8, 24), (-30, 8, 24), (14, -18, 22), (-16, -14, 20)):
        c.circle(x + dx * s, y + dy * s, rr * s, fill=col, width=2)


def planks_v(c, x0, y0, x1, y1, base, r, w=40):
    x = x0
    while x < x1:
        f = r.uniform(0.88, 1.05)
        c.rect(x, y0, min(x + w, x1), y1, fill=shade(base, f))
        c.line([(x, y0), (x, y1)], fill=shade(base, 0.55), width=2, round_ends=False)
        for _ in range(2):
            ky = r.uniform(y0 + 20, y1 - 20)
            c.ellipse(x + w / 2 + r.uniform(-8, 8), ky, 4, 2.5, fill=shade(base, 0.7), outline=None)
        x += w


# ---------------------------------------------------------------- beach
def beach():
    W, H = 1600, 600
    r = rng(101)
    img = gradient(W, H, [(0, SKY_TOP), (0.42, SKY_LOW), (0.43, SEA_FAR), (0.6, SEA_NEAR), (1, SEA_NEAR)])
    c = canvas_on(img)
    c.circle(260, 110, 48, fill=(255, 240, 150), outline=None)
    c.circle(260, 110, 38, fill=(255, 250, 200), outline=None)
    for x, y, s in ((520, 90, 1.0), (880, 60, 0.8), (1180, 110, 1.2), (1480, 70, 0.9), (90, 60, 0.7)):
        cloud(c, x, y, s)
    # A far island on the horizon, where the ship will sail.
    c.ellipse(1080, 258, 90, 14, fill=(70, 140, 120), outline=None)
    c.ellipse(1060, 252, 30, 10, fill=(60, 125, 105), outline=None)
    for i in range(40):
        x, y = r.uniform(0, W), r.uniform(268, 345)
        c.d.arc([(x - 14) * BG_SS, (y - 4) * BG_SS, (x + 14) * BG_SS, (y + 4) * BG_SS], 200, 340,
                fill=rgba((230, 250, 255)), width=2 * BG_SS)
    # Shore: wet sand, foam, dry sand, with a gently wavy edge.
    shore = [(x, 350 + 8 * math.sin(x / 90.0) + 4 * math.sin(x / 37.0)) for x in range(0, W + 1, 20)]
    c.poly([(0, H)] + [(x, y - 6) for x, y in shore] + [(W, H)], fill=(255, 255, 255), outline=None)
    c.poly([(0, H)] + shore + [(W, H)], fill=SAND_WET, outline=None)
    c.poly([(0, H)] + [(x, y + 16) for x, y in shore] + [(W, H)], fill=SAND, outline=None)
    for _ in range(70):
        x, y = r.uniform(0, W), r.uniform(390, 590)
        c.ellipse(x, y, r.uniform(2, 4), 1.5, fill=shade(SAND, 0.85), outline=None)
    # Shells and a starfish.
    for x, y in ((430, 520), (980, 560), (1240, 480)):
        c.pieslice(x, y, 9, 180, 360, fill=(250, 180, 170))
        c.d.arc([(x - 9) * BG_SS, (y - 9) * BG_SS, (x + 9) * BG_SS, (y + 9) * BG_SS], 180, 360,
                fill=rgba(OUTLINE), width=2 * BG_SS)
    sx, sy = 640, 560
    star = []
    for i in range(10):
        rr = 16 if i % 2 == 0 else 7
        a = math.radians(-90 + i * 36)
        star.append((sx + rr * math.cos(a), sy + rr * math.sin(a)))
    c.poly(star, fill=(250, 140, 70), width=2)
    # The jungle's edge on the left, where the path leads in.
    for x, y, s in ((-10, 360, 1.6), (60, 330, 1.3), (130, 370, 1.1), (20, 430, 1.2)):
        bush(c, x, y, s, LEAF_DARK if y < 350 else LEAF)
    palm(c, 230, 420, 250, 60, r)
    palm(c, 760, 400, 230, -50, r)
    palm(c, 1420, 380, 220, 40, r)
    # The tavern shack on the right, door and sign.
    c.poly([(1260, 400), (1260, 230), (1540, 230), (1540, 400)], fill=WOOD, width=3)
    for y in range(240, 400, 20):
        c.line([(1262, y), (1538, y)], fill=shade(WOOD, 0.7), width=1.5, round_ends=False)
    c.poly([(1240, 240), (1400, 170), (1560, 240)], fill=(200, 170, 90), width=3)
    for x in range(1250, 1560, 18):
        c.line([(x, 240 - (x < 1400) * (x - 1240) * 0.44 - (x >= 1400) * (1560 - x) * 0.44), (x + 4, 252)],
               fill=shade((200, 170, 90), 0.75), width=1.5)
    c.rrect(1360, 290, 1430, 400, 6, fill=shade(WOOD, 0.6), width=3)
    c.circle(1418, 350, 4, fill=GOLD, width=1.5)
    c.rrect(1450, 280, 1515, 330, 4, fill=(120, 190, 230), width=3)
    c.rrect(1290, 250, 1350, 290, 4, fill=(250, 236, 200), width=2.5)
    c.d.text((1320 * BG_SS, 270 * BG_SS), "INN", anchor="mm", fill=rgba(OUTLINE),
             font=ImageFont.truetype(FONT_BOLD, 22 * BG_SS))
    for x in (1270, 1530):
        c.rect(x - 5, 400, x + 5, 420, fill=shade(WOOD, 0.5))
    bg = c.result().convert("RGB")
    save_jpg(bg, "quest/beach/background.jpg")

    # The rock stands in front of the hero: a layer piece at its place on the sand.
    rock = Canvas(200, 140)
    rock.poly([(10, 130), (20, 70), (60, 25), (120, 12), (170, 40), (192, 100), (186, 132)],
              fill=(150, 140, 130), width=3)
    rock.poly([(60, 28), (118, 15), (150, 40), (90, 60)], fill=(180, 172, 162), outline=None)
    rock.line([(70, 80), (100, 95), (130, 88)], width=2)
    rock.ellipse(100, 134, 92, 6, fill=(0, 0, 0, 60), outline=None)
    sheet = Sheet("quest/beach/pieces")
    sheet.add_frame("rock.png", rock.result(), 820, 420)
    sheet.write("quest/beach/pieces.xml")

    # The menu shows the beach's first screen, softened and a little darker.
    menu = blur(bg.crop((0, 0, 800, 600)), 2.5)
    menu = Image.blend(menu, Image.new("RGB", menu.size, (20, 40, 80)), 0.25)
    save_jpg(menu, "ui/menu_background.jpg")


# ---------------------------------------------------------------- tavern
def tavern():
    W, H = 800, 600
    r = rng(202)
    img = gradient(W, H, [(0, (120, 76, 44)), (0.7, (150, 96, 56)), (1, (90, 58, 36))])
    c = canvas_on(img)
    planks_v(c, 0, 0, W, 420, (150, 98, 58), r, 44)
    c.rect(0, 60, W, 72, fill=shade(WOOD, 0.5))
    # Floor boards in perspective.
    c.rect(0, 420, W, H, fill=(120, 80, 48))
    for i, y in enumerate((420, 436, 456, 480, 510, 546, 590)):
        c.line([(0, y), (W, y)], fill=(80, 52, 30), width=2, round_ends=False)
    for x in range(-400, 1200, 90):
        c.line([(400 + (x - 400) * 0.45, 420), (x, 600)], fill=(95, 62, 36), width=1.5, round_ends=False)
    # Window with the sea, the door out to the beach.
    c.rrect(60, 120, 210, 260, 8, fill=(150, 210, 240), width=3)
    c.rect(62, 200, 208, 258, fill=(60, 160, 210))
    c.line([(135, 122), (135, 258)], width=4)
    c.line([(62, 190), (208, 190)], width=4)
    c.rrect(250, 170, 350, 420, 6, fill=shade(WOOD, 0.55), width=3)
    for y in (200, 300, 390):
        c.rect(252, y, 348, y + 6, fill=(90, 90, 100))
    c.circle(335, 300, 5, fill=GOLD, width=1.5)
    # Shelves of bottles behind the bar.
    for y in (150, 230):
        c.rect(430, y, 780, y + 10, fill=shade(WOOD, 0.6))
        x = 440
        while x < 760:
            col = r.choice([(60, 150, 80), (150, 60, 60), (70, 90, 170), (200, 160, 60)])
            hgt = r.uniform(34, 52)
            c.rrect(x, y - hgt, x + 16, y, 4, fill=col, width=1.8)
            c.rect(x + 5, y - hgt - 10, x + 11, y - hgt + 2, fill=shade(col, 0.7))
            x += r.uniform(24, 34)
    # Barrels and lanterns.
    for x, y in ((90, 440), (170, 470)):
        c.ellipse(x, y, 44, 60, fill=(150, 96, 50), width=3)
        for dy in (-30, 30):
            c.d.arc([(x - 44) * BG_SS, (y + dy - 10) * BG_SS, (x + 44) * BG_SS, (y + dy + 10) * BG_SS], 0, 180,
                    fill=rgba((90, 90, 100)), width=4 * BG_SS)
    for x in (300, 620):
        c.line([(x, 72), (x, 96)], width=2)
        c.circle(x, 112, 26, fill=(255, 220, 120, 70), outline=None)
        c.rrect(x - 10, 96, x + 10, 124, 4, fill=(255, 210, 100), width=2)
    # A perch for the parrot by the window.
    c.rect(222, 300, 228, 420, fill=shade(WOOD, 0.5))
    c.rrect(196, 292, 254, 302, 3, fill=WOOD, width=2)
    save_jpg(c.result(), "quest/tavern/background.jpg")

    # The bar counter stands in front of the keeper.
    counter = Canvas(380, 170)
    counter.rrect(4, 8, 376, 34, 6, fill=shade(WOOD, 1.15), width=3)
    counter.rect(14, 34, 366, 166, fill=shade(WOOD, 0.8))
    for x in range(14, 366, 44):
        counter.line([(x, 34), (x, 166)], fill=shade(WOOD, 0.55), width=2, round_ends=False)
    counter.line([(14, 166), (366, 166)], width=3)
    counter.line([(14, 34), (14, 166)], width=3)
    counter.line([(366, 34), (366, 166)], width=3)
    counter.rrect(60, -10 + 10, 86, 10 + 8, 3, fill=(230, 240, 250, 200), width=1.8)  # a mug
    sheet = Sheet("quest/tavern/pieces")
    sheet.add_frame("counter.png", counter.result(), 420, 300)
    sheet.write("quest/tavern/pieces.xml")


# ---------------------------------------------------------------- jungle
def jungle():
    W, H = 800, 600
    r = rng(303)
    img = gradient(W, H, [(0, (120, 200, 150)), (0.5, (60, 140, 90)), (0.62, (90, 120, 60)), (1, (70, 100, 50))])
    c = canvas_on(img)
    for i in range(14):  # far trunks
        x = r.uniform(0, W)
        c.rect(x, 0, x + r.uniform(14, 26), 380, fill=(60, 110, 80))
    for i in range(22):
        bush(c, r.uniform(-20, W + 20), r.uniform(60, 300), r.uniform(0.8, 1.6), (50, 130, 80))
    # The cliff and the waterfall falling into a pool.
    c.poly([(520, 0), (720, 0), (740, 420), (500, 420)], fill=(120, 120, 130), width=3)
    c.poly([(570, 0), (670, 0), (680, 410), (560, 410)], fill=(150, 210, 240), outline=None)
    for i in range(16):
        x = 574 + i * 6.5
        c.line([(x, 0), (x + r.uniform(-3, 3), 405)], fill=(230, 245, 255), width=1.5, round_ends=False)
    c.ellipse(620, 440, 150, 34, fill=(70, 160, 210), width=3)
    c.ellipse(620, 416, 80, 12, fill=(240, 250, 255), outline=None)
    # Ground and the path.
    c.poly([(0, 380), (480, 390), (480, 600), (0, 600)], fill=(110, 130, 60), outline=None)
    c.poly([(0, 470), (180, 430), (420, 440), (520, 480), (560, 600), (260, 600), (60, 540), (0, 540)],
           fill=(170, 140, 90), outline=None)
    c.poly([(770, 480), (800, 470), (800, 600), (700, 600)], fill=(110, 130, 60), outline=None)
    for _ in range(60):
        x, y = r.uniform(0, W), r.uniform(460, 595)
        c.line([(x, y), (x + r.uniform(-4, 4), y - r.uniform(6, 14))], fill=(60, 110, 40), width=1.5)
    # The chest half hidden in the grass; clicking it opens the close-up.
    c.rrect(268, 410, 340, 452, 6, fill=(150, 96, 50), width=2.5)
    c.rrect(264, 396, 344, 416, 8, fill=(170, 110, 60), width=2.5)
    c.rect(300, 410, 308, 424, fill=GOLD)
    save_jpg(c.result(), "quest/jungle/background.jpg")

    sheet = Sheet("quest/jungle/pieces")
    # A tree trunk in the middle ground (the hero passes in front of or behind it by depth).
    tree = Canvas(120, 420)
    tree.poly([(40, 0), (80, 0), (88, 400), (100, 418), (20, 418), (32, 400)], fill=(120, 84, 50), width=3)
    for y in range(40, 400, 50):
        tree.line([(46, y), (60, y + 14), (74, y)], fill=(90, 60, 36), width=2)
    for y, s in ((60, 1), (10, 1.2)):
        bush(tree, 60, y, s, LEAF_DARK)
    sheet.add_frame("tree_back.png", tree.result(), 140, 20)
    # Big leaves hanging over the screen edges, always in front of everything.
    front = Canvas(800, 600)
    for (x, y, a, L) in ((0, 600, -60, 200), (40, 600, -30, 220), (0, 520, -10, 170), (800, 0, 120, 200),
                         (760, 0, 150, 180), (800, 600, -130, 190), (800, 560, -160, 160)):
        ex, ey = x + L * math.cos(math.radians(a)), y + L * math.sin(math.radians(a))
        mx, my = (x + ex) / 2, (y + ey) / 2
        nx, ny = -(ey - y), (ex - x)
        n = math.hypot(nx, ny)
        nx, ny = nx / n * L * 0.22, ny / n * L * 0.22
        front.poly([(x, y), (mx + nx, my + ny), (ex, ey), (mx - nx, my - ny)], fill=(40, 130, 60), width=3)
        front.line([(x, y), (ex, ey)], fill=(30, 90, 40), width=2)
    full = front.result()
    for name, box in (("front_left.png", (0, 300, 300, 600)), ("front_topright.png", (560, 0, 800, 260)),
                      ("front_right.png", (560, 360, 800, 600))):
        sheet.add_frame(name, full.crop(box), box[0], box[1])
    # Vines that block the far path until a script opens that part of the walk mesh.
    vines = Canvas(110, 200)
    for i in range(7):
        x = 10 + i * 15
        vines.line([(x, 0), (x + 8 * math.sin(i), 100), (x - 4, 196)], fill=LEAF_DARK, width=5)
        for y in range(20, 190, 36):
            vines.ellipse(x + 4, y + i * 3 % 20, 7, 4, fill=LEAF, width=1.5)
    sheet.add_frame("vines.png", vines.result(), 30, 300)
    sheet.write("quest/jungle/pieces.xml")

    # Lightmap: shade under the canopy, a sunny clearing, cool light by the falls.
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    base = np.array([150, 170, 140], np.float32)
    light = np.zeros((H, W, 3), np.float32) + base

    def blob(cx, cy, rx, ry, col, amount):
        g = np.exp(-(((xx - cx) / rx) ** 2 + ((yy - cy) / ry) ** 2))[..., None] * amount
        return light * (1 - g) + np.array(col, np.float32) * g
    light = blob(300, 470, 230, 120, (255, 248, 220), 1.0)
    light = blob(620, 450, 150, 90, (215, 235, 255), 0.9)
    light = blob(80, 560, 120, 80, (120, 140, 120), 0.6)
    out = np.concatenate([np.clip(light, 0, 255).astype(np.uint8), np.full((H, W, 1), 255, np.uint8)], axis=2)
    # Quantised a little: the eye sees no banding under the tint, and the file stays small.
    out[..., :3] = (out[..., :3] // 4) * 4
    save_png(Image.fromarray(out, "RGBA"), "quest/jungle/lightmap.png")


# ---------------------------------------------------------------- chest close-up
def chest():
    W, H = 800, 600
    r = rng(404)
    img = gradient(W, H, [(0, (60, 110, 60)), (1, (40, 80, 40))])
    c = canvas_on(img)
    for _ in range(40):
        bush(c, r.uniform(0, W), r.uniform(0, H), r.uniform(0.8, 1.5), shade(LEAF_DARK, r.uniform(0.6, 0.9)))
    bgc = blur(c.result(), 4)
    c = canvas_on(bgc)
    # The chest, seen close: body, lid, iron bands and the three-dial lock.
    c.rrect(120, 250, 680, 540, 16, fill=(160, 100, 52), width=4)
    c.rrect(110, 130, 690, 270, 60, fill=(180, 114, 60), width=4)
    for x in range(140, 680, 60):
        c.line([(x, 270), (x, 538)], fill=(120, 74, 38), width=2, round_ends=False)
    for x in (180, 620):
        c.rect(x - 16, 132, x + 16, 540, fill=(110, 110, 125))
        for y in (160, 300, 500):
            c.circle(x, y, 5, fill=(200, 200, 210), width=1.5)
    c.rrect(290, 250, 510, 400, 14, fill=GOLD, width=4)
    c.rrect(300, 260, 500, 390, 10, fill=(230, 180, 50), outline=None)
    for i in range(3):
        x = 340 + i * 60
        c.rrect(x - 24, 290, x + 24, 350, 8, fill=(250, 246, 230), width=3)
    c.circle(400, 372, 8, fill=OUTLINE, outline=None)
    save_jpg(c.result(), "quest/chest/background.jpg")

    sheet = Sheet("quest/chest/pieces")
    font = ImageFont.truetype(FONT_BOLD, 40 * 3)
    for d in range(10):  # a dial face for each digit, placed on the first dial
        dc = Canvas(48, 60)
        dc.rrect(1, 1, 47, 59, 8, fill=(250, 246, 230), width=3)
        dc.d.text((24 * dc.ss, 31 * dc.ss), str(d), anchor="mm", font=font, fill=rgba(OUTLINE))
        sheet.add_frame("dial_%d.png" % d, dc.result(), 316, 290, trim=False)
    # The open chest: the lid thrown back and the gold inside.
    op = Canvas(600, 200)
    op.rrect(10, 10, 590, 90, 40, fill=(150, 94, 48), width=4)
    op.rrect(20, 90, 580, 196, 8, fill=(70, 40, 20), width=4)
    for i in range(60):
        x, y = r.uniform(40, 560), r.uniform(110, 180)
        op.circle(x, y, r.uniform(9, 14), fill=GOLD, width=2)
    for x, y in ((120, 120), (300, 110), (470, 130)):
        op.poly([(x, y - 14), (x + 4, y - 4), (x + 14, y), (x + 4, y + 4), (x, y + 14), (x - 4, y + 4),
                 (x - 14, y), (x - 4, y - 4)], fill=(255, 255, 255), outline=None)
    sheet.add_frame("chest_open.png", op.result(), 100, 70)
    sheet.write("quest/chest/pieces.xml")


# ---------------------------------------------------------------- deck
def deck():
    W, H = 800, 600
    r = rng(505)
    img = gradient(W, H, [(0, SKY_TOP), (0.45, SKY_LOW), (0.46, SEA_FAR), (0.62, SEA_NEAR), (1, SEA_NEAR)])
    c = canvas_on(img)
    for x, y, s in ((120, 80, 0.9), (660, 120, 1.1), (400, 50, 0.7)):
        cloud(c, x, y, s)
    # Deck boards in perspective and the rail.
    c.poly([(0, 360), (800, 360), (800, 600), (0, 600)], fill=(190, 140, 90), outline=None)
    for x in range(-600, 1500, 70):
        c.line([(400 + (x - 400) * 0.35, 360), (x, 600)], fill=(140, 100, 60), width=2, round_ends=False)
    for y in (360, 330):
        c.rect(0, y - 6, W, y + 2, fill=shade(WOOD, 0.8))
        c.line([(0, y - 6), (W, y - 6)], width=2, round_ends=False)
    for x in range(20, W, 60):
        c.rect(x, 324, x + 8, 360, fill=shade(WOOD, 0.7))
    # The mast, its sail and the crow's nest; the flag flies from the top.
    c.rect(552, 0, 576, 380, fill=(150, 100, 60))
    c.line([(552, 0), (552, 380)], width=2.5, round_ends=False)
    c.line([(576, 0), (576, 380)], width=2.5, round_ends=False)
    c.poly([(420, 90), (700, 90), (720, 290), (400, 290)], fill=(250, 246, 230), width=3)
    c.line([(410, 190), (710, 190)], fill=(220, 210, 190), width=2)
    c.rrect(520, 30, 608, 60, 6, fill=WOOD, width=3)
    # The ship's wheel and barrels.
    cx, cy = 140, 330
    for i in range(8):
        a = i * math.pi / 4
        c.line([(cx, cy), (cx + 58 * math.cos(a), cy + 58 * math.sin(a))], fill=(110, 70, 40), width=6)
    c.circle(cx, cy, 40, fill=None, outline=(110, 70, 40), width=9)
    c.circle(cx, cy, 10, fill=GOLD, width=2)
    c.rect(130, 340, 150, 430, fill=(110, 70, 40))
    for x, y in ((700, 440), (760, 470)):
        c.ellipse(x, y, 40, 54, fill=(150, 96, 50), width=3)
    save_jpg(c.result(), "quest/deck/background.jpg")

    sheet = Sheet("quest/deck/pieces")
    # The flag at the top of the mast (an actor image until it is taken).
    fl = Canvas(110, 80)
    fl.poly([(4, 6), (100, 14), (86, 34), (104, 56), (4, 60)], fill=(220, 50, 50), width=3)
    fl.circle(46, 34, 13, fill=(255, 255, 255), width=2.5)
    sheet.add_frame("flag_mast.png", fl.result(), 578, 0)
    # GARVO's invention: rope stretched over two barrels.
    tr = Canvas(240, 110)
    for x in (40, 200):
        tr.ellipse(x, 70, 34, 36, fill=(150, 96, 50), width=3)
    tr.poly([(20, 36), (220, 36), (212, 48), (28, 48)], fill=(205, 160, 95), width=2.5)
    for x in range(34, 210, 14):
        tr.line([(x, 37), (x + 10, 47)], fill=(150, 110, 60), width=1.5)
    sheet.add_frame("trampoline.png", tr.result(), 440, 380)
    sheet.write("quest/deck/pieces.xml")


# ---------------------------------------------------------------- the ending movie
def ship(c, x, y, s):
    """A little ship with GARVO's flag; (x, y) is the waterline's middle."""
    c.poly([(x - 70 * s, y - 20 * s), (x + 80 * s, y - 20 * s), (x + 55 * s, y + 8 * s), (x - 50 * s, y + 8 * s)],
           fill=(140, 84, 44), width=max(1.2, 2.5 * s))
    c.rect(x - 3 * s, y - 130 * s, x + 3 * s, y - 20 * s, fill=(110, 70, 40))
    c.poly([(x - 50 * s, y - 120 * s), (x + 48 * s, y - 120 * s), (x + 56 * s, y - 34 * s), (x - 56 * s, y - 34 * s)],
           fill=(250, 240, 220), width=max(1.2, 2.5 * s))
    c.poly([(x + 3 * s, y - 130 * s), (x + 36 * s, y - 124 * s), (x + 3 * s, y - 116 * s)],
           fill=(220, 50, 50), width=max(1, 2 * s))


def movie():
    W, H = 800, 600
    # Full-screen frames: each names its own JPEG, so there is no shared sheet.
    lines = ["<animation>"]
    frames = []
    for i in range(11):
        t = i / 10.0
        sky = gradient(W, H, [(0, mix((60, 70, 150), (30, 30, 80), t)), (0.5, mix((250, 170, 90), (200, 90, 80), t)),
                              (0.51, (50, 90, 150)), (1, (30, 60, 110))])
        c = canvas_on(sky)
        sun_y = 250 + 80 * t
        c.circle(560, sun_y, 60, fill=(255, 210, 120), outline=None)
        c.rect(0, 306, W, H, fill=(50, 90, 150))  # the sea hides the setting sun
        for k in range(12):
            y = 320 + k * 22
            c.line([(560 - 70 + k * 4, y), (560 + 70 - k * 4, y)], fill=(250, 190, 110), width=3)
        ship(c, 250 + 330 * t, 330 + 20 * (1 - t), 1.2 - 0.8 * t)
        if i == 10:
            c.d.text((400 * BG_SS, 180 * BG_SS), "THE END", anchor="mm", fill=rgba((255, 240, 200)),
                     font=ImageFont.truetype(FONT_BOLD, 80 * BG_SS), stroke_width=4 * BG_SS,
                     stroke_fill=rgba(OUTLINE))
        rel = "movies/ending_%02d" % i
        save_jpg(c.result(), rel + ".jpg", quality=75)
        lines.append('  <frame name="f%02d" image="%s" x="0" y="0" w="%d" h="%d" ox="0" oy="0"/>' % (i, rel, W, H))
        frames.append("f%02d" % i)
    lines.append('  <anim name="ending" ms="300" loop="0" frames="%s"/>' % " ".join(frames + ["f10"] * 16))
    lines.append("</animation>")
    with open(out_path("movies/ending.xml"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    beach()
    tavern()
    jungle()
    chest()
    deck()
    movie()


if __name__ == "__main__":
    main()
