#!/usr/bin/env python3
"""The bot's times on every catalogue level as a table: runs trelvex-levelcheck with the long
budget in groups side by side and writes docs/levels-bot-times.md (or OUT) with each level's
three star times, the bot's best ride and stars, and what the throttle alone does.

    python3 tools/levelsource/bot_times.py [--build build/release] [--budget 300]
        [--groups 4] [--out docs/levels-bot-times.md] [LEVEL...]
"""
import argparse
import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "assets", "levels", "source"))
import make_levels  # noqa: E402

HAND_WRITTEN_TIMES = {"Level-1-1": (11, 10.5, 10), "Level-1-2": (12, 11, 9),
                      "Level-1-3": (14, 12.5, 11)}


def catalogue():
    """(id, (one, two, three)) in catalogue order, the hand-written levels included."""
    out = list(HAND_WRITTEN_TIMES.items())
    out += [(lid, times) for lid, _, _, times, _ in make_levels.catalogue()]
    return out


def parse(text):
    levels = {}
    current = None
    for line in text.splitlines():
        m = re.match(r"^(\S+): structure", line)
        if m:
            current = levels.setdefault(m.group(1), {})
            continue
        if current is None:
            continue
        m = re.match(r"^\s+pieces: (.*)$", line)
        if m:
            current["pieces"] = [] if m.group(1) == "none" else m.group(1).split(", ")
            continue
        m = re.match(r"^\s+curve: three stars after (\d+|more than the) rides, leaning (\d+) % "
                     r"of the best ride, the throttle alone crashed (at least )?(\d+) time", line)
        if m:
            current["curve"] = (int(m.group(1)) if m.group(1).isdigit() else None,
                                int(m.group(2)), int(m.group(4)), bool(m.group(3)))
            continue
        m = re.match(r"^\s+bot: finished in ([0-9.]+) s.*: (\d) star", line)
        if m:
            current["bot"] = (float(m.group(1)), int(m.group(2)))
            continue
        m = re.match(r"^\s+bot: did not finish, got to x ([0-9.-]+)", line)
        if m:
            current["bot"] = (None, 0, float(m.group(1)))
            continue
        for key, what in (("throttle", "throttle only"),
                          ("charged", "throttle held from before the start")):
            m = re.match(r"^\s+%s: finished in ([0-9.]+) s, (\d) star" % what, line)
            if m:
                current[key] = "%.3f s, %s" % (float(m.group(1)), m.group(2))
            m = re.match(r"^\s+%s: did not finish \((\w+)\), got to x ([0-9.-]+)" % what, line)
            if m:
                current[key] = "%s at x %s" % (m.group(1), m.group(2))
    return levels


CURVE_BEGIN = "<!-- the difficulty curve, written by tools/levelsource/bot_times.py -->"
CURVE_END = "<!-- end of the difficulty curve -->"


def write_curve(found, budget):
    """The difficulty curve: into docs/levels.md between its markers, and as CSV beside it for
    tools/levelsource/plot_curve.py, which draws docs/screenshots/levels/difficulty-curve.png."""
    rows = ["| Level | Pieces | Bot's rides to three stars | Leaning | Throttle-only crashes |",
            "|---|---|---|---|---|"]
    csv = ["level,rides_to_three_stars,leaning_percent,throttle_crashes,throttle_never_finishes"]
    for lid, _ in catalogue():
        r = found.get(lid, {})
        curve = r.get("curve")
        if curve is None:
            continue
        rides, lean, crashes, never = curve
        rows.append("| %s | %s | %s | %d %% | %s%d |" % (
            lid, ", ".join(r.get("pieces", [])) or "-",
            rides if rides is not None else "over %d" % budget, lean,
            "≥ " if never else "", crashes))
        csv.append("%s,%s,%d,%d,%d" % (lid, rides if rides is not None else "", lean, crashes,
                                       1 if never else 0))
    with open(os.path.join(ROOT, "docs", "levels-curve.csv"), "w") as f:
        f.write("\n".join(csv) + "\n")
    path = os.path.join(ROOT, "docs", "levels.md")
    with open(path) as f:
        doc = f.read()
    if CURVE_BEGIN in doc and CURVE_END in doc:
        head, rest = doc.split(CURVE_BEGIN, 1)
        _, tail = rest.split(CURVE_END, 1)
        doc = head + CURVE_BEGIN + "\n" + "\n".join(rows) + "\n" + CURVE_END + tail
        with open(path, "w") as f:
            f.write(doc)


def fmt(t):
    return ("%.2f" % t).rstrip("0").rstrip(".")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--budget", type=int, default=300)
    parser.add_argument("--groups", type=int, default=4)
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "levels-bot-times.md"))
    parser.add_argument("levels", nargs="*")
    args = parser.parse_args()
    levels = [(lid, t) for lid, t in catalogue() if not args.levels or lid in args.levels]
    ids = [lid for lid, _ in levels]
    # Every group gets long and short levels alike.
    groups = [ids[i::args.groups] for i in range(args.groups)]
    started = time.time()
    checker = os.path.join(args.build, "tools", "trelvex-levelcheck")
    runs = [subprocess.Popen([checker, "--budget", str(args.budget), "--curve"] + g,
                             stdout=subprocess.PIPE, text=True) for g in groups if g]
    found = {}
    for run in runs:
        out, _ = run.communicate()
        found.update(parse(out))
    minutes = (time.time() - started) / 60

    # Named levels are ridden again; the other rows stay as the file has them.
    kept = {}
    if args.levels and os.path.exists(args.out):
        with open(args.out) as f:
            for line in f:
                cells = [c.strip() for c in line.strip().strip("|").split("|")]
                if len(cells) == 6 and cells[0] not in ("Level", "---"):
                    kept[cells[0]] = (line.rstrip("\n"), cells[3] == "3")
    rows = []
    missed = []
    for lid, (one, two, three) in catalogue():
        if lid not in ids:
            if lid in kept:
                rows.append(kept[lid][0])
                if not kept[lid][1]:
                    missed.append(lid)
            continue
        r = found.get(lid, {})
        bot = r.get("bot")
        if bot is None:
            bot_text, stars = "not ridden", 0
        elif bot[0] is None:
            bot_text, stars = "did not finish (x %.1f)" % bot[2], 0
        else:
            bot_text, stars = "%.3f s" % bot[0], bot[1]
        if stars < 3:
            missed.append(lid)
        rows.append("| %s | %s / %s / %s | %s | %d | %s | %s |" % (
            lid, fmt(three), fmt(two), fmt(one), bot_text, stars, r.get("throttle", "-"),
            r.get("charged", "-")))
    text = [
        "# The bot's times on the catalogue levels",
        "",
        "Made by `python3 tools/levelsource/bot_times.py` (`trelvex-levelcheck --budget %d`, "
        "release build, %d groups side by side, %.1f minutes%s). Star times as the catalogue "
        "has them; the throttle-only rides are the bot's first rides, from the tap and with the "
        "throttle held from before it (a full charge), as a new player with bike 1 rides them "
        "(a crash or a stall where the throttle alone does not get through)." % (
            args.budget, len(runs), minutes,
            "" if not kept else "; " + ", ".join(ids) + " ridden again, the others kept"),
        "",
        "Three stars for the bot on %d of %d levels%s." % (
            len(rows) - len(missed), len(rows),
            "" if not missed else "; not on " + ", ".join(missed)),
        "",
        "| Level | Stars (3 / 2 / 1) | Bot | Bot's stars | Throttle only | Charged start |",
        "|---|---|---|---|---|---|",
    ] + rows
    with open(args.out, "w") as f:
        f.write("\n".join(text) + "\n")
    if not args.levels:
        write_curve(found, args.budget)
    print("%s: three stars on %d of %d levels" % (args.out, len(rows) - len(missed),
                                                   len(rows)))
    return 0 if not missed else 1


if __name__ == "__main__":
    sys.exit(main())
