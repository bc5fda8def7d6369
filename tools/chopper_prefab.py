#!/usr/bin/env python3
"""Writes the gunship prefab (content/prefabs/Chopper.json): an olive attack helicopter of primitives with a
tinted canopy, a tail boom and fin, turning main and tail rotors, skids, stub wings with gun pods, a chin turret
that tracks the player, a rotor sound placed in the world, smoke, fire and the shared explosion, and four hidden
way-points around where it is sent. Its colliders are on the enemy layer (10) and tagged "Helicopter", which is
how the player's rifle tells a gunship from a soldier.

    python3 tools/chopper_prefab.py
"""
import os

from pickup_prefabs import mesh
from contentfile import write_json

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.join(HERE, "..", "content", "prefabs")

OLIVE = "#4a5a2c"
DARK = "#2e3820"
STEEL = "#3a3d40"
BLACK = "#18191b"
GLASS = "#37566ecc"
ENEMY_LAYER = 10
TAG = "Helicopter"


def group(name, position, children, components=None, rotation=None, active=True):
    o = {"name": name, "position": position, "children": children}
    if components:
        o["components"] = components
    if rotation is not None:
        o["rotation"] = rotation
    if not active:
        o["active"] = False
    return o


def hull_box(name, center, size):
    return {"name": name, "layer": ENEMY_LAYER, "tag": TAG,
            "components": [{"type": "BoxCollider", "fields": {"center": center, "size": size}}]}


def airframe():
    return [
        mesh("Fuselage", "Sphere", OLIVE, [0, 0, 0], [2.3, 2.1, 6.2]),
        mesh("Belly", "Cube", DARK, [0, -0.75, -0.2], [1.6, 0.5, 3.6]),
        mesh("Canopy", "Sphere", GLASS, [0, 0.45, 1.9], [1.7, 1.5, 2.6]),
        mesh("Nose", "Sphere", OLIVE, [0, -0.15, 2.8], [1.3, 1.1, 1.5]),
        mesh("EngineHousing", "Cube", DARK, [0, 1.15, -0.6], [1.3, 0.6, 2.6]),
        mesh("Exhaust", "Cylinder", BLACK, [0, 1.15, -2.0], [0.5, 0.4, 0.5], rotation=[90, 0, 0]),
        mesh("TailBoom", "Cylinder", OLIVE, [0, 0.45, -5.3], [0.55, 4.6, 0.55], rotation=[90, 0, 0]),
        mesh("TailFin", "Cube", OLIVE, [0, 1.35, -7.4], [0.16, 2.0, 1.1], rotation=[-15, 0, 0]),
        mesh("Stabiliser", "Cube", OLIVE, [0, 0.5, -6.9], [2.6, 0.08, 0.6]),
        mesh("Mast", "Cylinder", STEEL, [0, 1.7, 0], [0.25, 0.5, 0.25]),
        mesh("StubWings", "Cube", DARK, [0, -0.25, 0.1], [4.6, 0.14, 0.9]),
        mesh("PodLeft", "Cylinder", STEEL, [-2.2, -0.5, 0.3], [0.35, 1.6, 0.35], rotation=[90, 0, 0]),
        mesh("PodRight", "Cylinder", STEEL, [2.2, -0.5, 0.3], [0.35, 1.6, 0.35], rotation=[90, 0, 0]),
    ]


def skids():
    parts = []
    for side, x in (("Left", -1.15), ("Right", 1.15)):
        parts.append(mesh("Skid" + side, "Cylinder", BLACK, [x, -1.7, 0.2], [0.14, 4.6, 0.14], rotation=[90, 0, 0]))
        parts.append(mesh("SkidTip" + side, "Cylinder", BLACK, [x, -1.55, 2.55], [0.14, 0.4, 0.14],
                          rotation=[50, 0, 0]))
        for z in (-1.1, 1.3):
            parts.append(mesh("Strut%s%d" % (side, 0 if z < 0 else 1), "Cube", BLACK, [x * 0.8, -1.3, z],
                              [0.1, 0.85, 0.12], rotation=[0, 0, 20 if x < 0 else -20]))
    return parts


def rotor(name, position, axis, speed, blades, hub_scale, hub_rotation=None):
    hub = mesh("Hub", "Cylinder", STEEL, [0, 0, 0], hub_scale, rotation=hub_rotation)
    return group(name, position, [hub] + blades,
                 components=[{"type": "Chopperrotor", "fields": {"Axis": axis, "Speed": speed}}])


def main_rotor():
    blades = [mesh("Blade%d" % i, "Cube", BLACK, [0, 0.05, 0], [0.42, 0.05, 13.0], rotation=[0, a, 0])
              for i, a in enumerate((0, 90))]
    return rotor("MainRotor", [0, 2.0, 0], [0, 1, 0], 900, blades, [0.5, 0.25, 0.5])


def tail_rotor():
    blades = [mesh("Blade%d" % i, "Cube", BLACK, [0, 0, 0], [0.05, 2.4, 0.22], rotation=[a, 0, 0])
              for i, a in enumerate((0, 90))]
    return rotor("TailRotor", [0.28, 1.35, -7.6], [1, 0, 0], 1800, blades, [0.3, 0.12, 0.3],
                 hub_rotation=[0, 0, 90])


def turret():
    barrel = mesh("Barrel", "Cube", BLACK, [0, 0, 0.75], [0.12, 0.12, 1.3])
    return group("ChinTurret", [0, -1.15, 2.7],
                 [mesh("Ball", "Sphere", STEEL, [0, 0, 0], [0.7, 0.6, 0.7]), barrel,
                  {"name": "Muzzle", "position": [0, 0, 1.45]}])


def sensor():
    return group("Sensor", [0, -0.55, 3.55],
                 [mesh("Eye", "Sphere", BLACK, [0, 0, 0], [0.45, 0.45, 0.45]),
                  mesh("Lens", "Cylinder", "#8a1010", [0, 0, 0.22], [0.2, 0.05, 0.2], rotation=[90, 0, 0])])


def muzzle_points():
    return [{"name": "MuzzleLeft", "position": [-2.2, -0.5, 1.15]},
            {"name": "MuzzleRight", "position": [2.2, -0.5, 1.15]}]


def flash(name, position):
    return {"name": name, "position": position, "rotation": [90, 0, 0], "active": False,
            "components": [{"type": "ParticleSystem",
                            "fields": {"look": "Flash", "startColor": "#ffd070", "loop": True, "duration": 0.2,
                                       "startLifetime": 0.08, "startSpeed": 1.0, "startSize": 0.7,
                                       "emissionRate": 40.0, "burstCount": 2, "spreadAngle": 10,
                                       "maxParticles": 20}},
                           {"type": "Light", "fields": {"type": "Point", "color": "#ffc060", "intensity": 2.0,
                                                        "range": 6}}]}


def smoke():
    return {"name": "Smoke", "position": [0, 1.4, -1.8], "active": False,
            "components": [{"type": "ParticleSystem",
                            "fields": {"look": "Smoke", "startColor": "#2b2b2b", "loop": True, "duration": 1.0,
                                       "startLifetime": 2.5, "startSpeed": 2.0, "startSize": 1.8,
                                       "emissionRate": 18.0, "burstCount": 4, "spreadAngle": 25,
                                       "gravity": -0.6, "maxParticles": 90}}]}


def fire():
    return {"name": "Fire", "position": [0, 1.3, -1.2], "active": False,
            "components": [{"type": "ParticleSystem",
                            "fields": {"look": "Fire", "startColor": "#ff7a20", "loop": True, "duration": 1.0,
                                       "startLifetime": 0.7, "startSpeed": 2.5, "startSize": 1.0,
                                       "emissionRate": 30.0, "burstCount": 6, "spreadAngle": 30,
                                       "gravity": -1.0, "maxParticles": 60}},
                           {"type": "Light", "fields": {"type": "Point", "color": "#ff8030", "intensity": 3.0,
                                                        "range": 10}}]}


def waypoints():
    spots = [[45, 0, 35], [-40, 5, 45], [-45, 0, -35], [40, 5, -45]]
    return group("Waypoints", [0, 0, 0],
                 [mesh("Point%d" % (i + 1), "Sphere", "#ff3030", p, [0.6, 0.6, 0.6]) for i, p in enumerate(spots)])


def chopper():
    fields = {
        "Shoottimer": 3.0, "Reloadtime": 2.5,
        "Movepointscontainer": "Waypoints",
        "_Guneffects": ["MuzzleLeft", "MuzzleRight"],
        "_Shootparticles": ["FlashLeft", "FlashRight", "ChinTurret/Flash"],
        "_Shootdirectonobj": "AimPoint",
        "_Lookset1": "ChinTurret", "_Lookset2": "Sensor",
        "_smokeobj": "Smoke", "_Fireobj": "Fire", "_Explosionobj": "Explosion",
        "_Thisaudio": "", "_clips": ["rotor", "explosion"], "Gunfiresource": "GunAudio",
    }
    chin = turret()
    chin["children"].append(flash("Flash", [0, 0, 1.5]))
    children = airframe() + skids() + [
        main_rotor(), tail_rotor(), chin, sensor(),
        hull_box("HullCollider", [0, 0, 0], [2.3, 2.2, 6.2]),
        hull_box("BoomCollider", [0, 0.7, -5.6], [0.7, 1.6, 4.6]),
        hull_box("WingCollider", [0, -0.35, 0.2], [4.8, 0.6, 1.6]),
        hull_box("SkidCollider", [0, -1.55, 0.2], [2.5, 0.5, 4.8]),
    ] + muzzle_points() + [
        flash("FlashLeft", [-2.2, -0.5, 1.2]), flash("FlashRight", [2.2, -0.5, 1.2]),
        {"name": "AimPoint", "position": [0, -2.4, 3.8]},
        smoke(), fire(), {"prefab": "Explosion", "name": "Explosion"},
        {"name": "GunAudio", "components": [{"type": "AudioSource",
                                             "fields": {"clip": "shot_assault", "playOnAwake": False,
                                                        "spatialBlend": 1.0, "minDistance": 10,
                                                        "maxDistance": 200}}]},
        waypoints(),
    ]
    return {"name": "Chopper", "layer": ENEMY_LAYER, "tag": TAG,
            "components": [{"type": "Choppergun", "fields": fields},
                           {"type": "AudioSource", "fields": {"clip": "rotor", "playOnAwake": False, "volume": 0.9}}],
            "children": children}


def main():
    write_json(os.path.join(PREFABS, "Chopper.json"), chopper())


if __name__ == "__main__":
    main()
