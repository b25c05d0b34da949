"""Small drawing kit shared by the image generators.

Everything is drawn on a canvas SS times larger than the result and scaled
down once, which gives smooth edges without an antialiasing rasteriser.
Coordinates passed in are always result pixels.
"""
import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter

SS = 3  # supersampling factor
OUTLINE = (40, 28, 22, 255)  # the dark brown ink every cartoon shape is outlined in
ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def rgba(c):
    return tuple(c) if len(c) == 4 else tuple(c) + (255,)


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0), ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), rgba(bg))
        self.d = ImageDraw.Draw(self.img)

    def _p(self, pts):
        return [(x * self.ss, y * self.ss) for x, y in pts]

    def _w(self, width):
        return max(1, int(round(width * self.ss)))

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=OUTLINE, width=2.0):
        box = [(cx - rx) * self.ss, (cy - ry) * self.ss, (cx + rx) * self.ss, (cy + ry) * self.ss]
        self.d.ellipse(box, fill=rgba(fill) if fill else None,
                       outline=rgba(outline) if outline and width > 0 else None,
                       width=self._w(width) if outline and width > 0 else 0)

    def circle(self, cx, cy, r, **kw):
        self.ellipse(cx, cy, r, r, **kw)

    def poly(self, pts, fill=None, outline=OUTLINE, width=2.0):
        p = self._p(pts)
        if fill:
            self.d.polygon(p, fill=rgba(fill))
        if outline and width > 0:
            self.d.line(p + [p[0]], fill=rgba(outline), width=self._w(width), joint="curve")
            r = self._w(width) / 2
            for x, y in p:  # round the corners the line joint leaves square
                self.d.ellipse([x - r, y - r, x + r, y + r], fill=rgba(outline))

    def line(self, pts, fill=OUTLINE, width=2.0, round_ends=True):
        p = self._p(pts)
        self.d.line(p, fill=rgba(fill), width=self._w(width), joint="curve")
        if round_ends:
            r = self._w(width) / 2
            for x, y in (p[0], p[-1]):
                self.d.ellipse([x - r, y - r, x + r, y + r], fill=rgba(fill))

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=OUTLINE, width=2.0):
        s = self.ss
        self.d.rounded_rectangle([x0 * s, y0 * s, x1 * s, y1 * s], radius=r * s,
                                 fill=rgba(fill) if fill else None,
                                 outline=rgba(outline) if outline and width > 0 else None,
                                 width=self._w(width) if outline and width > 0 else 0)

    def rect(self, x0, y0, x1, y1, fill):
        s = self.ss
        self.d.rectangle([x0 * s, y0 * s, x1 * s - 1, y1 * s - 1], fill=rgba(fill))

    def pieslice(self, cx, cy, r, a0, a1, fill):
        s = self.ss
        self.d.pieslice([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], a0, a1, fill=rgba(fill))

    def paste(self, other, x, y):
        """Composites another canvas (or RGBA image at result scale) at result pixel (x, y)."""
        src = other.img if isinstance(other, Canvas) else other.resize(
            (other.width * self.ss, other.height * self.ss), Image.LANCZOS)
        self.img.alpha_composite(src, (int(x * self.ss), int(y * self.ss)))

    def result(self):
        out = self.img.resize((self.w, self.h), Image.LANCZOS)
        return clean_alpha(out)


def clean_alpha(img):
    """Zeroes the colour of fully transparent pixels: smaller files, and masks read
    from the red channel see nothing where the image is empty."""
    if img.mode != "RGBA":
        return img
    r, g, b, a = img.split()
    zero = Image.new("L", img.size, 0)
    keep = a.point(lambda v: 255 if v > 0 else 0)
    r = Image.composite(r, zero, keep)
    g = Image.composite(g, zero, keep)
    b = Image.composite(b, zero, keep)
    return Image.merge("RGBA", (r, g, b, a))


def vgradient(w, h, stops):
    """A vertical gradient through (position 0..1, colour) stops, as an RGBA image."""
    img = Image.new("RGBA", (w, h))
    px = img.load()
    for y in range(h):
        t = y / max(1, h - 1)
        for i in range(len(stops) - 1):
            if stops[i][0] <= t <= stops[i + 1][0]:
                a, ca = stops[i]
                b, cb = stops[i + 1]
                u = 0 if b == a else (t - a) / (b - a)
                c = tuple(int(round(ca[k] + (cb[k] - ca[k]) * u)) for k in range(3)) + (255,)
                break
        for x in range(w):
            px[x, y] = c
    return img


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1) version of a colour."""
    if f <= 1:
        return tuple(int(v * f) for v in c[:3])
    return tuple(int(v + (255 - v) * (f - 1)) for v in c[:3])


def out_path(rel):
    p = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def save_png(img, rel):
    img = clean_alpha(img.convert("RGBA"))
    img.save(out_path(rel), optimize=True)
    return rel


def save_png_rgb(img, rel):
    img.convert("RGB").save(out_path(rel), optimize=True)
    return rel


def save_jpg(img, rel, quality=82):
    img.convert("RGB").save(out_path(rel), quality=quality, optimize=True, progressive=False)
    return rel


def blur(img, r):
    return img.filter(ImageFilter.GaussianBlur(r))


class Sheet:
    """Packs frame images left to right in rows into one sheet and writes the
    animation/atlas XML of formats.md for them."""

    def __init__(self, image_name, max_width=2048):
        self.image_name = image_name  # content name without extension
        self.max_width = max_width
        self.frames = []  # (name, img, ox, oy)
        self.anims = []   # (name, ms, loop, [frame names])

    def add_frame(self, name, img, ox, oy, trim=True):
        """A frame; with trim its empty margins are cut off and the offset follows,
        so the frame still lands on the same screen pixels."""
        if trim:
            box = img.getbbox() or (0, 0, 1, 1)
            img = img.crop(box)
            ox, oy = ox + box[0], oy + box[1]
        self.frames.append((name, img, ox, oy))

    def add_anim(self, name, ms, loop, frames):
        self.anims.append((name, ms, loop, list(frames)))

    def write(self, xml_rel):
        x = y = row_h = 0
        placed = []
        width = 0
        for name, img, ox, oy in self.frames:
            if x > 0 and x + img.width > self.max_width:
                x, y, row_h = 0, y + row_h, 0
            placed.append((name, img, x, y, ox, oy))
            x += img.width
            width = max(width, x)
            row_h = max(row_h, img.height)
        height = y + row_h
        sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        for name, img, fx, fy, _, _ in placed:
            sheet.alpha_composite(img.convert("RGBA"), (fx, fy))
        save_png(sheet, self.image_name + ".png")
        lines = ['<animation image="%s">' % self.image_name]
        for name, img, fx, fy, ox, oy in placed:
            lines.append('  <frame name="%s" x="%d" y="%d" w="%d" h="%d" ox="%d" oy="%d"/>'
                         % (name, fx, fy, img.width, img.height, ox, oy))
        for name, ms, loop, frames in self.anims:
            lines.append('  <anim name="%s" ms="%d" loop="%d" frames="%s"/>'
                         % (name, ms, 1 if loop else 0, " ".join(frames)))
        lines.append("</animation>")
        with open(out_path(xml_rel), "w") as f:
            f.write("\n".join(lines) + "\n")
        return xml_rel


def rng(seed):
    return random.Random(seed)


def deg(a):
    return math.radians(a)
