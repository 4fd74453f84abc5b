#!/usr/bin/env python3
"""Writes the first-hour input script for one window size: python3 make-scripts.py 1280x720"""
import json, sys
W, H = map(int, sys.argv[1].split('x'))
ev = []
def at(t, **k):
    e = {"t": round(t, 2)}; e.update(k); ev.append(e)
def shot(t, name): at(t, type="screenshot", file="%s-%dx%d.png" % (name, W, H))
def press(t, name, **k): at(t, type="press", name=name, **k)
def tap(t):
    # well away from the start panel (top middle) and the drive buttons (bottom corners)
    x, y = (0.72 * W, 0.55 * H) if W > H else (0.55 * W, 0.45 * H)
    at(t, type="touch", id=50, phase="down", x=round(x), y=round(y))
    at(t + 0.05, type="touch", id=50, phase="up", x=round(x), y=round(y))
shot(0.8, "01-terms")
press(1.0, "TermsAcceptBtn")
shot(1.8, "02-menu")
press(2.0, "SingleplayerBtn")
shot(2.8, "03-career")
press(3.0, "LevelBtn", index=0)
t = 3.9
for level in (1, 2, 3):
    shot(t, "%02d-level%d-details" % (level * 10, level))
    press(t + 0.2, "SinglePlayerStartLevelBtn")
    t += 1.8
    if level == 1:
        shot(t - 0.1, "%02d-level%d-hint" % (level * 10 + 1, level))
        press(t, "HandpostureOkBtn")
        t += 0.6
    shot(t, "%02d-level%d-start" % (level * 10 + 2, level))
    tap(t + 0.2)
    at(t + 0.5, type="key", key="Up", down=True)
    shot(t + 4.0, "%02d-level%d-ride" % (level * 10 + 3, level))
    t += 17.0
    at(t - 0.5, type="key", key="Up", down=False)
    shot(t, "%02d-level%d-results" % (level * 10 + 4, level))
    press(t + 0.3, "InGameLevelFinishedResumeBtn")
    t += 1.6
shot(t, "40-after-level3")
json.dump({"events": ev}, open("first-hour-%dx%d.json" % (W, H), "w"), indent=1)
