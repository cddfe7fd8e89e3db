#!/usr/bin/env python3
"""Composes one scenery from the SVG sources in assets/pictures/themes/ the way
the theme code lays it out: the fixed frame of layer 1 (sky, landmarks, ground,
strips, clouds), the far rows of layers 2-5, bushes and palms, the stands and
the grass particles, each layer shifted by its parallax ratio for a camera that
has travelled a given distance, with the 0.3 s recycling step applied on the way.

It writes one SVG of the screen (every picture inlined, so it needs nothing
else) and, when the name ends in .png, renders it with rsvg-convert.

    compose.py rio --camera 1500 --out /tmp/rio.png
    compose.py all --out-dir /tmp/sceneries

Standard library only; for looking at the art before and beside the game.
"""
import argparse
import math
import os
import random
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
THEMES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "pictures", "themes"))

TRACK_RED = (201, 89, 89)
TICK = 0.3  # seconds between two recycling steps

RIO_RATIOS = [0, 0.03, 0.06, 1.0, 1.0, 0.75, 0.9, 1.1]
FAR_RATIOS = [0, 0.02, 0.035, 0.048, 0.65, 0.75, 0.9, 1.1]
EGYPT_RATIOS = [0, 0.02, 0.035, 0.048, 1.0, 0.75, 0.9, 1.1]


def rio(folder, prefix, sky, grass, stands, colours, landmarks):
    return dict(kind="rio", ratios=RIO_RATIOS, sky=f"{folder}{prefix}{sky}",
                ground=f"{folder}{prefix}{grass}", colours=colours,
                landmarks=landmarks, clouds="rio",
                hill1=f"{folder}{prefix}hill1", hill2=f"{folder}{prefix}hill2",
                bush=f"{folder}{prefix}bush", stands=[folder + s for s in stands])


JESUS = lambda path: (path, "height", 0.335, (0.5, 0.5), (0.8, 0.78))

SCENERIES = {
    "rio": rio("rio_de_janeiro/", "", "sky", "grass", ["rio_tribuna1", "rio_tribuna2"],
               [(23, 164, 77), (39, 204, 70), (66, 184, 65)],
               [JESUS("rio_de_janeiro/jesus")]),
    "rio_morning": rio("rio_de_janeiro/morning/", "morning_", "sky", "grass",
                       ["11_rio_morning_a", "11_rio_morning_b"],
                       [(244, 172, 210), (207, 134, 177), (223, 150, 197)],
                       [JESUS("rio_de_janeiro/morning/morning_jesus")]),
    "rio_evening": rio("rio_de_janeiro/evening/", "evening_", "sky", "grass",
                       ["10_rio_evening_a", "10_rio_evening_b"],
                       [(199, 76, 74), (169, 72, 67), (252, 137, 87)],
                       [("rio_de_janeiro/evening/evening_sun", "height", 0.1, (0.5, 0), (0.5, 0.62)),
                        JESUS("rio_de_janeiro/evening/evening_jesus")]),
    "rio_night": rio("rio_de_janeiro/night/", "night_", "sky", "grass",
                     ["12_rio_night_a", "12_rio_night_b"],
                     [(18, 121, 185), (20, 133, 192), (15, 104, 152)],
                     [("rio_de_janeiro/night/rio_night_fixed_stars", "width", 0.85, (0.5, 0.5), (0.5, 0.8)),
                      ("rio_de_janeiro/night/rio_night_fixed_moon", "height", 0.06, (0.5, 0.5), (0.55, 0.83)),
                      JESUS("rio_de_janeiro/night/night_jesus")]),
    "night_mountains": dict(kind="night_mountains", ratios=FAR_RATIOS,
                            sky="night_mountains/sky", ground="night_mountains/ground",
                            colours=[(122, 172, 156), (133, 196, 180), (157, 202, 187)],
                            landmarks=[("night_mountains/moon_and_stars", "width", 0.9, (0.5, 0.5), (0.5, 0.845))],
                            clouds="night",
                            stands=["night_mountains/9_night_mountains_a", "night_mountains/9_night_mountains_b"]),
    "egypt": dict(kind="egypt", ratios=EGYPT_RATIOS, sky="egypt/sky", ground="egypt/sand",
                  colours=[(255, 190, 47), (185, 190, 125), (243, 144, 69)],
                  landmarks=[("egypt/sun", "height", 0.07, (0.5, 0.5), (0.33, 0.88))],
                  clouds=None, stands=["egypt/egypt_lake_tribuna1", "egypt/egypt_lake_tribuna2"]),
    "bonus": dict(kind="bonus", ratios=FAR_RATIOS, sky="bonus/sky", ground="bonus/ground",
                  colours=[(255, 169, 0), (255, 133, 0), (255, 207, 0)],
                  landmarks=[("bonus/sun", "width", 0.8, (0.5, 0.5), (0.5, 0.845))],
                  clouds="gold", stands=[]),
}

# (picture, height in LH, x in LW, y in LH)
CLOUDS = {
    "rio": [("cloud2", 0.03, 0.25, 0.95), ("cloud3", 0.025, 0.15, 0.84), ("cloud3", 0.018, 0.73, 0.87),
            ("cloud2", 0.028, 0.75, 0.935), ("cloud2", 0.028, 0.88, 0.83)],
    "night": [("cloud3", 0.018, 0.15, 0.75), ("cloud2", 0.018, 0.265, 0.8), ("cloud3", 0.018, 0.39, 0.8),
              ("cloud3", 0.018, 0.44, 0.78), ("cloud1", 0.02, 0.88, 0.75)],
}
CLOUDS["gold"] = [(p, h, x, y) for (p, h, x, _), y in zip(CLOUDS["night"], (0.8, 0.85, 0.85, 0.83, 0.8))]


class Picture:
    """One SVG source: its HD size and its body with ids made unique per use."""
    cache = {}

    def __init__(self, name):
        path = os.path.join(THEMES, name + ".svg")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        root = re.search(r"<svg\b[^>]*>", text)
        if not root:
            sys.exit(f"{path}: no <svg> element")
        box = re.search(r'viewBox="([^"]+)"', root.group(0))
        self.box = [float(v) for v in re.split(r"[\s,]+", box.group(1).strip())]
        self.width, self.height = self.box[2], self.box[3]
        self.body = text[root.end():text.rindex("</svg>")]
        self.uses = 0

    @classmethod
    def get(cls, name):
        if name not in cls.cache:
            cls.cache[name] = Picture(name)
        return cls.cache[name]

    def inline(self):
        self.uses += 1
        tag = f"u{id(self) % 100000}_{self.uses}_"
        body = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{tag}{m.group(1)}"', self.body)
        body = re.sub(r'url\(#([^)]+)\)', lambda m: f"url(#{tag}{m.group(1)})", body)
        return re.sub(r'href="#([^"]+)"', lambda m: f'href="#{tag}{m.group(1)}"', body)


class Sprite:
    def __init__(self, picture, x, y, scale=1.0, anchor=(0.5, 0.5), tag=-1):
        self.picture = Picture.get(picture) if picture else None
        self.x, self.y = x, y
        self.sx = self.sy = scale
        self.anchor = anchor
        self.flipped = False
        self.tag = tag
        self.tint = None
        self.opacity = 1.0
        self.children = []

    @staticmethod
    def fit(picture, how, size, **kw):
        p = Picture.get(picture)
        return Sprite(picture, 0, 0, size / (p.height if how == "height" else p.width), **kw)

    def bbw(self):
        return abs(self.sx) * self.picture.width

    def height(self):
        return abs(self.sy) * self.picture.height

    def set_height(self, h):
        sign = -1 if self.sx < 0 else 1
        self.sx = self.sy = h / self.picture.height
        self.sx *= sign


class Rect:
    """A plain coloured rectangle of the frame, centred at (x, y)."""

    def __init__(self, x, y, w, h, colour):
        self.x, self.y, self.w, self.h, self.colour = x, y, w, h, colour


class Scenery:
    def __init__(self, name, screen, seed):
        self.name = name
        self.d = SCENERIES[name]
        self.rng = random.Random(seed)
        self.LW, self.LH = screen
        # The world box: a 9:16 portrait box fitted to the screen.
        W, H = self.LW, self.LW * 1.77
        if H > self.LH:
            H, W = self.LH, self.LH * 0.5625
        self.SW, self.SH = W, H
        # Heights given as world fractions count from the world box's bottom
        # edge, as the theme code does: on a screen taller than 9:16 the box is
        # centred with a margin below it.
        self.WB = (self.LH - H) / 2
        self.TH = H * 0.1325
        self.TY = self.WB + H * 0.45
        self.TG = 0.1 * self.LH
        self.sky_bottom = self.TY + 0.7 * self.TH
        self.layers = {i: [] for i in range(1, 9)}  # draw order per layer
        self.lists = {i: [] for i in range(1, 9)}   # recycled sprites per layer
        self.clouds = []
        self.frame = []
        self.build()

    def rand(self, a, b):
        return self.rng.uniform(a, b)

    def coin(self):
        return self.rng.randint(0, 1)

    # ---- layer 1 -------------------------------------------------------
    def build_frame(self):
        d, LW, LH = self.d, self.LW, self.LH
        sky_h = LH - self.TY - 0.7 * self.TH
        sky = Sprite(d["sky"], LW / 2, LH - sky_h / 2)
        sky.sx, sky.sy = LW / sky.picture.width, sky_h / sky.picture.height
        self.frame.append((0, sky))
        for pic, how, f, anchor, (fx, fy) in d["landmarks"]:
            s = Sprite.fit(pic, how, f * (LH if how == "height" else LW), anchor=anchor)
            s.x, s.y = fx * LW, fy * LH
            z = 1 if d["kind"] in ("night_mountains", "egypt", "bonus") else (4 if "sun" in pic else 5)
            self.frame.append((z, s))
        ground_h = self.TY - 0.7 * self.TH
        ground = Sprite(d["ground"], LW / 2, ground_h / 2)
        ground.sx, ground.sy = LW / ground.picture.width, ground_h / ground.picture.height
        self.frame.append((6, ground))
        a, b, _ = d["colours"]
        self.frame.append((6, Rect(LW / 2, self.sky_bottom - self.TG / 2, LW, self.TG, a)))
        self.frame.append((7, Rect(LW / 2, self.TY, LW, 1.4 * self.TH, b)))
        self.frame.append((8, Rect(LW / 2, self.TY, LW, self.TH, TRACK_RED)))
        if d["clouds"]:
            for pic, h, fx, fy in CLOUDS[d["clouds"]]:
                c = Sprite.fit(pic, "height", h * LH, tag=15)
                c.x, c.y, c.opacity = fx * LW, fy * LH, 70 / 255
                self.frame.append((4, c))
                self.clouds.append(c)
        self.frame.sort(key=lambda zs: zs[0])  # stable: ties keep their order

    # ---- helpers for rows ----------------------------------------------
    def add(self, layer, sprite, recycled=True):
        self.layers[layer].append(sprite)
        if recycled:
            self.lists[layer].append(sprite)
        return sprite

    def mirror_by_coin(self, s):
        if self.coin() == 0:
            s.sx = -s.sx

    def bushes(self, layer, pic, h, x0, y_range, tag=11):
        for i in range(4):
            s = Sprite.fit(pic, "height", h * self.SH, tag=tag)
            s.x = x0 * self.LW + self.SW * self.rand(0.5, 0.8) * i
            s.y = self.WB + self.SH * self.rand(*y_range)
            if tag == 11:  # the small bush beside each big one
                small = Sprite(pic, 1.4 * s.picture.width, 0.34 * s.picture.height,
                               0.65, tag=10)
                s.children.append(small)
            self.mirror_by_coin(s)
            self.add(layer, s)

    def stands(self):
        first = None
        for pic in self.d["stands"]:
            s = Sprite.fit(pic, "height", 0.15 * self.LH, tag=13 if self.d["kind"] == "night_mountains" else 16)
            s.x = s.bbw() / 2 if first is None else first.x + first.bbw() / 2 + s.bbw() / 2
            s.y = self.WB + 0.68 * self.SH
            s.stand = True
            logo = Picture.get("halvern_sports")
            s.children.append(Sprite("halvern_sports", 0.75 * s.picture.width, 0.22 * s.picture.height,
                                     0.1 * s.picture.height / logo.height))
            self.add(7, s)
            first = s

    def grass_particles(self, layer, h, y_range, tag):
        for i in range(6):
            s = Sprite.fit("grass_particles", "height", h * self.SH, tag=tag)
            s.tint = self.d["colours"][2]
            s.flipped = self.coin() == 0
            s.x = 1.6 * s.bbw() * i
            s.y = self.WB + self.SH * self.rand(*y_range)
            self.add(layer, s)

    # ---- the sceneries -------------------------------------------------
    def build(self):
        self.build_frame()
        d, kind, SW, SH, LW = self.d, self.d["kind"], self.SW, self.SH, self.LW
        if kind == "rio":
            for layer, pic, h, x0, y in ((2, d["hill2"], 0.06, 0.6, 0.672), (3, d["hill1"], 0.1, 0.44, 0.688)):
                for i in range(3):
                    s = Sprite.fit(pic, "height", h * SH)
                    s.x, s.y = x0 * LW + 0.8 * s.bbw() * i, self.WB + y * SH
                    s.flipped = self.coin() == 0 and i > 0
                    self.add(layer, s)
            self.bushes(6, d["bush"], 0.04, 2.5, (0.62, 0.64))
            self.stands()
            self.grass_particles(7, 0.02, (0.57, 0.585), 12)
            self.bushes(7, d["bush"], 0.05, 2.0, (0.58, 0.62))
        elif kind == "egypt":
            top = self.sky_bottom
            for layer, h, x0, step in ((2, 0.04, 0.9, 0.8), (3, 0.08, 0.65, 1.0), (4, 0.11, 0.35, 1.4)):
                for i in range(2):
                    s = Sprite.fit("egypt/pyramid", "height", h * SH)
                    s.x, s.y = x0 * LW + step * SW * i, top + s.height() / 2
                    self.add(layer, s)
            self.palms(6, (0.05, 0.08), 0.4, (0.64, 0.66))
            self.stands()
            self.grass_particles(7, 0.02, (0.57, 0.585), 12)
            self.palms(7, (0.1, 0.14), 2.2, (0.62, 0.65))
        elif kind == "night_mountains":
            for i in range(3):
                s = Sprite.fit("night_mountains/background_mountains", "height", SH * self.rand(0.02, 0.1),
                               anchor=(0.5, 0))
                s.flipped = self.coin() == 0 and i > 0
                s.x, s.y = 0.2 * LW + 1.2 * s.bbw() * i, self.sky_bottom
                self.add(2, s)
            for i in range(2):
                s = Sprite.fit("night_mountains/rocks", "height", SH * self.rand(0.08, 0.12),
                               anchor=(0.5, 0), tag=17)
                s.flipped = self.coin() == 0
                s.x, s.y = 0.1 * LW + s.bbw() * self.rand(1.5, 2) * i, self.WB + 0.62 * SH
                self.add(5, s)
            self.stands()
            self.grass_particles(7, 0.02, (0.578, 0.59), 12)
            for i in range(9):
                s = Sprite.fit("night_mountains/grass_bg10", "height", SH * self.rand(0.012, 0.02), tag=16)
                s.tint = d["colours"][2]
                s.flipped = self.coin() == 0
                s.x, s.y = 0.1 * LW + s.bbw() * self.rand(2.8, 4.5) * i, self.WB + SH * self.rand(0.56, 0.58)
                self.add(7, s)
        elif kind == "bonus":
            for i in range(3):
                s = Sprite.fit("bonus/big_gold_mountain", "height", SH * self.rand(0.08, 0.18), anchor=(0.5, 0))
                s.flipped = self.coin() == 0 and i > 0
                s.x, s.y = 0.2 * LW + s.bbw() * self.rand(0.55, 1.2) * i, self.sky_bottom
                self.add(2, s)
            self.small_gold(6, (0.035, 0.04), 2.5, (0.638, 0.65))
            self.grass_particles(7, 0.02, (0.578, 0.59), 12)
            self.small_gold(7, (0.05, 0.07), 2.0, (0.61, 0.635))
        self.grass_particles(8, 0.023, (0.295, 0.33), -1)

    def palms(self, layer, h_range, x0, y_range):
        for i in range(4):
            pic = "egypt/palm2" if self.coin() == 0 else "egypt/palm1"
            s = Sprite.fit(pic, "height", self.SH * self.rand(*h_range), tag=10)
            s.x = x0 * self.LW + self.SW * self.rand(0.5, 0.8) * i
            s.y = self.WB + self.SH * self.rand(*y_range)
            self.mirror_by_coin(s)
            self.add(layer, s)

    def small_gold(self, layer, h_range, x0, y_range):
        for i in range(4):
            s = Sprite.fit("bonus/smallest_gold_mountain", "height", self.SH * self.rand(*h_range), tag=14)
            s.x = x0 * self.LW + self.SW * self.rand(0.5, 0.8) * i
            s.y = self.WB + self.SH * self.rand(*y_range)
            self.mirror_by_coin(s)
            self.add(layer, s)

    # ---- the 0.3 s recycling step --------------------------------------
    def world_x(self, layer, s, lx):
        return s.x + lx * self.d["ratios"][layer - 1]

    def layer_x(self, layer, wx, lx):
        return wx - lx * self.d["ratios"][layer - 1]

    def recycle(self, lx):
        kind, LW, SW, SH = self.d["kind"], self.LW, self.SW, self.SH
        for c in self.clouds:
            if c.x + 1.2 * c.bbw() < 0:
                c.x = LW + 1.2 * c.bbw()
        for layer in range(2, 9):
            items = self.lists[layer]
            n = len(items)
            for j, s in enumerate(list(items)):
                gone = lambda k: self.world_x(layer, s, lx) + k * s.bbw() < 0
                if getattr(s, "stand", False):
                    if gone(1.4):  # the stands pass once
                        items.remove(s)
                        self.layers[7].remove(s)
                        break
                    continue
                if layer in (2, 3, 4, 5) and kind == "rio" and gone(0.52):
                    s.flipped = self.coin() == 0
                    s.x += 0.8 * s.bbw() * n
                elif layer in (2, 3, 4) and kind == "egypt" and gone(0.52):
                    s.x += {2: 0.8, 3: 1.0, 4: 1.4}[layer] * SW * n
                elif layer == 2 and kind in ("night_mountains", "bonus") and gone(0.52):
                    s.flipped = self.coin() == 0
                    if kind == "night_mountains":
                        s.set_height(SH * self.rand(0.02, 0.1))
                        s.x = self.layer_x(2, LW + 1.2 * s.bbw() * (j + 1), lx)
                    else:
                        s.set_height(SH * self.rand(0.08, 0.18))
                        s.x = self.layer_x(2, LW + s.bbw() * self.rand(0.55, 0.8) * (j + 1), lx)
                elif layer == 5 and kind == "night_mountains" and gone(0.55):
                    s.flipped = self.coin() == 0
                    s.set_height(SH * self.rand(0.08, 0.12))
                    s.x = self.layer_x(5, LW + s.bbw() * self.rand(0.55, 1.2) * (j + 1), lx)
                elif s.tag in (10, 11, 14) and layer in (6, 7) and gone(1.4):
                    if self.coin() == 0:
                        s.sx = -s.sx
                    s.x += SW * self.rand(0.5, 0.8) * 4
                elif layer == 7 and s.tag == 12 and gone(0.55):
                    s.x += 1.6 * s.bbw() * 6
                elif layer == 7 and kind == "night_mountains" and s.tag == 16 and gone(0.55):
                    s.x = self.layer_x(7, LW + s.bbw() * self.rand(0.55, 1.2) * j, lx)
                elif layer == 8 and gone(0.55):
                    s.x += 1.6 * s.bbw() * n

    def run(self, camera, speed):
        """Moves the camera `camera` points to the right at `speed` points a
        second, recycling every 0.3 s; returns the gameplay layer's x."""
        self.recycle(0)
        t, lx = 0.0, 0.0
        while -lx < camera:
            t += TICK
            lx = -min(camera, speed * t)
            for c in self.clouds:
                c.x -= 10 * TICK
            self.recycle(lx)
        return lx

    # ---- drawing -------------------------------------------------------
    def draw_sprite(self, s, out, filters):
        p = s.picture
        minx, miny = p.box[0], p.box[1]
        w, h = p.width, p.height
        sx = -s.sx if s.flipped else s.sx
        # anchor point in picture units, y down inside the picture
        ax, ay = s.anchor[0] * w, (1 - s.anchor[1]) * h
        attrs = ""
        if s.tint:
            key = "tint%d_%d_%d" % s.tint
            if key not in filters:
                r, g, b = (c / 255 for c in s.tint)
                filters[key] = (f'<filter id="{key}" color-interpolation-filters="sRGB">'
                                f'<feColorMatrix type="matrix" values="{r} 0 0 0 0 0 {g} 0 0 0 0 0 {b} 0 0 0 0 0 1 0"/></filter>')
            attrs += f' filter="url(#{key})"'
        if s.opacity < 1:
            attrs += f' opacity="{s.opacity:.3f}"'
        out.append(f'<g transform="translate({s.x:.2f} {-s.y:.2f}) scale({sx:.5f} {abs(s.sy):.5f}) '
                   f'translate({-ax - minx:.2f} {-ay - miny:.2f})"{attrs}>')
        # a sprite shows its picture's box only
        out.append(f'<svg x="{minx}" y="{miny}" width="{w}" height="{h}" viewBox="{minx} {miny} {w} {h}">')
        out.append(p.inline())
        out.append("</svg>")
        for child in s.children:
            # children sit in the parent's picture space, y up from its bottom
            child_out = []
            c = Sprite(None, 0, 0)
            c.__dict__.update(child.__dict__)
            c.y = child.y - h - miny
            c.x = child.x + minx
            self.draw_sprite(c, child_out, filters)
            out.extend(child_out)
        out.append("</g>")

    def svg(self, lx):
        LW, LH = self.LW, self.LH
        out, filters = [], {}
        for _, item in self.frame:
            if isinstance(item, Rect):
                r, g, b = item.colour
                out.append(f'<rect x="{item.x - item.w / 2:.2f}" y="{-(item.y + item.h / 2):.2f}" '
                           f'width="{item.w:.2f}" height="{item.h:.2f}" fill="rgb({r},{g},{b})"/>')
            else:
                self.draw_sprite(item, out, filters)
        for layer in range(2, 9):
            shift = lx * self.d["ratios"][layer - 1]
            out.append(f'<g transform="translate({shift:.2f} 0)">')
            for s in self.layers[layer]:
                self.draw_sprite(s, out, filters)
            out.append("</g>")
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{LW:.0f}" height="{LH:.0f}" viewBox="0 0 {LW:.0f} {LH:.0f}">'
                f'<defs>{"".join(filters.values())}</defs>'
                f'<g transform="translate(0 {LH:.2f})">{"".join(out)}</g></svg>\n')


def write(name, args, out):
    sc = Scenery(name, args.size, args.seed)
    lx = sc.run(args.camera, args.speed if args.speed else 0.5 * sc.SW)
    text = sc.svg(lx)
    if out.endswith(".png"):
        svg_path = out[:-4] + ".svg"
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(text)
        subprocess.run(["rsvg-convert", "-o", out, svg_path], check=True)
    else:
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)
    print(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("scenery", choices=sorted(SCENERIES) + ["all"])
    ap.add_argument("--size", default="540x960", help="visible screen size in points, WxH")
    ap.add_argument("--camera", type=float, default=0, help="distance the camera has travelled, points")
    ap.add_argument("--speed", type=float, default=0, help="camera speed, points a second (default: the start speed)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out", default="/tmp/scenery.png")
    ap.add_argument("--out-dir", help="with 'all': one <scenery>.png per scenery here")
    args = ap.parse_args()
    w, h = (float(v) for v in args.size.lower().split("x"))
    args.size = (w, h)
    if args.scenery == "all":
        folder = args.out_dir or "/tmp/sceneries"
        os.makedirs(folder, exist_ok=True)
        for name in sorted(SCENERIES):
            write(name, args, os.path.join(folder, f"{name}.png"))
    else:
        write(args.scenery, args, args.out)


if __name__ == "__main__":
    main()
