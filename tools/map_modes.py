"""What the career maps hold besides the career's own groups: the challenge levels (some of them in waves), the
gunships that join some career levels, and the shooting range of the two bonus levels.

A challenge level is one inactive group under "ChallengeSetup", named "Level<N>_Challenge" (the level set-up
reads its number before the "_"), in the same area as the career level of that number, so that the aim camera's
start for the level number fits both. A wave level holds a `ChallengeWave` and one inactive object per wave, each
with its own spawners; the other challenge levels hold their spawners directly. Challenge levels hold squad-AI
agents only: a scripted soldier's kill would shift the wave's count.
"""

from mapkit import has_prefab, has_type, obj, r2, vec, yaw_to

# Challenge level -> number of waves (odd levels lie in the forest, even ones in the snow).
CHALLENGE_WAVES = {1: 2, 5: 3, 9: 2, 13: 3, 17: 3, 2: 2, 6: 3, 10: 2, 14: 3, 18: 3}

# Career level -> gunships sent by the level's spawner: with one, it comes when the squad's last kill is near;
# with two, one comes at the start and the other then.
GUNSHIPS = {9: 2, 15: 1, 6: 1, 12: 2, 18: 1, 21: 2}
GUNSHIP_HEIGHT = 28.0

CHALLENGE_HEALTH = [100, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250, 260, 270,
                    280]


def wave_spawners(level):
    """Agents in each wave: 2, then one more every eight levels."""
    return 2 + level // 8


def challenge_group(area, level, start, rng, make_spawners, plain_count):
    """The group of challenge level `level`. `make_spawners(path, count)` places `count` spawners under the object at
    `path`; a level without waves has `plain_count` of them."""
    group = "Level%d_Challenge" % level
    path = "ChallengeSetup/" + group
    cx, cz = area.centre
    children = [obj("Player Start", start, (0, yaw_to(start, (cx, 0, cz)), 0),
                    comps=[{"type": "Setplayerposition"}] if has_type("Setplayerposition") else None)]
    if has_type("LevelTargetController"):
        children.append(obj("Level Target", comps=[{"type": "LevelTargetController",
                                                    "fields": {"_LevelMultiTargetType": "none"}}]))
    waves = CHALLENGE_WAVES.get(level, 0)
    comps = None
    if waves and has_type("ChallengeWave"):
        names = ["Wave %d" % (i + 1) for i in range(waves)]
        comps = [{"type": "ChallengeWave", "fields": {"Waves": [path + "/" + n for n in names]}}]
        for name in names:
            children.append(obj(name, active=False, children=make_spawners(path + "/" + name, wave_spawners(level))))
    else:
        children += make_spawners(path, plain_count)
    return obj(group, active=False, comps=comps, children=children)


def gunship_spawner(level, area):
    """The gunship spawner of a career level that has one, high over the area's heart; none otherwise."""
    count = GUNSHIPS.get(level)
    if count is None or not has_type("SetChoppersetup") or not has_prefab("Chopper"):
        return []
    cx, cz = area.centre
    return [obj("Gunship", (cx, GUNSHIP_HEIGHT, cz), comps=[{"type": "SetChoppersetup", "fields": {
        "NumberOfCHappers": count, "Chopperhealth": 100, "Choppertemplate": "Chopper"}}])]


# --- the bonus levels' range -------------------------------------------------------------------------------------

BALLOON_SPOTS = [(-9, 5), (-4.5, 7), (0, 5), (4.5, 7), (9, 5)]
BOARD_POINTS = [(4, 12), (8, 14), (4, 17), (0, 14)]
SLIDERS = [  # name, local position, the slide
    ("Slider Cross", (-8, 0, 10), {"axis": "X", "inititialPos": -8, "finalPos": 8, "middlePos": 0, "passOver": True,
                                   "middleWaitDelay": 1.0, "timeToMove": 3, "easeEffect": "easeInOutSine"}),
    ("Slider Lift", (-11, 0, 14), {"axis": "Y", "inititialPos": 0, "finalPos": 2.5, "timeToMove": 2,
                                   "easeEffect": "easeInOutQuad"}),
    ("Slider Deep", (11, 0, 6), {"axis": "Z", "inititialPos": 6, "finalPos": 16, "timeToMove": 4,
                                 "easeEffect": "linear"}),
]


def bonus_range(path, area, start):
    """Balloons rising from five spots, three sliding targets, a scoring board that jumps between four points when
    hit, a spinning and a flipping target: on the way from the start to the area's heart, facing the start. Every
    position below is in the range's own frame (x across, z away from the start)."""
    if not (has_type("CreateBaloon") and has_prefab("Balloon") and has_prefab("MovingTarget")
            and has_prefab("BonusBoard") and has_prefab("SpinTarget") and has_prefab("FlipTarget")):
        return []
    cx, cz = area.centre
    near = 0.3  # of the way from the start to the area's heart: the nearest target 15 m off
    mid = (start[0] + (cx - start[0]) * near, start[2] + (cz - start[2]) * near)
    facing = yaw_to(start, (cx, 0, cz))
    here = path + "/Bonus Range"
    children = [obj("FinalPosi", (0, 14, 6))]
    children.append(obj("Balloons", comps=[{"type": "CreateBaloon", "fields": {
        "Baloon": "Balloon", "BaloonPosi": [here + "/Balloons/Spawn %d" % (i + 1) for i in range(len(BALLOON_SPOTS))]}}],
        children=[obj("Spawn %d" % (i + 1), (x, 0.9, z)) for i, (x, z) in enumerate(BALLOON_SPOTS)]))
    for name, pos, fields in SLIDERS:
        children.append({"prefab": "MovingTarget", "name": name, "position": vec(pos),
                         "components": [{"type": "MoveTarget", "fields": fields}]})
    children.append(obj("Board Points", children=[obj("Point %d" % (i + 1), (x, 0, z))
                                                  for i, (x, z) in enumerate(BOARD_POINTS)]))
    bx, bz = BOARD_POINTS[0]
    children.append({"prefab": "BonusBoard", "name": "Board", "position": vec((bx, 0, bz)),
                     "components": [{"type": "BoxMover", "fields": {
                         "IsMoveparent": True,
                         "box": [here + "/Board Points/Point %d" % (i + 1) for i in range(len(BOARD_POINTS))]}}]})
    children.append({"prefab": "SpinTarget", "name": "Spinner", "position": [-4, 0, 8]})
    children.append({"prefab": "FlipTarget", "name": "Flipper", "position": [7, 0, 5]})
    return [obj("Bonus Range", (mid[0], 0, mid[1]), (0, r2(facing), 0), children=children)]
