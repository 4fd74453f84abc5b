#!/usr/bin/env python3
"""Writes icons.json: the game's interface icons as vector sprites.

Every icon is drawn on the same grid, -50..50 on both axes (y up), so icons of one row line
up and have the same weight. Glyphs are white, so an Image's colour tints them; the star and
the coin carry their own colours because they stand for the star and coin totals wherever
they appear (also inline in text, where no tint applies). The order is the <sprite=N> index:
add new icons at the end.

Run:  python3 assets/ui/icons.py   (from the repository root)
"""
import json
import math
import os

WHITE = "#FFFFFF"
STAR = "#FFD23F"
STAR_EDGE = "#E59A12"
COIN = "#F7B733"
COIN_EDGE = "#C7801A"
COIN_MARK = "#FFE08A"
EMPTY = "#3A4560"
EMPTY_EDGE = "#5A6888"


def poly(points, color=WHITE):
    return {"type": "polygon", "points": [[round(x, 2), round(y, 2)] for x, y in points],
            "color": color}


def circle(cx, cy, r, color=WHITE):
    return {"type": "circle", "center": [cx, cy], "radius": r, "color": color}


def rect(x, y, w, h, radius=0, color=WHITE):
    return {"type": "rect", "rect": [x, y, w, h], "radius": radius, "color": color}


def line(points, width, color=WHITE, closed=False):
    return {"type": "polyline", "points": [[round(x, 2), round(y, 2)] for x, y in points],
            "width": width, "closed": closed, "color": color}


def arc(cx, cy, r, start_deg, end_deg, steps=20):
    return [(cx + r * math.cos(math.radians(start_deg + (end_deg - start_deg) * i / steps)),
             cy + r * math.sin(math.radians(start_deg + (end_deg - start_deg) * i / steps)))
            for i in range(steps + 1)]


def star_points(outer, inner, cx=0.0, cy=0.0):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.radians(90 + 36 * i)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ring(cx, cy, r_out, r_in, start_deg, end_deg, steps=24):
    outer = arc(cx, cy, r_out, start_deg, end_deg, steps)
    inner = arc(cx, cy, r_in, end_deg, start_deg, steps)
    return outer + inner


def arrow_head(tip, back, half_width):
    (tx, ty), (bx, by) = tip, back
    dx, dy = tx - bx, ty - by
    n = math.hypot(dx, dy)
    px, py = -dy / n * half_width, dx / n * half_width
    return [(tx, ty), (bx + px, by + py), (bx - px, by - py)]


def icons():
    out = []

    def add(name, *shapes):
        out.append({"name": name, "shapes": list(shapes)})

    add("star", poly(star_points(50, 21), STAR_EDGE), poly(star_points(42, 17.5), STAR))
    add("coin", circle(0, 0, 48, COIN_EDGE), circle(0, 0, 41, COIN),
        line(arc(0, 0, 33, 0, 360, 32), 3, COIN_EDGE, closed=True),
        poly(star_points(20, 8.5), COIN_MARK))
    add("star-empty", poly(star_points(50, 21), EMPTY_EDGE), poly(star_points(42, 17.5), EMPTY))
    add("pause", rect(-30, -40, 22, 80, 6), rect(8, -40, 22, 80, 6))
    add("play", poly([(-28, -42), (-28, 42), (40, 0)]))
    restart = ring(0, 0, 40, 26, 120, 420, 30)
    add("restart", poly(restart[:31] + restart[31:]), poly(arrow_head((-30, 38), (-12, 12), 20)))
    add("arrow-left", poly([(-44, 0), (-6, 38), (-6, 14), (42, 14), (42, -14), (-6, -14), (-6, -38)]))
    add("arrow-right", poly([(44, 0), (6, 38), (6, 14), (-42, 14), (-42, -14), (6, -14), (6, -38)]))
    add("arrow-up", poly([(0, 44), (38, 6), (14, 6), (14, -42), (-14, -42), (-14, 6), (-38, 6)]))
    add("arrow-down", poly([(0, -44), (38, -6), (14, -6), (14, 42), (-14, 42), (-14, -6), (-38, -6)]))
    add("back", line([(14, 38), (-24, 0), (14, -38)], 16))
    add("lock", poly(ring(0, 10, 26, 14, 0, 180, 16)), rect(-34, -44, 68, 56, 8),
        circle(0, -16, 7, "#1A2233"))
    add("speaker-on", poly([(-44, -16), (-44, 16), (-24, 16), (2, 40), (2, -40), (-24, -16)]),
        line(arc(6, 0, 18, -50, 50, 10), 7), line(arc(6, 0, 34, -50, 50, 14), 7))
    add("speaker-off", poly([(-44, -16), (-44, 16), (-24, 16), (2, 40), (2, -40), (-24, -16)]),
        line([(14, -16), (44, 16)], 8), line([(14, 16), (44, -16)], 8))
    gear = []
    for i in range(8):
        a = i * 45
        gear += arc(0, 0, 46, a - 10, a + 10, 2) + arc(0, 0, 34, a + 14, a + 31, 2)
    add("gear", poly(gear), circle(0, 0, 14, "#1A2233"))
    add("trophy", poly([(-30, 40), (30, 40), (26, 4), (12, -10), (-12, -10), (-26, 4)]),
        line(arc(-30, 20, 14, 90, 270, 10), 6), line(arc(30, 20, 14, 90, -90, 10), 6),
        rect(-6, -28, 12, 20), rect(-24, -44, 48, 16, 4))
    add("check", line([(-36, 0), (-10, -26), (38, 28)], 16))
    add("close", line([(-32, -32), (32, 32)], 16), line([(-32, 32), (32, -32)], 16))
    add("cart", poly([(-46, 34), (-32, 34), (-22, -10), (34, -10), (44, 24), (-26, 24)]),
        circle(-16, -28, 9), circle(26, -28, 9))
    add("calendar", rect(-42, -40, 84, 72, 8), rect(-30, -28, 60, 40, 4, "#1A2233"),
        rect(-26, 28, 10, 18, 3), rect(16, 28, 10, 18, 3), rect(-22, -6, 14, 12), rect(6, -6, 14, 12))
    add("user", circle(0, 20, 20), poly(arc(0, -44, 40, 0, 180, 20)))
    add("help", line(arc(0, 14, 20, -60, 200, 20) + [(0, -12)], 12), circle(0, -36, 8))
    add("mail", rect(-46, -32, 92, 64, 8), line([(-40, 24), (0, -6), (40, 24)], 7, "#1A2233"))
    add("gamepad", rect(-48, -26, 96, 52, 24), rect(-34, -4, 24, 8, 0, "#1A2233"),
        rect(-26, -12, 8, 24, 0, "#1A2233"), circle(20, 6, 6, "#1A2233"), circle(32, -6, 6, "#1A2233"))
    add("video", rect(-46, -30, 62, 60, 10), poly([(20, 0), (46, 26), (46, -26)]))
    add("film", rect(-40, -44, 80, 88, 6), rect(-24, -34, 48, 30, 2, "#1A2233"),
        rect(-24, 4, 48, 30, 2, "#1A2233"))
    add("share", circle(-28, 0, 12), circle(28, 30, 12), circle(28, -30, 12),
        line([(-28, 0), (28, 30)], 7), line([(-28, 0), (28, -30)], 7))
    add("crown", poly([(-44, -30), (-44, 30), (-22, 6), (0, 40), (22, 6), (44, 30), (44, -30)], STAR))
    add("clock", line(arc(0, 0, 41, 0, 360, 36), 10, closed=True),
        line([(0, 24), (0, 0), (18, -10)], 8))
    add("flag", rect(-36, -46, 8, 92), poly([(-28, 44), (40, 28), (-28, 6)]))
    add("hand", rect(-30, -44, 56, 50, 18), rect(-30, -4, 12, 40, 6), rect(-16, 0, 12, 46, 6),
        rect(-2, 0, 12, 42, 6), rect(12, -4, 12, 34, 6), poly([(22, -26), (44, 6), (36, 12), (18, -8)]))
    add("power", line(arc(0, -4, 36, 125, 415, 28), 10), line([(0, 46), (0, 6)], 10))
    add("plus", rect(-8, -40, 16, 80, 4), rect(-40, -8, 80, 16, 4))
    add("info", circle(0, 30, 9), rect(-8, -40, 16, 52, 4))
    spokes = [line([(0, 0), (40 * math.cos(math.radians(a)), 40 * math.sin(math.radians(a)))], 4)
              for a in range(0, 360, 45)]
    add("wheel", circle(0, 0, 50, "#1A1F2B"), circle(0, 0, 40, "#9AA6BF"),
        circle(0, 0, 35, "#1A1F2B"), *spokes, circle(0, 0, 9, "#D8DEEA"))
    # The loading screen's bike, drawn between its wheels (wheel centres at x = -60 and 60).
    add("bike", line([(-60, -20), (-10, -20), (30, 22), (-30, 22), (-60, -20)], 9, "#FF7A1A"),
        line([(-10, -20), (60, -20)], 8, "#FF7A1A"), line([(60, -20), (38, 34)], 8, "#D8DEEA"),
        rect(24, 30, 30, 8, 3, "#D8DEEA"), poly([(-40, 26), (10, 26), (4, 36), (-34, 36)], "#1A1F2B"),
        circle(-2, 54, 13, "#FFD23F"), line([(-4, 40), (-16, 24), (12, 10)], 10, "#2C3857"))
    add("badge", circle(0, 0, 50, "#FF4F4F"), rect(-7, -8, 14, 44, 5), circle(0, -26, 8))
    # The in-game drive buttons: leaning back turns the bike counter-clockwise (it faces right),
    # leaning forward clockwise, each an arc over the top with the head where the turn goes;
    # the booster is a double chevron.
    end = math.radians(165)
    tip = (33 * math.cos(end) - 22 * math.sin(end), -6 + 33 * math.sin(end) + 22 * math.cos(end))
    base = (33 * math.cos(end) + 2 * math.sin(end), -6 + 33 * math.sin(end) - 2 * math.cos(end))
    lean = [ring(0, -6, 40, 26, 15, 165, 20), arrow_head(tip, base, 21)]
    add("tilt-back", *[poly(p) for p in lean])
    add("tilt-forward", *[poly([(-x, y) for x, y in p]) for p in lean])
    add("boost", line([(-38, 36), (-6, 0), (-38, -36)], 15), line([(4, 36), (36, 0), (4, -36)], 15))
    # Backdrop art of the menus, stretched over wide rectangles: far mountains and near hills.
    add("backdrop-far", poly([(-50, -50), (-50, -8), (-38, 14), (-30, 4), (-18, 34), (-6, 10),
                              (4, 22), (16, -2), (28, 30), (40, 8), (50, 18), (50, -50)],
                             "#1D2C4F"))
    near = [(-50, -50)] + [(-50 + i * 5, -6 + 14 * math.sin(i * 0.55) + 6 * math.sin(i * 1.7))
                           for i in range(21)] + [(50, -50)]
    add("backdrop-near", poly(near, "#24385F"))
    # The menus' panning backdrop, each drawing stretched over a layer wider than the screen:
    # a dusk sky in three stops, far ranges paler and bluer (air), mid hills, near dark shapes.
    add("backdrop-sky",
        shaded([(-50, 50), (50, 50), (50, 5), (-50, 5)], ["#0E1A3C", "#0E1A3C", "#2B4A86", "#2B4A86"]),
        shaded([(-50, 5), (50, 5), (50, -50), (-50, -50)], ["#2B4A86", "#2B4A86", "#B7849A", "#B7849A"]))
    add("backdrop-far-range", *far_ranges())
    add("backdrop-mid-hills", *mid_hills())
    add("backdrop-near-shapes", *near_shapes())
    # The hat store's entry: a top hat with a band.
    add("hat", rect(-46, -34, 92, 14, 7), rect(-28, -24, 56, 64, 6), rect(-28, -16, 56, 12, 0, "#1A2233"))
    # Sharing by message, beside the plain share of the other link.
    add("chat", rect(-46, -22, 92, 64, 18), poly([(-26, -20), (-34, -44), (-2, -20)]),
        circle(-22, 10, 7, "#1A2233"), circle(0, 10, 7, "#1A2233"), circle(22, 10, 7, "#1A2233"))
    return out


def shaded(points, colors):
    """A polygon shaded between its points' colours."""
    return {**poly(points), "colors": list(colors)}


def ridge(count, base, amplitude, seed, sharp):
    """A skyline across the width: peaks at uneven spacing, from x -50 to 50."""
    pts = []
    for i in range(count + 1):
        x = -50 + 100 * i / count
        wave = math.sin(i * 1.31 + seed) * 0.55 + math.sin(i * 0.47 + seed * 2) * 0.45
        peak = abs(wave) if sharp and i % 2 else wave * 0.5
        pts.append((x, base + amplitude * peak))
    return pts


def far_ranges():
    # Two ranges, the farthest the palest.
    back = ridge(26, 8, 34, 0.4, True)
    front = ridge(34, -8, 26, 2.1, True)
    # One colour each: a shaded polygon this wide costs a gradient over most of the screen.
    return [poly([(-50, -50)] + back + [(50, -50)], "#7788B5"),
            poly([(-50, -50)] + front + [(50, -50)], "#576999")]


def mid_hills():
    hills = [(-50 + i * 2.5, -2 + 16 * math.sin(i * 0.21) + 7 * math.sin(i * 0.67 + 1))
             for i in range(41)]
    return [poly([(-50, -50)] + hills + [(50, -50)], "#2B4868")]


def near_shapes():
    ground = [(-50 + i * 2.5, -30 + 5 * math.sin(i * 0.5) + 3 * math.sin(i * 1.3))
              for i in range(41)]
    shapes = [poly([(-50, -50)] + ground + [(50, -50)], "#121C2E")]
    # Pines and rocks along the ground, spaced unevenly.
    xs = [-48, -45.5, -40, -33, -31, -24, -17, -12, -10, -3, 5, 9, 16, 21, 23.5, 30, 37, 42, 44.5]
    for k, x in enumerate(xs):
        y = -30 + 5 * math.sin((x + 50) / 2.5 * 0.5) + 3 * math.sin((x + 50) / 2.5 * 1.3) - 1.5
        if k % 4 == 3:
            shapes.append(poly([(x - 1.6, y), (x - 0.9, y + 7), (x + 0.4, y + 9), (x + 1.6, y)],
                               "#1A2740"))
        else:
            h = 30 + (k * 11) % 17
            shapes.append(poly([(x - 0.9, y + 2), (x, y + h), (x + 0.9, y + 2)], "#0C1422"))
            shapes.append(rect(x - 0.15, y - 2, 0.3, 5, color="#0C1422"))
    return shapes


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    sheet = {"comment": "Generated by icons.py beside it; edit that, not this.",
             "sprites": icons()}
    with open(os.path.join(here, "icons.json"), "w", encoding="utf-8") as f:
        json.dump(sheet, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
