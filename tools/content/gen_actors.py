#!/usr/bin/python3
"""The actors: GARVO (stand, walk and talk for S, SE, E, NE and N; the game
mirrors E-side names for the W side), the parrot and the tavern keeper.

GARVO is drawn as a small puppet: every body part has a place in the actor's own
frame (lateral l, forward f, height y) and is projected for the facing angle, so
one drawing routine gives all five views and every walk phase."""
import math

from gfx import Canvas, OUTLINE, Sheet, shade

SKIN = (244, 194, 150)
SHIRT = (255, 255, 255)
STRIPE = (48, 96, 190)
TROUSERS = (128, 88, 58)
BOOT = (58, 44, 38)
BANDANA = (220, 50, 50)
HAIR = (120, 70, 30)
BELT = (100, 64, 34)
GOLD = (250, 200, 60)

FW, FH = 120, 184       # frame canvas
FOOT_X, FOOT_Y = 60, 176  # the actor's position inside the frame
FACINGS = {"S": 0, "SE": 45, "E": 90, "NE": 135, "N": 180}


class Pose:
    def __init__(self, phi, walk=None, breath=0, mouth=0, arm=0.0, blink=False):
        self.phi = math.radians(phi)
        self.walk = walk      # walk phase in radians, or None when standing
        self.breath = breath  # pixels the upper body rises
        self.mouth = mouth    # 0 smile, 1 half open, 2 open
        self.arm = arm        # 0 down .. 1 raised (the talking gesture)
        self.blink = blink


def project(p, l, f):
    """Screen x offset and depth (towards the viewer) of a point of the body."""
    c, s = math.cos(p.phi), math.sin(p.phi)
    return l * c + f * s, f * c - l * s


def draw_garvo(p):
    c = Canvas(FW, FH)
    swing = math.sin(p.walk) if p.walk is not None else 0.0
    bob = -2.5 * abs(math.sin(p.walk)) if p.walk is not None else 0.0
    side = abs(math.sin(p.phi))
    front = math.cos(p.phi)
    parts = []  # (depth, draw function)

    # Legs and boots.
    for sgn in (-1, 1):
        f = 12 * swing * sgn
        lift = max(0.0, -sgn * math.sin(p.walk + 0.6)) * 6 if p.walk is not None else 0
        x, z = project(p, 9 * sgn, f)
        persp = f * 0.25 * front  # a foot nearer the viewer sits a little lower

        def leg(x=x, lift=lift, persp=persp):
            hx = FOOT_X + x * 0.6
            fx = FOOT_X + x
            fy = FOOT_Y - 6 - lift + persp
            c.line([(hx, 112 + bob), (fx, fy)], fill=OUTLINE, width=15)
            c.line([(hx, 112 + bob), (fx, fy)], fill=TROUSERS, width=11)
            toe = 7 * math.sin(p.phi)
            c.ellipse(fx + toe, fy + 3, 8 + 3 * side, 5.5, fill=BOOT, width=2)
        parts.append((z - 30, leg))

    # Arms: they swing against the legs; the one on the gesture side rises when talking.
    for sgn in (-1, 1):
        f = -10 * swing * sgn
        x, z = project(p, 22 * sgn, f)
        # The gesturing arm is the one nearer the viewer in side views.
        gesture = p.arm if (sgn == 1 and front >= -0.1) or (sgn == -1 and front < -0.1) else 0.0
        if p.phi > math.radians(60) and p.phi < math.radians(150):
            gesture = p.arm if z > 0 else 0.0

        def arm(x=x, f=f, gesture=gesture, z=z):
            sx, sy = FOOT_X + x * (0.55 + 0.45 * (1 - side)), 80 + bob - p.breath
            dx = f * math.sin(p.phi) * 0.8
            hand = (sx + dx + x * 0.25, sy + 34)
            if gesture > 0:
                up = gesture
                hand = (sx + dx + (x * 0.6 if abs(x) > 4 else 14) * (0.6 + up * 0.5), sy + 34 - 48 * up)
            elbow = ((sx + hand[0]) / 2 + (3 if x >= 0 else -3), (sy + hand[1]) / 2 + 2)
            c.line([(sx, sy), elbow, hand], fill=OUTLINE, width=13)
            c.line([(sx, sy), elbow, hand], fill=SHIRT, width=9)
            c.line([elbow, hand], fill=STRIPE, width=4)
            c.circle(hand[0], hand[1], 5.5, fill=SKIN, width=2)
        parts.append((z, arm))

    # Torso: a striped barrel, narrower from the side.
    def torso():
        half = 22 * abs(front) + 15 * side
        top, bottom = 70 + bob - p.breath, 118 + bob
        cx = FOOT_X
        c.rrect(cx - half, top, cx + half, bottom, 14, fill=SHIRT, width=2.5)
        for i, y in enumerate(range(int(top) + 8, int(bottom) - 8, 9)):
            inset = 3 if i == 0 else 1.5
            c.rrect(cx - half + inset, y, cx + half - inset, y + 4, 2, fill=STRIPE, outline=None)
        c.rrect(cx - half, bottom - 9, cx + half, bottom - 2, 2, fill=BELT, width=1.8)
        if front > -0.2:
            bx, _ = project(p, 0, half * 0.9)
            c.rrect(cx + bx * 0.9 - 4, bottom - 10, cx + bx * 0.9 + 4, bottom - 1, 1.5, fill=GOLD, width=1.5)
        c.rrect(cx - half, top, cx + half, bottom, 14, fill=None, width=2.5)
    parts.append((0, torso))

    # Head, with the face turned by the facing angle.
    def head():
        hx, hy, r = FOOT_X + 6 * side * (1 if p.phi < math.pi else -1) * 0, 44 + bob - p.breath, 24
        # Hair tufts peek out under the bandana at the back and the sides.
        for a in (110, 145, 180, 215, 250):
            x, z = project(p, r * 0.95 * math.sin(math.radians(a)), r * 0.95 * math.cos(math.radians(a)))
            if z < 8:
                c.circle(hx + x, hy + 6, 7, fill=HAIR, width=2)
        c.rect(hx - 7, hy + 16, hx + 7, hy + 28, fill=SKIN)  # neck
        c.line([(hx - 7, hy + 18), (hx - 7, hy + 27)], width=2)
        c.line([(hx + 7, hy + 18), (hx + 7, hy + 27)], width=2)
        c.circle(hx, hy, r, fill=SKIN, width=2.5)
        if front < -0.3:  # from behind, the back of the head is hair
            c.d.chord([(hx - r + 1) * c.ss, (hy - r + 1) * c.ss, (hx + r - 1) * c.ss, (hy + r - 1) * c.ss],
                      -10, 190, fill=HAIR + (255,))
        # Ears.
        for a in (90, -90):
            x, z = project(p, r * math.sin(math.radians(a)), r * math.cos(math.radians(a)))
            if z > -10 and abs(x) > 6:
                c.ellipse(hx + x * 0.95, hy + 4, 5, 7, fill=SKIN, width=2)
                c.circle(hx + x * 0.95, hy + 12, 2.5, fill=GOLD, width=1.2)
        # Bandana: a cap over the top, its knot and tails at the back.
        c.pieslice(hx, hy - 8, r + 1.5, 180, 360, fill=BANDANA)
        c.rect(hx - r - 1.5, hy - 9, hx + r + 1.5, hy - 4, fill=BANDANA)
        c.line([(hx - r, hy - 4), (hx + r, hy - 4)], width=2.2)
        c.d.arc([(hx - r - 1.5) * c.ss, (hy - 9.5 - r) * c.ss, (hx + r + 1.5) * c.ss, (hy - 6.5 + r) * c.ss],
                180, 360, fill=OUTLINE, width=int(2.5 * c.ss))
        for cx_, cy_, rr in ((hx - 9, hy - 17, 3), (hx + 7, hy - 22, 2.5), (hx + 13, hy - 12, 2.5)):
            x, _ = project(p, cx_ - hx, 0)
            c.circle(hx + x, cy_, rr, fill=(255, 240, 240), outline=None)
        kx, kz = project(p, 0, -r)
        if kz > -22 or side > 0.5:
            if abs(kx) > 4 or kz > 0:
                sgn = 1 if kx >= 0 else -1
                c.poly([(hx + kx, hy - 5), (hx + kx + 14 * sgn * max(side, 0.3), hy + 9),
                        (hx + kx + 4 * sgn, hy + 11)], fill=BANDANA, width=2)
                c.ellipse(hx + kx, hy - 6, 6, 5, fill=BANDANA, width=2)
        # Face: only the features on the near side of the head are drawn.
        for a in (-30, 30):
            x, z = project(p, r * 0.72 * math.sin(math.radians(a)), r * 0.72 * math.cos(math.radians(a)))
            if z > 2:
                squash = max(0.35, z / (r * 0.72))
                if p.blink:
                    c.line([(hx + x - 4 * squash, hy + 1), (hx + x + 4 * squash, hy + 1)], width=2)
                else:
                    c.ellipse(hx + x, hy + 1, 5 * squash, 6, fill=(255, 255, 255), width=1.8)
                    c.circle(hx + x + 1.5 * math.sin(p.phi), hy + 2, 2.4, fill=OUTLINE, outline=None)
        nx, nz = project(p, 0, r * 0.98)
        if nz > -2:
            c.ellipse(hx + nx, hy + 9, 6.5, 5.5, fill=shade(SKIN, 0.9), width=2)
        mx, mz = project(p, 0, r * 0.85)
        if mz > 3:
            w = 8 * max(0.4, mz / (r * 0.85))
            my = hy + 17
            if p.mouth == 0:
                c.d.arc([(hx + mx - w) * c.ss, (my - 5) * c.ss, (hx + mx + w) * c.ss, (my + 3) * c.ss],
                        20, 160, fill=OUTLINE, width=int(2.2 * c.ss))
            else:
                h = 3 if p.mouth == 1 else 5.5
                c.ellipse(hx + mx, my + 1, w * 0.8, h, fill=(140, 40, 40), width=2)
    parts.append((1, head))

    for _, fn in sorted(parts, key=lambda t: t[0]):
        fn()
    return c.result()


def garvo():
    sheet = Sheet("quest/actors/garvo_sheet")
    ox, oy = -FOOT_X, -FOOT_Y
    for d, phi in FACINGS.items():
        sheet.add_frame("%s_stand0.png" % d, draw_garvo(Pose(phi)), ox, oy)
        sheet.add_frame("%s_stand1.png" % d, draw_garvo(Pose(phi, breath=1.5, blink=True)), ox, oy)
        for i in range(6):
            sheet.add_frame("%s_walk%d.png" % (d, i), draw_garvo(Pose(phi, walk=i * math.pi / 3)), ox, oy)
        sheet.add_frame("%s_talk0.png" % d, draw_garvo(Pose(phi, mouth=1, arm=0.45)), ox, oy)
        sheet.add_frame("%s_talk1.png" % d, draw_garvo(Pose(phi, mouth=2, arm=1.0)), ox, oy)
        sheet.add_frame("%s_talk2.png" % d, draw_garvo(Pose(phi, mouth=0, arm=0.9, breath=1)), ox, oy)
    for d in FACINGS:
        f = lambda n: "%s_%s.png" % (d, n)
        sheet.add_anim("DoStand" + d, 700, True, [f("stand0"), f("stand0"), f("stand1")])
        sheet.add_anim("DoWalk" + d, 110, True, [f("walk%d" % i) for i in range(6)])
        sheet.add_anim("DoTalkPre" + d, 90, False, [f("stand0"), f("talk0")])
        sheet.add_anim("DoTalk" + d, 140, True, [f("talk1"), f("talk2"), f("talk1"), f("talk0")])
        sheet.add_anim("DoTalkPost" + d, 90, False, [f("talk0"), f("stand0")])
    # Bare names for scripts that play a state without a direction.
    for state, frames, ms, loop in (("DoStand", ["S_stand0", "S_stand0", "S_stand1"], 700, True),
                                    ("DoWalk", ["S_walk%d" % i for i in range(6)], 110, True),
                                    ("DoTalk", ["S_talk1", "S_talk2", "S_talk1", "S_talk0"], 140, True)):
        sheet.add_anim(state, ms, loop, [n + ".png" for n in frames])
    sheet.write("quest/actors/garvo.xml")


# ---------------------------------------------------------------- the parrot
def draw_parrot(beak=0, wing=0.0, tilt=0, blink=False):
    c = Canvas(80, 100)
    fx, fy = 40, 94
    red, yellow, blue = (226, 56, 50), (250, 205, 60), (50, 120, 220)
    # Tail, then the body, wing, head.
    c.poly([(fx - 6, fy - 30), (fx + 6, fy - 30), (fx + 4, fy), (fx - 4, fy)], fill=blue, width=2)
    c.ellipse(fx, fy - 42, 17, 24, fill=red, width=2.5)
    c.ellipse(fx, fy - 34, 10, 12, fill=shade(red, 1.2), outline=None)
    wy = fy - 44 - wing * 14
    c.poly([(fx + 8, fy - 56), (fx + 24 + wing * 14, wy), (fx + 20, fy - 24), (fx + 8, fy - 26)],
           fill=yellow, width=2)
    c.poly([(fx + 14, fy - 34), (fx + 22 + wing * 10, wy + 10), (fx + 20, fy - 22)], fill=blue, width=1.8)
    hx, hy = fx - 2 + tilt, fy - 70
    c.circle(hx, hy, 15, fill=red, width=2.5)
    c.ellipse(hx - 6, hy - 2, 7, 8, fill=(255, 255, 255), width=1.5)
    if blink:
        c.line([(hx - 10, hy - 2), (hx - 3, hy - 2)], width=2)
    else:
        c.circle(hx - 7, hy - 2, 2.6, fill=OUTLINE, outline=None)
    # Beak: the lower half drops when it squawks.
    c.poly([(hx - 10, hy + 3), (hx - 20, hy + 8 + beak * 5), (hx - 12, hy + 12 + beak * 5)], fill=(70, 70, 70), width=1.8)
    c.poly([(hx - 9, hy - 4), (hx - 24, hy + 4), (hx - 12, hy + 6)], fill=(240, 230, 200), width=2)
    for dx in (-6, 6):  # claws on the perch
        c.ellipse(fx + dx, fy - 3, 5, 3, fill=(90, 90, 90), width=1.5)
    return c.result()


def parrot():
    sheet = Sheet("quest/actors/parrot_sheet")
    for name, img in (("stand0", draw_parrot()), ("stand1", draw_parrot(tilt=2, blink=True)),
                      ("talk0", draw_parrot(beak=1, wing=0.6)), ("talk1", draw_parrot(beak=0, wing=1.0)),
                      ("talk2", draw_parrot(beak=1, wing=0.2, tilt=-2))):
        sheet.add_frame(name + ".png", img, -40, -94)
    sheet.add_anim("DoStand", 400, True, ["stand0.png"] * 5 + ["stand1.png"])
    sheet.add_anim("DoTalk", 110, True, ["talk0.png", "talk1.png", "talk2.png", "talk1.png"])
    sheet.add_anim("DoFlap", 90, True, ["talk1.png", "talk2.png"])
    sheet.write("quest/actors/parrot.xml")


# ---------------------------------------------------------------- the tavern keeper
def draw_keeper(mouth=0, blink=False, towel=0.0):
    c = Canvas(150, 210)
    fx, fy = 75, 204
    apron, shirt, skin = (245, 240, 225), (120, 160, 90), (230, 176, 134)
    for dx in (-18, 18):
        c.line([(fx + dx, fy - 60), (fx + dx, fy - 8)], fill=OUTLINE, width=19)
        c.line([(fx + dx, fy - 60), (fx + dx, fy - 8)], fill=(80, 70, 60), width=15)
        c.ellipse(fx + dx, fy - 5, 12, 6, fill=BOOT, width=2)
    c.ellipse(fx, fy - 92, 50, 56, fill=shirt, width=2.5)
    c.rrect(fx - 34, fy - 110, fx + 34, fy - 44, 16, fill=apron, width=2.2)
    # Arms, the right one wiping with a towel.
    c.line([(fx - 44, fy - 122), (fx - 54, fy - 80), (fx - 38, fy - 64)], fill=OUTLINE, width=17)
    c.line([(fx - 44, fy - 122), (fx - 54, fy - 80), (fx - 38, fy - 64)], fill=shirt, width=13)
    c.circle(fx - 38, fy - 64, 8, fill=skin, width=2)
    tx = fx + 36 + towel * 10
    c.line([(fx + 44, fy - 122), (fx + 56, fy - 88), (tx, fy - 70)], fill=OUTLINE, width=17)
    c.line([(fx + 44, fy - 122), (fx + 56, fy - 88), (tx, fy - 70)], fill=shirt, width=13)
    c.poly([(tx - 12, fy - 76), (tx + 10, fy - 78), (tx + 8, fy - 54), (tx - 10, fy - 56)], fill=(250, 250, 250), width=2)
    c.circle(tx, fy - 70, 8, fill=skin, width=2)
    hx, hy = fx, fy - 160
    c.circle(hx, hy, 30, fill=skin, width=2.5)
    c.ellipse(hx - 30, hy + 2, 6, 9, fill=skin, width=2)
    c.ellipse(hx + 30, hy + 2, 6, 9, fill=skin, width=2)
    c.d.arc([(hx - 22) * c.ss, (hy - 26) * c.ss, (hx - 4) * c.ss, (hy - 14) * c.ss], 200, 320,
            fill=(255, 230, 200), width=int(3 * c.ss))
    for dx in (-11, 11):
        if blink:
            c.line([(hx + dx - 5, hy - 4), (hx + dx + 5, hy - 4)], width=2.2)
        else:
            c.circle(hx + dx, hy - 4, 3, fill=OUTLINE, outline=None)
        c.line([(hx + dx - 7, hy - 12), (hx + dx + 6, hy - 13)], width=3)
    c.ellipse(hx, hy + 5, 8, 7, fill=shade(skin, 0.85), width=2)
    if mouth:
        c.ellipse(hx, hy + 18, 7, 3 + 3 * mouth, fill=(140, 40, 40), width=2)
    # A grand moustache over the mouth.
    for sgn in (-1, 1):
        c.poly([(hx, hy + 11), (hx + sgn * 22, hy + 9), (hx + sgn * 28, hy + 2), (hx + sgn * 18, hy + 16),
                (hx + sgn * 2, hy + 16)], fill=(90, 60, 40), width=2)
    return c.result()


def keeper():
    sheet = Sheet("quest/actors/keeper_sheet")
    for name, img in (("stand0", draw_keeper()), ("stand1", draw_keeper(blink=True, towel=1.0)),
                      ("stand2", draw_keeper(towel=-1.0)), ("talk0", draw_keeper(mouth=1)),
                      ("talk1", draw_keeper(mouth=2, towel=0.5)), ("talk2", draw_keeper(mouth=1, blink=True))):
        sheet.add_frame(name + ".png", img, -75, -204)
    sheet.add_anim("DoStand", 350, True, ["stand0.png", "stand0.png", "stand1.png", "stand0.png", "stand2.png",
                                          "stand0.png", "stand0.png", "stand0.png"])
    sheet.add_anim("DoTalk", 130, True, ["talk0.png", "talk1.png", "talk2.png", "talk1.png"])
    sheet.write("quest/actors/keeper.xml")


def main():
    garvo()
    parrot()
    keeper()


if __name__ == "__main__":
    main()
