#!/usr/bin/env python3
"""Sizes the levels the throttle alone does not get through (make_levels.py: `needs_skill`)
by the bot's ride instead of the throttle's.

calibrate_levels.py sizes them first by their gentle sizing form. The real form costs the
skilled ride some time at the obstacle the throttle cannot take, so this shortens the run to
the goal of every such level whose bot ride (trelvex-levelcheck with the long budget) misses
the three stars by less than a comfortable margin, and rides again, for a few rounds. It never
makes a level so short that a throttle ride which gets through earns three stars.

    python3 tools/levelsource/fit_skill_levels.py [--build build/release] [--budget 150]
        [--rounds 4] [LEVEL...]
"""
import argparse
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import bot_times  # noqa: E402
import calibrate_levels  # noqa: E402

make_levels = calibrate_levels.make_levels
AIM = 0.4  # seconds under the three stars the bot's ride is aimed at


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(calibrate_levels.ROOT, "build", "release"))
    parser.add_argument("--budget", type=int, default=150)
    parser.add_argument("--groups", type=int, default=4)
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("levels", nargs="*")
    args = parser.parse_args()
    times = {lid: t for lid, r, n, t, crazy in make_levels.catalogue()
             if make_levels.needs_skill(r, n, crazy) and (not args.levels or lid in args.levels)}
    todo = sorted(times)
    checker = os.path.join(args.build, "tools", "trelvex-levelcheck")
    for round_nr in range(args.rounds):
        settings = make_levels.load_settings()
        make_levels.write_all(set(todo))
        calibrate_levels.compile_all(args.build, todo)
        groups = [todo[i::args.groups] for i in range(args.groups)]
        runs = [subprocess.Popen([checker, "--budget", str(args.budget)] + g,
                                 stdout=subprocess.PIPE, text=True) for g in groups if g]
        found = {}
        for run in runs:
            found.update(bot_times.parse(run.communicate()[0]))
        left = []
        for lid in todo:
            three = times[lid][2]
            bot = found.get(lid, {}).get("bot")
            s = settings[lid]
            if bot is None or bot[0] is None:
                print("%s: the bot did not finish; left as it is" % lid)
                continue
            if bot[0] <= three - 0.1:
                continue
            # A throttle ride that gets through, from the tap or a charged start, must keep
            # missing the three stars.
            throttle = found[lid].get("throttle", "")
            room = None
            for ride in (throttle, found[lid].get("charged", "")):
                if ride.endswith(" s, 2") or ride.endswith(" s, 1"):
                    r = float(ride.split(" ")[0]) - (three + 0.2)
                    room = r if room is None else min(room, r)
            cut = bot[0] - (three - AIM)
            if room is not None:
                cut = min(cut, room)
            if cut <= 0.05:
                print("%s: bot %.2f s against %.2f s, the throttle alone %s: no room" % (
                    lid, bot[0], three, throttle))
                continue
            pad = s.get("pad", 0.0) - cut * calibrate_levels.SPEED
            if pad < -19:
                s["length"] = round(s["length"] + pad + 19, 1)
                pad = -19.0
            s["pad"] = round(pad, 1)
            print("%s: bot %.2f s against %.2f s; pad %.1f, length %.1f" % (
                lid, bot[0], three, s["pad"], s["length"]))
            left.append(lid)
        with open(os.path.join(calibrate_levels.SOURCES, "levels.json"), "w") as f:
            json.dump(settings, f, indent=1, sort_keys=True)
            f.write("\n")
        print("round %d: %d level(s) resized" % (round_nr + 1, len(left)))
        if not left:
            break
        todo = left
    make_levels.write_all(set(times))
    calibrate_levels.compile_all(args.build, sorted(times))
    return 0


if __name__ == "__main__":
    sys.exit(main())
