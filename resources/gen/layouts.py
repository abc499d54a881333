"""Builds the twenty stage layout files from the compact description in
stages.txt.

A record at picture row p falls due when the map has scrolled 4 x (H - 224 - p)
points (the map is 160 pixels drawn 4x across a 640 x 896 window). Every
record lies at or below the arena row, where "bossstop" halts the map, so all
of them are due by then. The boss comes out while the map still scrolls: it
appears on the play window's top edge and sinks in until the map stops, so
its record lies far enough ahead of the stop for its whole picture to end up
under the HUD (see boss_lead_rows)."""
import math

import maps
import mobs

SCALE = 4
MAP_POINTS_PER_ROW = SCALE  # the map picture is drawn at this scale
WINDOW_H = 896
DIFFICULTIES = ["easy", "normal", "hard", "hell", "god"]
EXTRA = [-1, 0, 1, 2, 3]
BOSS_ROW = 60  # the arena: the map stops when this row reaches the window's top edge
BOSS_COLUMN = 80
BOSS_MUSIC = "m730_boss.mp3"
BOSSES = ["boss-0", "boss-1", "boss-2", "boss-3"]

# The boss's sink-in: 2 points down on every second frame while the map still scrolls, and
# with the boss on the enemy list the map scrolls 1 point a frame.
SINK_POINTS, SINK_EVERY, SCROLL_WITH_ENEMIES = 2, 2, 1
BOSS_SPRITE_SCALE = 4
MAP_POINTS_PER_ROW = SCALE  # the map picture is drawn at this scale
# The lowest edge of the HUD over the play window's top: the boss gauge, 28 points high, hangs
# centred 100 points below the top (the score reaches down to 68, the pause button to 92).
HUD_LINE = 100 + 28 // 2
# The map may run 2 points past the boss's due point (3-point steps while the screen is empty)
# and the sink comes in 2-point steps, so up to 4 points of the lead can be lost.
LEAD_SLACK = 4


def boss_climb(k):
    """How far boss k's own timeline lifts it above the line where its sink-in ended, in
    points. Boss00 rises ((40 - v) div 8)^3 / 4 a step through its shock-wave pattern; Boss01
    moves only sideways; Boss02 drifts 1.2 points a step for up to 70 + 31 steps; Boss03
    dashes 6 points a step for 10 steps."""
    if k == 0:
        return sum(((40 - v) // 8) ** 3 / 4 for v in range(40))
    return {1: 0, 2: 1.2 * (70 + 31), 3: 6 * 10}[k]


def boss_lead_rows(k):
    """Map rows between boss k's record and "bossstop": enough scrolling for the sink-in to
    bring the top of its picture below the HUD line, with room for the climbs of its timeline."""
    height = mobs.BOSS_FRAMES[700 + k][1] * BOSS_SPRITE_SCALE
    sink_needed = HUD_LINE + height / 2 + boss_climb(k) + LEAD_SLACK
    sink_per_row = MAP_POINTS_PER_ROW * SINK_POINTS / SINK_EVERY / SCROLL_WITH_ENEMIES
    return math.ceil(sink_needed / sink_per_row)


KINDS = {"enemy0", "enemy1", "enemy2", "enemy4", "enemy5", "enemy6", "enemy8", "enemy11"}


def parse(text):
    stages = []
    for n, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        f = line.split()
        if f[0] == "stage":
            stages.append(dict(index=int(f[1]), code=f[2], height=int(f[3]), boss=f[4], music=f[5],
                               intro=f[6], boss_story=f[7], waves=[]))
        elif f[0] == "wave":
            wave = dict(at=float(f[1]), kind=f[2], formation=f[3], count=int(f[4]), min=0)
            if len(f) >= 7 and f[5] == "from":
                wave["min"] = DIFFICULTIES.index(f[6])
            if wave["kind"] not in KINDS:
                raise ValueError(f"stages.txt:{n}: unknown enemy kind {wave['kind']}")
            stages[-1]["waves"].append(wave)
        else:
            raise ValueError(f"stages.txt:{n}: unknown line {raw!r}")
    return stages


def formation(kind, count, salt):
    """(row offset, column) pairs; row offsets grow upwards on the map (later)."""
    lo, hi = 20, 140
    if kind == "line":
        if count == 1:
            return [(0, 80)]
        return [(0, round(lo + (hi - lo) * i / (count - 1))) for i in range(count)]
    if kind == "column":
        col = (40, 80, 120)[salt % 3]
        return [(-10 * i, col) for i in range(count)]
    if kind == "vee":
        out = [(0, 80)]
        for i in range(1, count):
            side = 1 if i % 2 else -1
            rank = (i + 1) // 2
            out.append((-6 * rank, 80 + side * 22 * rank))
        return [(r, min(max(c, lo), hi)) for r, c in out]
    if kind in ("left", "right"):
        step = min(20, (hi - lo) // max(1, count - 1))
        out = []
        for i in range(count):
            c = lo + step * i
            out.append((-8 * i, c if kind == "left" else 160 - c))
        return out
    if kind == "pair":
        return [(-8 * (i // 2), lo if i % 2 == 0 else hi) for i in range(count)]
    raise ValueError(kind)


def records(stage, difficulty):
    h = stage["height"]
    if maps.HEIGHTS[stage["index"]] != h:
        raise ValueError(f"stage {stage['index']}: map height {maps.HEIGHTS[stage['index']]} != {h}")
    first_due = h - WINDOW_H // SCALE  # rows at or above this are due at once
    boss_distance = (first_due - BOSS_ROW) * SCALE

    def row_at(distance):
        return first_due - int(distance) // SCALE

    recs = [(h, "bgm", stage["music"]), (row_at(100), "adv", stage["intro"])]
    for i, w in enumerate(stage["waves"]):
        if difficulty < w["min"]:
            continue
        n = max(1, w["count"] + EXTRA[difficulty])
        base = row_at(w["at"] * boss_distance)
        for dr, col in formation(w["formation"], n, i):
            if not 8 <= col <= maps.WIDTH - 8:
                raise ValueError(f"{stage['code']}{difficulty}: wave {i} spawns off the map at {col}")
            recs.append((base + dr, w["kind"], str(col)))
    if stage["boss"] not in BOSSES:
        raise ValueError(f"stage {stage['index']}: unknown boss {stage['boss']}")
    boss_row = BOSS_ROW + boss_lead_rows(BOSSES.index(stage["boss"]))
    recs.append((boss_row + 40, "bgm", BOSS_MUSIC))
    recs.append((boss_row + 30, "adv", stage["boss_story"]))
    recs.append((boss_row, stage["boss"], str(BOSS_COLUMN)))
    recs.append((BOSS_ROW, "bossstop", "0"))
    recs.append((BOSS_ROW, "fin", "0"))
    for r in recs:
        if r[0] < BOSS_ROW:
            raise ValueError(f"{stage['code']}: record {r} lies beyond the boss row")
    recs.sort(key=lambda r: -r[0])  # stable: same-row records keep their order
    return "".join(f"{r[0]},{r[1]},{r[2]}\n" for r in recs)


def build(text):
    """{file name: contents} for every stage and difficulty."""
    out = {}
    for st in parse(text):
        for d in range(5):
            out[f"{st['code']}{d}.txt"] = records(st, d)
    return out
