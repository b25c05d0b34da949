#!/usr/bin/python3
"""The pieces added once the five scenes stood: the turtle of the jungle's pool
and the captain's hat the tavern keeper sells (its icon and its pointer)."""
from gfx import Canvas, OUTLINE, save_png

GREEN = (70, 150, 80)
SHELL = (110, 90, 40)
BLACK = (38, 34, 40)
GOLD = (250, 200, 60)
WHITE = (255, 255, 255)


def turtle():
    """A turtle swimming left, 110 x 60; it stands on the middle of its belly, (55, 48)."""
    c = Canvas(110, 60)
    c.ellipse(20, 44, 12, 5, fill=GREEN, width=2)       # front flipper
    c.ellipse(88, 46, 10, 4, fill=GREEN, width=2)       # back flipper
    c.ellipse(16, 30, 12, 10, fill=GREEN, width=2)      # head
    c.circle(11, 27, 2.2, fill=BLACK, outline=None)     # eye
    c.ellipse(56, 34, 36, 22, fill=SHELL, width=2.2)    # shell
    for x, y in [(44, 28), (62, 24), (58, 40), (76, 34), (40, 42)]:
        c.ellipse(x, y, 8, 6, fill=(150, 125, 60), width=1.4)
    c.rect(0, 48, 110, 60, (0, 0, 0, 0))                # under water from the belly down
    save_png(c.result(), "quest/jungle/turtle.png")


def hat(c, s):
    """A black tricorn with a gold rim and a white skull, filling a canvas of side s."""
    k = s / 64.0
    w = max(1.2, 2.2 * k)
    c.poly([(4 * k, 44 * k), (32 * k, 12 * k), (60 * k, 44 * k), (32 * k, 36 * k)], fill=BLACK, width=w)
    c.line([(6 * k, 44 * k), (32 * k, 37 * k), (58 * k, 44 * k)], fill=GOLD, width=3 * k)
    c.circle(32 * k, 25 * k, 6 * k, fill=WHITE, width=w * 0.6)
    c.circle(30 * k, 24 * k, 1.3 * k, fill=BLACK, outline=None)
    c.circle(34 * k, 24 * k, 1.3 * k, fill=BLACK, outline=None)


def hat_pieces():
    c = Canvas(64, 64)
    hat(c, 64)
    save_png(c.result(), "quest/items/hat.png")
    c = Canvas(32, 32)
    hat(c, 30)
    save_png(c.result(), "cursor/hat.png")


if __name__ == "__main__":
    turtle()
    hat_pieces()
