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


if __name__ == "__main__":
    medals()
    compass_pieces()
