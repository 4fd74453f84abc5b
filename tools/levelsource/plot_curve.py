#!/usr/bin/env python3
"""Draws the difficulty curve (docs/levels-curve.csv, written by bot_times.py) as
docs/screenshots/levels/difficulty-curve.png: per level, the bot's rides to three stars, its
share of time leaning and the crashes of a rider who only holds the throttle, region by region.
Needs matplotlib (Debian's python3-matplotlib; scripts/install-deps.sh --docs).

    /usr/bin/python3 tools/levelsource/plot_curve.py
"""
import csv
import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def main():
    with open(os.path.join(ROOT, "docs", "levels-curve.csv")) as f:
        rows = list(csv.DictReader(f))
    groups = [("Region 1", "Level-1-"), ("Region 2", "Level-2-"), ("Region 3", "Level-3-"),
              ("Crazy", "CrazyLevel-")]
    fig, axes = plt.subplots(3, 1, figsize=(12, 9), sharex=True)
    series = [("rides_to_three_stars", "bot's rides to three stars", "#E8A33D"),
              ("leaning_percent", "leaning, % of the bot's best ride", "#3D8BE8"),
              ("throttle_crashes", "crashes holding only the throttle", "#D9534F")]
    x = 0
    ticks, labels = [], []
    for name, prefix in groups:
        part = [r for r in rows if r["level"].startswith(prefix)]
        xs = list(range(x, x + len(part)))
        for ax, (key, title, colour) in zip(axes, series):
            ys = [float(r[key]) if r[key] else float("nan") for r in part]
            ax.plot(xs, ys, marker="o", markersize=3, color=colour)
            ax.set_ylabel(title, fontsize=8)
        ticks.append(x + len(part) / 2)
        labels.append(name)
        for ax in axes:
            ax.axvline(x - 0.5, color="#999999", linewidth=0.5)
        x += len(part) + 2
    axes[-1].set_xticks(ticks)
    axes[-1].set_xticklabels(labels)
    fig.suptitle("How hard each level is, in catalogue order")
    fig.tight_layout()
    out = os.path.join(ROOT, "docs", "screenshots", "levels", "difficulty-curve.png")
    fig.savefig(out, dpi=90)
    print(out)


if __name__ == "__main__":
    main()
