#!/usr/bin/env python3
"""Writes the engagement pop-ups (content/prefabs/EngagementPopUps.json): the daily gift, offline earnings and
welcome gift pages on one canvas that the launch scene keeps for the whole run, drawn above every scene's own
interface, with the date keeper, the reminders and the first launch's full-screen fix on its root.

Run from the repository root: tools/engagement_prefabs.py
"""
import os

from menupages import (ACCENT, DIM, GO, GOLD, GOLD_DARK, PANEL_SOLID, TEXT, WATCH, button, image, label, node,
                       rect, text, write)

# One reminder a day for two weeks, in the squad's voice.
REMINDERS = [
    "Your rifle is cleaned and loaded. The squad is waiting, soldier.",
    "Two days of quiet on the ridge. Too quiet. Report back.",
    "Enemy patrols spotted near the forest line. We need your aim.",
    "Your daily gift of coins is ready at the quartermaster.",
    "The snow front has moved. New targets in the valley.",
    "Command has a new mission for its best marksman.",
    "A week without you. The gunships are getting bold.",
    "The gun shop has new rifles on the rack.",
    "Hostages in the compound. Only a sniper can reach them.",
    "Your squad earned coins while you were away. Collect them.",
    "Intelligence reports a convoy at dawn. Be ready.",
    "The range is open. Keep your aim sharp.",
    "The ridge still needs its guardian. Come back, soldier.",
    "Two weeks off duty. One shot is all it takes to return.",
]

SHADE = "#000000A8"
PAGE = ((0, 0), (1, 1))


def coin_burst(name):
    """Coins flung out from the amount: shown from a claim until the page closes."""
    coins = []
    for i, (x, y) in enumerate([(-180, 60), (-120, 130), (-40, 170), (50, 160), (140, 120), (190, 40),
                                (-200, -30), (200, -50), (-90, 200), (100, 210)]):
        size = 34 + (i % 3) * 8
        coins.append(node(f"Coin{i}", rect(pos=(x * 1.3, y - 90), size=(size, size)), image(GOLD_DARK),
                          {"type": "LoopScaleAnim", "fields": {"_xx": 1.25, "_yy": 1.25, "_time": 0.3 + 0.05 * i,
                                                                "_easetype": "easeInOutSine"}},
                          children=[node("Face", rect(size=(size - 8, size - 8)), image(GOLD))]))
    return node(name, rect(stretch=PAGE), children=coins, active=False)


def big_coin(pos):
    return node("Coin", rect(pos=pos, size=(96, 96)), image(GOLD_DARK), children=[
        node("Face", rect(size=(84, 84)), image(GOLD)),
        node("Mark", rect(size=(18, 50)), image("#FFF1B8FF"))])


def panel(title, subtitle, children, size=(640, 440)):
    return node("PopUp", rect(size=size), image(PANEL_SOLID, True), children=[
        node("Band", rect(anchor=(0.5, 1), pos=(0, -46), size=(size[0], 92)), image("#1F3A26FF")),
        label("Title", title, 44, ACCENT, anchor=(0.5, 1), pos=(0, -46), size=(size[0] - 40, 70)),
        label("Subtitle", subtitle, 22, DIM, anchor=(0.5, 1), pos=(0, -118), size=(size[0] - 60, 36)),
    ] + children)


def page(name, component, popup, extra=()):
    return node(name, rect(stretch=PAGE), component, children=[
        node("Shade", rect(stretch=PAGE), image(SHADE, True)), popup] + list(extra))


def daily_gift():
    amount = node("Amount", rect(pos=(100, 20), size=(220, 80)), text("1000", 64, GOLD, "MiddleLeft"))
    popup = panel("DAILY GIFT", "A soldier's pay for reporting in today", [
        big_coin((-70, 20)), amount,
        button("ClaimDouble", "WATCH  x2", "ClaimVideoBtnClick", WATCH, 30, target="DailyGift",
               pos=(-140, -150), size=(250, 84)),
        button("Claim", "CLAIM", "ClaimBtnClick", GO, 30, target="DailyGift", pos=(140, -150), size=(250, 84)),
        button("CloseBtn", "X", "Close", "#7A2A22FF", 30, target="DailyGift", anchor=(1, 1), pos=(-34, -34),
               size=(56, 56)),
    ])
    fields = {"PopUp": "DailyGift/PopUp", "Claim": "DailyGift/PopUp/Claim",
              "ClaimDouble": "DailyGift/PopUp/ClaimDouble", "CloseBtn": "DailyGift/PopUp/CloseBtn",
              "CoinEffect": "DailyGift/CoinEffect"}
    return page("DailyGift", {"type": "DailyGiftPage", "fields": fields}, popup, [coin_burst("CoinEffect")])


def offline_earnings():
    amount = node("Amount", rect(pos=(100, 20), size=(220, 80)), text("0", 64, GOLD, "MiddleLeft"))
    popup = panel("WELCOME BACK", "Your squad held the ridge while you were away", [
        big_coin((-70, 20)), amount,
        button("ClaimDouble", "WATCH VIDEO", "Claim_DoubleClick", WATCH, 28, target="OfflineEarnings",
               pos=(-140, -150), size=(250, 84)),
        button("Claim", "CLAIM", "ClaimBtnClick", GO, 30, target="OfflineEarnings", pos=(140, -150),
               size=(250, 84)),
    ])
    fields = {"PopUp": "OfflineEarnings/PopUp", "Claim": "OfflineEarnings/PopUp/Claim",
              "ClaimDouble": "OfflineEarnings/PopUp/ClaimDouble", "CoinsTxt": "OfflineEarnings/PopUp/Amount",
              "CoinsBlastEffect": "OfflineEarnings/CoinsBlastEffect"}
    return page("OfflineEarnings", {"type": "OfflineEarningsPage", "fields": fields}, popup,
                [coin_burst("CoinsBlastEffect")])


def welcome_gift():
    popup = panel("WELCOME, SOLDIER", "Report for duty and take your first pay", [
        big_coin((0, 30)),
        label("Desc", "Coins for your first rifle", 26, TEXT, pos=(0, -60), size=(560, 40)),
        button("ClaimBtn", "CLAIM", "claimBtnClick", GO, 30, target="WelcomeGift", pos=(0, -150),
               size=(280, 84)),
    ])
    fields = {"PopUp": "WelcomeGift/PopUp", "ClaimBtn": "WelcomeGift/PopUp/ClaimBtn",
              "Desc": "WelcomeGift/PopUp/Desc"}
    return page("WelcomeGift", {"type": "WelcomeGiftPage", "fields": fields}, popup)


def star(i):
    return node(f"Star{i}", rect(pos=((i - 3) * 96, 10), size=(84, 84)),
                image("#3A4048FF", True, sprite="star"),
                {"type": "Button", "fields": {"onClickTargets": ["Rate"], "onClickOperations": ["StarClick"],
                                              "onClickArguments": [str(i)]}},
                children=[node("Fill", rect(size=(84, 84)), image(GOLD, sprite="star"), active=False)])


def rate_page():
    popup = panel("RATE THE MISSION", "Tell us how the mission went", [
        node("Stars", rect(size=(500, 100)), children=[star(i) for i in range(1, 6)]),
        label("Desc", "Tap a star to rate", 22, DIM, pos=(0, -70), size=(560, 36)),
        button("RateBtn", "RATE NOW", "RateClick", GO, 30, target="Rate", pos=(0, -150), size=(300, 84),
               active=False),
        button("ThankYouBtn", "THANK YOU", "ThankYouClick", WATCH, 30, target="Rate", pos=(0, -150),
               size=(300, 84), active=False),
        button("CloseBtn", "X", "Close", "#7A2A22FF", 30, target="Rate", anchor=(1, 1), pos=(-34, -34),
               size=(56, 56)),
    ])
    fields = {"PopUp": "Rate/PopUp", "FillStars": [f"Rate/PopUp/Stars/Star{i}/Fill" for i in range(1, 6)],
              "RateBtn": "Rate/PopUp/RateBtn", "ThankYouBtn": "Rate/PopUp/ThankYouBtn", "Desc": "Rate/PopUp/Desc"}
    return page("Rate", {"type": "RatePage", "fields": fields}, popup)


def share_page():
    popup = panel("CALL IN YOUR SQUAD", "Share the game with your friends", [
        node("Signal", rect(pos=(0, 0), size=(120, 90)), children=[
            node(f"Bar{i}", rect(pos=(-45 + 30 * i, -45 + 15 * (i + 1)), size=(20, 30 * (i + 1))), image(GO))
            for i in range(4)]),
        label("Desc", "Every soldier needs a spotter", 24, TEXT, pos=(0, -60), size=(560, 40)),
        button("ShareBtn", "SHARE", "ShareClick", GO, 30, target="Share", pos=(0, -150), size=(300, 84)),
        button("CloseBtn", "X", "Close", "#7A2A22FF", 30, target="Share", anchor=(1, 1), pos=(-34, -34),
               size=(56, 56)),
    ])
    fields = {"PopUp": "Share/PopUp", "CloseBtn": "Share/PopUp/CloseBtn", "Desc": "Share/PopUp/Desc"}
    return page("Share", {"type": "SharePage", "fields": fields}, popup)


SERVICES = [("Facebook", "FB", "LIKE US", "#3B5998FF"), ("Youtube", "Youtube", "SUBSCRIBE", "#C4302BFF"),
            ("Twitter", "Twitter", "FOLLOW US", "#1DA1F2FF"), ("Instagram", "Instagram", "FOLLOW US", "#C13584FF")]


def social_panel():
    """One follow offer at a time, low on the left, out of the way of the menu's buttons."""
    buttons = []
    fields = {}
    for name, short, caption, color in SERVICES:
        coins = node("Coins", rect(anchor=(1, 0.5), pos=(-88, 0), size=(90, 40)), text("0", 24, GOLD, "MiddleRight"))
        buttons.append(button(f"{name}Btn", "", f"{name}BtnClick", color, target="Social", size=(300, 70),
                              children=[label("Label", caption, 24, TEXT, anchor=(0, 0.5), pos=(90, 0),
                                              size=(170, 40)),
                                        node("Coin", rect(anchor=(1, 0.5), pos=(-20, 0), size=(28, 28)),
                                             image(GOLD_DARK), children=[node("Face", rect(size=(22, 22)),
                                                                              image(GOLD))]),
                                        coins],
                              active=False))
        fields[f"{name}Btn"] = f"Social/Panel/{name}Btn"
        fields[f"{short}CoinsTxt"] = f"Social/Panel/{name}Btn/Coins"
    panel_node = node("Panel", rect(anchor=(0, 0), pos=(190, 190), size=(320, 90)), image("#0D141CE0"),
                      children=buttons)
    return node("Social", rect(stretch=PAGE), {"type": "SocialBtnsController", "fields": fields},
                children=[panel_node])


def popups():
    # Below the launch overlay and the toast (100), above every scene's canvas.
    return {"name": "EngagementPopUps", "layer": 5, "components": [
        rect(stretch=PAGE),
        {"type": "Canvas", "fields": {"sortingOrder": 90}},
        {"type": "DateController"},
        {"type": "NotificationHandler", "fields": {"Allnotificaiontexts": REMINDERS}},
        {"type": "FullScreenController"},
        {"type": "NativeShareHandler"},
        {"type": "FacebookController"},
    ], "children": [social_panel(), daily_gift(), offline_earnings(), welcome_gift(), rate_page(), share_page()]}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    write(root, "EngagementPopUps", popups())


if __name__ == "__main__":
    main()
