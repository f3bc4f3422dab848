#!/usr/bin/env python3
"""Writes assets/content/levels/StoryN.json: the layout of every level.

The layouts were drafted with this script and are the authored data from
then on; rerun it only to redraft a story from scratch. It is seeded, so a
rerun gives the same files.
"""
import json
import math
import random
import re
import sys
from pathlib import Path

SETTINGS = [
    ("Desert Town", [0.76, 0.66, 0.45], [0.86, 0.80, 0.68], [0.62, 0.78, 0.95], "adobe"),
    ("Harbour at Night", [0.20, 0.22, 0.26], [0.35, 0.38, 0.42], [0.05, 0.07, 0.15], "container"),
    ("Mountain Base", [0.55, 0.58, 0.55], [0.45, 0.47, 0.42], [0.70, 0.80, 0.90], "bunker"),
    ("City Rooftops", [0.40, 0.40, 0.42], [0.62, 0.60, 0.58], [0.55, 0.65, 0.80], "tower"),
    ("Jungle Compound", [0.22, 0.38, 0.18], [0.48, 0.40, 0.30], [0.55, 0.70, 0.65], "hut"),
]
LEVELS_PER_STORY = 7


def r2(v):
    return round(v, 2)


EYE = 1.6    # the player's eyes above the feet
HEAD = 1.62  # an enemy's head box above its feet


def inside(point, prop, pad=0.3):
    """Whether a point lies in a prop's box (yaw-rotated), grown by pad."""
    px, py, pz = point
    cx, cy, cz = prop["position"]
    sx, sy, sz = prop["size"]
    if not (cy - pad <= py <= cy + sy + pad):
        return False
    a = math.radians(prop["yaw"])
    dx, dz = px - cx, pz - cz
    lx = dx * math.cos(a) - dz * math.sin(a)
    lz = dx * math.sin(a) + dz * math.cos(a)
    return abs(lx) <= sx / 2 + pad and abs(lz) <= sz / 2 + pad


def blocks(prop, a, b):
    """Whether a prop stands in the straight line from a to b."""
    n = max(2, int(math.dist(a, b) / 0.25))
    return any(inside([a[i] + (b[i] - a[i]) * k / n for i in range(3)], prop) for k in range(1, n))


def facing(frm, to, spread, rng):
    """A yaw that looks from frm towards to, give or take spread degrees."""
    dx, dz = to[0] - frm[0], to[2] - frm[2]
    return r2((math.degrees(math.atan2(dx, dz)) + rng.uniform(-spread, spread)) % 360)


def level(story, lvl, rng):
    # The campaign camera sees 100 m, the sniper camera 300 m: a level stays
    # small enough that the player sees across it from where they walk.
    # Later levels are wider, so they take longer to clear.
    half = 34 + 4 * lvl + 7 * story
    enemies = 3 + story + lvl
    height = 40
    player = {"position": [0, 0, -half + 8], "rotation": [0, 0, 0]}
    sniper = {"position": [r2(rng.uniform(-6, 6)), 14, -half + 4], "rotation": [8, 0, 0]}

    def spawn(zmin, zmax):
        x = rng.uniform(-half + 6, half - 6)
        z = rng.uniform(zmin, zmax)
        return {"position": [r2(x), 0, r2(z)], "yaw": r2(rng.uniform(150, 210))}

    def near(origin, dmin, dmax):
        """A spawn dmin..dmax m in front of origin, looking at it."""
        d = rng.uniform(dmin, dmax)
        a = math.radians(rng.uniform(-25, 25))
        pos = [r2(origin[0] + d * math.sin(a)), 0, r2(origin[2] + d * math.cos(a))]
        return {"position": pos, "yaw": facing(pos, origin, 15, rng)}

    # Guards that face the start pose from inside every enemy kind's sight
    # (a heavy sees 45 m), so a player who stands still is found and shot
    # at; from the third story on there are two.
    guards = 1 + (story >= 2)
    campaign = [near(player["position"], 24, 38) for _ in range(guards)]
    campaign += [spawn(-half * 0.1, half - 6) for _ in range(enemies - guards)]
    # Sniper mode: one guard close under the tower that any kind can see
    # from, one more per story a little further out (riflemen see 60 m),
    # and the rest spread out to the far side of the level.
    watchers = 1 + story
    snipe = [near(sniper["position"], 26, 38)]
    snipe += [near(sniper["position"], 42, 54) for _ in range(watchers - 1)]
    snipe += [spawn(half * 0.2, half - 4) for _ in range(enemies + 1 + lvl // 3 - watchers)]

    props = []
    # A sniper tower behind the start, so the sniper pose stands on something.
    props.append({"kind": "tower", "position": [sniper["position"][0], 0, sniper["position"][2]],
                  "size": [5, 13.5, 5], "yaw": 0})
    # Buildings give the level its shape, but never stand between a start
    # pose and the enemies it has to shoot.
    eye = [player["position"][0], EYE, player["position"][2]]
    sniper_eye = [sniper["position"][0], sniper["position"][1] + EYE, sniper["position"][2]]
    sight = [(eye, [p["position"][0], HEAD, p["position"][2]]) for p in campaign]
    sight += [(sniper_eye, [p["position"][0], HEAD, p["position"][2]]) for p in snipe]
    placed = 0
    for _ in range(200):
        if placed == 4 + lvl + story:
            break
        w, d = rng.uniform(6, 14), rng.uniform(6, 14)
        b = {"kind": "building", "position": [r2(rng.uniform(-half + 10, half - 10)), 0,
                                              r2(rng.uniform(-half * 0.5, half - 10))],
             "size": [r2(w), r2(rng.uniform(5, 14)), r2(d)], "yaw": r2(rng.choice([0, 0, 90, 45]))}
        spawns = [p["position"] for p in campaign + snipe]
        if any(blocks(b, a, t) for a, t in sight) or any(inside([x, 0.5, z], b, 1.0) for x, _, z in spawns):
            continue
        props.append(b)
        placed += 1
    # Cover in front of every campaign spawn point.
    for p in campaign:
        x, _, z = p["position"]
        props.append({"kind": "cover", "position": [r2(x + rng.uniform(-1, 1)), 0, r2(z - 2.5)],
                      "size": [3, 1.2, 0.6], "yaw": r2(rng.uniform(-20, 20))})
    for _ in range(3 + lvl):
        crate = {"kind": "crate", "position": [r2(rng.uniform(-half + 5, half - 5)), 0,
                                               r2(rng.uniform(-half + 15, half - 5))],
                 "size": [1.5, 1.5, 1.5], "yaw": r2(rng.uniform(0, 90))}
        if not any(blocks(crate, a, t) for a, t in sight):
            props.append(crate)
    step = story * LEVELS_PER_STORY + lvl  # 0..34
    # The difficulty curve: enemies aim better, hit harder and react faster.
    tuning = {"accuracy": r2(0.42 + 0.015 * step), "damage": r2(0.5 + 0.025 * step),
              "reactionTime": r2(1.45 - 0.022 * step)}
    return {
        "bounds": {"min": [-half, 0, -half], "max": [half, height, half]},
        "PlayerPosition": player,
        "PlayerPositionSniper": sniper,
        "LevelEnemy": campaign,
        "LevelEnemySniper": snipe,
        "props": props,
        "enemyTuning": tuning,
    }


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "assets/content/levels")
    out.mkdir(parents=True, exist_ok=True)
    for s, (name, ground, building, sky, style) in enumerate(SETTINGS):
        rng = random.Random(1000 + s)
        doc = {
            "setting": {"name": name, "groundColor": ground, "buildingColor": building,
                        "skyColor": sky, "style": style},
            "levels": [level(s, l, rng) for l in range(LEVELS_PER_STORY)],
        }
        text = json.dumps(doc, indent=1)
        # Keep number lists (vectors, colours) on one line.
        text = re.sub(r"\[\s*(-?[\d.]+),\s*(-?[\d.]+),\s*(-?[\d.]+)\s*\]", r"[\1, \2, \3]", text)
        (out / f"Story{s + 1}.json").write_text(text + "\n")


if __name__ == "__main__":
    main()
