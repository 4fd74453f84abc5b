#!/usr/bin/env python3
"""Writes Level-1-1.json to Level-1-3.json, the first career levels (docs/levels.md).

Each level: a flat start under the bike, rolling hills, a kicker jump with a landing slope, a
checkpoint, a boost pickup and the "Goal". Units are the bike's (9 between the axles). The
fresh bike's frame stands at (0.668, 1.2), so the start ground lies at y = -0.95.
"""
import json, math, os, sys

GROUND_Y = -0.95
BIKE_HEIGHT = 2.15  # frame above the ground at rest


def hill(x0, y0, length, height, n=12):
    """A smooth bump (or dip for a negative height) from x0 over `length`."""
    return [(x0 + length * i / n, y0 + height * 0.5 * (1 - math.cos(2 * math.pi * i / n)))
            for i in range(1, n + 1)]


def build(spec):
    pts = [(-60.0, GROUND_Y), (spec["run_up"], GROUND_Y)]
    marks = {}
    for kind, *args in spec["course"]:
        x, y = pts[-1]
        if kind == "flat":
            pts.append((x + args[0], y))
        elif kind == "hill":
            pts += hill(x, y, args[0], args[1])
        elif kind == "slope":
            length, rise = args
            pts.append((x + length, y + rise))
        elif kind == "kicker":
            # A ramp that throws the bike off its lip onto a long, gentle landing slope; no pit,
            # so a short jump lands on the slope as well as a long one.
            length, degrees, gap, drop = args
            pts.append((x + 3, y + 0.3))
            top = (x + 3 + length, y + 0.3 + math.tan(math.radians(degrees)) * length)
            pts.append(top)
            land = (top[0] + gap, top[1] - drop)
            pts.append((top[0] + 0.8, top[1] - drop * 0.8))
            pts.append(land)
            pts.append((land[0] + (land[1] - y) * 6.0, y))
        elif kind == "mark":
            marks[args[0]] = (x, y)
    return pts, marks


def ground(points):
    outline = [[round(px, 3), round(py, 3)] for px, py in points]
    fill = outline + [[outline[-1][0], -80], [outline[0][0], -80]]
    return {"name": "Ground", "layer": "Ground", "components": [
        {"type": "EdgeCollider2D", "points": outline, "friction": 0.8},
        {"type": "PolygonRenderer", "points": fill, "color": "#7A9A45", "outlineColor": "#46612A",
         "outlineWidth": 0.8, "outlineClosed": False, "sortingOrder": -5}]}


def trigger(name, at, component, zone_size, art):
    path = "/Level/" + name
    comp = dict(component)
    comp["Trigger2D"] = path + "/Zone"
    comp["triggerLayers"] = ["Bike"]
    return {"name": name, "position": [round(at[0], 3), round(at[1], 3)],
            "components": [comp, {"type": "RewinderForScript",
                                  "IRewindable": path + ":" + component["type"]}],
            "children": [
                {"name": "Zone", "layer": "LevelTriggers", "components": [
                    {"type": "BoxCollider2D", "size": zone_size, "isTrigger": True},
                    {"type": "Trigger2D"}]},
                art]}


def checkpoint(name, x, y):
    art = {"name": "Flag", "components": [{"type": "PolygonRenderer", "points": [
        [-0.2, -BIKE_HEIGHT], [0.2, -BIKE_HEIGHT], [0.2, 6], [3, 5], [0.2, 4], [-0.2, 4]],
        "color": "#F2C230", "sortingOrder": -3}]}
    return trigger(name, (x, y + BIKE_HEIGHT), {"type": "TriggerInLevel", "Key": "Checkpoint"},
                   [2, 30], art)


def boost(name, x, y):
    art = {"name": "Can", "components": [{"type": "PolygonRenderer", "points": [
        [0, -1.4], [1.1, 0], [0, 1.4], [-1.1, 0]], "color": "#FF7A1A",
        "outlineColor": "#8A3A00", "outlineWidth": 0.2, "sortingOrder": -2}]}
    return trigger(name, (x, y + 3.2), {"type": "ItemInLevel", "Key": "Boost", "FloatValue": 1.0},
                   [3, 5], art)


def goal(x, y):
    return {"name": "Goal", "position": [round(x, 3), round(y + 10, 3)], "components": [
        {"type": "BoxCollider2D", "size": [1, 40], "isTrigger": True},
        {"type": "PolygonRenderer", "points": [[-0.4, -10], [0.4, -10], [0.4, 8], [-0.4, 8]],
         "color": "#FFFFFF", "outlineColor": "#222222", "outlineWidth": 0.2,
         "sortingOrder": -3}]}


def scenery(width):
    sky = {"name": "Sky", "position": [0, 0, 10], "components": [
        {"type": "PolygonRenderer", "points": [[-200, -90], [width, -90], [width, 160],
                                               [-200, 160]],
         "color": "#9FD3F2", "sortingOrder": -20}]}
    hills = {"name": "Hills", "position": [0, 0, 5], "components": [
        {"type": "PolygonRenderer", "points": [[-200, -30]] + [
            [x, 12 + 6 * math.sin(x / 41.0)] for x in range(-200, int(width) + 1, 40)] +
            [[width, -30]], "color": "#BFE0AE", "sortingOrder": -15}]}
    return [sky, hills]


LEVELS = {
    "Level-1-1": {"run_up": 30, "course": [
        ("hill", 60, 3), ("mark", "boost"), ("flat", 20), ("mark", "checkpoint"), ("flat", 15),
        ("kicker", 12, 11, 14, 2.0), ("flat", 25), ("hill", 60, -3), ("flat", 10),
        ("mark", "goal"), ("flat", 80)]},
    "Level-1-2": {"run_up": 20, "course": [
        ("hill", 40, 3), ("mark", "boost"), ("flat", 5), ("hill", 50, 4), ("mark", "checkpoint"),
        ("flat", 15), ("kicker", 12, 11, 16, 2.0), ("flat", 45),
        ("mark", "goal"), ("flat", 80)]},
    "Level-1-3": {"run_up": 25, "course": [
        ("hill", 50, 3), ("mark", "boost"), ("flat", 10), ("slope", 35, 7), ("flat", 10),
        ("slope", 45, -7), ("mark", "checkpoint"), ("flat", 15), ("kicker", 12, 11, 16, 2.0),
        ("flat", 15), ("hill", 50, 3), ("mark", "goal"), ("flat", 80)]},
}


def write(level_id, spec, folder):
    pts, marks = build(spec)
    width = pts[-1][0] + 100
    children = scenery(width) + [ground(pts),
                                 {"name": "Start", "position": [0.668, 1.2]},
                                 boost("BoostItem", *marks["boost"]),
                                 checkpoint("Checkpoint", *marks["checkpoint"]),
                                 goal(*marks["goal"])]
    doc = {"format": 1, "comment": "written by career.py", "objects": [
        {"name": "Level", "children": children}]}
    with open(os.path.join(folder, level_id + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print(level_id, "goal at", round(marks["goal"][0], 1), "checkpoint at",
          round(marks["checkpoint"][0], 1))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for level_id, spec in LEVELS.items():
        write(level_id, spec, here)
