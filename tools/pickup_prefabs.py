#!/usr/bin/env python3
"""Writes the level population prefabs of pick-ups, explosives and civilians (content/prefabs/):

    HealthKit, AmmoKit, CashPickup, GunPickup, BombPickup      pick-ups collected within 4 units or by touch
    HealthCollectEffect, AmmoCollectEffect, GunCollectEffect   what a pick-up leaves as it goes
    Explosion                                                  fire, smoke, sparks, a flash of light and a bang;
                                                               authored inactive: switching it on sets it off
    ExplosiveBarrel                                            a red fuel drum with a blast trigger around it
    Civilian, Hostage                                          the soldier figure in civilian colours
                                                               (SoldierCivilian.json), walking in place or kneeling
                                                               with raised hands; the hostage is freed by reaching it
and the hostage's kneeling clip (content/anim/civilian_surrender.json).

    python3 tools/pickup_prefabs.py
"""
import copy
import json
import os
from contentfile import write_json

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.join(HERE, "..", "content", "prefabs")
ANIM = os.path.join(HERE, "..", "content", "anim")


def mesh(name, shape, color, position, scale, rotation=None, children=None):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "fields": {"shape": shape, "color": color}}]}
    if rotation is not None:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def glow(color, intensity=0.8, light_range=3.0, y=0.6):
    return {"name": "Glow", "position": [0, y, 0],
            "components": [{"type": "Light", "fields": {"type": "Point", "color": color, "intensity": intensity,
                                                        "range": light_range}}]}


def pickup(name, kind, model, light, extra_components=None):
    components = [{"type": "CollectObject", "fields": {"_collectObejct": kind}},
                  {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.0, "center": [0, 0.5, 0]}}]
    components += extra_components or []
    return {"name": name, "components": components, "children": model + [light]}


def health_kit():
    case = mesh("Case", "Cube", "#e9e9e4", [0, 0.16, 0], [0.55, 0.32, 0.38])
    model = [case,
             mesh("CrossAcross", "Cube", "#c81e1e", [0, 0.325, 0], [0.3, 0.02, 0.09]),
             mesh("CrossAlong", "Cube", "#c81e1e", [0, 0.325, 0], [0.09, 0.02, 0.3]),
             mesh("Handle", "Cube", "#3a3a3a", [0, 0.36, 0], [0.22, 0.04, 0.05]),
             mesh("Latch", "Cube", "#9a9a9a", [0, 0.22, 0.195], [0.08, 0.06, 0.02])]
    return pickup("HealthKit", "Health", model, glow("#ffe0e0"))


def ammo_kit():
    rounds = [mesh("Round%d" % i, "Cylinder", "#c9a640", [-0.15 + 0.1 * i, 0.42, 0], [0.05, 0.1, 0.05])
              for i in range(4)]
    box = mesh("Box", "Cube", "#4b5a2a", [0, 0.18, 0], [0.6, 0.36, 0.32])
    lid = mesh("Lid", "Cube", "#3d4a22", [0, 0.37, 0], [0.62, 0.04, 0.34])
    stencil = mesh("Stencil", "Cube", "#d8c878", [0, 0.2, 0.162], [0.3, 0.08, 0.005])
    # Walking into the pack hides its model at once; the pick-up then leaves with it.
    trigger = {"name": "Trigger", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.8, "center": [0, 0.3, 0]}},
        {"type": "AmmoHandler"}]}
    model = {"name": "Model", "children": [box, lid, stencil] + rounds + [trigger]}
    return pickup("AmmoKit", "Ammo", [model], glow("#fff2c0"))


def cash_pickup():
    model = []
    for i in range(3):
        model.append(mesh("Bills%d" % i, "Cube", "#3f8a3a", [0.0, 0.03 + 0.06 * i, 0.0], [0.36, 0.06, 0.18],
                          rotation=[0, 12 * i, 0]))
        model.append(mesh("Band%d" % i, "Cube", "#e8e0c0", [0.0, 0.03 + 0.06 * i, 0.0], [0.06, 0.062, 0.185],
                          rotation=[0, 12 * i, 0]))
    model.append(mesh("Coin", "Cylinder", "#e2b93b", [0.25, 0.02, 0.12], [0.14, 0.02, 0.14]))
    return pickup("CashPickup", "Cash", model, glow("#fff0a0", 0.6))


def gun_pickup():
    rifle = {"name": "Rifle", "position": [0, 0.06, 0], "rotation": [0, 30, 90], "children": [
        mesh("Body", "Cube", "#2b2b2b", [0, 0, 0], [0.07, 0.12, 0.55]),
        mesh("Barrel", "Cylinder", "#1a1a1a", [0, 0.02, 0.5], [0.03, 0.25, 0.03], rotation=[90, 0, 0]),
        mesh("Stock", "Cube", "#5a3d22", [0, -0.02, -0.42], [0.06, 0.14, 0.3]),
        mesh("Magazine", "Cube", "#222222", [0, -0.13, 0.08], [0.05, 0.16, 0.08], rotation=[-12, 0, 0]),
        mesh("Scope", "Cylinder", "#111111", [0, 0.1, 0.05], [0.045, 0.12, 0.045], rotation=[90, 0, 0])]}
    return pickup("GunPickup", "Gun", [rifle], glow("#c0e0ff"))


def bomb_pickup():
    sticks = [mesh("Charge%d" % i, "Cylinder", "#b8421c", [-0.12 + 0.08 * i, 0.2, 0], [0.07, 0.2, 0.07])
              for i in range(4)]
    model = sticks + [
        mesh("Strap", "Cube", "#202020", [0, 0.22, 0], [0.34, 0.05, 0.09]),
        mesh("Timer", "Cube", "#1c1c1c", [0, 0.27, 0.06], [0.18, 0.1, 0.04]),
        mesh("Display", "Cube", "#ff2a1a", [0, 0.28, 0.082], [0.12, 0.04, 0.005]),
        mesh("WireRed", "Cylinder", "#d01010", [-0.06, 0.34, 0.05], [0.012, 0.06, 0.012], rotation=[0, 0, 40]),
        mesh("WireBlue", "Cylinder", "#1030d0", [0.06, 0.34, 0.05], [0.012, 0.06, 0.012], rotation=[0, 0, -40])]
    return pickup("BombPickup", "Bomb", model, glow("#ff3020", 1.2, 4.0, 0.5))


def collect_effect(name, look, color, sound):
    return {"name": name, "components": [
        {"type": "ParticleSystem", "fields": {"look": look, "startColor": color, "duration": 0.2,
                                              "startLifetime": 0.8, "startSpeed": 2.0, "startSize": 0.12,
                                              "burstCount": 18, "spreadAngle": 60, "gravity": -0.5,
                                              "maxParticles": 24}},
        {"type": "AudioSource", "fields": {"clip": sound, "playOnAwake": True, "spatialBlend": 1.0,
                                           "minDistance": 2, "maxDistance": 40}},
        {"type": "FTIE01_DeadTime", "fields": {"deadtime": 1.5}}]}


def explosion():
    def particles(name, look, color, lifetime, speed, size, burst, rate=0.0, duration=0.3, gravity=0.0,
                  y=0.5):
        return {"name": name, "position": [0, y, 0], "components": [
            {"type": "ParticleSystem", "fields": {"look": look, "startColor": color, "duration": duration,
                                                  "startLifetime": lifetime, "startSpeed": speed,
                                                  "startSize": size, "burstCount": burst,
                                                  "emissionRate": rate, "spreadAngle": 80,
                                                  "gravity": gravity, "maxParticles": 160}}]}
    return {"name": "Explosion", "active": False, "components": [
        {"type": "Checkexplosion"},
        {"type": "AudioSource", "fields": {"clip": "explosion", "playOnAwake": True, "volume": 1.0,
                                           "spatialBlend": 1.0, "minDistance": 5, "maxDistance": 150}},
        {"type": "Light", "fields": {"type": "Point", "color": "#ffa040", "intensity": 4.0, "range": 18}},
        {"type": "FTIE01_DeadTime", "fields": {"deadtime": 8}}],
        "children": [
            particles("Fireball", "Fire", "#ffb040", 0.9, 6.0, 1.4, 60),
            particles("Flames", "Fire", "#ff7a20", 1.2, 1.5, 0.9, 0, rate=30, duration=6.0, gravity=-1.0,
                      y=0.3),
            particles("Smoke", "Smoke", "#3a3a3a", 4.0, 1.8, 2.2, 20, rate=8, duration=6.0, gravity=-0.6,
                      y=1.2),
            particles("Debris", "Sparks", "#ffd080", 1.2, 9.0, 0.08, 40, gravity=9.8)]}


def explosive_barrel():
    barrel = {"name": "Barrel", "components": [
        {"type": "CapsuleCollider", "fields": {"radius": 0.32, "height": 0.95, "center": [0, 0.475, 0]}}],
        "children": [
            mesh("Drum", "Cylinder", "#b3261e", [0, 0.45, 0], [0.6, 0.45, 0.6]),
            mesh("RimTop", "Cylinder", "#7d1a14", [0, 0.9, 0], [0.62, 0.02, 0.62]),
            mesh("RimMiddle", "Cylinder", "#7d1a14", [0, 0.45, 0], [0.62, 0.02, 0.62]),
            mesh("Warning", "Cube", "#f2c21b", [0, 0.5, 0.3], [0.22, 0.22, 0.01], rotation=[0, 0, 45]),
            mesh("Cap", "Cylinder", "#303030", [0.15, 0.92, 0.0], [0.08, 0.02, 0.08])]}
    trigger = {"name": "BlastTrigger", "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 3.0, "center": [0, 0.5, 0]}},
        {"type": "Checkblasttrigger", "fields": {"Blastobj": "Explosion"}}]}
    return {"name": "ExplosiveBarrel", "children": [barrel, trigger, {"prefab": "Explosion", "name": "Explosion"}]}


def tag_body_parts(part):
    """Every limb with a collider is a civilian body part: tag "Hitbox" and a CheckCivilian."""
    types = [c["type"] for c in part.get("components", [])]
    if any(t.endswith("Collider") for t in types):
        part["tag"] = "Hitbox"
        part["components"].append({"type": "CheckCivilian"})
    for child in part.get("children", []):
        tag_body_parts(child)


def civilian(name, hostage):
    with open(os.path.join(PREFABS, "SoldierCivilian.json")) as f:
        figure = json.load(f)
    person = copy.deepcopy(figure)
    person["name"] = name
    person["tag"] = "civilian"
    for part in person.get("children", []):
        tag_body_parts(part)
    for component in person["components"]:
        fields = component.setdefault("fields", {})
        if component["type"] == "Animator":
            fields["states"] = fields["states"] + ["Surrender"]
            fields["stateClips"] = fields["stateClips"] + ["civilian_surrender"]
        elif component["type"] == "SoldierAnimationSet":
            fields.update({"triggers": ["Walk", "Surrender"], "triggerStates": ["Walk", "Surrender"],
                           "oneShotStates": [], "returnStates": [], "interruptTriggers": [], "blendTime": 0.3})
    person["components"] += [
        {"type": "NavAgent", "fields": {"speed": 0, "acceleration": 20, "angularSpeed": 240, "radius": 0.35,
                                        "height": 1.8}},
        {"type": "AudioSource", "fields": {"clip": "hurt", "spatialBlend": 1.0, "minDistance": 2,
                                           "maxDistance": 40}},
        {"type": "CivilianController", "fields": {"IsHostage": hostage}}]
    if hostage:
        person["components"].append({"type": "CollectObject", "fields": {"_collectObejct": "Civilion"}})
    return person


def surrender_clip():
    def hold(rot=None, pos=None):
        key = {"time": 0.6}
        if rot is not None:
            key["rotation"] = rot
        if pos is not None:
            key["position"] = pos
        start = {"time": 0}
        if rot is not None:
            start["rotation"] = [0, 0, 0]
        if pos is not None:
            start["position"] = [0, 0, 0]
        return [start, key]
    return {"length": 0.6, "loop": False, "parts": {
        "Hips": hold(pos=[0, -0.44, 0]),
        "LeftLeg": hold(rot=[4, 0, 0]), "RightLeg": hold(rot=[4, 0, 0]),
        "LeftKnee": hold(rot=[90, 0, 0]), "RightKnee": hold(rot=[90, 0, 0]),
        "Chest": hold(rot=[6, 0, 0]), "Head": hold(rot=[14, 0, 0]),
        "LeftArm": hold(rot=[-160, 0, -18]), "RightArm": hold(rot=[-160, 0, 18]),
        "LeftElbow": hold(rot=[-30, 0, 0]), "RightElbow": hold(rot=[-30, 0, 0])}}


def write(directory, name, data):
    write_json(os.path.join(directory, name + ".json"), data)


def main():
    for prefab in (health_kit(), ammo_kit(), cash_pickup(), gun_pickup(), bomb_pickup(), explosion(),
                   explosive_barrel(), civilian("Civilian", False), civilian("Hostage", True)):
        write(PREFABS, prefab["name"], prefab)
    write(PREFABS, "HealthCollectEffect", collect_effect("HealthCollectEffect", "Sparks", "#ff6060", "ui_coin"))
    write(PREFABS, "AmmoCollectEffect", collect_effect("AmmoCollectEffect", "Sparks", "#ffe080", "reload"))
    write(PREFABS, "GunCollectEffect", collect_effect("GunCollectEffect", "Sparks", "#a0d0ff", "reload"))
    write(ANIM, "civilian_surrender", surrender_clip())


if __name__ == "__main__":
    main()
