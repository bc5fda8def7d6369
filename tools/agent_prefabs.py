#!/usr/bin/env python3
"""Writes the squad-AI agent prefabs (content/prefabs/AIplayer_2.json, AICharacter1.json, AICharacter2.json).

Each agent wears the soldier figure of tools/soldier_figure.py in its side's colours and adds what the package
and the game hang on it: the target record, the mind (on a "Brain" child, which solo play removes at death), the
cover finder, health, gun, aim, animation, sound, a nav-mesh agent, the game's set-up (AIproperties) and its
mini-map marker with a number label and a health bar. Every limb collider is a hit box tagged "HitBox"; the head's
collider sits on its own "NeckHead" child, so the figure's "Head" joint keeps the name its pose turns.

    python3 tools/agent_prefabs.py          # rewrites the three agents
"""
import copy
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import soldier_figure as figure  # noqa: E402
from contentfile import write_json

PREFABS = os.path.join(HERE, "..", "content", "prefabs")
AGENT_LAYER = 15
MAP_ICON_LAYER = 14

# Damage multipliers of the hit boxes: one sniper head shot (twice the weakest sniper's 25) kills at any
# career health up to 500.
MULTIPLIERS = {"NeckHead": 10.0, "Chest": 1.0, "Hips": 1.0, "LeftArm": 0.7, "RightArm": 0.7,
               "LeftElbow": 0.6, "RightElbow": 0.6, "LeftLeg": 0.75, "RightLeg": 0.75, "LeftKnee": 0.6,
               "RightKnee": 0.6}

# name: figure colours, team ID, allies, enemies, whether it is the enemy side, icon colour
AGENTS = {
    "AIplayer_2": dict(side="SoldierEnemy", team=1, allies=[1], enemies=[0, 2, 3], enemy=True, icon="#e61f1a"),
    "AICharacter1": dict(side="SoldierEnemy", team=1, allies=[1], enemies=[0, 2, 3], enemy=True, icon="#e61f1a"),
    "AICharacter2": dict(side="SoldierAlly", team=2, allies=[2], enemies=[1, 0, 3], enemy=False, icon="#1ad933"),
}


def hit_box(multiplier, enemy):
    return {"type": "AIHitBox", "fields": {"damageMultiplier": multiplier, "IsAITeam": enemy}}


def rig_hit_boxes(node, enemy):
    """Tags every limb "HitBox" on the agents' layer; the head's collider moves to a "NeckHead" child."""
    for child in node.get("children", []):
        rig_hit_boxes(child, enemy)
    comps = node.get("components", [])
    collider = next((c for c in comps if c["type"].endswith("Collider")), None)
    if collider is None or "layer" not in node:
        return
    node["layer"] = AGENT_LAYER
    if node["name"] == "Head":
        comps.remove(collider)
        node.pop("tag", None)
        node.setdefault("children", []).insert(0, {
            "name": "NeckHead", "tag": "HitBox", "layer": AGENT_LAYER,
            "components": [collider, hit_box(MULTIPLIERS["NeckHead"], enemy)]})
        return
    node["tag"] = "HitBox"
    comps.append(hit_box(MULTIPLIERS.get(node["name"], 1.0), enemy))


def marker(icon):
    return [
        {"name": "MapIcon", "layer": MAP_ICON_LAYER, "components": [
            {"type": "WorldSprite", "fields": {"color": icon, "size": [0.4, 0.4], "round": True}}]},
        {"name": "Label", "active": False, "components": [
            {"type": "WorldText", "fields": {"offset": [0, 2.3, 0], "height": 0.35, "color": "#ffffff"}}]},
        {"name": "Healthbar", "active": False, "components": [
            {"type": "WorldBar", "fields": {"offset": [0, 2.1, 0], "size": [0.8, 0.1]}}]},
    ]


def agent(name, design):
    body = figure.figure(name, figure.SIDES[design["side"]])
    body = copy.deepcopy(body)
    rig_hit_boxes(body["children"][0], design["enemy"])
    chest = "Hips/Chest"
    muzzle = chest + "/Rifle/Muzzle"
    # The figure's own clips follow the scripted soldier's triggers; an agent's animation component sets a speed,
    # aim and crouch instead, which the procedural pose reads. The ragdoll stays as the figure has it.
    pose = [{"type": "Animator", "fields": {}},
            {"type": "CharacterPose", "fields": {"walkSpeed": 0.3, "runSpeed": 2.5}}]
    pose += [c for c in body["components"] if c["type"] == "Ragdoll"]
    body["components"] = [
        {"type": "TargetRecord", "fields": {"teamID": design["team"], "alliedTeamIDs": design["allies"],
                                            "enemyTeamIDs": design["enemies"], "aimPoint": chest,
                                            "eye": chest + "/Head"}},
        {"type": "AIHealth", "fields": {"health": 100, "CheckIsAIteam": design["enemy"], "bodyRemovalDelay": 15,
                                        "AiNumberCount": "Label"}},
        {"type": "AIGun", "fields": {"bulletSpawnPoint": muzzle, "flashPoint": muzzle, "IsAITeam": design["enemy"],
                                     "minBurstShots": 2, "maxBurstShots": 4, "timeBetweenShots": 0.15,
                                     "minTimeBetweenBursts": 1.2, "maxTimeBetweenBursts": 2.4, "spread": 2.0,
                                     "range": 80}},
        {"type": "AimController", "fields": {"spineBone": chest}},
        {"type": "CoverFinder"},
        {"type": "AgentAnimation", "fields": {"speedParameter": "speed", "aimParameter": "aim",
                                              "crouchParameter": "crouch", "hitTrigger": "hit",
                                              "deathTrigger": "dead"}},
        {"type": "AgentSound"},
        {"type": "NavAgent", "fields": {"speed": 3.5, "radius": 0.35, "height": 1.8, "stoppingDistance": 0.3}},
        {"type": "AIproperties", "fields": {"Guneffects": muzzle}},
        {"type": "CheckMapobject", "fields": {"Iconobj": "MapIcon", "Nametext": "Label",
                                              "Healthbartransform": "Healthbar", "Healthbarimg": "Healthbar",
                                              "Usernametext": "Label"}},
    ] + pose
    body["children"] += [{"name": "Brain", "components": [
        {"type": "BehaviourController", "fields": {"body": ""}}]}] + marker(design["icon"])
    return body


def main():
    for name, design in AGENTS.items():
        path = os.path.join(PREFABS, name + ".json")
        write_json(path, agent(name, design))
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    sys.exit(main())
