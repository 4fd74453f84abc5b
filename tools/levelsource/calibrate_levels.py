#!/usr/bin/env python3
"""Sizes the catalogue levels to their star times.

Rides every catalogue level with the throttle held, from the first tap and from before it
(the charged start), as players ride it (trelvex-levelcheck --budget 1; a level that needs a
lean to get through rides its sizing form, make_levels.py's `sizing`), then stretches or
shortens its course so that the faster of the two rides ends at the level's target time
(make_levels.py: `target_time`); a level that either throttle ride does not finish gets the
next variant of its sections. Repeats until every level is within the tolerance, then leaves the lengths and
variants in assets/levels/source/levels.json and the compiled scenes in assets/levels.

    python3 tools/levelsource/calibrate_levels.py [--build build/release] [LEVEL...]
"""
import argparse
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOURCES = os.path.join(ROOT, "assets", "levels", "source")
sys.path.insert(0, SOURCES)
import make_levels  # noqa: E402

TOLERANCE = 0.3  # seconds either side of the target
SPEED = 27.0  # units a second of the throttle alone at the end of a course


def compile_all(build, ids):
    subprocess.run([os.path.join(build, "tools", "trelvex-levelc"), "--out",
                    os.path.join(ROOT, "assets", "levels")] +
                   [os.path.join(SOURCES, i + ".level") for i in ids], check=True,
                   stdout=subprocess.DEVNULL)


def ride_all(build, ids):
    compile_all(build, ids)
    out = subprocess.run([os.path.join(build, "tools", "trelvex-levelcheck"), "--budget", "1"] +
                         ids, capture_output=True, text=True).stdout
    # Each level's throttle rides: [from the tap, held from before the start]; None for a
    # ride that does not finish.
    results = {}
    current = None
    for line in out.splitlines():
        m = re.match(r"^(\S+): structure", line)
        if m:
            current = m.group(1)
            results[current] = [None, None]
        for i, what in enumerate(("throttle only", "throttle held from before the start")):
            m = re.match(r"^\s+%s: finished in ([0-9.]+) s" % what, line)
            if m and current:
                results[current][i] = float(m.group(1))
        if "structure FAILED" in line:
            print(line)
    return results


def save_settings(settings):
    with open(os.path.join(SOURCES, "levels.json"), "w") as f:
        json.dump(settings, f, indent=1, sort_keys=True)
        f.write("\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("levels", nargs="*")
    args = parser.parse_args()
    settings = make_levels.load_settings()
    todo = {lid: (times, r, n, crazy) for lid, r, n, times, crazy in make_levels.catalogue()
            if not args.levels or lid in args.levels}
    for round_nr in range(args.rounds):
        ids = sorted(todo)
        for lid in ids:
            times = todo[lid][0]
            s = settings.setdefault(lid, {})
            s.setdefault("length", make_levels.TOP_SPEED * make_levels.target_time(lid, times))
            s.setdefault("variant", 0)
        make_levels.write_all(set(ids), sizing=True)
        results = ride_all(args.build, ids)
        done = []
        for lid in ids:
            times = todo[lid][0]
            s = settings[lid]
            target = make_levels.target_time(lid, times, s.get("margin"))
            tap, charged = results.get(lid) or (None, None)
            # Region 1 teaches the throttle: there it must get through however the rider
            # starts. Later a charged start may crash where the tap's throttle gets through.
            if tap is None or (charged is None and lid.startswith("Level-1-")):
                s["variant"] += 1
                print("%s: the throttle alone does not finish%s; variant %d" % (
                    lid, "" if tap is None else " from a charged start", s["variant"]))
                continue
            # The faster of the two starts decides; neither may come closer than 0.2 s to the
            # three stars: the throttle alone must miss them. A level with its own margin is
            # sized more closely: the margin is already small.
            t = tap if charged is None else min(tap, charged)
            tolerance = TOLERANCE if s.get("margin") is None else 0.1
            if abs(t - target) <= tolerance and t >= times[2] + 0.2:
                done.append(lid)
                continue
            # The run to the goal takes up the difference; when it would have to be shorter
            # than nothing or very long, the sections end elsewhere (and may change).
            # The goal may come up to 19 units early, onto the sections' last flat.
            need = s.get("pad", 0.0) + (target - t) * SPEED
            if need < -19:
                s["length"] = round(max(40.0, s["length"] + need - 20), 1)
                need = 20.0
            elif need > 150:
                s["length"] = round(s["length"] + need - 50, 1)
                need = 50.0
            s["pad"] = round(need, 1)
            print("%s: %.2f s against %.2f s; length %.1f, pad %.1f" % (
                lid, t, target, s["length"], s["pad"]))
        save_settings(settings)
        # A level that needs a lean is sized by its gentle form; its real form must still be
        # beyond the throttle alone for three stars, whichever way the rider starts.
        skill = [lid for lid in done if make_levels.needs_skill(todo[lid][1], todo[lid][2],
                                                                todo[lid][3])]
        if skill:
            make_levels.write_all(set(skill))
            real = ride_all(args.build, skill)
            for lid in skill:
                three = todo[lid][0][2]
                fast = [t for t in (real.get(lid) or []) if t is not None and t < three + 0.2]
                if fast:
                    settings[lid]["variant"] += 1
                    done.remove(lid)
                    print("%s: its real form rides through on the throttle in %.2f s; variant %d"
                          % (lid, min(fast), settings[lid]["variant"]))
            save_settings(settings)
        for lid in done:
            del todo[lid]
        print("round %d: %d level(s) left" % (round_nr + 1, len(todo)))
        if not todo:
            break
    # The sizing rode the throttle-only forms; the levels keep their real ones.
    every = sorted(lid for lid, *_ in make_levels.catalogue() if not args.levels or lid in args.levels)
    make_levels.write_all(set(every))
    compile_all(args.build, every)
    return 0 if not todo else 1


if __name__ == "__main__":
    sys.exit(main())
