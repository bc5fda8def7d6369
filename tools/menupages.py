#!/usr/bin/env python3
"""Writes the gun shop, store and settings pages (content/prefabs/UpgradePage.json, StorePage.json,
SettingPage.json). Each page is its own canvas, so the menu scene places it at its root; the gun shop also holds
its 3D display (the twenty shared rifle models on a turntable, its camera and its light) below the interface.

Run from the repository root: tools/menupages.py
"""
import os
from contentfile import write_json

# The menu's colours: dark glass panels, one warm accent, green for go, grey for off.
PANEL = "#0D141CE0"
PANEL_LIGHT = "#1B2633F0"
PANEL_SOLID = "#111A24FF"
ACCENT = "#F2A21FFF"
GO = "#3FA34DFF"
WATCH = "#2F7FD1FF"
OFF = "#2A323BFF"
TEXT = "#F2F4F5FF"
DIM = "#9AA6B2FF"
GOLD = "#FFC83DFF"
GOLD_DARK = "#C7901AFF"

RIFLE_NAMES = ["RANGER", "VIPER", "FALCON", "COBRA", "THUNDER", "JACKAL", "HORNET", "TEMPEST", "WARHAWK", "TITAN",
               "HUNTER", "MARKSMAN", "NOMAD", "PHANTOM", "GLACIER", "LONGBOW", "REAPER", "SENTINEL", "LEVIATHAN",
               "GOLIATH"]
# Thumbnail finishes: the rifles' body colours (tools/rifles.py), so each tile matches its model.
ASSAULT_FINISH = ["#2B2D2F", "#4A4E3A", "#6E6250", "#1F2326", "#3E4A52", "#7A5A36", "#2F3B2A", "#C2B59B",
                  "#50535A", "#8C6A1F"]
SNIPER_FINISH = ["#3B3024", "#2E3230", "#9C8866", "#1A1C1E", "#C9CED2", "#5B3A22", "#3A4233", "#48505C",
                 "#2D2A26", "#6F5B2C"]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 40), pivot=(0.5, 0.5), stretch=None):
    if stretch:
        return {"type": "RectTransform", "fields": {"anchorMin": list(stretch[0]), "anchorMax": list(stretch[1]),
                                                    "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
                                                    "sizeDelta": [0, 0]}}
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


def image(color, touch=False, **extra):
    fields = {"color": color, "raycastTarget": touch}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size=26, color=TEXT, align="MiddleCenter"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color,
                                       "raycastTarget": False}}


def node(name, *components, children=None, active=None):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def label(name, value, font=26, color=TEXT, align="MiddleCenter", **r):
    return node(name, rect(**r) if r else rect(stretch=((0, 0), (1, 1))), text(value, font, color, align))


# The buttons that Escape (a gamepad's B) presses: each page's way back, and the congratulations' CONTINUE.
BACK_KEY_BUTTONS = ("BackBtn", "CloseBtn", "ContinueBtn")


def button(name, caption, op, color, font=26, arg=None, target="", children=None, active=None, **r):
    fields = {"onClickTargets": [target], "onClickOperations": [op]}
    if arg is not None:
        fields["onClickArguments"] = [str(arg)]
    if name in BACK_KEY_BUTTONS:
        fields["backKey"] = True
    kids = [label("Label", caption, font)] if caption else []
    return node(name, rect(**r), image(color, True), {"type": "Button", "fields": fields},
                children=kids + (children or []), active=active)


def coin_icon(name="CoinIcon", pos=(0, 0), size=26):
    """A coin drawn as shapes: a gold disc-like tile with a darker rim and a bright mark."""
    return node(name, rect(pos=pos, size=(size, size)), image(GOLD_DARK),
                children=[node("Face", rect(size=(size - 6, size - 6)), image(GOLD)),
                          node("Mark", rect(size=(size * 0.18, size * 0.5)), image("#FFF1B8FF"))])


def lock_icon(name="Lock", pos=(0, 0)):
    """A padlock of shapes: the shackle above a body with a key hole."""
    return node(name, rect(pos=pos, size=(26, 30)), children=[
        node("Shackle", rect(pos=(0, 9), size=(16, 14)), image("#C9CED2FF"),
             children=[node("Hole", rect(pos=(0, -2), size=(8, 10)), image("#1B2633FF"))]),
        node("Body", rect(pos=(0, -5), size=(24, 18)), image("#E0B43AFF"),
             children=[node("KeyHole", rect(pos=(0, 0), size=(4, 8)), image("#3A2A10FF"))])])


def coin_label(name, pos, path, anchor=(1, 1)):
    """A coin balance; `path` is the label's own path inside its page."""
    return node(name, rect(anchor=anchor, pos=pos, size=(210, 48), pivot=(1, 1)), image(PANEL),
                {"type": "UpdateMyCoins", "fields": {"CoinsTxt": f"{path}/Amount"}},
                children=[coin_icon(pos=(-78, 0), size=30),
                          node("Amount", rect(pos=(22, 0), size=(150, 44)), text("0", 28, GOLD, "MiddleLeft"))])


def canvas_root(name, order, page_component, children):
    return {"name": name, "components": [{"type": "Canvas", "fields": {"sortingOrder": order}},
                                         rect(stretch=((0, 0), (1, 1))), page_component],
            "children": children}


def write(root, name, data):
    write_json(os.path.join(root, "content/prefabs", name + ".json"), data)


# --- the gun shop -------------------------------------------------------------------------------------------

def fractions(start, end, jitter):
    return [round(min(1.0, start + (end - start) * i / 9 + jitter[i % len(jitter)]), 2) for i in range(10)]


def stat_row(name, caption, y):
    return node(name, rect(anchor=(0.5, 1), pos=(0, y), size=(380, 44), pivot=(0.5, 1)), children=[
        node("Caption", rect(anchor=(0, 0.5), pos=(0, 0), size=(140, 40), pivot=(0, 0.5)),
             text(caption, 22, DIM, "MiddleLeft")),
        node("Back", rect(anchor=(1, 0.5), pos=(0, 0), size=(230, 16), pivot=(1, 0.5)), image(OFF), children=[
            node("Fill", rect(stretch=((0, 0), (1, 1))), image(ACCENT, type="Filled", fillMethod="Horizontal",
                                                                fillAmount=0.5))])])


def gun_display():
    assault = [{"name": f"Assault{i}", "prefab": f"Rifle_Assault{i}", "position": [0, 0, -0.22], "active": False}
               for i in range(1, 11)]
    sniper = [{"name": f"Sniper{i}", "prefab": f"Rifle_Sniper{i}", "position": [0, 0, -0.2], "active": False}
              for i in range(1, 11)]
    # From the rifles' right side, set off so that the model sits left of the statistics panel.
    camera = {"name": "GunCamera", "position": [2.7, 0.26, 0.5], "rotation": [7, -90, 0],
              "components": [{"type": "Camera", "fields": {"fieldOfView": 32, "depth": 5, "clearFlags": "DepthOnly",
                                                           "nearClipPlane": 0.05, "farClipPlane": 20}}]}
    # The fill is directional, so the model reads at the lowest graphics level too, where the point lights are off;
    # it lives under the page and lights the menu only while the shop is open.
    lights = [
        {"name": "FillLight", "rotation": [32, -100, 0],
         "components": [{"type": "Light", "fields": {"type": "Directional", "color": "#E8EEF5FF",
                                                     "intensity": 0.75}}]},
        {"name": "KeyLight", "position": [0.9, 0.7, 0.6],
         "components": [{"type": "Light", "fields": {"type": "Point", "color": "#FFD9A8FF", "intensity": 2.0,
                                                     "range": 4}}]},
        {"name": "RimLight", "position": [-0.6, 0.4, -0.8],
         "components": [{"type": "Light", "fields": {"type": "Point", "color": "#8FB8FFFF", "intensity": 1.8,
                                                     "range": 3.5}}]},
    ]
    turntable = {"name": "Stand", "position": [0, -0.3, 0], "scale": [0.45, 0.02, 0.45],
                 "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#2A2F36"}}]}
    # A dark studio wall behind the rifles, so the menu's own backdrop does not crowd the model on show.
    wall = {"name": "Wall", "position": [-1.4, 0, 0.5], "scale": [0.05, 8, 14],
            "components": [{"type": "MeshRenderer", "fields": {"color": "#161C24", "castShadows": False}}]}
    parent = {"name": "GunParent", "children": assault + sniper}
    return {"name": "Display", "position": [0, -60, 0], "children": [parent, turntable, wall, camera] + lights}


def thumbnails():
    tiles = []
    for i in range(10):
        x = -351 + 78 * i
        tiles.append(node(f"Highlight{i + 1}", rect(anchor=(0.5, 0), pos=(x - 220, 78), size=(72, 52)),
                          image(ACCENT), active=(i == 0)))
        tiles.append(button(f"Gun{i + 1}", "", "SelectGun", ASSAULT_FINISH[i], arg=i,
                            anchor=(0.5, 0), pos=(x - 220, 78), size=(64, 44),
                            children=[label("Number", str(i + 1), 22)]))
    return tiles


def upgrade_page(root):
    names = RIFLE_NAMES
    menu = "MenuSet/"
    stats = menu + "Stats/"
    fields = {
        "GunParent": "Display/GunParent",
        "AllAssaultUpgrades": [f"Display/GunParent/Assault{i}" for i in range(1, 11)],
        "AllSniperUpgrades": [f"Display/GunParent/Sniper{i}" for i in range(1, 11)],
        "Text_GunName": stats + "Name",
        "str_GunNames": names,
        "im_DamageBar": stats + "Damage/Back/Fill",
        "im_ReloadBar": stats + "Reload/Back/Fill",
        "im_MagazineBar": stats + "Magazine/Back/Fill",
        "fAssaultDamageVal": fractions(0.3, 0.85, [0, 0.03, -0.02]),
        "fAssaultReloadVal": fractions(0.45, 0.9, [0.02, -0.03, 0]),
        "fAssaultMagazineVal": fractions(0.4, 1.0, [0, -0.05, 0.04]),
        "fSniperDamageVal": fractions(0.55, 1.0, [0, 0.02, -0.02]),
        "fSniperReloadVal": fractions(0.25, 0.7, [0.03, 0, -0.02]),
        "fSniperMagazineVal": fractions(0.2, 0.6, [0, 0.04, -0.03]),
        "BuyBtn": stats + "BuyBtn",
        "PriceTxt": stats + "BuyBtn/Price",
        "WatchVideoBtn": stats + "WatchVideoBtn",
        "UpgradeGunImgs": [menu + f"Gun{i}" for i in range(1, 11)],
        "AllAssaultGunImgs": [c + "FF" for c in ASSAULT_FINISH],
        "AllSniperGunImgs": [c + "FF" for c in SNIPER_FINISH],
        "UpgradeGunSelectionImgs": [menu + f"Highlight{i}" for i in range(1, 11)],
        "AssaultSelectionImg": menu + "AssaultTab/Selected",
        "SniperSelectionImg": menu + "SniperTab/Selected",
        "MenuSet": "MenuSet",
        "AnimImg": menu + "AnimImg",
        "HelpHand": menu + "HelpHand",
    }
    top = node("TopBar", rect(anchor=(0.5, 1), pos=(0, 0), size=(1280, 84), pivot=(0.5, 1)), image(PANEL), children=[
        button("BackBtn", "BACK", "BackBtnClick", OFF, anchor=(0, 0.5), pos=(24, 0), size=(130, 52), pivot=(0, 0.5)),
        label("Title", "GUN SHOP", 40, ACCENT, "MiddleLeft", anchor=(0, 0.5), pos=(180, 0), size=(360, 60),
              pivot=(0, 0.5)),
        button("SettingsBtn", "SETTINGS", "SettingsBtnClick", OFF, 22, anchor=(1, 0.5), pos=(-410, 0),
               size=(150, 52), pivot=(1, 0.5)),
        button("StoreBtn", "STORE", "StoreBtnClick", WATCH, 22, anchor=(1, 0.5), pos=(-250, 0), size=(120, 52),
               pivot=(1, 0.5)),
    ])
    coins = coin_label("Coins", (-20, -18), menu + "Coins")
    tabs = []
    for i, (tab, caption, op) in enumerate((("AssaultTab", "ASSAULT", "AssaultWeaponsBtnClick"),
                                             ("SniperTab", "SNIPER", "SniperWeaponsBtnClick"))):
        tabs.append(button(tab, caption, op, PANEL_LIGHT, 26, anchor=(0.5, 1), pos=(-330 + 190 * i, -104),
                           size=(176, 54), pivot=(0.5, 1),
                           children=[node("Selected", rect(anchor=(0.5, 0), pos=(0, 0), size=(176, 6), pivot=(0.5, 0)),
                                          image(ACCENT), active=(i == 0))]))
    arrows = [button("PrevBtn", "<", "Prev", PANEL_LIGHT, 44, anchor=(0, 0.5), pos=(40, 10), size=(64, 96),
                     pivot=(0, 0.5)),
              button("NextBtn", ">", "Next", PANEL_LIGHT, 44, anchor=(0, 0.5), pos=(720, 10), size=(64, 96),
                     pivot=(0, 0.5))]
    display = button("DisplayArea", "", "Shoot", "#00000000", anchor=(0, 0.5), pos=(120, 10), size=(580, 330),
                     pivot=(0, 0.5))
    turn = button("TurnBtn", "TURN", "GunAnimation", OFF, 20, anchor=(0, 0.5), pos=(370, -170), size=(96, 38),
                  pivot=(0, 0.5))
    stat_panel = node("Stats", rect(anchor=(1, 0.5), pos=(-28, 14), size=(420, 440), pivot=(1, 0.5)),
                      image(PANEL), children=[
        label("Name", "RANGER", 40, TEXT, anchor=(0.5, 1), pos=(0, -18), size=(380, 56), pivot=(0.5, 1)),
        stat_row("Damage", "DAMAGE", -92),
        stat_row("Reload", "RELOAD", -144),
        stat_row("Magazine", "MAGAZINE", -196),
        button("BuyBtn", "", "BuyGun", ACCENT, anchor=(0.5, 0), pos=(-98, 118), size=(184, 62), pivot=(0.5, 0),
               children=[label("Caption", "BUY", 26, "#1B1200FF", anchor=(0, 0.5), pos=(12, 0), size=(60, 40),
                               pivot=(0, 0.5)),
                         coin_icon(pos=(-8, 0), size=24),
                         node("Price", rect(anchor=(1, 0.5), pos=(-8, 0), size=(92, 40), pivot=(1, 0.5)),
                              text(" 5000", 24, "#1B1200FF", "MiddleRight"))], active=False),
        button("WatchVideoBtn", "WATCH", "WatchVideoToUnlock", WATCH, 26, anchor=(0.5, 0), pos=(98, 118),
               size=(184, 62), pivot=(0.5, 0), children=[lock_icon(pos=(-70, 0))], active=False),
        button("PlayBtn", "PLAY", "ShowLevelSelection", GO, 38, anchor=(0.5, 0), pos=(0, 24), size=(380, 80),
               pivot=(0.5, 0)),
    ])
    help_hand = node("HelpHand", rect(anchor=(1, 0.5), pos=(-124, -230), size=(160, 40)), active=False, children=[
        label("Hint", "TAP PLAY", 24, ACCENT),
        node("Finger", rect(pos=(96, -4), size=(14, 34)), image(TEXT)),
        node("Palm", rect(pos=(96, -30), size=(30, 26)), image(TEXT))])
    anim_img = node("AnimImg", rect(size=(10, 10)), image("#00000000"), active=False)
    strip = node("ThumbStrip", rect(anchor=(0.5, 0), pos=(-220, 40), size=(800, 76), pivot=(0.5, 0)), image(PANEL))
    menu_set = node("MenuSet", rect(stretch=((0, 0), (1, 1))),
                    children=[top, coins] + tabs + [display] + arrows + [turn, stat_panel, strip] + thumbnails() +
                    [help_hand, anim_img])
    page = canvas_root("UpgradePage", 5, {"type": "UpgradePage", "fields": fields}, [gun_display(), menu_set])
    page["active"] = False
    write(root, "UpgradePage", page)


# --- the store ----------------------------------------------------------------------------------------------

def kit_icon(name="KitIcon", pos=(0, 0), size=64):
    return node(name, rect(pos=pos, size=(size, size * 0.8)), image("#F2F4F5FF"), children=[
        node("CrossUp", rect(size=(size * 0.2, size * 0.56)), image("#D8262BFF")),
        node("CrossSide", rect(size=(size * 0.56, size * 0.2)), image("#D8262BFF")),
        node("Handle", rect(pos=(0, size * 0.44), size=(size * 0.36, size * 0.1)), image("#B8BEC4FF"))])


def rifle_icon(name="RifleIcon", pos=(0, 0), color="#3A3F33FF"):
    return node(name, rect(pos=pos, size=(170, 60)), children=[
        node("Stock", rect(pos=(-62, -4), size=(46, 22)), image(color)),
        node("Body", rect(pos=(-10, 0), size=(70, 18)), image("#2B2D2FFF")),
        node("Barrel", rect(pos=(52, 3), size=(62, 6)), image("#17181AFF")),
        node("Magazine", rect(pos=(0, -18), size=(12, 22)), image("#17181AFF")),
        node("Grip", rect(pos=(-28, -16), size=(10, 18)), image(color)),
        node("Scope", rect(pos=(-8, 15), size=(44, 9)), image("#101010FF"))])


def offer_card(name, title, icon, op, x, extra=None, button_name="WatchBtn"):
    kids = [label("Title", title, 26, ACCENT, anchor=(0.5, 1), pos=(0, -16), size=(240, 40), pivot=(0.5, 1)), icon]
    kids += extra or []
    kids.append(button(button_name, "WATCH", op, WATCH, 28, anchor=(0.5, 0), pos=(0, 18), size=(210, 64),
                       pivot=(0.5, 0), children=[node("Play", rect(anchor=(0, 0.5), pos=(26, 0), size=(16, 22)),
                                                      image(TEXT))]))
    return node(name, rect(pos=(x, -20), size=(260, 340)), image(PANEL_LIGHT), children=kids)


def congratulations():
    def variant(name, line, icon):
        return node(name, rect(stretch=((0, 0), (1, 1))), active=False, children=[
            icon, label("Text", line, 28, TEXT, anchor=(0.5, 0.5), pos=(0, -40), size=(560, 80))])
    panel = node("Panel", rect(size=(640, 420)), image(PANEL_SOLID), children=[
        label("Title", "CONGRATULATIONS!", 44, ACCENT, anchor=(0.5, 1), pos=(0, -24), size=(600, 60), pivot=(0.5, 1)),
        variant("CongratulationsType1", "YOU GOT 500 COINS", coin_icon(pos=(0, 50), size=80)),
        variant("CongratulationsType2", "YOU GOT A MEDICAL KIT", kit_icon(pos=(0, 50), size=90)),
        variant("CongratulationsType3", "YOU GOT A FREE GUN!\nFIND IT IN THE GUN SHOP",
                rifle_icon(pos=(0, 50))),
        button("ContinueBtn", "CONTINUE", "ContinueBtnClick", GO, 30, anchor=(0.5, 0), pos=(0, 26),
               size=(260, 66), pivot=(0.5, 0))])
    return node("CongratulationsPage", rect(stretch=((0, 0), (1, 1))), image("#000000B0", True), active=False,
                children=[panel])


def store_page(root):
    count_text = "WATCH 5 MORE VIDEOS\nTO GET A FREE GUN"
    cards = [
        offer_card("CoinsOffer", "500 COINS", coin_icon(pos=(0, 40), size=90), "GetFreeCoinsClick", -290,
                   [label("Caption", "FREE COINS FOR A VIDEO", 20, DIM, anchor=(0.5, 0), pos=(0, 100),
                          size=(240, 30), pivot=(0.5, 0))]),
        offer_card("KitOffer", "MEDICAL KIT", kit_icon(pos=(0, 40), size=90), "GetFreeMedicalKitClick", 0,
                   [label("Caption", "ONE KIT FOR A VIDEO", 20, DIM, anchor=(0.5, 0), pos=(0, 100), size=(240, 30),
                          pivot=(0.5, 0))]),
        offer_card("GunOffer", "FREE GUN", rifle_icon(pos=(0, 50)), "GetFreeGunClick", 290,
                   [label("FreeGunWatchCountTxt", count_text, 18, TEXT, anchor=(0.5, 0), pos=(0, 96),
                          size=(250, 56), pivot=(0.5, 0))], button_name="WatchToUnlockGunBtn"),
    ]
    panel = node("Panel", rect(size=(920, 560)), image(PANEL_SOLID), children=[
        label("Title", "STORE", 46, ACCENT, anchor=(0.5, 1), pos=(0, -20), size=(400, 60), pivot=(0.5, 1)),
        button("CloseBtn", "X", "Close", "#B3372FFF", 32, anchor=(1, 1), pos=(-16, -16), size=(60, 60),
               pivot=(1, 1))] + cards)
    coins = coin_label("Coins", (-20, -18), "Coins")
    fields = {"FreeGunWatchCountTxt": "Panel/GunOffer/FreeGunWatchCountTxt",
              "WatchToUnlockGunBtn": "Panel/GunOffer/WatchToUnlockGunBtn",
              "CongratulationsPage": "CongratulationsPage",
              "CongratulationsType1": "CongratulationsPage/Panel/CongratulationsType1",
              "CongratulationsType2": "CongratulationsPage/Panel/CongratulationsType2",
              "CongratulationsType3": "CongratulationsPage/Panel/CongratulationsType3"}
    page = canvas_root("StorePage", 20, {"type": "StorePage", "fields": fields},
                       [node("Dim", rect(stretch=((0, 0), (1, 1))), image("#000000A0", True)), panel, coins,
                        congratulations()])
    page["active"] = False
    write(root, "StorePage", page)


# --- settings -----------------------------------------------------------------------------------------------

def slider(name, y, low, high, whole, value, extra_components=()):
    fields = {"minValue": low, "maxValue": high, "wholeNumbers": whole, "value": value,
              "fillRect": f"Panel/{name}/Fill", "handleRect": f"Panel/{name}/Handle"}
    return node(name, rect(anchor=(0.5, 1), pos=(90, y), size=(420, 22), pivot=(0.5, 1)), image(OFF, True),
                {"type": "Slider", "fields": fields}, *extra_components, children=[
        node("Fill", rect(stretch=((0, 0), (1, 1))), image(ACCENT)),
        node("Handle", rect(stretch=((0, 0), (1, 1))), image(TEXT))])


def setting_page(root):
    rows = []
    for caption, y in (("VOLUME", -118), ("GRAPHICS", -208), ("SENSITIVITY", -298)):
        rows.append(label(caption.title() + "Caption", caption, 26, DIM, "MiddleLeft", anchor=(0, 1),
                          pos=(50, y + 8), size=(220, 40), pivot=(0, 1)))
    quality = [button(f"{q}Btn", q.upper(), f"{q}_Quality", OFF, 24, anchor=(0.5, 1), pos=(-50 + 140 * i, -196),
                      size=(128, 56), pivot=(0.5, 1))
               for i, q in enumerate(("Low", "Medium", "High"))]
    volume = slider("SoundSlider", -126, 0, 1, False, 1)
    volume["children"][1]["components"][0]["fields"]["sizeDelta"] = [26, 18]
    sensitivity = slider("SensitivitySlider", -306, 0, 10, True, 0,
                         [{"type": "Checkslidervalue", "fields": {"Slidervalue": "Panel/SensitivitySlider"}}])
    sensitivity["children"][1]["components"][0]["fields"]["sizeDelta"] = [26, 18]
    panel = node("Panel", rect(size=(760, 520)), image(PANEL_SOLID), children=[
        label("Title", "SETTINGS", 46, ACCENT, anchor=(0.5, 1), pos=(0, -22), size=(400, 60), pivot=(0.5, 1))]
        + rows + [volume] + quality + [sensitivity] + [
        label("SensitivityLow", "SLOW", 18, DIM, anchor=(0.5, 1), pos=(-120, -334), size=(80, 24), pivot=(0.5, 1)),
        label("SensitivityHigh", "FAST", 18, DIM, anchor=(0.5, 1), pos=(300, -334), size=(80, 24), pivot=(0.5, 1)),
        button("BackBtn", "BACK", "BackBtnClick", OFF, 28, anchor=(0.5, 0), pos=(-130, 30), size=(220, 66),
               pivot=(0.5, 0)),
        button("MenuBtn", "MENU", "ShowMenu", GO, 28, anchor=(0.5, 0), pos=(130, 30), size=(220, 66),
               pivot=(0.5, 0))])
    fields = {"QualityImg": [f"Panel/{q}Btn" for q in ("Low", "Medium", "High")],
              "SoundSlider": "Panel/SoundSlider"}
    page = canvas_root("SettingPage", 10, {"type": "SettingPage", "fields": fields},
                       [node("Dim", rect(stretch=((0, 0), (1, 1))), image("#000000A0", True)), panel])
    page["active"] = False
    write(root, "SettingPage", page)


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    upgrade_page(root)
    store_page(root)
    setting_page(root)


if __name__ == "__main__":
    main()
