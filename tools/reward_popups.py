#!/usr/bin/env python3
"""Writes the reward pop-ups and the cross-promotion (content/prefabs/RewardPopUps.json): the gift box, the
coins-added confirmation, watch-to-unlock, the full-screen menu advert and the exit pop-up, on one canvas that the
launch scene keeps for the whole run, drawn above every scene's own interface and the timed-reward pages.

Also writes the two sample scenes of the advert test page: "AdsCheckPage" (a button for each advert and
reward) and "LevelSelectionSample" (the page PLAY opens there, with a way back).

Run from the repository root: tools/reward_popups.py
"""
import os

from engagement_prefabs import SHADE, PAGE, big_coin, page, panel
from menupages import (ACCENT, DIM, GO, GOLD, GOLD_DARK, OFF, PANEL_SOLID, RIFLE_NAMES, SNIPER_FINISH,
                       ASSAULT_FINISH, TEXT, WATCH, button, image, label, node, rect, text, write)

# The rifles watch-to-unlock offers, by item number (1-10 assault, 11-20 sniper), in the order it offers them.
OFFERED_ITEMS = [13, 15, 18]
NO = "#7A2A22FF"


def gift_crate(pos):
    """A crate of coins tied with a gold ribbon and a bow."""
    return node("Crate", rect(pos=pos, size=(150, 110)), image("#8C2F25FF"), children=[
        node("Lid", rect(anchor=(0.5, 1), pos=(0, 4), size=(168, 32)), image("#A8392CFF")),
        node("RibbonDown", rect(size=(24, 110)), image(GOLD)),
        node("RibbonAcross", rect(size=(150, 20)), image(GOLD_DARK)),
        node("BowLeft", rect(anchor=(0.5, 1), pos=(-24, 30), size=(44, 30)), image(GOLD)),
        node("BowRight", rect(anchor=(0.5, 1), pos=(24, 30), size=(44, 30)), image(GOLD)),
        node("Knot", rect(anchor=(0.5, 1), pos=(0, 26), size=(20, 22)), image(GOLD_DARK)),
    ])


def gift_box():
    popup = panel("GIFT BOX", "A crate of coins for the squad's best shot", [
        gift_crate((0, -22)),
        button("ContinueBtn", "WATCH VIDEO", "ContinueBtnClick", WATCH, 30, target="GiftBox", pos=(0, -140),
               size=(300, 84)),
        button("NoThanksBtn", "NO THANKS", "NoThanksBtnClick", OFF, 22, target="GiftBox", pos=(0, -203),
               size=(200, 44)),
    ], size=(640, 460))
    fields = {"PopUp": "GiftBox/PopUp", "ContinueBtn": "GiftBox/PopUp/ContinueBtn",
              "NoThanksBtn": "GiftBox/PopUp/NoThanksBtn"}
    return page("GiftBox", {"type": "GiftBoxPopUp", "fields": fields}, popup)


def coins_added():
    popup = panel("COINS ADDED", "", [
        label("Desc", "Congratulations! Claim your gift.", 26, TEXT, anchor=(0.5, 1), pos=(0, -118),
              size=(580, 36)),
        big_coin((-130, 10)),
        node("RewardDesc", rect(pos=(50, 10), size=(240, 80)), text("0", 64, GOLD, "MiddleLeft")),
        button("Claim2XBtn", "CLAIM x2", "Claim2XBtnClick", WATCH, 30, target="CoinsAdded", pos=(-140, -140),
               size=(250, 84)),
        button("ClaimBtn", "CLAIM", "ClaimBtnClick", GO, 30, target="CoinsAdded", pos=(140, -140),
               size=(250, 84)),
    ])
    fields = {"PopUp": "CoinsAdded/PopUp", "ClaimBtn": "CoinsAdded/PopUp/ClaimBtn",
              "Claim2XBtn": "CoinsAdded/PopUp/Claim2XBtn", "Desc": "CoinsAdded/PopUp/Desc",
              "RewardDesc": "CoinsAdded/PopUp/RewardDesc"}
    return page("CoinsAdded", {"type": "CoinsAddedPopUp", "fields": fields}, popup)


def rifle_picture(item):
    """The offered rifle drawn side on: stock, receiver, magazine, barrel, and a scope on a sniper rifle."""
    sniper = item > 10
    finish = (SNIPER_FINISH if sniper else ASSAULT_FINISH)[(item - 1) % 10] + "FF"
    parts = [
        node("Stock", rect(pos=(-150, -6), size=(90, 34)), image("#3B2A1CFF")),
        node("Receiver", rect(pos=(-50, 0), size=(130, 40)), image(finish)),
        node("Grip", rect(pos=(-70, -38), size=(22, 42)), image("#2A2622FF")),
        node("Magazine", rect(pos=(-20, -40), size=(26, 46)), image("#24282BFF")),
        node("Barrel", rect(pos=(95, 6), size=(170 if sniper else 120, 12)), image("#1E2124FF")),
    ]
    if sniper:
        parts.append(node("Scope", rect(pos=(-40, 34), size=(110, 20)), image("#15181BFF"),
                          children=[node("Lens", rect(anchor=(1, 0.5), pos=(-4, 0), size=(8, 16)),
                                         image("#6FB3E0FF"))]))
    number = item - 10 if sniper else item
    name = RIFLE_NAMES[item - 1]
    kind = "SNIPER" if sniper else "ASSAULT"
    return node(f"Upgrade{item}", rect(pos=(0, 20), size=(420, 150)), children=parts + [
        label("Name", f"{name}  ·  {kind} {number}", 24, ACCENT, anchor=(0.5, 0), pos=(0, -10), size=(420, 34))])


def watch_to_unlock():
    offer = node("WatchTounlockPop", rect(stretch=PAGE), children=[
        label("Title", "FREE RIFLE", 44, ACCENT, anchor=(0.5, 1), pos=(0, -46), size=(600, 70)),
        label("Subtitle", "Watch a short video and take it to the field", 22, DIM, anchor=(0.5, 1),
              pos=(0, -118), size=(600, 36)),
        button("WatchBtn", "WATCH TO UNLOCK", "WatchToUnlockBtnClick", WATCH, 28, target="WatchToUnlock",
               pos=(0, -140), size=(320, 84)),
        # Part of the offer: the success view has only its CONTINUE.
        button("NoThanksBtn", "NO THANKS", "Close", OFF, 22, target="WatchToUnlock", pos=(0, -210),
               size=(200, 44)),
    ])
    success = node("CongratulationsPop", rect(stretch=PAGE), children=[
        label("Title", "RIFLE UNLOCKED", 44, GO, anchor=(0.5, 1), pos=(0, -46), size=(600, 70)),
        label("Subtitle", "It waits for you in the gun shop", 22, DIM, anchor=(0.5, 1), pos=(0, -118),
              size=(600, 36)),
        button("ContinueBtn", "CONTINUE", "ContinueBtnClick", GO, 30, target="WatchToUnlock", pos=(0, -140),
               size=(300, 84)),
    ], active=False)
    pictures = node("Upgrades", rect(stretch=PAGE), children=[rifle_picture(i) for i in OFFERED_ITEMS])
    popup = node("PopUp", rect(size=(680, 480)), image(PANEL_SOLID, True), children=[
        node("Band", rect(anchor=(0.5, 1), pos=(0, -46), size=(680, 92)), image("#1F3A26FF")),
        node("Stand", rect(pos=(0, 10), size=(480, 170)), image("#18222CFF")),
        pictures, offer, success,
    ])
    base = "WatchToUnlock/PopUp"
    fields = {"PopUp": base, "NoThanksBtn": f"{base}/WatchTounlockPop/NoThanksBtn", "WatchTounlockPop": f"{base}/WatchTounlockPop",
              "CongratulationsPop": f"{base}/CongratulationsPop",
              "AllUpgrades": [f"{base}/Upgrades/Upgrade{i}" for i in OFFERED_ITEMS],
              "UnlockUpgradeIndexs": OFFERED_ITEMS}
    return page("WatchToUnlock", {"type": "WatchToUnlockPopUp", "fields": fields}, popup)


def menu_ad():
    picture = node("MenuAdImg", rect(size=(1120, 630)), image("#FFFFFFFF", True),
                   {"type": "Button", "fields": {"onClickTargets": ["MenuAd"], "onClickOperations": ["MenuAdClick"]}})
    return node("MenuAd", rect(stretch=PAGE), {"type": "MenuAdPage", "fields": {
        "MenuAdImg": "MenuAd/MenuAdImg", "CloseBtn": "MenuAd/CloseBtn"}}, children=[
        node("Shade", rect(stretch=PAGE), image("#000000E0", True)),
        node("Frame", rect(size=(1136, 646)), image(GOLD_DARK)),
        picture,
        node("Tag", rect(pos=(-520, 282), size=(56, 30)), image("#000000B0"),
             children=[label("Label", "AD", 20, TEXT)]),
        button("CloseBtn", "X", "Close", NO, 30, target="MenuAd", pos=(560, 308), size=(60, 60)),
    ])


def exit_buttons():
    return [button("YesBtn", "YES", "YesClick", NO, 30, target="ExitPopUp", pos=(-130, -190), size=(220, 76)),
            button("NoBtn", "NO", "NoClick", GO, 30, target="ExitPopUp", pos=(130, -190), size=(220, 76))]


def exit_view(name, children, size):
    box = node("PopUp", rect(size=size), image(PANEL_SOLID, True), children=[
        node("Band", rect(anchor=(0.5, 1), pos=(0, -40), size=(size[0], 80)), image("#3A1F1FFF")),
        label("Title", "QUIT GAME?", 40, ACCENT, anchor=(0.5, 1), pos=(0, -40), size=(size[0] - 40, 64)),
    ] + children + exit_buttons())
    return node(name, rect(stretch=PAGE), children=[node("Shade", rect(stretch=PAGE), image(SHADE, True)), box])


def exit_popup():
    advert = node("ExitAdImg", rect(pos=(0, 30), size=(448, 252)), image("#FFFFFFFF", True),
                  {"type": "Button", "fields": {"onClickTargets": ["ExitPopUp"], "onClickOperations": ["ExitAdClick"]}})
    with_ad = exit_view("PopUp_WithAd", [
        node("AdFrame", rect(pos=(0, 30), size=(460, 264)), image(GOLD_DARK)), advert,
        label("Try", "Try another game from us", 20, DIM, pos=(0, -122), size=(500, 30))], (640, 520))
    no_ad = exit_view("PopUp_NoAd", [
        label("Ask", "Leaving the ridge so soon, soldier?", 26, TEXT, pos=(0, 10), size=(560, 60))], (600, 460))
    fields = {"PopUp_WithAd": "ExitPopUp/PopUp_WithAd", "PopUp_NoAd": "ExitPopUp/PopUp_NoAd",
              "ExitAdImg": "ExitPopUp/PopUp_WithAd/PopUp/ExitAdImg"}
    return node("ExitPopUp", rect(stretch=PAGE), {"type": "ExitPopUp", "fields": fields},
                children=[with_ad, no_ad])


def popups():
    # Above the timed-reward pages (90), below the launch overlay and the toast (100).
    return {"name": "RewardPopUps", "layer": 5, "components": [
        rect(stretch=PAGE), {"type": "Canvas", "fields": {"sortingOrder": 92}},
    ], "children": [gift_box(), coins_added(), watch_to_unlock(), menu_ad(), exit_popup()]}


SAMPLE_BUTTONS = [("Play", "PLAY", "PlayClick"), ("WatchVideo", "WATCH VIDEO", "WatchVideo"),
                  ("MoreGames", "MORE GAMES", "MoreGamesClick"), ("Share", "SHARE", "FBShareClick"),
                  ("SubmitScore", "SUBMIT SCORE", "SubmitScore"), ("ShowAd", "SHOW AD", "ShowAd"),
                  ("Leaderboard", "LEADERBOARD", "LBClick"), ("Achievements", "ACHIEVEMENTS", "ACHClick"),
                  ("AdsCheck", "ADS CHECK", "AdsCheckButtonClick"), ("RunActions", "RUN ACTIONS", "CallRunActions")]


def sample_scene(name, heading, buttons):
    """A sample scene: a camera and one canvas whose test page (MenuSample) shows its own coins."""
    page = "Canvas/Page"
    grid = [button(key, caption, op, WATCH if op == "WatchVideo" else GO, 24, target=page,
                   pos=(-270 + 270 * (i % 3), 120 - 100 * (i // 3)), size=(240, 76))
            for i, (key, caption, op) in enumerate(buttons)]
    return {"name": name, "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10]},
        {"name": "Canvas", "layer": 5, "components": [rect(stretch=PAGE), {"type": "Canvas"}], "children": [
            node("Page", rect(stretch=PAGE), image("#101820FF"),
                 {"type": "MenuSample", "fields": {"CoinsTxt": f"{page}/Coins"}}, children=[
                     label("Title", heading, 48, ACCENT, anchor=(0.5, 1), pos=(0, -70), size=(900, 80)),
                     label("Coins", "Coins:100", 30, GOLD, anchor=(0.5, 1), pos=(0, -140), size=(600, 50)),
                 ] + grid)]}]}


def write_scene(root, name, data):
    from contentfile import write_json
    write_json(os.path.join(root, "content/scenes", name + ".json"), data)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    write(root, "RewardPopUps", popups())
    write_scene(root, "AdsCheckPage", sample_scene("AdsCheckPage", "ADVERT CHECK", SAMPLE_BUTTONS))
    write_scene(root, "LevelSelectionSample", sample_scene(
        "LevelSelectionSample", "SAMPLE LEVELS",
        [("Level1", "LEVEL 1", "ShowAd"), ("Level2", "LEVEL 2", "ShowAd"), ("Back", "BACK", "AdsCheckButtonClick")]))


if __name__ == "__main__":
    main()


def more_games_tile(page_path):
    """The title page's more-games tile: one of the maker's other games, a different one each time it shows."""
    path = f"{page_path}/MoreGamesTile"
    return node("MoreGamesTile", rect(anchor=(1, 0.5), pos=(-150, 10), size=(210, 250)), image(GOLD_DARK, True),
                {"type": "Button", "fields": {"onClickTargets": [path], "onClickOperations": ["MGBtnClick"]}},
                {"type": "OtherGameController", "fields": {"OtherGameImage": f"{path}/Picture"}},
                children=[node("Picture", rect(pos=(0, 18), size=(194, 194)), image("#FFFFFFFF")),
                          node("Band", rect(anchor=(0.5, 0), pos=(0, 18), size=(210, 36)), image(PANEL_SOLID)),
                          label("Label", "PLAY NEXT", 20, GOLD, anchor=(0.5, 0), pos=(0, 18), size=(200, 32))])
