#!/usr/bin/env python3
"""Builds the two career maps, content/scenes/NIGHT_SCENE1.json (the forest at night) and
content/scenes/SnowScene_Final.json (the snowy mountain base), from the layout below.

    python3 tools/maps.py            writes both scenes
    python3 tools/maps.py --check    exits 1 when a written scene differs from what the layout makes

Each map is a set of areas (a camp, a river crossing, a container depot, ...). An area holds the cover that the
agents fight from (a cover point on each side of every sandbag wall, crate stack, log pile and rock) and the posts
where enemies stand. A career level is one inactive group under "LevelSetup", named "Level<N>": its start point,
its objective, spawners with their patrol nodes, scripted soldiers with their hide points and the trigger zones
that alert them, and, once the game holds their classes, pick-ups, civilians and explosive barrels. Levels grow
harder with their number: more enemies, posted further out and with longer sight. The challenge levels (under
"ChallengeSetup"), the gunships of some career levels and the bonus levels' range come from tools/map_modes.py.

Everything random comes from one seeded generator per map, so a run writes the same files again.
"""

import json
import math
import os
import random
import sys

import map_modes
from mapkit import (ROOT, has_prefab, has_type, local_to_world, mesh, obj, part, glow, r2, trigger, vec,
                    yaw_to)


# --- cover -------------------------------------------------------------------------------------------------------

class Cover:
    """A piece of cover: a box `length` long (local x), `depth` deep and `height` high, turned by `yaw`, with cover
    points along both long faces."""

    def __init__(self, kind, x, z, yaw, length, depth, height):
        self.kind, self.x, self.z, self.yaw = kind, x, z, yaw
        self.length, self.depth, self.height = length, depth, height

    def points(self):
        count = max(1, int(self.length // 1.6))
        step = self.length / count
        out = []
        for side in (-1, 1):
            for i in range(count):
                lx = -self.length / 2 + step * (i + 0.5)
                wx, wz = local_to_world((self.x, 0, self.z), self.yaw, lx, side * (self.depth / 2 + 0.55))
                out.append((wx, wz))
        return out


def sandbags(cov, colour, top):
    return obj("Sandbags", (cov.x, 0, cov.z), (0, cov.yaw, 0), None, None, [
        part("Row 1", "Cube", colour, (0, 0.3, 0), (cov.length, 0.6, cov.depth), collider=True),
        part("Row 2", "Cube", colour, (0, 0.85, 0), (cov.length - 0.3, 0.5, cov.depth - 0.1)),
        part("Top", "Cube", top, (0, 1.12, 0), (cov.length - 0.6, 0.08, cov.depth - 0.25)),
    ])


def crates(cov, colour, band):
    n = max(1, int(round(cov.length / 1.1)))
    children = []
    for i in range(n):
        lx = -cov.length / 2 + cov.length / n * (i + 0.5)
        children.append(part("Crate %d" % (i + 1), "Cube", colour, (lx, 0.5, 0), (1.0, 1.0, cov.depth),
                             collider=True))
        children.append(part("Band %d" % (i + 1), "Cube", band, (lx, 0.5, 0), (1.02, 0.12, cov.depth + 0.02)))
    if cov.height > 1.5:
        children.append(part("Crate Top", "Cube", colour, (0, 1.5, 0), (1.0, 1.0, cov.depth), (0, 15, 0), True))
    return obj("Crates", (cov.x, 0, cov.z), (0, cov.yaw, 0), None, None, children)


def logs(cov, colour, cut):
    children = []
    for i, (y, off) in enumerate(((0.25, -0.28), (0.25, 0.28), (0.7, 0.0))):
        children.append(part("Log %d" % (i + 1), "Cylinder", colour, (0, y, off), (0.5, cov.length / 2, 0.5),
                             (0, 0, 90), collider=(i == 0)))
    children.append(part("Cut", "Cylinder", cut, (cov.length / 2, 0.45, 0), (0.9, 0.02, 0.9), (0, 0, 90)))
    return obj("Log Pile", (cov.x, 0, cov.z), (0, cov.yaw, 0), None, None, children)


def boulder(cov, colour):
    return obj("Boulder", (cov.x, 0, cov.z), (0, cov.yaw, 0), None, None, [
        part("Stone", "Sphere", colour, (0, cov.height * 0.45, 0), (cov.length, cov.height * 1.1, cov.depth),
             collider=True),
        part("Chip", "Sphere", colour, (cov.length * 0.3, 0.25, cov.depth * 0.3), (0.9, 0.6, 0.8)),
    ])


def container(cov, colour, trim):
    return obj("Container", (cov.x, 0, cov.z), (0, cov.yaw, 0), None, None, [
        part("Box", "Cube", colour, (0, 1.3, 0), (cov.length, 2.6, cov.depth), collider=True),
        part("Ribs", "Cube", trim, (0, 1.3, 0), (cov.length - 0.4, 2.4, cov.depth + 0.06)),
        part("Doors", "Cube", trim, (cov.length / 2 + 0.02, 1.3, 0), (0.04, 2.4, cov.depth - 0.2)),
        part("Snow", "Cube", "#f4f7fa", (0, 2.64, 0), (cov.length, 0.08, cov.depth)),
    ])


# --- levels ------------------------------------------------------------------------------------------------------

class Area:
    def __init__(self, name, centre, approach, cover, posts):
        self.name, self.centre, self.approach = name, centre, approach  # approach: yaw from the centre to the start
        self.cover, self.posts = cover, posts

    def cover_points(self):
        return [p for c in self.cover for p in c.points()]


def enemies_for(level):
    """3 at level 1 to 12 at level 21."""
    career = {100: 3, 200: 7}.get(level, level)
    return 3 + round((career - 1) * 9 / 20)


def soldiers_for(level):
    career = {100: 3, 200: 7}.get(level, level)
    if career <= 2:
        return 0
    return min(4, 1 + (career - 3) // 5)


OBJECTIVES = {  # career level -> objective
    5: "DefuseBomb", 11: "DefuseBomb", 16: "DefuseBomb",
    8: "SaveCivilion", 13: "SaveCivilion", 19: "SaveCivilion",
}
CIVILIAN_LEVELS = {4: 1, 6: 2, 8: 1, 9: 2, 13: 1, 14: 2, 17: 3, 19: 1, 20: 2}
BARREL_LEVELS = {3: 2, 7: 2, 10: 3, 12: 2, 15: 3, 18: 3, 21: 4}

# Prefabs of the pick-ups, civilians and barrels, placed once the game holds them.
HEALTH_SPAWN = "CreateHealthKit"
AMMO_SPAWN = "CreateAmmoKit"
CASH_PREFAB = "CashPickup"
BOMB_PREFAB = "BombPickup"
HOSTAGE_PREFAB = "Hostage"
CIVILIAN_PREFAB = "Civilian"
BARREL_PREFAB = "ExplosiveBarrel"


def reach_for(career):
    """How far the start lies from the area's heart."""
    return 34 + career * 1.3


def start_point(area, career):
    cx, cz = area.centre
    sx, sz = local_to_world((cx, 0, cz), area.approach, 0, reach_for(career))
    return (sx, 0.05, sz)


def level_group(map_name, area, level, rng):
    group = "Level%d" % level
    path = "LevelSetup/" + group
    career = {100: 3, 200: 7}.get(level, level)
    n = enemies_for(level)
    reach = reach_for(career)
    cx, cz = area.centre
    start = start_point(area, career)
    children = []

    start_comps = [{"type": "Setplayerposition"}] if has_type("Setplayerposition") else None
    children.append(obj("Player Start", start, (0, yaw_to(start, (cx, 0, cz)), 0), comps=start_comps))

    objective = OBJECTIVES.get(level, "none")
    target_fields = {"_LevelMultiTargetType": objective}
    goal = None
    if objective != "none":
        far = area.posts[-1]
        goal = (far[0] + rng.uniform(-2, 2), 0, far[1] + rng.uniform(-2, 2))
        path_points = []
        for i, (lx, lz, y) in enumerate(((-14, reach * 0.9, 16), (8, reach * 0.5, 12), (4, 10, 7))):
            px, pz = local_to_world((cx, 0, cz), area.approach, lx, lz)
            path_points.append(obj("Fly-over %d" % (i + 1), (px, y, pz),
                                   comps=[{"type": "InitCamPoint"}] if has_type("InitCamPoint") else None))
        children.append(obj("Fly-over Path", children=path_points))
        target_fields["camPositionsTransAry"] = ["%s/Fly-over Path/Fly-over %d" % (path, i + 1) for i in range(3)]
        target_fields["TargetObj"] = path + "/Objective"
        target_fields["AnimTime"] = 6.0
        objective_children = [part("Marker", "Cylinder", "#ffd040", (0, 0.03, 0), (2.2, 0.02, 2.2))]
        if objective == "DefuseBomb":
            if has_prefab(BOMB_PREFAB):
                objective_children.append({"prefab": BOMB_PREFAB, "name": "Bomb"})
            else:
                objective_children += [part("Case", "Cube", "#3a3a3a", (0, 0.3, 0), (0.8, 0.6, 0.5)),
                                       part("Timer", "Cube", "#ff3020", (0, 0.62, 0.1), (0.3, 0.05, 0.15))]
        elif has_prefab(HOSTAGE_PREFAB):
            objective_children.append({"prefab": HOSTAGE_PREFAB, "name": "Hostage"})
        children.append(obj("Objective", goal, children=objective_children))
    if has_type("LevelTargetController"):
        children.append(obj("Level Target", comps=[{"type": "LevelTargetController", "fields": target_fields}]))

    children += spawners(path, area, n, career, start, rng)

    for i in range(soldiers_for(level)):
        px, pz = area.posts[(i * 2 + 1) % len(area.posts)]
        px, pz = px + rng.uniform(-3, 3), pz + rng.uniform(-3, 3)
        hide = "Soldier %d Hide" % (i + 1)
        hide_points = []
        for k in range(3):
            hx, hz = local_to_world((px, 0, pz), area.approach, rng.uniform(-5, 5), -3 - k * 2.5)
            hide_points.append(obj("Hide %d" % (k + 1), (hx, 0, hz)))
        children.append(obj(hide, children=hide_points))
        children.append({"prefab": "SoldierScripted", "name": "Soldier %d" % (i + 1), "position": vec((px, 0, pz)),
                         "rotation": [0, r2(yaw_to((px, 0, pz), start)), 0],
                         "components": [{"type": "AIplayercontrol",
                                         "fields": {"Hidepointcontainer": path + "/" + hide}}]})
        if has_type("CheckAIplayeralert"):
            # In front of the post, toward the player: a soldier whose stroll brings it out of cover is alerted.
            ax, az = local_to_world((px, 0, pz), area.approach, 0, 9)
            children.append(obj("Alert Zone %d" % (i + 1), (ax, 1.5, az), (0, area.approach, 0),
                                comps=[trigger((12, 3, 6)), {"type": "CheckAIplayeralert"}]))

    children += pickups(path, area, level, start, rng)
    children += map_modes.gunship_spawner(level, area)
    if level in (100, 200):
        children += map_modes.bonus_range(path, area, start)
    if level in (100, 200) and has_type("FinishTrigger"):
        fx, fz = local_to_world((cx, 0, cz), area.approach, 0, -20)
        children.append(obj("Finish Line", (fx, 1.5, fz), comps=[trigger((8, 3, 8)), {"type": "FinishTrigger"}]))
    return obj(group, active=False, children=children)


def spawners(path, area, n, career, start, rng):
    """`n` agent spawners (with their patrol nodes) at posts round the area's heart, the later levels' reaching
    further out; `path` is the object that holds them."""
    out = []
    cx, cz = area.centre
    posts = list(area.posts)
    rng.shuffle(posts)
    spread = 1.0 + career * 0.015
    for i in range(n):
        px, pz = posts[i % len(posts)]
        ring = i // len(posts)
        px = cx + (px - cx) * spread + ring * 3.0
        pz = cz + (pz - cz) * spread - ring * 2.0
        tactical = i % 3 != 0
        fields = {"Currentplayertype": "Tacticalplayer" if tactical else "Followplayer",
                  "LineOfSight": r2(40 + career * 4)}
        if not tactical or i % 4 == 1:
            node = "Patrol %d" % (i + 1)
            nx, nz = px + rng.uniform(-8, 8), pz + rng.uniform(-8, 8)
            out.append(obj(node, (nx, 0, nz)))
            fields["Patrolingnode"] = path + "/" + node
        out.append(obj("Spawner %d" % (i + 1), (px, 0, pz), (0, yaw_to((px, 0, pz), start), 0),
                       comps=[{"type": "CreateAIplayer", "fields": fields}]))
    return out


def pickups(path, area, level, start, rng):
    """Health and ammunition on the way in for most levels (always from level 16 on), cash by a post in every third, civilians and barrels
    where the tables above ask for them."""
    out = []
    career = {100: 3, 200: 7}.get(level, level)
    cx, cz = area.centre
    mid = ((start[0] + cx) / 2, (start[2] + cz) / 2)
    late = career >= 16  # the hardest levels always give both
    if (career % 4 != 0 or late) and has_type(HEALTH_SPAWN):
        out.append(obj("Health Kit", (mid[0] + rng.uniform(-4, 4), 0.3, mid[1] + rng.uniform(-4, 4)),
                       comps=[{"type": HEALTH_SPAWN}]))
    if (career % 5 != 0 or late) and has_type(AMMO_SPAWN):
        out.append(obj("Ammo Kit", (mid[0] + rng.uniform(-4, 4), 0.3, mid[1] + rng.uniform(-4, 4)),
                       comps=[{"type": AMMO_SPAWN}]))
    if career % 3 == 0 and has_prefab(CASH_PREFAB):
        x, z = area.posts[0]
        out.append({"prefab": CASH_PREFAB, "name": "Cash", "position": vec((x + 1.5, 0.3, z))})
    if has_prefab(CIVILIAN_PREFAB):
        for i in range(CIVILIAN_LEVELS.get(level, 0)):
            x, z = area.posts[(i + 2) % len(area.posts)]
            out.append({"prefab": CIVILIAN_PREFAB, "name": "Civilian %d" % (i + 1),
                        "position": vec((x + rng.uniform(-4, 4), 0, z + rng.uniform(-4, 4)))})
    if has_prefab(BARREL_PREFAB):
        for i in range(BARREL_LEVELS.get(level, 0)):
            c = area.cover[i % len(area.cover)]
            wx, wz = local_to_world((c.x, 0, c.z), c.yaw, c.length / 2 + 0.8, 0)
            out.append({"prefab": BARREL_PREFAB, "name": "Barrel %d" % (i + 1), "position": vec((wx, 0, wz))})
    return out


def cover_point_objects(areas):
    groups = []
    for area in areas:
        points = []
        for cov in area.cover:
            for (x, z) in cov.points():
                points.append(obj("Cover %d" % (len(points) + 1), (x, 0, z),
                                  comps=[{"type": "CoverPoint", "fields": {"crouch": cov.height < 1.5}}]))
        groups.append(obj(area.name, children=points))
    return obj("Cover Points", children=groups)


def camera_table(areas_by_level, last):
    """(yaw, pitch) of the start camera per level number - 1, looking from the start toward the area's heart."""
    table = [[0.0, 0.0] for _ in range(last)]
    for level, area in areas_by_level.items():
        table[level - 1] = [r2(area.approach + 180.0 - 360.0 * (area.approach + 180.0 > 180.0)), 0.0]
    return table


# --- scenery shared by both maps ---------------------------------------------------------------------------------

def tree(name, x, z, rng, snowy):
    h = rng.uniform(1.6, 2.6)
    children = [part("Trunk", "Cylinder", "#3b2c20" if not snowy else "#4a3a2e", (0, h, 0), (0.4, h, 0.4),
                     collider=True)]
    tiers = 4 if snowy or rng.random() < 0.7 else 0
    if tiers:
        width = rng.uniform(3.0, 4.0)
        green = rng.choice(["#1d3324", "#22392a", "#1a2e22"]) if not snowy else "#2a4434"
        for t in range(tiers):
            y = h * 0.9 + t * 1.25
            w = width * (1 - t * 0.22)
            children.append(part("Tier %d" % (t + 1), "Sphere", green, (0, y, 0), (w, 1.3, w)))
            if snowy and t < 3:
                children.append(part("Snow %d" % (t + 1), "Sphere", "#f4f7fa", (0, y + 0.42, 0),
                                     (w * 0.8, 0.45, w * 0.8)))
    else:
        children.append(part("Crown", "Sphere", rng.choice(["#24351f", "#2b3d22"]), (0, h * 2 + 1.2, 0),
                             (rng.uniform(3.5, 4.8), rng.uniform(3.6, 4.6), rng.uniform(3.5, 4.8))))
    return obj(name, (x, 0, z), (0, r2(rng.uniform(0, 360)), 0), None, None, children)


def scatter(rng, count, keep_out, bounds, min_gap, existing):
    """`count` spots in `bounds` ((x0, x1), (z0, z1)), clear of `keep_out` circles and `min_gap` from each other."""
    spots = []
    tries = 0
    while len(spots) < count and tries < count * 60:
        tries += 1
        x, z = rng.uniform(*bounds[0]), rng.uniform(*bounds[1])
        if any((x - cx) ** 2 + (z - cz) ** 2 < r * r for (cx, cz, r) in keep_out):
            continue
        if any((x - sx) ** 2 + (z - sz) ** 2 < min_gap * min_gap for (sx, sz) in spots + existing):
            continue
        spots.append((x, z))
    return spots


def tower(name, x, z, yaw, wood, roof):
    legs = [part("Leg %d" % (i + 1), "Cylinder", wood, (dx, 3, dz), (0.25, 3, 0.25), collider=True)
            for i, (dx, dz) in enumerate(((-1.2, -1.2), (1.2, -1.2), (-1.2, 1.2), (1.2, 1.2)))]
    braces = [part("Brace %d" % (i + 1), "Cube", wood, (0, 2.6, dz), (2.6, 0.12, 0.12), (0, 0, 40 * s))
              for i, (dz, s) in enumerate(((-1.2, 1), (1.2, -1)))]
    top = [part("Deck", "Cube", wood, (0, 6.1, 0), (3.2, 0.25, 3.2), collider=True),
           part("Rail", "Cube", wood, (0, 6.8, 0), (3.2, 1.1, 3.2)),
           part("Cap", "Cube", roof, (0, 8.0, 0), (3.8, 0.3, 3.8)),
           part("Post", "Cylinder", wood, (1.5, 7.4, 1.5), (0.12, 0.6, 0.12)),
           part("Lamp Housing", "Cylinder", "#2a2a2a", (0, 7.35, 1.2), (0.45, 0.2, 0.45), (70, 0, 0)),
           glow("Lamp Lens", "Cylinder", "#fff4d0", (0, 7.3, 1.42), (0.38, 0.02, 0.38), (70, 0, 0))]
    return obj(name, (x, 0, z), (0, yaw, 0), None, None, legs + braces + top)


def hut(name, x, z, yaw, walls, roof, size=(5, 3, 6)):
    w, h, d = size
    return obj(name, (x, 0, z), (0, yaw, 0), None, None, [
        part("Walls", "Cube", walls, (0, h / 2, 0), (w, h, d), collider=True),
        part("Roof", "Cube", roof, (0, h + 0.15, 0), (w + 0.8, 0.35, d + 0.8)),
        part("Door", "Cube", "#3a2a1c", (-w / 2 - 0.02, 1.0, 0.8), (0.06, 2.0, 1.1)),
        glow("Window", "Cube", "#f0c060", (-w / 2 - 0.02, 1.8, -1.6), (0.06, 0.8, 1.2)),
        glow("Lamp", "Sphere", "#ffd890", (-w / 2 - 0.1, 2.4, 0.8), (0.25, 0.25, 0.25)),
    ])


def fire(name, x, z, wood):
    return obj(name, (x, 0, z), None, None, None, [
        part("Logs", "Cylinder", wood, (0, 0.15, 0), (1.2, 0.15, 1.2)),
        part("Ring", "Cylinder", "#555555", (0, 0.08, 0), (1.7, 0.08, 1.7)),
        obj("Fire", (0, 0.5, 0), None, None, [{"type": "ParticleSystem", "fields": {
            "look": "Fire", "startColor": [1.0, 0.6, 0.2, 0.9], "loop": True, "duration": 1, "startLifetime": 0.7,
            "startSpeed": 1.2, "startSize": 0.5, "emissionRate": 40, "burstCount": 10, "spreadAngle": 18,
            "gravity": -0.6, "maxParticles": 80}}]),
        obj("Smoke", (0, 1.2, 0), None, None, [{"type": "ParticleSystem", "fields": {
            "look": "Smoke", "startColor": [0.3, 0.3, 0.34, 1], "loop": True, "duration": 1, "startLifetime": 4,
            "startSpeed": 0.9, "startSize": 0.7, "emissionRate": 5, "burstCount": 5, "spreadAngle": 14,
            "gravity": -0.15, "maxParticles": 60}}]),
        obj("Glow", (0, 1.2, 0), None, None, [{"type": "Light", "fields": {
            "type": "Point", "color": [1.0, 0.55, 0.2], "intensity": 2.4, "range": 16}}]),
    ])


def cover_objects(area, style):
    out = []
    for i, c in enumerate(area.cover):
        o = style[c.kind](c)
        o["name"] = "%s %d" % (o["name"], i + 1)
        out.append(o)
    return obj(area.name, children=out)


# The first level's two tutorials, layers of the HUD pointed at its controls; each stands down outside level 1 and
# outside its own mode (the controls tutorial in career, the basic one in challenge).
TUTORIALS = [
    ("BasicTutorial", "Tutorial", {"Pausebtn": "Pause", "Joystickbtn": "Joystick", "Shootbtn": "Fire",
                                   "Zoombtn": "Zoom", "Crouchbtn": "Crouch", "Jumpbtn": "Jump"}),
    ("ControlsTutorial", "Controlstutorial", {"Joystick": "Joystick", "Jumpbtn": "Jump", "Zoombtn": "Zoom",
                                              "Crouch": "Crouch", "Shootbtn": "Fire"}),
]


def tutorial_layers():
    return [{"prefab": prefab, "components": [{"type": kind, "fields": {
        field: "HUD/Controls/" + control for field, control in controls.items()}}]}
            for prefab, kind, controls in TUTORIALS if has_prefab(prefab) and has_type(kind)]


def header(settings, lights, health, tutorials=False):
    objs = [obj("Scene Settings", comps=[{"type": "RenderSettings", "fields": settings}])]
    for name, rot, color, intensity in lights:
        objs.append(obj(name, rot=rot, comps=[{"type": "Light", "fields": {
            "type": "Directional", "color": color, "intensity": intensity}}]))
    if has_type("SquadController"):
        objs.append(obj("Squad Controller", comps=[{"type": "SquadController"}]))
    objs.append({"prefab": "Player", "position": [0, 0.05, 0]})
    objs.append(obj("Pools", comps=[{"type": "Poolmanager", "fields": {
        # The agents' rifle rounds (and the gunships' tracers) fly: every bullet kind is a projectile.
        "Allbulletobjects": ["AgentBullet", "AgentBullet", "AgentBullet", "AgentBullet", "", "", "", "",
                             "MachineBullet", "", "", "", "MuzzleFlash", "HitEffect"],
        "Maximumvalue": [60, 40, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 20, 10]}}]))
    hud = {"prefab": "HUDControls", "components": [{"type": "UIcontrol", "fields": {
        "LevelHealthvalues": health, "ChallengeLevelHealthvalues": map_modes.CHALLENGE_HEALTH}}]}
    if tutorials and tutorial_layers():
        hud["children"] = tutorial_layers()
    objs.append(hud)
    manager = {"InitCam": "Fly-over Camera", "FlashAnimObj": "Fly-over Flash"}
    for field, prefab in (("AIKillBonusGun", "GunPickup"), ("HealthPrefab", "HealthKit"), ("AmmoPrefab", "AmmoKit"),
                          ("HealthCollectEffect", "HealthCollectEffect"), ("AmmoCollectEffect", "AmmoCollectEffect"),
                          ("GunCollectEffect", "GunCollectEffect")):
        if has_prefab(prefab):
            manager[field] = prefab
    objs.append(obj("Level Manager", comps=[{"type": "GameManager", "fields": manager}]))
    # Everything but the rifle and the mini-map's icons, like the player's own camera.
    cam_comps = [{"type": "Camera", "fields": {"fieldOfView": 55, "depth": 5, "farClipPlane": 400, "cullingMask": -16641}}]
    if has_type("InitCamController"):
        cam_comps.append({"type": "InitCamController"})
    objs.append(obj("Fly-over Camera", (0, 12, -20), comps=cam_comps))
    objs.append(obj("Fly-over Flash", (0, 0, 0), children=[
        obj("Light", (0, 20, 0), comps=[{"type": "Light", "fields": {
            "type": "Point", "color": [1, 1, 1], "intensity": 3.0, "range": 200}}])]))
    return objs


def level_setup(map_name, areas, levels, seed):
    """The career groups under "LevelSetup" and the challenge groups under "ChallengeSetup": a challenge level lies
    in the area of the career level of its number (the bonus groups have none)."""
    rng = random.Random(seed)
    groups = []
    by_level = {}
    for i, level in enumerate(levels):
        area = areas[i % len(areas)]
        by_level[level] = area
        groups.append(level_group(map_name, area, level, rng))
    challenges = challenge_setup(by_level, random.Random(seed + 50))
    comps = None
    if has_type("Levelshandler"):
        comps = [{"type": "Levelshandler", "fields": {
            "Alllevels": ["LevelSetup/" + g["name"] for g in groups],
            "ChallengeLevels": ["ChallengeSetup/" + g["name"] for g in challenges["children"]],
            "CameraRotationValuesList": camera_table(by_level, max(max(levels), 22))}}]
    return obj("LevelSetup", comps=comps, children=groups), challenges


def challenge_setup(by_level, rng):
    groups = []
    for level in sorted(n for n in by_level if n <= LAST_CHALLENGE_LEVEL):
        area = by_level[level]

        def make_spawners(path, count, area=area, level=level):
            return spawners(path, area, count, level, start_point(area, level), rng)

        groups.append(map_modes.challenge_group(area, level, start_point(area, level), rng, make_spawners,
                                                enemies_for(level)))
    return obj("ChallengeSetup", children=groups)


LAST_CHALLENGE_LEVEL = 20

HEALTH = [100, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250, 260, 270, 280, 300,
          320]


def make_area(name, centre, approach, rng, kinds, count, keep_out=()):
    """Cover pieces in the arc that faces the start (5 to 15 from the heart) and posts among them."""
    cx, cz = centre
    cover = []
    spots = []
    tries = 0
    while len(cover) < count and tries < 400:
        tries += 1
        lx, lz = rng.uniform(-13, 13), rng.uniform(-6, 13)
        x, z = local_to_world((cx, 0, cz), approach, lx, lz)
        if any((x - sx) ** 2 + (z - sz) ** 2 < 20 for (sx, sz) in spots):
            continue
        if any((x - kx) ** 2 + (z - kz) ** 2 < r * r for (kx, kz, r) in keep_out):
            continue
        kind = kinds[len(cover) % len(kinds)]
        length, depth, height = {"sandbags": (4.0, 0.9, 1.15), "crates": (3.3, 1.0, 1.0),
                                 "logs": (4.2, 1.1, 0.95), "boulder": (2.6, 2.0, 1.3),
                                 "container": (6.0, 2.4, 2.6), "tallcrates": (2.2, 1.0, 2.0)}[kind]
        cover.append(Cover(kind, x, z, r2(approach + rng.uniform(-15, 15)), length, depth, height))
        spots.append((x, z))
    posts = []
    for i in range(10):
        c = cover[i % len(cover)]
        # behind the piece, seen from the start
        px, pz = local_to_world((c.x, 0, c.z), c.yaw, rng.uniform(-1.2, 1.2), -(c.depth / 2 + 1.6 + (i // len(cover)) * 3))
        posts.append((px, pz))
    return Area(name, centre, approach, cover, posts)


FOREST_LEVELS = [1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 100, 200]
SNOW_LEVELS = [2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 21]
RIVER_X = 58.0
RAVINE = ((-74.0, -50.0), (55.0, 125.0))


def tent(name, x, z, yaw, cloth, dark):
    return obj(name, (x, 0, z), (0, yaw, 0), None, None, [
        part("Canvas", "Cube", cloth, (0, 0.2, 0), (2.3, 2.3, 4.0), (0, 0, 45), collider=True),
        part("Opening", "Cube", dark, (0, 0.55, 2.01), (1.0, 1.1, 0.02)),
        part("Ridge", "Cylinder", "#3b2c20", (0, 1.85, 0), (0.08, 2.1, 0.08), (90, 0, 0)),
        part("Peg 1", "Cylinder", "#3b2c20", (1.9, 0.15, 1.8), (0.05, 0.15, 0.05)),
        part("Peg 2", "Cylinder", "#3b2c20", (-1.9, 0.15, -1.8), (0.05, 0.15, 0.05)),
    ])


def forest_scenery(areas, starts, rng):
    out = [obj("Ground", (0, -0.5, 40), None, (320, 1, 320), mesh("Cube", "#2c3f24", True))]
    for i in range(16):
        x, z = rng.uniform(-120, 120), rng.uniform(-90, 170)
        out.append(obj("Patch %d" % (i + 1), (x, 0.01, z), None, (rng.uniform(8, 18), 0.02, rng.uniform(8, 16)),
                       mesh("Cylinder", rng.choice(["#3a3a2a", "#33482a", "#26361f"]), cast=False)))
    # The river, in reaches that wander a little, with its stony banks and a log bridge at the crossing.
    river = []
    z0, x0 = -120.0, RIVER_X
    for i in range(10):
        z1, x1 = z0 + 32, RIVER_X + rng.uniform(-3, 3)
        mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
        ang = math.degrees(math.atan2(x1 - x0, z1 - z0))
        river.append(obj("Reach %d" % (i + 1), (mx, 0.03, mz), (0, ang, 0), (7.5, 0.04, 33.5),
                         mesh("Cube", "#142434", cast=False)))
        river.append(obj("Shine %d" % (i + 1), (mx, 0.05, mz), (0, ang, 0), (2.0, 0.02, 30),
                         mesh("Cube", "#2a4a66", cast=False)))
        for side in (-1, 1):
            for k in range(4):
                bz = z0 + 4 + k * 8 + rng.uniform(-2, 2)
                bx = x0 + (x1 - x0) * (bz - z0) / 32 + side * rng.uniform(4.2, 5.2)
                river.append(obj("Bank Stone %d %d %d" % (i + 1, side + 1, k + 1), (bx, 0.2, bz),
                                 (0, rng.uniform(0, 360), 0), (rng.uniform(1, 2), rng.uniform(0.4, 0.8),
                                                               rng.uniform(1, 1.8)),
                                 mesh("Sphere", rng.choice(["#4d525a", "#5c6068", "#454a52"]))))
        z0, x0 = z1, x1
    bridge_z = 100.0
    river.append(obj("Bridge", (RIVER_X, 0, bridge_z), (0, 90, 0), None, None,
                     [part("Plank %d" % (k + 1), "Cube", "#5a4630", (0, 0.25, -1.2 + k * 0.6), (11, 0.15, 0.55))
                      for k in range(5)] +
                     [part("Rail %d" % (k + 1), "Cube", "#4a3a2e", (0, 0.9, s * 1.5), (11, 0.12, 0.12))
                      for k, s in enumerate((-1, 1))]))
    out.append(obj("River", children=river))
    # The ravine: two walls of rock with a dry gully between them.
    ravine = []
    for side, x in enumerate(RAVINE[0]):
        z = RAVINE[1][0]
        k = 0
        while z < RAVINE[1][1]:
            h = rng.uniform(3.5, 7.0)
            ravine.append(obj("Rock %d %d" % (side + 1, k + 1), (x + rng.uniform(-1.5, 1.5), h * 0.4, z),
                              (rng.uniform(-8, 8), rng.uniform(0, 360), 0),
                              (rng.uniform(5, 8), h, rng.uniform(5, 7)),
                              mesh("Sphere", rng.choice(["#3f434a", "#4a4e55", "#393d44"]), True)))
            z += rng.uniform(4, 6)
            k += 1
    out.append(obj("Ravine", children=ravine))
    # The camp: tents round a fire, two huts and watch towers looking over the approaches.
    camp = areas[0]
    cx, cz = camp.centre
    buildings = [tent("Tent %d" % (i + 1), *local_to_world((cx, 0, cz), camp.approach, lx, lz), yaw,
                      "#4b5a3a", "#1a1a14")
                 for i, (lx, lz, yaw) in enumerate(((-12, -8, 20), (-5, -13, 0), (4, -14, -10), (12, -9, -25)))]
    buildings += [hut("Hut 1", *local_to_world((cx, 0, cz), camp.approach, -18, -2), 80, "#5a4a36", "#3a3026"),
                  hut("Hut 2", *local_to_world((cx, 0, cz), camp.approach, 18, -4), -70, "#5a4a36", "#3a3026"),
                  fire("Campfire", cx, cz + 0.5, "#3b2a1c"),
                  tower("Watchtower 1", *local_to_world((cx, 0, cz), camp.approach, -16, 12), 180, "#4a3a2e",
                        "#3a3026"),
                  tower("Watchtower 2", *local_to_world((cx, 0, cz), camp.approach, 16, 12), 180, "#4a3a2e",
                        "#3a3026")]
    clear = areas[3]
    ccx, ccz = clear.centre
    buildings += [hut("Hut 3", *local_to_world((ccx, 0, ccz), clear.approach, 0, -16), 0, "#5a4a36", "#3a3026"),
                  tower("Watchtower 3", *local_to_world((ccx, 0, ccz), clear.approach, -14, 4), 90, "#4a3a2e",
                        "#3a3026"),
                  fire("Brazier", ccx + 3, ccz - 3, "#3b2a1c")]
    cross = areas[1]
    buildings += [tent("Tent 5", cross.centre[0] + 10, cross.centre[1] + 8, 90, "#4b5a3a", "#1a1a14"),
                  tower("Watchtower 4", RIVER_X + 8, bridge_z + 10, 270, "#4a3a2e", "#3a3026")]
    out.append(obj("Camps", children=buildings))
    style = {"sandbags": lambda c: sandbags(c, "#6b6248", "#7a7052"), "crates": lambda c: crates(c, "#5e4a30", "#2e2418"),
             "logs": lambda c: logs(c, "#4a3626", "#8a7050"), "boulder": lambda c: boulder(c, "#4d525a"),
             "tallcrates": lambda c: crates(c, "#5e4a30", "#2e2418")}
    out.append(obj("Cover", children=[cover_objects(a, style) for a in areas]))
    keep = [(a.centre[0], a.centre[1], 24) for a in areas] + [(x, z, 5) for (x, z) in starts]
    keep += [(RIVER_X, z, 8) for z in range(-120, 200, 6)]
    keep += [(sum(RAVINE[0]) / 2, z, 16) for z in range(50, 131, 6)]
    spots = scatter(rng, 130, keep, ((-140, 140), (-110, 185)), 4.5, [])
    out.append(obj("Forest", children=[tree("Tree %d" % (i + 1), x, z, rng, False) for i, (x, z) in enumerate(spots)]))
    rocks = scatter(rng, 24, keep, ((-130, 130), (-100, 180)), 8, spots)
    out.append(obj("Rocks", children=[obj("Rock %d" % (i + 1), (x, 0.3, z), (0, rng.uniform(0, 360), 0),
                                          (rng.uniform(1, 2.4), rng.uniform(0.6, 1.4), rng.uniform(0.9, 2)),
                                          mesh("Sphere", rng.choice(["#4d525a", "#5c6068"]), True))
                                      for i, (x, z) in enumerate(rocks)]))
    out.append(obj("Moon Disc", (-140, 120, 300), None, (18, 18, 18),
                   [{"type": "MeshRenderer", "fields": {"shape": "Sphere", "color": "#e8ecff", "unlit": True,
                                                        "castShadows": False, "isStatic": True}}]))
    return obj("Scenery", children=out)


def fence(name, a, b, colour):
    (x0, z0), (x1, z1) = a, b
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
    posts = [part("Post %d" % (k + 1), "Cylinder", colour, (0, 1.0, -length / 2 + k * length / max(1, int(length // 3))),
                  (0.12, 1.0, 0.12)) for k in range(int(length // 3) + 1)]
    return obj(name, ((x0 + x1) / 2, 0, (z0 + z1) / 2), (0, yaw, 0), None, None, posts + [
        part("Mesh", "Cube", "#8a9098", (0, 1.0, 0), (0.04, 1.7, length), collider=True),
        part("Top Wire", "Cube", colour, (0, 2.0, 0), (0.05, 0.05, length)),
    ])


def barracks(name, x, z, yaw):
    return obj(name, (x, 0, z), (0, yaw, 0), None, None, [
        part("Walls", "Cube", "#6f7a6a", (0, 1.6, 0), (12, 3.2, 5.5), collider=True),
        part("Roof", "Cube", "#f2f5f8", (0, 3.35, 0), (12.8, 0.3, 6.3)),
        part("Door", "Cube", "#3a3a34", (0, 1.05, 2.77), (1.3, 2.1, 0.06)),
        glow("Window 1", "Cube", "#f0d080", (-3.5, 1.9, 2.77), (1.4, 0.8, 0.06)),
        glow("Window 2", "Cube", "#f0d080", (3.5, 1.9, 2.77), (1.4, 0.8, 0.06)),
        part("Step", "Cube", "#9aa0a6", (0, 0.1, 3.3), (2.2, 0.2, 1.0)),
        glow("Lamp", "Sphere", "#ffe0a0", (0, 2.6, 2.85), (0.25, 0.25, 0.25)),
    ])


def radar(name, x, z):
    return obj(name, (x, 0, z), None, None, None, [
        part("Base", "Cube", "#7a828a", (0, 1.0, 0), (5, 2, 5), collider=True),
        part("Mast", "Cylinder", "#9aa2aa", (0, 4.5, 0), (0.6, 2.5, 0.6)),
        part("Mount", "Cube", "#6a727a", (0, 7.1, 0), (1.2, 0.5, 1.2)),
        part("Dish", "Cylinder", "#b8c0c8", (0, 9.0, 0.6), (7.5, 0.25, 7.5), (65, 0, 0)),
        part("Feed", "Cylinder", "#4a5258", (0, 9.8, 2.4), (0.12, 1.6, 0.12), (65, 0, 0)),
        part("Horn", "Sphere", "#4a5258", (0, 10.5, 3.8), (0.5, 0.5, 0.5)),
        glow("Warning Light", "Sphere", "#ff3020", (0, 12.4, 0), (0.4, 0.4, 0.4)),
    ])


def snow_scenery(areas, starts, rng):
    out = [obj("Ground", (0, -0.5, 40), None, (320, 1, 320), mesh("Cube", "#e6ecf2", True))]
    for i in range(18):
        x, z = rng.uniform(-120, 120), rng.uniform(-90, 170)
        out.append(obj("Drift %d" % (i + 1), (x, 0.05, z), None, (rng.uniform(8, 20), 0.25, rng.uniform(6, 14)),
                       mesh("Sphere", rng.choice(["#f4f7fa", "#dfe6ee", "#c9d3dc"]), cast=False)))
    base, depot, dish, gate = areas
    bx, bz = base.centre
    buildings = [barracks("Barracks %d" % (i + 1), *local_to_world((bx, 0, bz), base.approach, lx, lz), base.approach + 180 + yaw)
                 for i, (lx, lz, yaw) in enumerate(((-10, -18, 0), (8, -18, 0), (-22, -4, 90)))]
    buildings.append(tower("Guard Tower 1", *local_to_world((bx, 0, bz), base.approach, 20, 8), 180, "#5a5f66",
                           "#f2f5f8"))
    buildings.append(obj("Flagpole", (bx + 2, 0, bz - 6), None, None, None, [
        part("Pole", "Cylinder", "#c0c4c8", (0, 4, 0), (0.12, 4, 0.12)),
        part("Flag", "Cube", "#a02020", (0.8, 7.4, 0), (1.6, 1.0, 0.03))]))
    dx, dz = depot.centre
    buildings += [fence("Depot Fence %d" % (i + 1), *seg, "#5a5f66") for i, seg in enumerate((
        ((dx - 24, dz - 20), (dx - 24, dz - 4)), ((dx - 24, dz + 4), (dx - 24, dz + 20)),
        ((dx - 24, dz + 20), (dx + 20, dz + 20)), ((dx - 24, dz - 20), (dx + 20, dz - 20))))]
    buildings += [obj("Stack %d" % (i + 1), (dx + 14, 0, dz - 12 + i * 8), (0, 90, 0), None, None, [
        part("Lower", "Cube", c, (0, 1.3, 0), (6, 2.6, 2.4), collider=True),
        part("Upper", "Cube", c2, (0, 3.9, 0), (6, 2.6, 2.4)),
        part("Snow", "Cube", "#f4f7fa", (0, 5.24, 0), (6, 0.08, 2.4))])
        for i, (c, c2) in enumerate((("#8a3a2a", "#2a5a8a"), ("#3a6a3a", "#8a6a2a"), ("#2a5a8a", "#8a3a2a"),
                                     ("#6a6a6a", "#3a6a3a")))]
    rx, rz = dish.centre
    buildings.append(radar("Radar Dish", *local_to_world((rx, 0, rz), dish.approach, 0, -18)))
    buildings.append(hut("Generator Hut", *local_to_world((rx, 0, rz), dish.approach, -14, -12), 90, "#7a828a",
                         "#f2f5f8", (4, 2.6, 4)))
    buildings += [fence("Radar Fence %d" % (i + 1), *seg, "#5a5f66") for i, seg in enumerate((
        ((rx - 20, rz + 24), (rx - 20, rz - 4)), ((rx + 20, rz + 24), (rx + 20, rz - 4)),
        ((rx - 20, rz + 24), (rx + 20, rz + 24))))]
    gx, gz = gate.centre
    buildings += [tower("Gate Tower %d" % (i + 1), gx + s * 9, gz - 12, 0, "#5a5f66", "#f2f5f8")
                  for i, s in enumerate((-1, 1))]
    buildings.append(obj("Barrier", (gx, 0, gz - 12), None, None, None, [
        part("Arm", "Cube", "#d0d0d0", (0, 1.1, 0), (7, 0.15, 0.15)),
        part("Stripe 1", "Cube", "#c02020", (-2, 1.1, 0), (1, 0.17, 0.17)),
        part("Stripe 2", "Cube", "#c02020", (2, 1.1, 0), (1, 0.17, 0.17)),
        part("Stand", "Cube", "#5a5f66", (-3.8, 0.55, 0), (0.4, 1.1, 0.4), collider=True)]))
    buildings += [fence("Perimeter %d" % (i + 1), *seg, "#5a5f66") for i, seg in enumerate((
        ((gx - 44, gz - 12), (gx - 12, gz - 12)), ((gx + 12, gz - 12), (gx + 44, gz - 12))))]
    out.append(obj("Base", children=buildings))
    style = {"sandbags": lambda c: sandbags(c, "#b8b0a0", "#f4f7fa"), "crates": lambda c: crates(c, "#6a5a3a", "#f4f7fa"),
             "container": lambda c: container(c, rng.choice(["#8a3a2a", "#2a5a8a", "#3a6a3a"]), "#5a5f66"),
             "tallcrates": lambda c: crates(c, "#6a5a3a", "#f4f7fa"), "boulder": lambda c: boulder(c, "#8d949c")}
    out.append(obj("Cover", children=[cover_objects(a, style) for a in areas]))
    keep = [(a.centre[0], a.centre[1], 26) for a in areas] + [(x, z, 5) for (x, z) in starts]
    spots = scatter(rng, 110, keep, ((-140, 140), (-110, 185)), 5, [])
    out.append(obj("Pines", children=[tree("Pine %d" % (i + 1), x, z, rng, True) for i, (x, z) in enumerate(spots)]))
    rocks = scatter(rng, 20, keep, ((-130, 130), (-100, 180)), 8, spots)
    out.append(obj("Rocks", children=[obj("Rock %d" % (i + 1), (x, 0.3, z), (0, rng.uniform(0, 360), 0),
                                          (rng.uniform(1, 2.4), rng.uniform(0.6, 1.4), rng.uniform(0.9, 2)),
                                          mesh("Sphere", "#7d8590", True)) for i, (x, z) in enumerate(rocks)]))
    for i, (x, z, s) in enumerate(((-150, 230, 70), (-40, 260, 90), (90, 250, 80), (180, 200, 60))):
        out.append(obj("Mountain %d" % (i + 1), (x, s * 0.3, z), None, (s * 2.2, s * 1.2, s * 1.6), [
            {"type": "MeshRenderer", "fields": {"shape": "Sphere", "color": "#dfe6ee", "isStatic": True,
                                                "castShadows": False}}]))
    return obj("Scenery", children=out)


SNOWFALL = {"type": "ParticleSystem", "fields": {
    "look": "Snow", "startColor": [1, 1, 1, 0.9], "loop": True, "duration": 1, "startLifetime": 6,
    "startSpeed": 0.3, "startSize": 0.12, "emissionRate": 180, "burstCount": 0, "spreadAngle": 30,
    "gravity": 0.25, "boxExtent": 60, "maxParticles": 1200}}


def build_forest():
    rng = random.Random(1101)
    kinds = ["sandbags", "crates", "logs", "boulder"]
    areas = [make_area("Camp", (0, 45), 180, rng, kinds, 11),
             make_area("Crossing", (72, 100), 270, rng, ["boulder", "logs", "sandbags", "crates"], 11),
             make_area("Ravine", (-62, 92), 180, rng, ["boulder", "boulder", "logs", "crates"], 11,
                       keep_out=[(x, z, 5) for x in RAVINE[0] for z in range(55, 126, 5)]),
             make_area("Clearing", (-45, 0), 90, rng, ["logs", "logs", "sandbags", "crates"], 11)]
    setup, challenges = level_setup("NIGHT_SCENE1", areas, FOREST_LEVELS, 1102)
    starts = [tuple(c["position"][i] for i in (0, 2)) for g in setup["children"] for c in g["children"]
              if c["name"] == "Player Start"]
    objects = header({"fog": True, "fogColor": [0.06, 0.08, 0.13], "fogDensity": 0.016,
                      "ambientLight": [0.25, 0.28, 0.37], "skyColor": [0.04, 0.06, 0.12]},
                     [("Moon", [42, 150, 0], [0.6, 0.7, 1.0], 0.7), ("Sky Fill", [30, 320, 0], [0.35, 0.4, 0.6], 0.25)],
                     HEALTH, tutorials=1 in FOREST_LEVELS)
    objects += [setup, challenges, cover_point_objects(areas), forest_scenery(areas, starts, rng)]
    objects.append(obj("Ground Fog", (0, 0.6, 45), None, None, [{"type": "ParticleSystem", "fields": {
        "look": "Smoke", "startColor": [0.55, 0.6, 0.7, 0.18], "loop": True, "duration": 1, "startLifetime": 9,
        "startSpeed": 0.15, "startSize": 6, "emissionRate": 6, "burstCount": 10, "spreadAngle": 80,
        "gravity": 0.0, "boxExtent": 90, "maxParticles": 70}}]))
    return {"name": "NIGHT_SCENE1", "objects": objects}


def build_snow():
    rng = random.Random(2202)
    areas = [make_area("Barracks", (0, 50), 180, rng, ["sandbags", "crates", "tallcrates"], 11),
             make_area("Depot", (55, 18), 270, rng, ["container", "crates", "sandbags"], 10),
             make_area("Radar", (-45, 95), 180, rng, ["sandbags", "tallcrates", "crates", "boulder"], 11),
             make_area("Checkpoint", (0, -32), 0, rng, ["sandbags", "crates", "sandbags"], 11)]
    setup, challenges = level_setup("SnowScene_Final", areas, SNOW_LEVELS, 2203)
    starts = [tuple(c["position"][i] for i in (0, 2)) for g in setup["children"] for c in g["children"]
              if c["name"] == "Player Start"]
    objects = header({"fog": True, "fogColor": [0.82, 0.86, 0.91], "fogDensity": 0.012,
                      "ambientLight": [0.55, 0.58, 0.64], "skyColor": [0.66, 0.74, 0.84]},
                     [("Sun", [24, 40, 0], [1.0, 0.93, 0.82], 0.85), ("Sky Fill", [35, 220, 0], [0.75, 0.84, 1.0], 0.35)],
                     HEALTH)
    for o in objects:
        if o.get("prefab") == "Player":
            o["children"] = [obj("Snowfall", (0, 14, 0), comps=[SNOWFALL])]
    objects += [setup, challenges, cover_point_objects(areas), snow_scenery(areas, starts, rng)]
    return {"name": "SnowScene_Final", "objects": objects}


def render(scene):
    return json.dumps(scene, indent=1) + "\n"


def main(argv):
    check = "--check" in argv
    stale = []
    for scene in (build_forest(), build_snow()):
        path = os.path.join(ROOT, "content", "scenes", scene["name"] + ".json")
        text = render(scene)
        if check:
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    stale.append(path)
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote", os.path.relpath(path, ROOT))
    for path in stale:
        print("%s differs from what tools/maps.py makes; run python3 tools/maps.py" % path, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
