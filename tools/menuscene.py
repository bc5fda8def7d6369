#!/usr/bin/env python3
"""Writes content/scenes/Menu.json: the menu's backdrop, its page manager and the title, mode and level pages.

Run from the repository root: tools/menuscene.py. The page layouts repeat (21 level buttons, four mode buttons),
so they are written here once instead of by hand.
"""
import json
import pathlib

GOLD = "#E8B83AFF"
PANEL = "#10161CD0"
BUTTON = "#2E4A36F0"
TEXT = "#F2F2E6FF"
LOCKED = "#20262CF0"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def label(text, size=30, name="Label", color=TEXT):
    return {"name": name, "components": [rect(stretch=True), {"type": "Text", "fields": {
        "text": text, "fontSize": size, "alignment": "MiddleCenter", "color": color, "raycastTarget": False}}]}


def text(name, value, anchor, pos, size, font, color=TEXT):
    return {"name": name, "components": [rect(anchor, pos, size), {"type": "Text", "fields": {
        "text": value, "fontSize": font, "alignment": "MiddleCenter", "color": color, "raycastTarget": False}}]}


def button(name, caption, anchor, pos, size, target, op, arg=None, font=30, color=BUTTON, back=False,
           children=()):
    fields = {"onClickTargets": [target], "onClickOperations": [op], "normalColor": [1, 1, 1, 1],
              "pressedColor": [0.7, 0.7, 0.7, 1], "highlightedColor": [1.0, 0.95, 0.8, 1]}
    if arg is not None:
        fields["onClickArguments"] = [str(arg)]
    if back:
        fields["backKey"] = True
    kids = [label(caption, font)] if caption else []
    return {"name": name, "components": [rect(anchor, pos, size), {"type": "Image", "fields": {"color": color}},
                                         {"type": "Button", "fields": fields}],
            "children": kids + list(children)}


def pulsing(element, swell=1.06, seconds=0.8):
    """The element breathes between its size and `swell` for as long as it is shown."""
    element["components"].append({"type": "LoopScaleAnim", "fields": {
        "_xx": swell, "_yy": swell, "_time": seconds, "_easetype": "easeInOutSine"}})
    return element


def box(name, anchor, pos, size, color, pivot=(0.5, 0.5), raycast=False):
    return {"name": name, "components": [rect(anchor, pos, size, pivot),
                                         {"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}]}


def lock_icon(name="Lock", pos=(0, 0), scale=1.0, active=True):
    """A padlock of rectangles: a gold shackle over a dark body with a keyhole."""
    s = scale
    icon = {"name": name, "active": active, "components": [rect((0.5, 0.5), pos, (60 * s, 70 * s))], "children": [
        box("Shackle Left", (0.5, 0.5), (-14 * s, 14 * s), (8 * s, 30 * s), GOLD),
        box("Shackle Right", (0.5, 0.5), (14 * s, 14 * s), (8 * s, 30 * s), GOLD),
        box("Shackle Top", (0.5, 0.5), (0, 28 * s), (36 * s, 8 * s), GOLD),
        box("Body", (0.5, 0.5), (0, -10 * s), (48 * s, 38 * s), GOLD),
        box("Keyhole", (0.5, 0.5), (0, -10 * s), (8 * s, 16 * s), "#1A1A1AFF"),
    ]}
    return icon


def coin_label(name, anchor, pos):
    return {"name": name, "components": [rect(anchor, pos, (220, 60)),
                                         {"type": "Image", "fields": {"color": PANEL, "raycastTarget": False}}],
            "children": [
                {"name": "Coin", "components": [rect((0, 0.5), (34, 0), (40, 40)),
                                                {"type": "Image", "fields": {"color": GOLD, "sprite": "star",
                                                                             "raycastTarget": False}}]},
                {"name": "Amount", "components": [rect((0.5, 0.5), (20, 0), (150, 50)),
                                                  {"type": "Text", "fields": {"text": "0", "fontSize": 30,
                                                                              "alignment": "MiddleCenter",
                                                                              "color": GOLD,
                                                                              "raycastTarget": False}},
                                                  {"type": "UpdateMyCoins",
                                                   "fields": {"CoinsTxt": f"{{PATH}}/{name}/Amount"}}]},
            ]}


def with_path(node, path):
    """Fills the {PATH} placeholders of coin labels with their page's path."""
    raw = json.dumps(node).replace("{PATH}", path)
    return json.loads(raw)


MANAGER = "Menu Manager"
PAGES = "Canvas/Pages"


def title_page():
    p = f"{PAGES}/MenuPage"
    page = {"name": "MenuPage", "active": False, "components": [
        rect(stretch=True),
        {"type": "MenuPage", "fields": {"Title": f"{p}/Title", "MoreGamesBtn": f"{p}/MoreGames",
                                        "RateUsBtn": f"{p}/RateUs", "PlayBtn": f"{p}/Play",
                                        "SettingsBtn": f"{p}/Settings", "TotalCoinsBtn": f"{p}/Coins"}}],
        "children": [
            {"name": "Title", "components": [rect((0.5, 1), (0, -150), (900, 170))], "children": [
                box("Band", (0.5, 0.5), (0, 0), (900, 150), PANEL),
                text("Name", "RIDGESHOT", (0.5, 0.5), (0, 18), (880, 100), 96, GOLD),
                text("Tagline", "SNIPER  ·  ASSAULT  ·  SURVIVE", (0.5, 0.5), (0, -48), (880, 40), 26),
            ]},
            pulsing(button("Play", "PLAY", (0.5, 0), (0, 230), (340, 100), MANAGER, "ShowModePage", font=44,
                           color="#3F7A3AF0")),
            button("MoreGames", "MORE GAMES", (0.5, 0), (-300, 100), (260, 70), MANAGER, "MoreGamesBtnClick", font=26),
            button("RateUs", "RATE", (0.5, 0), (300, 100), (260, 70), MANAGER, "RateBtnClick", font=26),
            # The older mission route, on its own canvas (tools/missionmenu.py).
            button("Missions", "MISSIONS", (0.5, 0), (0, 100), (300, 70), MANAGER, "ShowMissionsPage", font=26,
                   color="#5A4A22F0"),
            button("Settings", "SETTINGS", (1, 1), (-120, -60), (200, 64), MANAGER, "ShowSettingPage", font=24),
            coin_label("Coins", (0, 1), (140, -60)),
        ]}
    return with_path(page, p)


def mode_icon(sprite):
    """The mode's emblem in the middle of its card; team battle's is two squads of three."""
    if sprite:
        return {"name": "Icon", "components": [rect((0.5, 0.5), (0, -10), (120, 120)), {"type": "Image", "fields": {
            "color": "#C8D2B4C0", "sprite": sprite, "raycastTarget": False}}]}
    figures = []
    for side, color in ((-1, "#6FA8DCD0"), (1, "#D9825BD0")):
        for k in range(3):
            fx = side * (30 + k * 22)
            figures.append(box(f"Head {side} {k}", (0.5, 0.5), (fx, 25 - k * 6), (14, 14), color))
            figures.append(box(f"Body {side} {k}", (0.5, 0.5), (fx, -5 - k * 6), (18, 40), color))
    return {"name": "Icon", "components": [rect((0.5, 0.5), (0, -10), (160, 120))], "children": figures}


def mode_page():
    p = f"{PAGES}/GameModePage"
    modes = [("Career", "CAREER", "Forest and snow missions", None, "crosshair"),
             ("Challenge", "CHALLENGE", "Open at level 4", "ChallengeLock", "star"),
             ("FreeWorld", "FREE WORLD", "Open at level 7", "FreeWorldLock", "scope"),
             ("TeamMode", "TEAM BATTLE", "Squad against squad", "TeamModeLock", "")]
    kids = [box("Shade", (0.5, 0.5), (0, 0), (1280, 720), "#00000070"),
            text("Heading", "CHOOSE MODE", (0.5, 1), (0, -80), (800, 80), 56, GOLD)]
    for i, (name, caption, hint, lock, sprite) in enumerate(modes):
        x = -435 + i * 290
        extra = [text("Hint", hint, (0.5, 0), (0, 40), (250, 40), 20), mode_icon(sprite)]
        if lock:
            extra.append(lock_icon(lock, (0, 60), 1.2))
        kids.append(button(name, None, (0.5, 0.5), (x, -20), (260, 340), p, "SelectGameMode", i,
                           color="#243B2CF0", children=[text("Name", caption, (0.5, 1), (0, -50), (250, 60), 34)] + extra))
    kids.append(button("Back", "BACK", (0, 1), (120, -60), (180, 64), p, "BackBtnClick", font=26, back=True))
    locks = {lock: f"{p}/{name}/{lock}" for name, _, _, lock, _ in modes if lock}
    return {"name": "GameModePage", "active": False,
            "components": [rect(stretch=True), {"type": "GameModePage", "fields": locks}], "children": kids}


def level_page():
    p = f"{PAGES}/LevelSelection"
    groups, levels = [], []
    for g in range(5):
        buttons = []
        count = min(5, 21 - g * 5)  # the last group holds level 21 alone, in the middle
        for k in range(count):
            n = g * 5 + k + 1
            x = (k - (count - 1) / 2) * 220
            lock = lock_icon("Lock", (0, -8), 1.0)
            buttons.append(button(f"Level {n}", None, (0.5, 0.5), (x, 0), (190, 190), p, "SelectLevel", n,
                                  color="#2B4A37F0",
                                  children=[text("Number", str(n), (0.5, 1), (0, -40), (180, 60), 54),
                                            text("Caption", "LEVEL", (0.5, 0), (0, 30), (180, 30), 20), lock]))
            levels.append(f"{p}/Row/Group {g}/Level {n}")
        groups.append({"name": f"Group {g}", "components": [rect((0.5, 0.5), (0, 0), (1200, 220))],
                       "children": buttons})
    page = {"name": "LevelSelection", "active": False, "components": [
        rect(stretch=True),
        {"type": "LevelselectionPage", "fields": {
            "AllLevels": levels, "LvlsGroupsList": [f"{p}/Row/Group {g}" for g in range(5)],
            "NextBtn": f"{p}/Next", "PrevBtn": f"{p}/Prev", "TitleTxt": f"{p}/Title",
            "WarningPopup": f"{p}/Warning", "LvlHelpHand1": f"{p}/HelpHand1", "LvlHelpHand2": f"{p}/HelpHand2"}}],
        "children": [
            box("Band", (0.5, 0.5), (0, 10), (1280, 300), PANEL),
            text("Title", "FOREST THEME", (0.5, 1), (0, -70), (700, 70), 48, GOLD),
            button("Forest", "FOREST", (0.5, 1), (-130, -150), (220, 60), p, "ForestThemeClick", font=26),
            button("Snow", "SNOW", (0.5, 1), (130, -150), (220, 60), p, "SnowThemeClick", font=26,
                   color="#35506AF0"),
            {"name": "Row", "components": [rect((0.5, 0.5), (0, 10), (1280, 240))], "children": groups},
            button("Prev", "<", (0, 0.5), (50, 10), (70, 120), p, "PrevBtnClick", font=54),
            button("Next", ">", (1, 0.5), (-50, 10), (70, 120), p, "NextBtnClick", font=54),
            button("Continue", "CONTINUE", (0.5, 0), (0, 90), (320, 90), p, "ContinueBtnClick", font=38,
                   color="#3F7A3AF0"),
            button("Home", "HOME", (0, 1), (120, -60), (180, 64), p, "HomeBtnClick", font=26, back=True),
            button("Store", "STORE", (1, 0), (-330, 60), (180, 64), MANAGER, "ShowStorePage", font=26),
            button("Settings", "SETTINGS", (1, 0), (-120, 60), (200, 64), MANAGER, "ShowSettingPage", font=24),
            coin_label("Coins", (1, 1), (-140, -60)),
            {"name": "HelpHand1", "active": False, "components": [rect((0.5, 0.5), (-440, -150), (60, 90))],
             "children": [box("Finger", (0.5, 0.5), (0, 20), (18, 50), "#F0D0A0FF"),
                          box("Palm", (0.5, 0.5), (0, -20), (50, 40), "#F0D0A0FF")]},
            {"name": "HelpHand2", "active": False, "components": [rect((0.5, 0.5), (0, -150), (60, 90))]},
            {"name": "Warning", "active": False, "components": [rect((0.5, 0.5), (0, 0), (600, 200)),
                                                                {"type": "Image", "fields": {"color": PANEL}}],
             "children": [label("Complete the previous level first", 28)]},
        ]}
    return with_path(page, p)


def loading_page():
    return {"name": "LoadingPage", "active": False, "components": [rect(stretch=True), {"type": "LoadingPage"}],
            "children": [{"prefab": "LoadingPanel"}]}


def backdrop():
    return [
        {"name": "Menu Settings", "components": [{"type": "RenderSettings", "fields": {
            "fog": True, "fogColor": [0.05, 0.06, 0.08], "fogDensity": 0.06,
            "ambientLight": [0.16, 0.17, 0.2], "skyColor": [0.04, 0.05, 0.07]}}]},
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.15, -6.4], "rotation": [3, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "clearFlags": "SolidColor",
                                                       "backgroundColor": [0.04, 0.05, 0.07, 1]}},
                        {"type": "AudioListener"}]},
        {"name": "Key Light", "position": [2.3, 5.0, -0.8], "rotation": [68, 0, 0], "components": [
            {"type": "Light", "fields": {"type": "Spot", "color": [1.0, 0.82, 0.55], "intensity": 2.4,
                                         "range": 14, "spotAngle": 40}}]},
        {"name": "Rim Light", "rotation": [20, 160, 0], "components": [
            {"type": "Light", "fields": {"type": "Directional", "color": [0.45, 0.6, 1.0], "intensity": 0.5}}]},
        {"name": "Floor", "position": [0, -0.05, 4], "scale": [40, 0.1, 40], "components": [
            {"type": "MeshRenderer", "fields": {"shape": "Cube", "color": "#1c2024", "isStatic": True}}]},
        {"name": "Stand", "position": [2.3, 0.1, 1.0], "scale": [1.6, 0.2, 1.6], "components": [
            {"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#3a3f44"}}]},
        {"name": "Stand Rim", "position": [2.3, 0.22, 1.0], "scale": [1.4, 0.04, 1.4], "components": [
            {"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#b08a3a"}}]},
        {"name": "Turntable", "position": [2.3, 0.24, 1.0], "components": [
            {"type": "MenuBackdrop", "fields": {"DegreesPerSecond": 14}}],
         "children": [{"prefab": "SoldierAlly", "name": "Backdrop Soldier", "rotation": [0, 200, 0]}]},
        {"name": "Crates", "children": [
            {"name": "Crate A", "position": [-2.6, 0.45, 2.2], "rotation": [0, 20, 0], "scale": [0.9, 0.9, 0.9],
             "components": [{"type": "MeshRenderer", "fields": {"shape": "Cube", "color": "#4d5a35"}}]},
            {"name": "Crate B", "position": [-2.1, 1.2, 2.5], "rotation": [0, 38, 0], "scale": [0.6, 0.6, 0.6],
             "components": [{"type": "MeshRenderer", "fields": {"shape": "Cube", "color": "#56633c"}}]},
            {"name": "Barrel", "position": [-3.4, 0.55, 3.2], "scale": [0.7, 0.55, 0.7],
             "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#5b3b2a"}}]},
        ]},
    ]


def manager():
    return {"name": MANAGER, "components": [
        {"type": "UIManager", "fields": {
            "menupage": f"{PAGES}/MenuPage", "gamemodepage": f"{PAGES}/GameModePage",
            "levelselectionpage": f"{PAGES}/LevelSelection",
            "loadingpage": f"{PAGES}/LoadingPage", "upgradepage": f"{PAGES}/UpgradePage",
            "settingpage": f"{PAGES}/SettingPage", "storepage": f"{PAGES}/StorePage", "ButtonSound": "ui_click", "Gunparts": ["ui_click"],
            "ButtonSource": f"{MANAGER}/Button Source", "MenuSource": f"{MANAGER}/Music"}}],
        "children": [
            {"name": "Button Source", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False}}]},
            {"name": "Music", "components": [{"type": "AudioSource", "fields": {
                "clip": "menu_theme", "loop": True, "volume": 0.5, "playOnAwake": False}}]},
        ]}


def scene():
    # The gun shop, settings and the store are prefabs of their own (tools/menupages.py); the store opens over
    # the page under it and the loading page over everything.
    # Each is a canvas of its own: the keyboard and a gamepad reach its buttons too.
    keys = [{"type": "Canvas", "fields": {"navigation": True}}]
    shared = [{"prefab": name, "components": keys} for name in ("UpgradePage", "SettingPage", "StorePage")]
    pages = [title_page(), mode_page(), level_page()] + shared + [loading_page()]
    import missionmenu  # it builds on the helpers above
    return {"name": "Menu", "objects": backdrop() + missionmenu.objects() + [manager(), {
        "name": "Canvas", "layer": 5, "components": [rect(stretch=True), {"type": "Canvas", "fields": {"navigation": True}}],
        "children": [{"name": "Pages", "components": [rect(stretch=True)], "children": pages}]}]}


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "content/scenes/Menu.json"
    out.write_text(json.dumps(scene(), separators=(",", ":")) + "\n")
    print(f"wrote {out}")
