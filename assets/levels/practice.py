#!/usr/bin/env python3
"""Writes practice.json: the development ride (not a catalogue level).

Left to right: flat start, a 30 degree climb, a 40 degree climb, a kicker ramp for flips with a
landing slope, a spike strip, a drop onto a lower flat and the goal. Units are the bike's (the
front wheel is 2.1 in radius, the bike 9 between the axles).
"""
import json, math, os

def slope(x0, y0, degrees, length_x):
    return (x0 + length_x, y0 + math.tan(math.radians(degrees)) * length_x)

pts = [(-60, 0), (90, 0)]
# 30 degree climb with rounded foot and crest.
pts += [(96, 1.0)]
pts.append(slope(96, 1.0, 30, 45))
x, y = pts[-1]
pts += [(x + 6, y + 1.2), (x + 40, y + 1.2)]
x, y = pts[-1]
pts += [(x + 60, y * 0.5), (x + 110, 0), (x + 150, 0)]
# 40 degree climb.
x, y = pts[-1]
pts += [(x + 6, 1.5)]
pts.append(slope(x + 6, 1.5, 40, 22))
x, y = pts[-1]
pts += [(x + 5, y + 1.0), (x + 35, y + 1.0)]
x, y = pts[-1]
pts += [(x + 70, y * 0.4), (x + 120, 0), (x + 240, 0)]
# Kicker ramp for flips: 28 degrees, then a gap and a long landing slope.
x, y = pts[-1]
ramp_start = x
pts += [(x + 5, 0.5)]
pts.append(slope(x + 5, 0.5, 28, 30))
rx, ry = pts[-1]
ramp_top = (rx, ry)
pts += [(rx + 0.5, -8), (rx + 70, -8)]
pts += [(rx + 72, 16.0), (rx + 80, 15.5)]
pts.append((rx + 150, 0))
pts += [(rx + 230, 0)]
x, _ = pts[-1]
spike_from, spike_to = x, x + 24
pts += [(x + 140, 0)]
# The drop: a ledge onto a flat 24 lower.
x, _ = pts[-1]
drop_x = x
pts += [(x, -24), (x + 260, -24), (x + 262, 20)]
goal_x = x + 200

def level_ground(points):
    outline = [list(map(lambda v: round(v, 3), p)) for p in points]
    fill = outline + [[outline[-1][0], -120], [outline[0][0], -120]]
    return {"name": "Ground", "layer": "Ground", "components": [
        {"type": "EdgeCollider2D", "points": outline, "friction": 0.8},
        {"type": "PolygonRenderer", "points": fill, "color": "#6B8E3D", "outlineColor": "#3E5A1E",
         "outlineWidth": 0.8, "outlineClosed": False, "sortingOrder": -5}]}

spikes = []
for i in range(12):
    sx = spike_from + i * 2.0
    spikes += [[sx, 0], [sx + 1.0, 1.2]]
spikes += [[spike_to, 0]]
spike_strip = {"name": "SpikeStrip", "layer": "Spikes", "components": [
    {"type": "EdgeCollider2D", "points": [[spike_from, 0.05], [spike_to, 0.05]]},
    {"type": "PolygonRenderer", "points": spikes + [[spike_to, -0.2], [spike_from, -0.2]],
     "color": "#B0B6BC", "outlineColor": "#4A4F55", "outlineWidth": 0.15, "sortingOrder": -4}]}

sky = {"name": "Sky", "position": [0, 0, 10], "components": [
    {"type": "PolygonRenderer", "points": [[-200, -130], [3000, -130], [3000, 220], [-200, 220]],
     "color": "#9FD3F2", "sortingOrder": -20}]}
hills = {"name": "Hills", "position": [0, 0, 5], "components": [
    {"type": "PolygonRenderer", "points": [[-200, -20]] + [[x, 9 + 5 * math.sin(x / 37.0)] for x in range(-200, 3001, 50)] + [[3000, -20]],
     "color": "#B9DDAA", "sortingOrder": -15}]}

goal = {"name": "Goal", "position": [round(goal_x, 3), -14], "components": [
    {"type": "BoxCollider2D", "size": [1, 20], "isTrigger": True},
    {"type": "PolygonRenderer", "points": [[-0.3, -10], [0.3, -10], [0.3, 10], [-0.3, 10]],
     "color": "#FFFFFF", "sortingOrder": -3}]}

doc = {"format": 1, "objects": [{"name": "Level", "children": [
    sky, hills, level_ground(pts), spike_strip,
    {"name": "Start", "position": [0, 2.15]},
    {"name": "SlopeFoot30", "position": [70, 2.15]},
    {"name": "SlopeFoot40", "position": [330, 2.15]},
    {"name": "RampRunUp", "position": [round(ramp_start - 100, 3), 2.15]},
    {"name": "RampTop", "position": [round(ramp_top[0], 3), round(ramp_top[1], 3)]},
    {"name": "SpikeRunUp", "position": [round(spike_from - 40, 3), 2.15]},
    {"name": "Drop", "position": [round(drop_x, 3), 0]},
    goal]}]}
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "practice.json"), "w") as f:
    json.dump(doc, f, indent=1)
    f.write("\n")
print("ramp top", ramp_top, "spikes", spike_from, "drop", drop_x, "goal", goal_x)
