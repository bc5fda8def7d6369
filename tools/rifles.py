#!/usr/bin/env python3
"""Writes the twenty rifle models (content/prefabs/Rifle_Assault1..10.json, Rifle_Sniper1..10.json) and points
the player's rifles in content/prefabs/Player.json at them, so the gun shop and the hands show the same model.

Every rifle is built from primitives around the same frame as the player's rifles: +Z is the muzzle, the
receiver sits at the origin, the muzzle is near z = 0.75. Each one is set by a few numbers (lengths, the
magazine's curve, the stock's kind, the sight) and a finish, so that no two read alike.

Run from the repository root: tools/rifles.py
"""
import json
import os
import sys
from contentfile import write_json

LAYER = 8  # the weapon camera's layer, which the shop's camera draws as well

# name, finish (body, furniture, metal), barrel length, magazine (curve degrees, length), stock kind, sight,
# handguard length, muzzle device length
ASSAULT = [
    ("Ranger",     ("#2B2D2F", "#3A3F33", "#17181A"), 0.30, (0,  0.12), "solid",    "irons",   0.18, 0.03),
    ("Viper",      ("#4A4E3A", "#5C6244", "#1C1D1E"), 0.32, (18, 0.14), "wood",     "irons",   0.20, 0.04),
    ("Falcon",     ("#6E6250", "#8A7A5E", "#22211F"), 0.30, (0,  0.13), "skeleton", "reddot",  0.22, 0.05),
    ("Cobra",      ("#1F2326", "#2E3439", "#101112"), 0.26, (10, 0.12), "folding",  "reddot",  0.16, 0.06),
    ("Thunder",    ("#3E4A52", "#566670", "#1A1D20"), 0.34, (0,  0.15), "solid",    "handle",  0.24, 0.04),
    ("Jackal",     ("#7A5A36", "#9B7447", "#2A2522"), 0.33, (22, 0.15), "wood",     "irons",   0.18, 0.05),
    ("Hornet",     ("#2F3B2A", "#45573D", "#141614"), 0.24, (0,  0.11), "bullpup",  "reddot",  0.14, 0.04),
    ("Tempest",    ("#C2B59B", "#A89A7E", "#2B2B2B"), 0.32, (6,  0.14), "skeleton", "scope",   0.24, 0.07),
    ("Warhawk",    ("#50535A", "#6B7079", "#1D1E22"), 0.36, (0,  0.16), "solid",    "scope",   0.26, 0.06),
    ("Titan",      ("#8C6A1F", "#B38B2E", "#2C2616"), 0.38, (12, 0.17), "bullpup",  "scope",   0.22, 0.08),
]
# name, finish, barrel length, scope (tube length, bell size), stock kind, bipod, bolt
SNIPER = [
    ("Hunter",     ("#3B3024", "#6B4E2E", "#151515"), 0.40, (0.20, 0.05), "wood",     False, True),
    ("Marksman",   ("#2E3230", "#3F4642", "#111111"), 0.42, (0.22, 0.055), "solid",   False, True),
    ("Nomad",      ("#9C8866", "#B59F78", "#262320"), 0.44, (0.22, 0.06), "thumbhole", False, True),
    ("Phantom",    ("#1A1C1E", "#25282B", "#0C0C0D"), 0.44, (0.26, 0.06), "skeleton", True,  False),
    ("Glacier",    ("#C9CED2", "#E2E6E8", "#3A3D40"), 0.46, (0.24, 0.06), "solid",    True,  True),
    ("Longbow",    ("#5B3A22", "#7D5232", "#1B1A19"), 0.50, (0.26, 0.065), "wood",    True,  True),
    ("Reaper",     ("#3A4233", "#55614A", "#141513"), 0.48, (0.28, 0.065), "thumbhole", True, False),
    ("Sentinel",   ("#48505C", "#5F6A78", "#16181C"), 0.50, (0.28, 0.07), "skeleton", True,  True),
    ("Leviathan",  ("#2D2A26", "#4A443C", "#121110"), 0.56, (0.30, 0.075), "solid",   True,  False),
    ("Goliath",    ("#6F5B2C", "#8E7538", "#231F15"), 0.60, (0.32, 0.08), "thumbhole", True, False),
]


def part(name, pos, scale, color, shape="Cube", rot=None):
    o = {"name": name, "layer": LAYER, "position": [round(v, 4) for v in pos],
         "scale": [round(v, 4) for v in scale]}
    if rot:
        o["rotation"] = rot
    fields = {"color": color}
    if shape != "Cube":
        fields["shape"] = shape
    o["components"] = [{"type": "MeshRenderer", "fields": fields}]
    return o


def tube(name, z_from, z_to, y, diameter, color):
    """A cylinder along +Z from z_from to z_to (the primitive is two units tall)."""
    return part(name, (0, y, (z_from + z_to) / 2), (diameter, (z_to - z_from) / 2, diameter), color,
                "Cylinder", [90, 0, 0])


def stock(kind, furniture, metal, z_end=-0.32):
    if kind == "bullpup":
        return [part("Stock", (0, -0.01, -0.16), (0.05, 0.1, 0.2), furniture),
                part("ButtPad", (0, -0.01, -0.27), (0.055, 0.11, 0.02), metal)]
    if kind == "skeleton":
        return [part("Stock", (0, 0.02, -0.17), (0.03, 0.02, 0.26), furniture),
                part("StockLower", (0, -0.05, -0.17), (0.03, 0.02, 0.26), furniture, rot=[-8, 0, 0]),
                part("ButtPad", (0, -0.015, z_end + 0.02), (0.04, 0.12, 0.03), metal)]
    if kind == "folding":
        return [part("Stock", (0.02, 0.0, -0.15), (0.015, 0.05, 0.22), metal),
                part("ButtPad", (0.02, -0.01, -0.26), (0.03, 0.09, 0.02), metal)]
    if kind == "thumbhole":
        return [part("Stock", (0, -0.015, -0.2), (0.05, 0.09, 0.3), furniture),
                part("CheekRest", (0, 0.045, -0.2), (0.045, 0.03, 0.16), furniture),
                part("ButtPad", (0, -0.02, -0.36), (0.055, 0.12, 0.025), metal)]
    # solid or wood: a full stock that tapers down to the butt
    return [part("Stock", (0, -0.02, -0.19), (0.05, 0.085, 0.26), furniture, rot=[4, 0, 0]),
            part("ButtPad", (0, -0.035, -0.33), (0.052, 0.11, 0.02), metal)]


def assault(design):
    name, (body, furniture, metal), barrel, (curve, mag_len), kind, sight, guard, brake = design
    bullpup = kind == "bullpup"
    grip_z = 0.12 if bullpup else 0.0
    mag_z = -0.08 if bullpup else 0.1
    parts = [part("Body", (0, 0, 0.06), (0.055, 0.085, 0.34), body)]
    parts += stock(kind, furniture, metal)
    parts.append(part("Grip", (0, -0.085, grip_z), (0.035, 0.1, 0.045), furniture, rot=[-18, 0, 0]))
    parts.append(part("Trigger", (0, -0.05, grip_z + 0.05), (0.012, 0.03, 0.03), metal))
    parts.append(part("Handguard", (0, 0.005, 0.23 + guard / 2), (0.06, 0.065, guard), furniture))
    muzzle_z = 0.75
    parts.append(tube("Barrel", 0.23 + guard, muzzle_z - brake, 0.02, 0.022, metal))
    parts.append(tube("MuzzleBrake", muzzle_z - brake, muzzle_z, 0.02, 0.034, metal))
    mag = part("Magazine", (0, -0.06 - mag_len / 2, mag_z + curve * 0.001), (0.032, mag_len, 0.06), metal,
               rot=[curve, 0, 0])
    parts.append(mag)
    if sight == "irons":
        parts.append(part("RearSight", (0, 0.055, -0.02), (0.02, 0.025, 0.02), metal))
        parts.append(part("FrontSight", (0, 0.05, 0.23 + guard), (0.012, 0.04, 0.012), metal))
    elif sight == "reddot":
        parts.append(part("Rail", (0, 0.05, 0.1), (0.03, 0.012, 0.22), metal))
        parts.append(part("RedDot", (0, 0.08, 0.06), (0.04, 0.045, 0.06), metal))
        parts.append(part("Lens", (0, 0.085, 0.091), (0.025, 0.025, 0.004), "#D8262688"))
    elif sight == "handle":
        parts.append(part("CarryHandle", (0, 0.075, 0.05), (0.025, 0.025, 0.2), body))
        parts.append(part("HandlePost", (0, 0.055, -0.04), (0.025, 0.03, 0.02), body))
        parts.append(part("FrontSight", (0, 0.05, 0.23 + guard), (0.012, 0.04, 0.012), metal))
    else:  # a short combat scope
        parts.append(tube("Scope", -0.04, 0.16, 0.09, 0.035, "#121212"))
        parts.append(tube("ScopeBell", 0.13, 0.19, 0.09, 0.048, "#121212"))
        parts.append(part("ScopeMount", (0, 0.06, 0.06), (0.02, 0.03, 0.08), metal))
    return name, parts


def sniper(design):
    name, (body, furniture, metal), barrel, (scope_len, bell), kind, bipod, bolt = design
    parts = [part("Body", (0, 0, 0.05), (0.05, 0.075, 0.3), body)]
    parts += stock(kind, furniture, metal, z_end=-0.36)
    parts.append(part("Grip", (0, -0.08, -0.01), (0.034, 0.095, 0.045), furniture, rot=[-24, 0, 0]))
    parts.append(part("Trigger", (0, -0.048, 0.035), (0.012, 0.03, 0.03), metal))
    parts.append(part("Forend", (0, -0.01, 0.3), (0.05, 0.06, 0.2), furniture))
    start = 0.75 - barrel - 0.04
    parts.append(tube("Barrel", max(start, 0.2), 0.72, 0.015, 0.024, metal))
    parts.append(tube("MuzzleBrake", 0.72, 0.78, 0.015, 0.036, metal))
    parts.append(part("Magazine", (0, -0.07, 0.1), (0.032, 0.07, 0.07), metal))
    parts.append(tube("Scope", 0.1 - scope_len / 2, 0.1 + scope_len / 2, 0.1, 0.036, "#101010"))
    parts.append(tube("ScopeEyepiece", 0.1 - scope_len / 2 - 0.04, 0.1 - scope_len / 2, 0.1, bell * 0.85, "#101010"))
    parts.append(tube("ScopeBell", 0.1 + scope_len / 2, 0.1 + scope_len / 2 + 0.06, 0.1, bell, "#101010"))
    parts.append(part("ScopeTurret", (0, 0.13, 0.1), (0.024, 0.03, 0.024), "#101010", "Cylinder"))
    parts.append(part("ScopeMountRear", (0, 0.06, 0.02), (0.02, 0.04, 0.025), metal))
    parts.append(part("ScopeMountFront", (0, 0.06, 0.18), (0.02, 0.04, 0.025), metal))
    if bolt:
        parts.append(tube("BoltHandle", 0.0, 0.0 + 0.001, 0.02, 0.01, metal))
        parts[-1] = part("BoltHandle", (0.05, 0.02, 0.0), (0.06, 0.012, 0.012), metal)
        parts.append(part("BoltKnob", (0.085, 0.01, 0.0), (0.025, 0.025, 0.025), metal, "Sphere"))
    if bipod:
        parts.append(part("BipodLeft", (-0.025, -0.09, 0.42), (0.01, 0.14, 0.01), metal, rot=[-25, 0, 12]))
        parts.append(part("BipodRight", (0.025, -0.09, 0.42), (0.01, 0.14, 0.01), metal, rot=[-25, 0, -12]))
    return name, parts


def prefab(file_name, parts):
    return {"name": file_name, "layer": LAYER, "children": parts}


def write(path, data):
    write_json(path, data)


def find(obj, name):
    if obj.get("name") == name:
        return obj
    for child in obj.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


OLD_PARTS = {"Stock", "Barrel", "Magazine", "Scope", "Model"}


def point_player_at(root, models):
    """Swaps the player's rifle meshes for the shared models; the rifle's own points (muzzle, shell port, fire
    point) stay where they are."""
    player_path = os.path.join(root, "content/prefabs/Player.json")
    with open(player_path) as f:
        player = json.load(f)
    arms = "CameraRig/Main Camera/Arms/"
    for rifle_name, (file_name, parts) in models.items():
        rifle = find(player, rifle_name)
        if rifle is None:
            sys.exit(f"{player_path}: no rifle {rifle_name}")
        rifle["children"] = [{"name": "Model", "prefab": file_name}] + \
            [c for c in rifle.get("children", []) if c.get("name") not in OLD_PARTS]
        model = arms + rifle_name + "/Model/"
        for component in rifle.get("components", []):
            fields = component.get("fields", {})
            if "GunMesh" in fields:
                fields["GunMesh"] = [model + p["name"] for p in parts]
            if "clipShell" in fields:
                fields["clipShell"] = model + "Magazine"
    # The weapon camera draws the weapon layer only, and a camera is lit only by lights of layers it draws: a
    # light of that layer lets the rifle in hand show its finish instead of a black shape.
    weapon_camera = find(player, "Weapon Camera")
    weapon_camera["children"] = [c for c in weapon_camera.get("children", []) if c.get("name") != "Weapon Light"]
    weapon_camera["children"].append({
        "name": "Weapon Light", "layer": LAYER, "rotation": [40, 25, 0],
        "components": [{"type": "Light", "fields": {"type": "Directional", "color": "#FFF4E0FF", "intensity": 0.9}}]})
    write(player_path, player)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    models = {}
    for kind, designs, build in (("Assault", ASSAULT, assault), ("Sniper", SNIPER, sniper)):
        for i, design in enumerate(designs, start=1):
            _, parts = build(design)
            file_name = f"Rifle_{kind}{i}"
            write(os.path.join(root, "content/prefabs", file_name + ".json"), prefab(file_name, parts))
            models[f"{kind}{i}"] = (file_name, parts)
    point_player_at(root, models)


if __name__ == "__main__":
    main()
