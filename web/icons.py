#!/usr/bin/env python3
"""Draws the page's app icons (icon-192.png, icon-512.png) into the folder given: the bike and
rider of assets/templates/BikeAndRider.py (axles, wheels and the rider's limbs in the frame's
units) against the menus' dusk sky and hills (assets/ui/icons.py), full bleed so a launcher
may cut it to its own shape."""
import math
import pathlib
import struct
import sys
import zlib

SKY = [(0.0, "#0E1A3C"), (0.55, "#2B4A86"), (1.0, "#B7849A")]
HILL, TRACK, CAP = "#2B4868", "#1A2233", "#F2B632"
FRAME, RIDER, TYRE, RIM = "#F2742B", "#E8EEF7", "#10131C", "#8A96AD"
FRONT, BACK = (4.4, 0.0), (-4.4, -0.3)
LIMBS = [((0.7, 8.9), (-0.8, 4.7), 1.7), ((0.7, 8.5), (2.2, 6.9), 0.75),
         ((2.2, 6.9), (2.9, 5.1), 0.65), ((-0.8, 4.7), (1.3, 3.2), 0.95),
         ((1.3, 3.2), (-0.2, 0.9), 0.85)]
HEAD = ((1.3, 10.3), 1.1)


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


class Canvas:
    def __init__(self, size):
        self.size = size
        self.rows = [bytearray(size * 3) for _ in range(size)]

    def span(self, y, x0, x1, colour):
        if 0 <= y < self.size:
            a, b = max(0, int(math.ceil(x0 - 0.5))), min(self.size, int(math.floor(x1 - 0.5)) + 1)
            if b > a:
                self.rows[y][a * 3:b * 3] = bytes(rgb(colour)) * (b - a)

    def polygon(self, points, colour):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.size, int(max(ys)) + 1)):
            yc, xs = y + 0.5, []
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                self.span(y, xs[i], xs[i + 1], colour)

    def disc(self, centre, radius, colour):
        cx, cy = centre
        for y in range(max(0, int(cy - radius)), min(self.size, int(cy + radius) + 1)):
            d = radius * radius - (y + 0.5 - cy) ** 2
            if d > 0:
                self.span(y, cx - math.sqrt(d), cx + math.sqrt(d), colour)

    def capsule(self, a, b, width, colour):
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        self.polygon([(a[0] + ox, a[1] + oy), (b[0] + ox, b[1] + oy),
                      (b[0] - ox, b[1] - oy), (a[0] - ox, a[1] - oy)], colour)
        self.disc(a, width / 2, colour)
        self.disc(b, width / 2, colour)


def draw(size):
    big = size * 2  # drawn at twice the size, then averaged down for smooth edges
    c = Canvas(big)
    for y in range(big):
        t = y / (big - 1)
        for (t0, c0), (t1, c1) in zip(SKY, SKY[1:]):
            if t0 <= t <= t1:
                f = (t - t0) / (t1 - t0)
                mix = [round(a + (b - a) * f) for a, b in zip(rgb(c0), rgb(c1))]
                c.rows[y][:] = bytes(mix) * big
                break
    s = big / 100.0
    hill = [(0, big)] + [(x * big / 20, big * (0.62 + 0.05 * math.sin(x * 0.9)))
                         for x in range(21)] + [(big, big)]
    c.polygon(hill, HILL)
    ground = 0.86 * big
    c.polygon([(0, ground), (big, ground - 0.06 * big), (big, big), (0, big)], TRACK)
    c.polygon([(0, ground - 1.6 * s), (big, ground - 0.06 * big - 1.6 * s),
               (big, ground - 0.06 * big + 1.2 * s), (0, ground + 1.2 * s)], CAP)

    # The bike in the frame's units, wheels on the slope, rider and all in two thirds of it.
    unit, tilt = big * 0.05, math.atan2(0.06, 1.0)
    origin = (big * 0.5, ground - 0.03 * big - 2.0 * unit)

    def at(p):
        x, y = p
        rx = x * math.cos(tilt) - y * math.sin(tilt)
        ry = x * math.sin(tilt) + y * math.cos(tilt)
        return (origin[0] + rx * unit, origin[1] - ry * unit)

    for axle, radius in ((BACK, 1.8), (FRONT, 2.1)):
        c.disc(at(axle), radius * unit, TYRE)
        c.disc(at(axle), (radius - 0.55) * unit, RIM)
        c.disc(at(axle), (radius - 0.85) * unit, TYRE)
        c.disc(at(axle), 0.35 * unit, RIM)
    c.polygon([at(p) for p in [(-4.4, -0.3), (-1.5, 2.6), (2.4, 3.4), (4.4, 0.0), (1.0, 1.0)]], FRAME)
    c.capsule(at((2.4, 3.4)), at((4.4, 0.0)), 0.6 * unit, FRAME)
    c.capsule(at((-3.4, 2.8)), at((0.6, 3.4)), 1.1 * unit, FRAME)
    c.capsule(at((2.4, 3.4)), at((3.0, 5.0)), 0.4 * unit, RIM)
    for p, d, w in LIMBS:
        c.capsule(at(p), at(d), w * unit, RIDER)
    c.disc(at(HEAD[0]), HEAD[1] * 1.25 * unit, CAP)

    out = []
    for y in range(size):
        r0, r1, row = c.rows[2 * y], c.rows[2 * y + 1], bytearray(size * 3)
        for i in range(size * 3):
            j = (i // 3) * 6 + i % 3
            row[i] = (r0[j] + r0[j + 3] + r1[j] + r1[j + 3] + 2) // 4
        out.append(bytes(row))
    return out


def png(rows, size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (folder / f"icon-{size}.png").write_bytes(png(draw(size), size))
