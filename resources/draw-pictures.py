#!/usr/bin/env python3
"""Draws the window's pictures and icons as PNG files; run it again after changing a drawing.
With a folder as its argument it draws them there instead of beside itself (the tests compare).

Every picture is made here from shapes, pixel by pixel, in the sixteen colours of a classic
palette; nothing is taken from elsewhere. Only the standard library is used.
"""

import math
import os
import struct
import sys
import zlib

CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
MAROON = (128, 0, 0, 255)
GREEN = (0, 128, 0, 255)
OLIVE = (128, 128, 0, 255)
NAVY = (0, 0, 128, 255)
PURPLE = (128, 0, 128, 255)
TEAL = (0, 128, 128, 255)
GREY = (128, 128, 128, 255)
SILVER = (192, 192, 192, 255)
RED = (255, 0, 0, 255)
LIME = (0, 255, 0, 255)
YELLOW = (255, 255, 0, 255)
BLUE = (0, 0, 255, 255)
FUCHSIA = (255, 0, 255, 255)
AQUA = (0, 255, 255, 255)
WHITE = (255, 255, 255, 255)


class Picture:
    def __init__(self, size):
        self.size = size
        self.pixels = [[CLEAR] * size for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def fill_polygon(self, corners, colour_at):
        """Fills the pixels whose centres lie inside the polygon; colour_at(x, y) picks each."""
        for y, x in self.pixels_near(corners):
            if inside(corners, x + 0.5, y + 0.5):
                self.put(x, y, colour_at(x, y))

    def outline_polygon(self, corners, colour):
        """Marks the polygon's own pixels that touch a pixel outside it."""
        for y, x in self.pixels_near(corners):
            if not inside(corners, x + 0.5, y + 0.5):
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if not inside(corners, x + dx + 0.5, y + dy + 0.5):
                    self.put(x, y, colour)
                    break

    def pixels_near(self, corners):
        """The pixels of the polygon's bounding box: at 256 px, scanning the whole picture for
        every small tile would take minutes."""
        xs = [x for x, _ in corners]
        ys = [y for _, y in corners]
        left, right = max(0, math.floor(min(xs))), min(self.size, math.ceil(max(xs)) + 1)
        top, bottom = max(0, math.floor(min(ys))), min(self.size, math.ceil(max(ys)) + 1)
        return ((y, x) for y in range(top, bottom) for x in range(left, right))

    def save(self, path):
        rows = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
        png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as file:
            file.write(png)


def inside(corners, x, y):
    crossings = False
    for (x1, y1), (x2, y2) in zip(corners, corners[1:] + corners[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            crossings = not crossings
    return crossings


def solid(colour):
    return lambda x, y: colour


def rectangle(left, top, width, height):
    return [(left, top), (left + width, top), (left + width, top + height), (left, top + height)]


def chequered_cards():
    """Button "変換": three chequered cards, each shifted down and to the right of the last."""
    picture = Picture(16)
    for shift in (0, 3, 6):
        card = rectangle(shift, shift + 1, 10, 8)
        picture.fill_polygon(card, lambda x, y: YELLOW if (x + y) % 2 == 0 else WHITE)
        picture.outline_polygon(card, BLACK)
    return picture


def pencil():
    """Button "図化用": a pencil pointing to the lower left, its tip on a line along the bottom."""
    picture = Picture(16)

    def along(t, s):
        # t runs along the pencil from its tip towards its end, s across it.
        return (1.5 + t * 0.7071 + s * 0.7071, 13.5 - t * 0.7071 + s * 0.7071)

    body = [along(3.5, -2.2), along(14.5, -2.2), along(14.5, 2.2), along(3.5, 2.2)]
    end = [along(14.5, -2.2), along(17.5, -2.2), along(17.5, 2.2), along(14.5, 2.2)]
    point = [along(-0.2, 0.0), along(3.5, -2.2), along(3.5, 2.2)]
    whole = [along(-0.2, 0.0), along(3.5, -2.2), along(17.5, -2.2), along(17.5, 2.2),
             along(3.5, 2.2)]
    picture.fill_polygon(body, solid(YELLOW))
    picture.fill_polygon(end, solid(MAROON))
    picture.fill_polygon(point, solid(WHITE))
    picture.outline_polygon(whole, BLACK)
    for x in range(0, 8):
        picture.put(x, 15, BLACK)
    return picture


def slabs(size):
    """The window's icon: two slabs seen from above and aside, white with grey marks over blue."""
    picture = Picture(size)
    k = size / 32.0

    def slab(top, colour_top, colour_side, edge, marks):
        face = [(2 * k, top + 6 * k), (18 * k, top), (30 * k, top + 5 * k), (14 * k, top + 11 * k)]
        side = [(2 * k, top + 6 * k), (14 * k, top + 11 * k), (30 * k, top + 5 * k),
                (30 * k, top + 9 * k), (14 * k, top + 15 * k), (2 * k, top + 10 * k)]
        picture.fill_polygon(side, solid(colour_side))
        picture.outline_polygon(side, edge)
        picture.fill_polygon(face, colour_top)
        if marks:
            for step in range(1, 4):
                # Grey marks across the top face, as the divisions of a section.
                a = step / 4.0
                x1, y1 = 2 * k + 16 * k * a, top + 6 * k - 6 * k * a
                x2, y2 = x1 + 12 * k, y1 + 5 * k
                for i in range(int(12 * k) + 1):
                    picture.put(int(x1 + (x2 - x1) * i / (12 * k)),
                                int(y1 + (y2 - y1) * i / (12 * k)), GREY)
        picture.outline_polygon(face, BLACK)

    slab(16 * k, solid(BLUE), NAVY, BLACK, marks=False)
    slab(3 * k, solid(WHITE), GREY, BLACK, marks=True)
    return picture


ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def tile_fan_shapes():
    """The program's icon: small tiles of many colours spread like a fan from the lower left, on
    a 32 by 32 grid. Each shape is a rectangle given by its centre, its two half-axes and its
    colour, so that every size and the scalable picture can draw the same outline inside it."""
    colours = [RED, YELLOW, LIME, AQUA, BLUE, FUCHSIA, GREEN, TEAL, OLIVE, PURPLE, MAROON, NAVY]
    origin_x, origin_y = 3.5, 28.5
    shapes = []
    for ring, radius in enumerate((7.5, 12.5, 17.5, 23)):
        count = 3 + ring * 2
        for i in range(count):
            angle = math.radians(90.0 * (i + 0.5) / count)
            centre = (origin_x + radius * math.cos(angle), origin_y - radius * math.sin(angle))
            half = 2.1 + ring * 0.3
            along = (math.cos(angle) * half, -math.sin(angle) * half)
            across = (-along[1], along[0])
            shapes.append((centre, along, across, colours[(ring * 5 + i) % len(colours)]))
    shapes.append(((3.5, 28.5), (2.0, 0.0), (0.0, 2.0), SILVER))
    return shapes


def tile_fan_outline(size):
    """Width of the black outline in grid units: at least one pixel, and a 48th of the picture,
    so that the large sizes and the scalable picture are not drawn with hairlines."""
    return max(1.0, size / 48.0) * 32.0 / size


def shape_corners(shape, inset, scale):
    (cx, cy), (ax, ay), (bx, by), _ = shape

    def shrunk(x, y):
        length = math.hypot(x, y)
        return x * (length - inset) / length, y * (length - inset) / length

    (ax, ay), (bx, by) = shrunk(ax, ay), shrunk(bx, by)
    corners = [(cx - ax - bx, cy - ay - by), (cx + ax - bx, cy + ay - by),
               (cx + ax + bx, cy + ay + by), (cx - ax + bx, cy - ay + by)]
    return [(x * scale, y * scale) for x, y in corners]


def tile_fan(size):
    picture = Picture(size)
    outline = tile_fan_outline(size)
    for shape in tile_fan_shapes():
        picture.fill_polygon(shape_corners(shape, 0.0, size / 32.0), solid(BLACK))
        picture.fill_polygon(shape_corners(shape, outline, size / 32.0), solid(shape[3]))
    return picture


def tile_fan_svg():
    """The same icon as a scalable picture, drawn with the outline of the 48-pixel size."""
    outline = tile_fan_outline(48)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">']
    for shape in tile_fan_shapes():
        for inset, colour in ((0.0, BLACK), (outline, shape[3])):
            points = " ".join(f"{x:.3f},{y:.3f}" for x, y in shape_corners(shape, inset, 1.0))
            fill = "#{:02x}{:02x}{:02x}".format(*colour[:3])
            lines.append(f'  <polygon points="{points}" fill="{fill}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    chequered_cards().save(os.path.join(folder, "pictures", "convert.png"))
    pencil().save(os.path.join(folder, "pictures", "plot.png"))
    slabs(16).save(os.path.join(folder, "pictures", "window-16.png"))
    slabs(32).save(os.path.join(folder, "pictures", "window-32.png"))
    icons = os.path.join(folder, "icons", "hicolor")
    for size in ICON_SIZES:
        tile_fan(size).save(os.path.join(icons, f"{size}x{size}", "apps", "section3d.png"))
    os.makedirs(os.path.join(icons, "scalable", "apps"), exist_ok=True)
    with open(os.path.join(icons, "scalable", "apps", "section3d.svg"), "w") as file:
        file.write(tile_fan_svg())


if __name__ == "__main__":
    main()
