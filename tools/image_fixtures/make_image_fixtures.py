#!/usr/bin/python3
# Writes the image fixtures of tests/data/images: one small file of each kind the
# texture loader meets (colour, alpha, palettes, grey, 16-bit, transparency chunks,
# interlacing, baseline, 4:4:4, progressive, grey and CMYK JPEG).
# Needs python3-pil, python3-numpy and ImageMagick (for the interlaced PNG).
import math
import os
import subprocess
import sys

import numpy as np
from PIL import Image

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../tests/data/images")
os.makedirs(out, exist_ok=True)
p = lambda name: os.path.join(out, name)

W, H = 37, 23  # odd sizes: rows are not a multiple of anything
rgba = Image.new("RGBA", (W, H))
rgba.putdata([((x * 7) % 256, (y * 11) % 256, ((x + y) * 5) % 256, (x * y * 3 + 40) % 256)
              for y in range(H) for x in range(W)])
rgba.save(p("rgba.png"))
subprocess.run(["convert", p("rgba.png"), "-interlace", "PNG", "PNG32:" + p("rgba_interlaced.png")], check=True)
rgb = rgba.convert("RGB")
rgb.save(p("rgb.png"))
rgb.save(p("rgb_trns.png"), transparency=(0, 0, 0))
pal = rgb.quantize(16)
pal.save(p("palette.png"))
pal.save(p("palette_trns.png"), transparency=3)
grey = rgb.convert("L")
grey.save(p("gray.png"))
rgba.convert("LA").save(p("gray_alpha.png"))
Image.fromarray(np.array(grey).astype("uint16") * 257).save(p("gray16.png"))

photo = Image.new("RGB", (64, 48))
photo.putdata([((x * 4) % 256, (y * 5) % 256, int(128 + 100 * math.sin(x / 5.0 + y / 7.0)))
               for y in range(48) for x in range(64)])
photo.save(p("photo.jpg"), quality=85)
photo.save(p("photo444.jpg"), quality=90, subsampling=0)
photo.save(p("progressive.jpg"), quality=80, progressive=True)
photo.convert("L").save(p("gray.jpg"), quality=85)
photo.convert("CMYK").save(p("cmyk.jpg"), quality=85)
