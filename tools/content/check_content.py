#!/usr/bin/python3
"""Checks the generated content for what can break when a generator or a file
changes: animation and atlas files that name missing images or frames, actor
sheets that miss a direction, cursors and bubbles whose geometry no longer
matches what the game assumes, and file lists that point at nothing.

usage: check_content.py [ASSETS_DIR]    (exit 0 when everything holds)"""
import os
import re
import sys
import xml.etree.ElementTree as ET

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
BUDGET = 20 * 1024 * 1024  # the whole generated assets folder

errors = []


def fail(msg):
    errors.append(msg)


def resolve_image(name):
    """The engine's lookup: NAME, then NAME.png, then NAME.jpg."""
    for cand in (name, name + ".png", name + ".jpg"):
        p = os.path.join(ASSETS, cand)
        if os.path.isfile(p):
            return p
    return None


def resolve_sound(name):
    for cand in (name, name + ".ogg", name + ".spx", name + ".wav"):
        if os.path.isfile(os.path.join(ASSETS, cand)):
            return cand
    return None


# ---------------------------------------------------------------- animation files
def load_anim(rel):
    """Parses one animation/atlas file; reports what the engine loader would refuse.
    Returns {anim name: [frame names]} or None."""
    path = os.path.join(ASSETS, rel)
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        fail("%s: not well-formed XML (%s)" % (rel, e))
        return None
    if root.tag != "animation":
        return None  # another kind of XML (strings, settings)
    sheet = root.get("image", "")
    sizes, frames = {}, {}
    for f in root.findall("frame"):
        name = f.get("name", "")
        if not name:
            fail("%s: a frame without a name" % rel)
            continue
        if name in frames:
            fail("%s: frame %s twice" % (rel, name))
        img = f.get("image", sheet)
        p = resolve_image(img) if img else None
        if not p:
            fail("%s: frame %s names missing image '%s'" % (rel, name, img))
            continue
        if p not in sizes:
            with Image.open(p) as im:
                sizes[p] = im.size
        x, y, w, h = (int(f.get(k, "0")) for k in ("x", "y", "w", "h"))
        iw, ih = sizes[p]
        if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > iw or y + h > ih:
            fail("%s: frame %s (%d,%d %dx%d) lies outside %s (%dx%d)" % (rel, name, x, y, w, h, img, iw, ih))
        frames[name] = (x, y, w, h, int(f.get("ox", "0")), int(f.get("oy", "0")))
    if not frames:
        fail("%s: no frames" % rel)
    anims = {}
    for a in root.findall("anim"):
        name = a.get("name", "")
        names = a.get("frames", "").split()
        if not name or not names:
            fail("%s: an animation without a name or frames" % rel)
            continue
        if int(a.get("ms", "100")) < 0:
            fail("%s: animation %s has a negative frame time" % (rel, name))
        for n in names:
            if n not in frames:
                fail("%s: animation %s names unknown frame %s" % (rel, name, n))
        anims.setdefault(name, names)
    return {"anims": anims, "frames": frames}


def all_anim_files():
    out = {}
    for dirpath, _, names in os.walk(ASSETS):
        for n in names:
            if n.endswith(".xml"):
                rel = os.path.relpath(os.path.join(dirpath, n), ASSETS)
                a = load_anim(rel)
                if a is not None:
                    out[rel] = a
    return out


# ---------------------------------------------------------------- the actor name fallback
DIRS = ["NONE", "N", "NE", "E", "SE", "S", "SW", "W", "NW"]
MIRROR_X = {"N": "N", "NE": "NW", "E": "W", "SE": "SW", "S": "S", "SW": "SE", "W": "E", "NW": "NE", "NONE": "NONE"}


def facing4(d):
    return {"NE": "E", "E": "E", "SE": "E", "S": "S", "SW": "W", "W": "W", "NW": "W"}.get(d, "N")


def names_tried(part, facing, flippable):
    """The actor's order of names for one state (no emotion): the facing, its mirror,
    the four-way form, its mirror, then the bare name."""
    d = facing
    d4 = d if len(d) == 1 else facing4(d)
    m = MIRROR_X[d]
    use_mirror = flippable and m != d
    m4 = m if len(m) == 1 else facing4(m)
    out = [part + d]
    if use_mirror:
        out.append(part + m)
    out.append(part + d4)
    if use_mirror:
        out.append(part + m4)
    out.append(part)
    return out


def first_played(anims, part, facing, flippable):
    for n in names_tried(part, facing, flippable):
        if n in anims:
            return n
    return None


def check_actor(rel, anim, parts, need_direction, flippable=True):
    for part in parts:
        for facing in DIRS[1:]:
            got = first_played(anim["anims"], part, facing, flippable)
            if got is None:
                fail("%s: facing %s finds no %s animation" % (rel, facing, part))
            elif need_direction and got == part:
                fail("%s: facing %s falls back to the bare %s" % (rel, facing, part))


# ---------------------------------------------------------------- cursors and bubbles
def alpha_at(im, x, y, r):
    """Largest alpha within r pixels of (x, y)."""
    a = im.split()[3]
    best = 0
    for yy in range(max(0, y - r), min(im.height, y + r + 1)):
        for xx in range(max(0, x - r), min(im.width, x + r + 1)):
            best = max(best, a.getpixel((xx, yy)))
    return best


def check_cursor(name, image, hx, hy):
    p = resolve_image(image)
    if not p:
        fail("cursor %s: missing image %s" % (name, image))
        return
    im = Image.open(p).convert("RGBA")
    box = im.split()[3].getbbox()
    if not box:
        fail("cursor %s: image %s is empty" % (name, image))
        return
    if box[2] > 32 or box[3] > 32:
        fail("cursor %s: visible pixels reach beyond 32 x 32 (%s), the cursor would grow" % (name, box))
    if not (0 <= hx < im.width and 0 <= hy < im.height) or alpha_at(im, hx, hy, 2) == 0:
        fail("cursor %s: hotspot (%d, %d) is not on the drawn pointer" % (name, hx, hy))


BUBBLES = [  # the default slots of every speech style: file, text box, tail tip
    ("quest/shared/bubble_a_small", (80, 47, 275, 119), (170, 168)),
    ("quest/shared/bubble_a", (35, 27, 300, 115), (170, 180)),
]


def check_bubbles():
    for image, (l, t, r, b), (mx, my) in BUBBLES:
        p = resolve_image(image)
        if not p:
            fail("bubble %s is missing" % image)
            continue
        im = Image.open(p).convert("RGBA")
        if r > im.width or b > im.height:
            fail("bubble %s (%dx%d) does not hold its text box" % (image, im.width, im.height))
            continue
        for x, y in ((l, t), (r - 1, t), (l, b - 1), (r - 1, b - 1), ((l + r) // 2, (t + b) // 2)):
            px = im.getpixel((x, y))
            if px[3] < 250 or min(px[:3]) < 200:
                fail("bubble %s: text box point (%d, %d) is not on the light body" % (image, x, y))
        if not (0 <= mx < im.width and 0 <= my < im.height) or alpha_at(im, mx, my, 3) == 0:
            fail("bubble %s: tail tip (%d, %d) is not drawn" % (image, mx, my))
        elif my < im.height - 8:
            fail("bubble %s: tail tip (%d, %d) is not at the bottom edge" % (image, mx, my))


def check_masks():
    for dirpath, _, names in os.walk(os.path.join(ASSETS, "ui")):
        for n in names:
            if not n.endswith("_mask.png"):
                continue
            base = {"round_mask.png": "round_close.png"}.get(n, n.replace("_mask", ""))
            with Image.open(os.path.join(dirpath, n)) as m, Image.open(os.path.join(dirpath, base)) as b:
                if m.size != b.size:
                    fail("ui/%s is %s but its button %s is %s" % (n, m.size, base, b.size))
                r = m.convert("RGBA").split()[0]
                if not r.getbbox():
                    fail("ui/%s has no solid pixel in its red channel" % n)


# ---------------------------------------------------------------- file lists
PATH_RE = re.compile(r"`((?:audio|cursor|ui|quest|movies)/[^`\s]+)`")


def check_lists(readme, files_md):
    for rel in sorted(set(PATH_RE.findall(readme))):
        if "*" in rel or "%" in rel or "<" in rel:
            continue
        if not (os.path.exists(os.path.join(ASSETS, rel)) or os.path.isfile(os.path.join(ASSETS, rel + ".xml"))
                or resolve_image(rel) or resolve_sound(rel)):
            fail("README names %s, which does not exist" % rel)
    listed = set(PATH_RE.findall(files_md))
    for rel in sorted(listed):
        if not os.path.isfile(os.path.join(ASSETS, rel)):
            fail("FILES.md lists %s, which does not exist" % rel)
    sys.path.insert(0, HERE)
    from list_files import generated_files
    for rel in generated_files():
        if rel not in listed:
            fail("%s is not in FILES.md (run tools/content/make_all.sh)" % rel)

    # Cursor table rows: | `name` | `image` | x, y |
    cursors = re.findall(r"^\|\s*`([a-z_]+)`\s*\|\s*`([^`]+)`\s*\|\s*(\d+)\s*,\s*(\d+)\s*\|", readme, re.M)
    if not cursors:
        fail("README has no cursor table")
    for name, image, hx, hy in cursors:
        check_cursor(name, image, int(hx), int(hy))

    # Voice table rows: | `id` | speaker | codec | text |
    vox = re.findall(r"^\|\s*`([a-z0-9_]+)`\s*\|\s*\w+\s*\|\s*(ogg|spx)\s*\|", readme, re.M)
    if not vox:
        fail("README has no voice-line table")
    for vid, codec in vox:
        p = os.path.join(ASSETS, "audio/vox/%s.%s" % (vid, codec))
        if not os.path.isfile(p):
            fail("voice line %s: %s is missing" % (vid, os.path.relpath(p, ASSETS)))
        else:
            with open(p, "rb") as f:
                head = f.read(64)
            kind = b"Speex" if codec == "spx" else b"\x01vorbis"
            if not head.startswith(b"OggS") or kind not in head:
                fail("voice line %s: not an Ogg %s stream" % (vid, codec))


def check_audio():
    for dirpath, _, names in os.walk(os.path.join(ASSETS, "audio")):
        for n in names:
            p = os.path.join(dirpath, n)
            with open(p, "rb") as f:
                head = f.read(64)
            if n.endswith((".ogg", ".spx")) and not head.startswith(b"OggS"):
                fail("%s is not an Ogg file" % os.path.relpath(p, ASSETS))
            elif n.endswith(".ogg") and b"\x01vorbis" not in head:
                fail("%s is not Ogg Vorbis" % os.path.relpath(p, ASSETS))


def main():
    if not os.path.isdir(ASSETS):
        print("check_content: no assets folder at %s" % ASSETS)
        return 1
    anims = all_anim_files()
    if "quest/hud/pieces.xml" not in anims:
        fail("quest/hud/pieces.xml is missing")

    hero = anims.get("quest/actors/garvo.xml")
    if hero is None:
        fail("quest/actors/garvo.xml is missing")
    else:
        check_actor("garvo", hero, ["DoStand", "DoWalk", "DoTalkPre", "DoTalk", "DoTalkPost"], True)
    for name in ("parrot", "keeper"):
        a = anims.get("quest/actors/%s.xml" % name)
        if a is None:
            fail("quest/actors/%s.xml is missing" % name)
        else:
            check_actor(name, a, ["DoStand", "DoTalk"], False, flippable=False)

    check_bubbles()
    check_masks()
    check_audio()
    readme = open(os.path.join(HERE, "README.md")).read()
    files_md = open(os.path.join(HERE, "FILES.md")).read()
    check_lists(readme, files_md)

    total = 0
    for dirpath, _, names in os.walk(ASSETS):
        total += sum(os.path.getsize(os.path.join(dirpath, n)) for n in names)
    if total > BUDGET:
        fail("assets/ holds %d bytes, over the %d byte budget" % (total, BUDGET))

    for e in errors:
        print("check_content: " + e)
    print("check_content: %d animation files, %d problems" % (len(anims), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
