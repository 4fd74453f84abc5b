#!/usr/bin/env python3
"""Writes PlayerDecorationInfos.json: the hat catalogue, its prices and its art.

Every hat is drawn in the units of the rider's head: the origin is the hat mount on the head
(0.6 above the centre of the bare head, whose radius is 1.0), x points where the rider looks,
y up. A hat's band sits at y = 0 about 0.9 to either side, so it rests on the hair line of
every bike's rider (all riders share the one head). Hats are about 2 to 3.5 units wide: some 50
to 80 pixels at the ride's zoom on a 720-pixel screen. Each shape is filled and then outlined in
dark ink, so the hat reads against any sky, as the bike and rider do.

The store offers the hats in the order of INFOS; "Position", "Rotation" and "Scale" place the
hat on the mount.

Run:  python3 assets/hats/hats.py   (from the repository root)
"""
import json
import math
import os

INK = "#1B1B24"
OUTLINE = 0.09


def pts(points):
    return [[round(x, 3), round(y, 3)] for x, y in points]


def poly(points, color, outline=True):
    shapes = [{"type": "polygon", "points": pts(points), "color": color}]
    if outline:
        shapes.append({"type": "polyline", "points": pts(points), "closed": True,
                       "width": OUTLINE, "color": INK})
    return shapes


def circle(x, y, r, color, outline=True):
    shapes = []
    if outline:
        shapes.append({"type": "circle", "center": [x, y], "radius": round(r + OUTLINE / 2, 3),
                       "color": INK})
    shapes.append({"type": "circle", "center": [x, y], "radius": r, "color": color})
    return shapes


def line(points, width, color):
    return [{"type": "polyline", "points": pts(points), "width": width, "color": color}]


def ellipse(cx, cy, rx, ry, a0=0.0, a1=360.0, n=28):
    """Points of an ellipse arc from a0 to a1 degrees (a full one by default)."""
    out = []
    for i in range(n + 1 if a1 - a0 < 360 else n):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def dome(rx, ry, base=0.0, cx=0.0):
    """A half-ellipse standing on y = base."""
    return ellipse(cx, base, rx, ry, 0, 180, 20)


# --- the hats --------------------------------------------------------------------------------

def beach():
    s = poly(ellipse(0, 0, 1.75, 0.32), "#E9C46A")            # wide straw brim
    s += poly(dome(0.95, 0.85, 0.05), "#F2D58A")               # crown
    s += poly([(-0.95, 0.05), (0.95, 0.05), (0.9, 0.3), (-0.9, 0.3)], "#E63946")  # ribbon
    s += poly([(-0.9, 0.25), (-1.35, -0.05), (-1.2, -0.3), (-0.85, 0.1)], "#E63946")  # ribbon end
    s += line([(-0.5, 0.55), (0.4, 0.6)], 0.06, "#C9A24A")     # weave
    return s


def unicorn():
    s = poly(dome(1.05, 1.0, -0.15), "#F8F4FF")                          # white hood
    s += poly([(-1.05, -0.15), (-1.35, -0.55), (-0.7, -0.3)], "#F8F4FF")  # flap behind
    s += poly([(0.25, 0.75), (1.25, 2.15), (0.65, 0.6)], "#F4C542")      # horn
    s += line([(0.45, 0.95), (0.78, 0.9)], 0.07, "#C9962A")
    s += line([(0.62, 1.25), (0.92, 1.2)], 0.07, "#C9962A")
    s += line([(0.8, 1.55), (1.03, 1.52)], 0.07, "#C9962A")
    s += poly([(-0.2, 0.95), (-0.55, 1.45), (-0.6, 0.85)], "#F8F4FF")    # ear
    s += poly([(-0.15, 0.98), (-0.95, 0.6), (-1.25, -0.05), (-0.75, 0.25), (-0.3, 0.55)],
              "#FF7EB6")                                                  # pink mane
    s += poly([(-0.55, 0.75), (-1.3, 0.4), (-1.5, -0.2), (-1.0, 0.1)], "#9B7BFF")
    return s


def crown():
    base = [(-0.95, -0.05), (0.95, -0.05), (0.95, 0.35), (-0.95, 0.35)]
    points = [(-0.95, 0.3), (-1.1, 1.15), (-0.55, 0.6), (0.0, 1.35), (0.55, 0.6), (1.1, 1.15),
              (0.95, 0.3)]
    s = poly(points, "#F6C431")
    s += poly(base, "#E0A800")
    for x in (-1.1, 0.0, 1.1):
        s += circle(x, 1.2 if x else 1.4, 0.14, "#FFF3B0")
    s += circle(-0.5, 0.15, 0.13, "#E63946")
    s += circle(0.0, 0.15, 0.15, "#2E86DE")
    s += circle(0.5, 0.15, 0.13, "#2ECC71")
    return s


def dinosaur():
    s = []
    for i, (x, y) in enumerate([(-0.95, 0.35), (-0.75, 0.85), (-0.3, 1.15), (0.25, 1.15)]):
        a = -0.22
        s += poly([(x - 0.28, y - 0.05), (x - 0.12 + a, y + 0.55), (x + 0.28, y + 0.05)],
                  "#F4A261")                                        # back plates
    s += poly(dome(1.05, 1.15, -0.2), "#4CAF50")                      # green hood
    s += poly([(0.45, -0.2), (1.35, 0.05), (1.35, 0.4), (0.6, 0.65)], "#4CAF50")  # snout
    s += poly([(0.75, 0.0), (1.32, 0.1), (0.75, 0.12)], "#FFFFFF")     # teeth line
    s += circle(0.45, 0.55, 0.18, "#FFFFFF")
    s += circle(0.5, 0.55, 0.08, INK, outline=False)
    s += circle(-0.35, 0.35, 0.1, "#2E7D32", outline=False)
    s += circle(-0.05, 0.7, 0.08, "#2E7D32", outline=False)
    return s


def flamingo():
    s = poly(ellipse(0, 0.05, 1.0, 0.2), "#FF8FB8")                  # band ring
    s += poly(ellipse(-0.15, 0.45, 0.75, 0.38), "#FF6FA5")           # body
    s += poly([(-0.75, 0.55), (-1.3, 0.85), (-0.85, 0.35)], "#E0487F")  # tail
    s += line([(0.3, 0.6), (0.65, 1.2), (0.45, 1.75), (0.65, 2.05)], 0.2, "#FF6FA5")  # neck
    s += circle(0.78, 2.1, 0.24, "#FF6FA5")                          # head
    s += poly([(0.95, 2.18), (1.45, 1.95), (1.3, 1.75), (0.95, 1.98)], "#FFFFFF")  # beak
    s += poly([(1.3, 1.88), (1.45, 1.95), (1.3, 1.75)], INK, outline=False)
    s += circle(0.8, 2.17, 0.06, INK, outline=False)
    s += poly([(-0.2, 0.55), (0.35, 0.45), (0.0, 0.25)], "#E0487F")  # wing
    return s


def gladiator():
    s = poly([(-0.9, 0.3), (-0.7, 1.0), (-0.2, 1.65), (0.35, 1.7), (0.8, 1.3), (0.6, 0.9),
              (-0.1, 1.2), (-0.45, 0.9)], "#D62828")                  # crest
    s += poly(dome(1.05, 1.0, -0.25), "#C58B3A")                      # bronze bowl
    s += poly([(-1.05, -0.25), (1.05, -0.25), (1.2, -0.45), (-1.2, -0.45)], "#A46A1F")  # rim
    s += poly([(0.55, -0.45), (0.95, -0.45), (0.85, -1.05), (0.6, -0.95)], "#A46A1F")  # cheek
    s += line([(-0.6, 0.45), (0.55, 0.5)], 0.08, "#E8B96A")
    return s


def knight():
    s = poly([(-0.2, 0.95), (-0.6, 1.8), (-1.2, 2.0), (-0.9, 1.5), (-1.35, 1.35),
              (-0.55, 1.05)], "#3D7DD8")                              # plume
    s += poly(dome(1.05, 1.05, -0.3), "#B8C2CC")                      # steel dome
    s += poly([(-1.05, -0.3), (1.05, -0.3), (1.05, -0.1), (-1.05, -0.1)], "#8E9AA6")
    s += poly([(0.15, 0.85), (0.35, 0.85), (0.35, -0.3), (0.15, -0.3)], "#8E9AA6")  # ridge
    for x in (-0.7, -0.25, 0.6):
        s += circle(x, -0.2, 0.05, "#5F6B76", outline=False)
    return s


def mongolian():
    s = poly([(-0.8, 0.3), (-0.35, 1.3), (0.3, 1.35), (0.8, 0.3)], "#C0392B")  # red crown
    s += line([(0.0, 1.35), (-0.25, 1.75), (-0.7, 1.65)], 0.12, "#F1C40F")    # tassel
    s += circle(0.0, 1.42, 0.16, "#F1C40F")
    s += poly(ellipse(0, 0.15, 1.2, 0.38), "#6D4C2F")                # fur rim
    s += poly(ellipse(0, 0.22, 1.0, 0.2), "#8B6542", outline=False)
    for x in (-0.8, -0.4, 0.0, 0.4, 0.8):
        s += line([(x, 0.0), (x + 0.08, 0.3)], 0.05, "#4E3520")
    return s


def pharaoh():
    s = poly([(-0.3, 0.5), (-1.5, -0.2), (-1.55, -1.3), (-0.9, -1.5), (-0.75, -0.3)],
             "#2A5DB0")                                                # cloth behind
    for y in (-0.45, -0.8, -1.15):
        s += line([(-1.45, y), (-0.85, y + 0.05)], 0.12, "#F1C40F")
    s += poly(dome(1.05, 1.05, -0.3), "#F1C40F")                      # head cloth
    for i in range(4):
        a0 = 30 + i * 35
        a = math.radians(a0)
        s += line([(0.0, -0.3), (math.cos(a) * 1.0, -0.3 + math.sin(a) * 1.0)], 0.16, "#2A5DB0")
    s += poly([(-1.05, -0.3), (1.05, -0.3), (1.05, -0.05), (-1.05, -0.05)], "#D4A017")  # band
    s += poly([(0.95, -0.05), (1.3, 0.45), (1.1, 0.55), (0.85, 0.1)], "#D4A017")  # cobra
    s += circle(1.2, 0.5, 0.1, "#E63946")
    return s


def feather():
    s = poly([(-0.3, 0.55), (-0.8, 1.5), (-1.7, 2.05), (-1.45, 1.45), (-1.9, 1.4),
              (-1.25, 0.95), (-1.65, 0.7), (-0.75, 0.55)], "#E9ECEF")  # feather
    s += line([(-0.35, 0.6), (-1.55, 1.75)], 0.05, "#ADB5BD")
    s += poly([(-1.75, 0.05), (-0.9, 0.3), (0.0, 0.35), (1.0, 0.25), (1.75, 0.5), (1.45, 0.05),
               (0.5, -0.15), (-0.9, -0.15)], "#6A2C91")               # brim, turned up in front
    s += poly([(-0.8, 0.25), (-0.65, 1.05), (0.45, 1.15), (0.8, 0.25)], "#7B3FA8")  # crown
    s += poly([(-0.8, 0.25), (0.8, 0.25), (0.78, 0.45), (-0.78, 0.45)], "#F4C542")  # band
    return s


def cowboy():
    s = poly([(-1.85, 0.45), (-1.2, 0.05), (0.0, -0.05), (1.2, 0.05), (1.85, 0.45),
              (1.35, 0.3), (0.0, 0.2), (-1.35, 0.3)], "#8B5A2B")       # brim, turned up
    s += poly([(-0.85, 0.2), (-0.8, 1.05), (-0.35, 1.2), (0.0, 0.95), (0.35, 1.2), (0.8, 1.05),
               (0.85, 0.2)], "#A0693A")                                # dented crown
    s += poly([(-0.85, 0.2), (0.85, 0.2), (0.83, 0.42), (-0.83, 0.42)], "#3B2416")  # band
    s += circle(0.45, 0.31, 0.09, "#D9D9D9")
    return s


def wizard():
    s = poly([(-0.8, 0.1), (-0.15, 1.6), (-0.25, 2.35), (-0.9, 2.7), (0.05, 2.55), (0.3, 1.7),
              (0.85, 0.1)], "#2F3C9E")                                 # tall bent cone
    s += poly(ellipse(0, 0.05, 1.5, 0.28), "#26317F")                  # brim
    for x, y, r in ((-0.2, 0.75, 0.13), (0.25, 1.3, 0.1), (-0.05, 2.0, 0.09), (0.45, 0.55, 0.08)):
        a = [(x + r * math.cos(math.radians(90 + k * 72)) * (1 if k % 1 == 0 else 1),
              y + r * math.sin(math.radians(90 + k * 72))) for k in range(5)]
        star = [a[0], a[2], a[4], a[1], a[3]]
        s += poly(star, "#FFD23F", outline=False)
    s += circle(-0.9, 2.7, 0.12, "#FFD23F")
    return s


# Id, name, price in coins, art, placement on the mount (position, rotation, scale).
INFOS = [
    (1, "BeachHat", 250, beach, (0.0, 0.0), 6, 1.0),
    (3, "CrownHat", 400, crown, (0.0, 0.05), 0, 0.95),
    (11, "CowboyHat", 500, cowboy, (0.0, 0.0), 5, 1.0),
    (8, "MongolianHat", 600, mongolian, (0.0, 0.0), 4, 1.0),
    (6, "GladiatorHat", 700, gladiator, (0.0, 0.0), 0, 1.0),
    (7, "KnightHat", 800, knight, (0.0, 0.0), 0, 1.0),
    (10, "FeatherHat", 900, feather, (0.0, 0.05), 4, 1.0),
    (9, "PharaohHat", 1000, pharaoh, (0.0, 0.0), 0, 1.0),
    (4, "DinosaurHat", 1200, dinosaur, (0.0, 0.0), 0, 1.0),
    (5, "FlamingoHat", 1400, flamingo, (0.0, 0.0), 0, 1.0),
    (12, "WizardHat", 1600, wizard, (0.0, 0.0), 4, 0.95),
    (2, "UnicornHat", 2000, unicorn, (0.0, 0.0), 0, 1.0),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    infos, sprites = [], []
    for hat_id, name, price, art, pos, rot, scale in INFOS:
        sprite = "hat-" + name
        sprites.append({"name": sprite, "shapes": art()})
        infos.append({"Id": hat_id, "name": name, "costInCoins": price, "sprite": sprite,
                      "Position": list(pos), "Rotation": rot, "Scale": [scale, scale]})
    doc = {"comment": "Written by hats.py: the hats the store offers, in its order, and their "
                      "art in the units of the rider's head.",
           "Infos": infos, "sprites": sprites}
    with open(os.path.join(here, "PlayerDecorationInfos.json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
