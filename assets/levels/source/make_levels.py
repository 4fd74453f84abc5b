#!/usr/bin/env python3
"""Writes the catalogue levels' sources (Level-R-N.level, CrazyLevel-R-N.level) in this folder,
all but the first three, which are written by hand.

Every level is built from a seeded sequence of sections drawn from its region's vocabulary:
region 1 brings in one idea after the other (hills, kickers that need a lean, steep drops
that need the brake, boost pickups with the boost sign, checkpoints, pits), region 2 adds the
timed obstacles, chain bridges, roads on chains, barrels and jumps over pits, region 3 packs
them tighter and steeper, and the crazy levels turn gravity, fly far and chain obstacles.

How long a level is comes from levels.json beside this script (`length`, where its sections
end, `pad`, the run to the goal after them, and `variant` for the seed): tools/levelsource/calibrate_levels.py sets them so that holding the throttle alone
finishes just over the three-star time, so the three stars need the booster and clean landings, while the one-star time
stays comfortable.

    python3 assets/levels/source/make_levels.py      # rewrites every catalogue source
"""
import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

# One, two and three star times, as the game's catalogue has them.
CAREER = [
    [(11, 10.5, 10), (12, 11, 9), (14, 12.5, 11), (33, 31.5, 30), (36, 34, 32), (34, 32.5, 30),
     (39, 37.5, 33), (42, 38, 32), (59.5, 58, 53.5), (41, 37, 32), (40, 37, 33.7), (41, 39, 38),
     (35, 30, 29), (44, 40, 38.5), (56, 48, 47), (46, 42, 40.5), (56, 51, 48.5), (32, 27, 24.5),
     (55, 47, 42.5), (48, 39.5, 33), (54, 45, 43), (46, 37.5, 36), (51, 45, 42.5), (26, 21, 16),
     (59.5, 53, 51.5), (59, 56, 53.5), (51, 46, 40.5), (46, 39, 34.5), (41, 34, 33), (43, 35, 30)],
    [(47, 42.5, 40.5), (39, 34, 31.5), (35, 30, 29.5), (44, 37, 34.5), (37, 32.5, 31.5),
     (32, 23, 20), (36, 28, 26), (33, 28, 25), (40, 30, 20), (33, 27, 22), (26, 21, 18),
     (35, 28, 23), (41, 29, 24), (35, 30, 25), (22, 16, 13), (36, 26, 22), (44, 38, 33),
     (59.5, 54, 45), (59, 45, 35), (37, 28, 21), (40, 30, 20), (42, 33, 26), (50, 40, 35),
     (40, 25, 15), (50, 38, 30), (59, 50, 45), (45, 35, 30), (40, 30, 27), (44, 36, 34),
     (46, 37, 35)],
    [(35, 30, 26), (26, 22, 20), (40, 35, 30), (34, 32, 30), (45, 35, 30), (46, 42, 38),
     (58, 52, 44)],
]
CRAZY = [
    [(24, 17, 13), (20, 15, 13.5), (18, 10, 8), (30, 22, 13), (30, 24, 20), (31, 25, 23.5),
     (34, 26, 23), (35, 28, 23), (38, 35, 28), (44, 40, 39)],
    [(13, 7, 6), (15, 11.5, 10.5), (33, 27, 24), (40, 36, 30), (45, 41, 40)],
]

# Sky, three hill layers (far to near), terrain fill and edge, and the decoration each region
# scatters. Neighbours shift the sky and hills a little so no two look the same.
THEMES = {
    1: dict(name="meadow", sky="#9FD3F2", hills=["#CFE8D0", "#A9D49A", "#86BF73"],
            fill="#7A9A45", edge="#46612A", deco=["grass", "trees", "cloud", "balloon"]),
    2: dict(name="canyon", sky="#F3C98B", hills=["#E8B27A", "#D18B52", "#B5683A"],
            fill="#B86A35", edge="#6E3A17", deco=["trees", "cloud", "campfire", "lantern"]),
    3: dict(name="dusk peaks", sky="#3B3563", hills=["#564C84", "#463D6E", "#362F57"],
            fill="#4E4048", edge="#D8D2E8", deco=["lantern", "campfire", "trees", "cloud"]),
    "crazy": dict(name="neon", sky="#1A0B2E", hills=["#3A1B5C", "#6B2A8C", "#B23AA8"],
                  fill="#22222E", edge="#39FF14", deco=["lantern", "balloon", "confetti"]),
}

# The light of a level: levels of one region share its palette and take turns through the
# day, so neighbours never look alike. (name, a tint mixed into the sky, how much, how much
# the hills and the ground darken or lighten, whether lamps and fires are lit along the way).
TIMES_OF_DAY = [
    ("in the morning", "#FFE6C2", 0.30, 0.06, False),
    ("at noon", "#FFFFFF", 0.00, 0.00, False),
    ("in the afternoon", "#FFD98A", 0.22, -0.03, False),
    ("in the evening", "#FF9A6B", 0.40, -0.16, True),
    ("at night", "#1B2040", 0.62, -0.38, True),
]


def mix(colour, tint, amount):
    a = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(tint[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(int(round(x + (y - x) * amount)) for x, y in zip(a, b))


def time_of_day(level_id, region_key, nr, crazy):
    """The crazy levels keep their neon night; the others go round the day."""
    if crazy:
        return ("at night", "#000000", 0.0, 0.0, True)
    return TIMES_OF_DAY[(nr + region_key) % len(TIMES_OF_DAY)]


TOP_SPEED = 24.0  # units a second the throttle alone averages on a plain course


def shade(colour, amount):
    """The colour lightened (amount > 0) or darkened, amount in -1..1."""
    c = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    out = []
    for v in c:
        v = v + (255 - v) * amount if amount > 0 else v * (1 + amount)
        out.append(max(0, min(255, int(round(v)))))
    return "#%02X%02X%02X" % tuple(out)


def fmt(v):
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


class Course:
    """The terrain lines and pieces of one level, built left to right."""

    def __init__(self, rng):
        self.rng = rng
        self.x, self.y = 30.0, 0.0
        self.blocks = [[(-60.0, 0.0), (30.0, 0.0)]]
        self.pieces = []  # (x, line)
        self.names = set()
        self.kinds = []  # the sections in order, for the comment
        self.edge = "#222222"  # the colour of loops' track
        self.sizing = False  # the throttle-only form for calibrate_levels.py
        self.spans = []  # (section, where it starts)

    def to(self, x, y):
        self.blocks[-1].append((x, y))
        self.x, self.y = x, y

    def piece(self, line):
        self.pieces.append((self.x, line))

    def name(self, base):
        n = 1
        while "%s%d" % (base, n) in self.names:
            n += 1
        self.names.add("%s%d" % (base, n))
        return "%s%d" % (base, n)

    def has_ground(self, x):
        return any(b[0][0] <= x <= b[-1][0] for b in self.blocks)

    def ground_at(self, x):
        for block in self.blocks:
            for (ax, ay), (bx, by) in zip(block, block[1:]):
                if ax <= x <= bx and bx > ax:
                    return ay + (by - ay) * (x - ax) / (bx - ax)
        return self.y

    # --- sections ---
    def flat(self, length):
        self.to(self.x + length, self.y)

    def hill(self, length, height, segments=12):
        x0, y0 = self.x, self.y
        for i in range(1, segments + 1):
            self.to(x0 + length * i / segments,
                    y0 + height * 0.5 * (1 - math.cos(2 * math.pi * i / segments)))

    def slope(self, dx, dy):
        # Eased ends so the bike does not hit a corner.
        x0, y0 = self.x, self.y
        for t in (0.1, 0.3, 0.5, 0.7, 0.9, 1.0):
            e = 0.5 - 0.5 * math.cos(math.pi * t)
            self.to(x0 + dx * t, y0 + dy * e)

    def kicker(self, length, degrees, drop):
        # A ramp whose lip throws the bike onto a long landing slope that runs out on a flat,
        # so a short jump and a long one both land.
        x0, y0 = self.x, self.y
        self.to(x0 + 3, y0 + 0.3)
        rise = math.tan(math.radians(degrees)) * length
        top = (self.x + length, self.y + rise)
        self.to(*top)
        self.to(top[0] + 0.8, top[1] - drop * 0.8)
        self.to(top[0] + 16, top[1] - drop)
        self.to(self.x + max(30.0, (self.y - y0) * 8), y0)
        self.flat(15)

    def pit(self, width, depth, ramp_deg, ramp_len):
        # A jump over a pit with a floor: a rider who falls short climbs out slowly.
        self.to(self.x + 3, self.y + 0.3)
        rise = math.tan(math.radians(ramp_deg)) * ramp_len
        self.to(self.x + ramp_len, self.y + rise)
        lip_y = self.y
        self.to(self.x + 0.6, lip_y - depth)
        self.to(self.x + width, lip_y - depth)
        self.to(self.x + depth * 2.2, lip_y - rise * 0.5)
        self.to(self.x + rise * 9 + 6, lip_y - rise - 0.3)

    def rollers(self, count, length, height):
        for _ in range(count):
            self.hill(length, height, segments=10)

    def bridge(self, links, breaking=False):
        # The road ends and the bridge hangs across the gap to where it begins again.
        x0, y0 = self.x, self.y
        span = links * 2.0
        self.blocks.append([(x0 + span, y0)])
        self.x = x0 + span
        line = "bridge %s,%s %s,%s links=%d" % (fmt(x0), fmt(y0), fmt(x0 + span), fmt(y0), links)
        if breaking:
            a = links // 2 - 1
            line += " break=%d,%d breakat=%s,%s" % (a, a + 2, fmt(x0 + span + 8), fmt(y0 + 2))
        self.pieces.append((x0, line))
        self.flat(30)

    def chainroad(self, width, drop):
        x0, y0 = self.x, self.y
        self.to(x0 + 1, y0 - drop - 2)
        self.to(x0 + width + 1, y0 - drop - 2)
        self.to(x0 + width + 2, y0)
        self.pieces.append((x0, "chainroad %s,%s width=%s drop=%s links=6" % (
            fmt(x0 + 1 + width / 2), fmt(y0), fmt(width - 1), fmt(drop))))
        self.flat(6)


def career_vocabulary(region, nr):
    """The sections a level may use and how many, by where it stands in the career."""
    if region == 1:
        v = ["flat", "hill"]
        if nr >= 2:
            v.append("slope")
        if nr >= 4:
            v += ["kicker", "bighill"]
        if nr >= 7:
            v += ["drop", "rollers"]
        if nr >= 11:
            v += ["slowmo"]
        if nr >= 14:
            v += ["lookahead"]
        if nr >= 16:
            v += ["pit"]
        if nr >= 18:
            v += ["eagle"]
        if nr >= 20:
            v += ["plank", "gate"]
        if nr >= 24:
            v += ["lift"]
        if nr >= 27:
            v += ["block"]
        return v
    if region == 2:
        v = ["hill", "slope", "kicker", "drop", "rollers", "bighill", "pit", "gate", "barrel",
             "bridge", "crate"]
        if nr >= 5:
            v += ["chainroad", "ball"]
        if nr >= 12:
            v += ["plank", "pit"]
        if nr >= 8:
            v += ["slowmo", "lookahead", "lift", "block", "eagle"]
        return v
    return ["slope", "kicker", "drop", "rollers", "bighill", "pit", "pit", "gate",
            "barrel", "barrel", "bridge", "breakbridge", "chainroad", "ball", "crate", "plank",
            "slowmo", "lookahead", "lift", "block"]


CRAZY_VOCABULARY = ["gravity", "gravity", "launch", "launch", "barrelrow", "rollers", "pit",
                    "gate", "plank", "bridge", "halfpipe", "drop", "ball", "crate", "loop",
                    "slowmo"]


RARE = {"slowmo": 1, "lookahead": 2, "eagle": 2, "lift": 2, "block": 2}


def add_section(c, kind, hard):
    """One section; `hard` 0..1 scales heights, gaps and angles."""
    r = c.rng
    c.kinds.append(kind)
    c.spans.append((kind, c.x))
    if kind == "flat":
        c.flat(r.uniform(10, 25))
    elif kind == "hill":
        c.hill(r.uniform(35, 60), r.uniform(1.5, 3.5 + 2 * hard))
    elif kind == "bighill":
        c.hill(r.uniform(60, 90), r.uniform(4, 5 + 2 * hard))
    elif kind == "slope":
        dy = r.choice([-1, 1]) * r.uniform(3, 6 + 6 * hard)
        if c.y + dy < -25 or c.y + dy > 25:
            dy = -dy
        c.slope(r.uniform(30, 50), dy)
        c.flat(r.uniform(6, 14))
    elif kind == "kicker":
        c.kicker(r.uniform(8, 12), r.uniform(9, 12 + 4 * hard), r.uniform(1.5, 2.5 + 2 * hard))
        c.flat(r.uniform(8, 15))
    elif kind == "steepkicker":
        # A ramp so steep that the throttle alone turns the bike over in the air: the rider
        # leans against it to land. Sizing rides (`c.sizing`) take a gentle ramp of the same
        # length, the form the throttle alone gets over, so the course keeps its length.
        length, degrees = r.uniform(7.5, 8.5), r.uniform(34, 36)
        c.kicker(length, 14 if c.sizing else degrees, 4)
        c.flat(r.uniform(10, 15))
    elif kind == "drop":
        # A steep run down that wants the brake before the dip at its foot.
        c.flat(4)
        c.slope(r.uniform(22, 30), -r.uniform(6, 9 + 5 * hard))
        c.hill(r.uniform(18, 26), r.uniform(1.0, 2.0))
        c.flat(6)
    elif kind == "rollers":
        c.rollers(r.randint(3, 5), r.uniform(16, 22), r.uniform(0.8, 1.2 + 0.3 * hard))
    elif kind == "pit":
        c.pit(r.uniform(8, 10 + 5 * hard), r.uniform(4, 6), r.uniform(8, 11), r.uniform(8, 11))
        c.flat(r.uniform(8, 14))
    elif kind == "gate":
        # Swings open once the bike is near: a quick rider brakes before it or rides through.
        t = c.name("OpenGate")
        c.piece("trigger %s %s,ground+2" % (t, fmt(c.x)))
        gx = c.x + r.uniform(60, 70)
        c.flat(gx - c.x + 10)
        c.pieces.append((gx, "gate %s,ground+14 size=0.8,12 offset=0,-6 from=0 to=160 "
                             "speed=300 on=%s" % (fmt(gx), t)))
    elif kind == "barrel":
        c.flat(6)
        c.piece("barrel %s,ground+1.2 type=Timer timer=%s" % (
            fmt(c.x + 4), fmt(r.choice([0.5, 0.6, 0.7]))))
        c.flat(r.uniform(18, 26))
    elif kind == "barrelrow":
        for _ in range(r.randint(2, 3)):
            c.flat(5)
            c.piece("barrel %s,ground+1.2 type=Timer timer=0.6" % fmt(c.x + 3))
            c.flat(r.uniform(14, 18))
    elif kind == "bridge":
        c.bridge(r.randint(10, 14 + int(6 * hard)))
    elif kind == "breakbridge":
        c.bridge(r.randint(12, 18), breaking=True)
    elif kind == "chainroad":
        c.chainroad(r.uniform(16, 24), r.uniform(8, 12))
    elif kind == "ball":
        # Dropped behind the bike at the top of a run down: it chases a slow rider.
        t = c.name("Roll")
        c.flat(6)
        c.piece("trigger %s %s,ground+2" % (t, fmt(c.x)))
        c.piece("ball %s,ground+5 radius=%s on=%s" % (fmt(c.x - 8), fmt(r.uniform(1.2, 1.8)), t))
        c.slope(r.uniform(35, 45), -r.uniform(4, 7))
        c.flat(8)
    elif kind == "crate":
        t = c.name("Throw")
        c.flat(4)
        c.piece("trigger %s %s,ground+2" % (t, fmt(c.x)))
        c.piece("crate %s,ground+1 size=2,2 impulse=-30,70 spin=-200,200 on=%s" % (
            fmt(c.x - 8), t))
        c.flat(r.uniform(18, 24))
    elif kind == "plank":
        t = c.name("Swing")
        c.flat(4)
        c.piece("trigger %s %s,ground+2" % (t, fmt(c.x)))
        c.piece("plank %s,ground+9 size=7,0.5 pivot=-3.5,0 on=%s" % (fmt(c.x - 6), t))
        c.flat(r.uniform(18, 24))
    elif kind == "gravity":
        angle = r.choice([-1, 1]) * r.choice([15, 20, 25, 30])
        c.flat(4)
        c.piece("gravity %s,ground+2 angle=%d" % (fmt(c.x), angle))
        if r.random() < 0.5:
            c.rollers(2, r.uniform(16, 22), r.uniform(1.5, 3))
        else:
            c.hill(r.uniform(40, 60), r.uniform(4, 8))
        c.flat(4)
        c.piece("gravity %s,ground+2 angle=0" % fmt(c.x))
        c.flat(6)
    elif kind == "launch":
        # Long air time: a steep ramp onto a far, low landing.
        c.kicker(r.uniform(10, 14), r.uniform(12, 15), r.uniform(3, 5))
        c.flat(r.uniform(10, 16))
    elif kind == "loop":
        # A run down for speed, then once round a loop and on along the flat. Tighter than a
        # radius of 10 the bike is too long for the curve; wider, the throttle alone stalls.
        radius = r.uniform(10, 11.5)
        c.flat(6)
        c.slope(40, -r.uniform(6, 9))
        c.flat(radius + 8)
        c.piece("loop %s,ground radius=%s outline=%s" % (fmt(c.x), fmt(radius), c.edge))
        c.flat(radius + 16)
    elif kind == "slowmo":
        # A long jump seen in slow motion: the area over its flight eases the clock down.
        t = c.name("Slow")
        c.flat(4)
        x0 = c.x
        c.kicker(r.uniform(10, 12), r.uniform(11, 13 + 2 * hard), r.uniform(2.5, 3.5))
        c.pieces.append((x0, "area %s %s,ground+10 size=%s,40 key=SlowMotion value=0.5" % (
            t, fmt((x0 + c.x) / 2), fmt(c.x - x0))))
        c.flat(r.uniform(8, 12))
    elif kind == "lookahead":
        # Before a long run down the camera looks further ahead and further out, so the rider
        # sees the dip coming, and comes back after it.
        look, zoom = c.name("LookAhead"), c.name("ZoomOut")
        c.flat(4)
        c.piece("trigger %s %s,ground+2 key=CameraOffset vector=10,-5 value=5" % (
            look, fmt(c.x)))
        c.piece("trigger %s %s,ground+2 key=CameraZoomOffset vector=4,0 value=5" % (
            zoom, fmt(c.x + 1)))
        c.flat(4)
        c.slope(r.uniform(40, 55), -r.uniform(8, 12 + 4 * hard))
        c.flat(r.uniform(10, 16))
    elif kind == "lift":
        # A pit that a platform rises to fill once the bike is near: it is up in time for a
        # rider on the throttle; a slow one waits for it.
        t = c.name("Lift")
        c.flat(4)
        c.piece("trigger %s %s,ground+2" % (t, fmt(c.x)))
        c.flat(r.uniform(38, 44))
        width, depth = r.uniform(14, 20), r.uniform(4, 6)
        x0, y0 = c.x, c.y
        c.to(x0 + 0.5, y0 - depth)
        c.to(x0 + width - 0.5, y0 - depth)
        c.to(x0 + width, y0)
        c.pieces.append((x0, "platform %s,%s size=%s,0.8 end=%s,%s speed=8 on=%s freeze=false"
                         % (fmt(x0 + width / 2), fmt(y0 - depth + 0.4), fmt(width - 1.2),
                            fmt(x0 + width / 2), fmt(y0 - 0.4), t)))
        c.flat(r.uniform(10, 14))
    elif kind == "block":
        # A block drops onto the track just behind the bike: a scare for a quick rider, in
        # the way of one who rolls back.
        t = c.name("Drop")
        c.flat(6)
        c.piece("trigger %s %s,ground+2" % (t, fmt(c.x)))
        c.piece("block %s,ground+14 size=2,3 on=%s delay=0.2" % (fmt(c.x - 10), t))
        c.flat(r.uniform(18, 24))
    elif kind == "eagle":
        # An eagle sits by the track and takes off as the bike comes by.
        c.flat(6)
        x = c.x + 12
        c.piece("eagle %s,ground+8 zone=%s,ground+2 path=10,6;40,20;90,36 duration=6" % (
            fmt(x), fmt(x - 20)))
        c.flat(r.uniform(24, 32))
    elif kind == "halfpipe":
        # A bowl cut into the terrain: down its wall, across, up and out.
        depth = r.uniform(4, 6)
        c.slope(30, -depth)
        c.flat(r.uniform(8, 14))
        c.slope(30, depth)
        c.flat(8)


def decorate(c, theme, rng, end_x, lit=False):
    lines = []
    # Each level scatters its own few of the region's props, lamps and fires where it is dark.
    deco = rng.sample(theme["deco"], min(len(theme["deco"]), rng.randint(2, 3)))
    if lit:
        deco += [k for k in ("lantern", "campfire") if k not in deco]
    x = 20.0
    while x < end_x - 20:
        kind = rng.choice(deco)
        span = rng.uniform(30, 70)
        if not all(c.has_ground(x + d) for d in range(0, int(span) + 2, 2)):
            x += 20
            continue
        if kind == "grass":
            lines.append("grass %s %s count=%d" % (fmt(x), fmt(x + span), rng.randint(8, 18)))
        elif kind == "trees":
            lines.append("trees %s %s count=%d" % (fmt(x), fmt(x + span), rng.randint(2, 5)))
        elif kind == "cloud":
            lines.append("cloud %s,%s speed=%s,0" % (fmt(x), fmt(rng.uniform(24, 36)),
                                                     fmt(rng.uniform(0.6, 1.8))))
        elif kind == "balloon":
            lines.append("balloon %s,%s" % (fmt(x), fmt(c.ground_at(x) + rng.uniform(12, 18))))
        elif kind == "lantern":
            lines.append("lantern %s,%s" % (fmt(x), fmt(c.ground_at(x) + rng.uniform(9, 13))))
        elif kind == "campfire":
            # On flat ground only: a fire on a slope would float.
            a, b = c.ground_at(x - 1), c.ground_at(x + 1)
            if abs(a - b) < 0.05:
                lines.append("campfire %s,ground" % fmt(x))
        elif kind == "confetti":
            lines.append("confetti %s,ground+2" % fmt(x))
        x += span + rng.uniform(10, 40)
    return lines


def needs_skill(region_key, nr, crazy):
    """Career levels that the throttle alone does not get through: from the middle of
    region 2 every other level, and all of region 3."""
    return not crazy and (region_key == 3 or (region_key == 2 and nr >= 6 and nr % 2 == 0))


def build_level(level_id, region_key, nr, times, length, variant, crazy, pad=0.0,
                sizing=False):
    theme = THEMES["crazy" if crazy else region_key]
    seed = hash_id(level_id) * 1000 + variant
    rng = random.Random(seed)
    c = Course(rng)
    c.edge = theme["edge"]
    c.sizing = sizing
    if crazy:
        vocab = CRAZY_VOCABULARY
        hard = 0.4 + 0.6 * nr / 10
    else:
        vocab = career_vocabulary(region_key, nr)
        hard = {1: 0.0, 2: 0.35, 3: 0.7}[region_key] + 0.3 * nr / 30
    # What the region's level brings in first (the first levels of a new idea lead with it).
    lead = []
    if not crazy and region_key == 1:
        lead = {4: ["kicker"], 7: ["drop"], 11: ["slowmo"], 14: ["lookahead"], 16: ["pit"],
                18: ["eagle"], 20: ["plank"], 21: ["gate"], 24: ["lift"],
                27: ["block"]}.get(nr, [])
    if crazy:
        # A few crazy levels open with a loop; the others may meet one on the way.
        lead = {(1, 2): ["loop"], (1, 5): ["loop"], (1, 8): ["loop"], (2, 2): ["loop"],
                (2, 4): ["loop"]}.get((region_key, nr), [])
    if not crazy and region_key == 2:
        lead = {1: ["crate"], 2: ["gate"], 3: ["barrel"], 4: ["bridge"], 5: ["chainroad"],
                6: ["ball"], 9: ["lift"], 11: ["slowmo"], 12: ["plank"],
                15: ["block"]}.get(nr, [])
    if needs_skill(region_key, nr, crazy):
        lead = lead + ["steepkicker"]
    boosts = not crazy and region_key == 1 and nr < 10
    boost_count = 0 if boosts else max(1, int(length / 260))
    checkpoints = 0 if (not crazy and region_key == 1 and nr < 13) else max(1, int(length / 450))
    sign = not crazy and region_key == 1 and nr == 10

    c.flat(rng.uniform(5, 20))
    events = []  # x positions for boost pickups and checkpoints
    for kind in lead:
        add_section(c, kind, hard)
        c.flat(rng.uniform(6, 12))
    last = None
    while c.x < length:
        kind = rng.choice(vocab)
        if kind == last and kind not in ("flat", "hill"):
            continue
        # The showpieces stay rare: slow motion once a level, the others twice at most.
        if c.kinds.count(kind) >= RARE.get(kind, 99):
            continue
        last = kind
        add_section(c, kind, hard)
        if rng.random() < 0.35:
            c.flat(rng.uniform(5, 15))
    c.flat(max(1.0, 20 + pad))
    goal_x = c.x
    c.flat(80)
    end_x = c.x

    # Boost pickups and checkpoints sit on stretches between sections, spread over the course.
    flats = []
    for block in c.blocks:
        for (ax, ay), (bx, by) in zip(block, block[1:]):
            if bx - ax >= 6 and abs(by - ay) < 1e-6 and 25 < ax < goal_x - 25:
                flats.append((ax + bx) / 2)
    busy = [x for x, _ in c.pieces]

    def pick(fraction):
        target = 40 + (goal_x - 80) * fraction
        free = [f for f in flats if all(abs(f - b) > 12 for b in busy)] or flats or [target]
        best = min(free, key=lambda f: abs(f - target))
        busy.append(best)
        return best

    for i in range(boost_count):
        events.append((pick((i + 0.3) / boost_count), "boost"))
    for i in range(checkpoints):
        events.append((pick((i + 1) / (checkpoints + 1)), "checkpoint"))
    events.sort()

    lines = []
    kinds = sorted(set(k for k in c.kinds if k != "flat"))
    lines.append("# %s (%s theme), made by make_levels.py: %s." % (
        level_id, theme["name"], ", ".join(kinds) or "flat"))
    lines.append("level %s" % level_id)
    lines.append("origin 0,-0.95")
    light = time_of_day(level_id, region_key, nr, crazy)
    sky = mix(shade(theme["sky"], rng.uniform(-0.06, 0.06)), light[1], light[2])
    lines.append("comment %s, %s %s" % (level_id, theme["name"], light[0]))
    lines.append("sky %s bottom=-140 top=220" % sky)
    for layer, colour in enumerate(theme["hills"]):
        base = 18 - layer * 5 + rng.uniform(-2, 2)
        amp = rng.uniform(4, 9) - layer
        wave = rng.uniform(30, 60) - layer * 6
        # Far hills take on more of the sky's light than near ones.
        hill = mix(shade(colour, rng.uniform(-0.08, 0.08) + light[3]), light[1],
                   light[2] * (0.5 - 0.15 * layer))
        lines.append("hills %s %s %s step=%d color=%s" % (
            fmt(base), fmt(amp), fmt(wave), 30 - layer * 6, hill))
    for i, block in enumerate(c.blocks):
        (sx, sy) = block[0]
        lines.append("terrain %s,%s color=%s outline=%s bottom=-140%s" % (
            fmt(sx), fmt(sy), shade(theme["fill"], light[3]), shade(theme["edge"], light[3] / 2),
            "" if i == 0 else " name=Ground"))
        for (x, y) in block[1:]:
            lines.append("  to %s,%s" % (fmt(x), fmt(y)))
        lines.append("end")
    lines.append("start at=0.668,2.15")
    if sign:
        lines.append("trigger SignTrigger 12,2 size=2,30")
        lines.append("sign 28,0 on=SignTrigger")
    for x, kind in events:
        lines.append("%s %s,ground" % (kind, fmt(x)))
    for _, line in sorted(c.pieces, key=lambda p: p[0]):
        lines.append(line)
    lines += decorate(c, theme, rng, goal_x, light[4])
    lines.append("goal %s,ground%s" % (fmt(goal_x), " banner=true" if nr % 5 == 0 else ""))
    return "\n".join(lines) + "\n", c


def hash_id(text):
    h = 7
    for ch in text:
        h = (h * 31 + ord(ch)) % 1000003
    return h


def target_time(level_id, times, margin=None):
    """The throttle-only finish the calibration aims at. `margin` (levels.json) narrows the
    gap to the three stars on a level where the booster and clean lines win less than usual
    (no pickup yet to fill the booster, long stretches of turned gravity)."""
    one, two, three = times
    if margin is None:
        margin = max(0.35, 0.015 * three)
    return min(three + margin, (two + one) / 2)


# The first three levels are written by hand: they teach the throttle alone.
HAND_WRITTEN = ("Level-1-1", "Level-1-2", "Level-1-3")


def catalogue():
    for r, levels in enumerate(CAREER, start=1):
        for n, times in enumerate(levels, start=1):
            if "Level-%d-%d" % (r, n) in HAND_WRITTEN:
                continue
            yield "Level-%d-%d" % (r, n), r, n, times, False
    for r, levels in enumerate(CRAZY, start=1):
        for n, times in enumerate(levels, start=1):
            yield "CrazyLevel-%d-%d" % (r, n), r, n, times, True


def load_settings():
    path = os.path.join(HERE, "levels.json")
    if os.path.exists(path):
        with open(path) as f:
            return json.load(f)
    return {}


def write_all(only=None, sizing=False):
    """Writes the sources; with `sizing` the forms the throttle alone rides through."""
    settings = load_settings()
    for level_id, r, n, times, crazy in catalogue():
        if only and level_id not in only:
            continue
        s = settings.get(level_id, {})
        length = s.get("length", TOP_SPEED * target_time(level_id, times))
        text, _ = build_level(level_id, r, n, times, length, s.get("variant", 0), crazy,
                              s.get("pad", 0.0), sizing)
        with open(os.path.join(HERE, level_id + ".level"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    import sys
    write_all(set(sys.argv[1:]) or None)
