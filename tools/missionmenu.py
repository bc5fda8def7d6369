"""The older mission menu of content/scenes/Menu.json: its own canvas ("Missions") beside the current menu, with
the root, the mission list in a scroll view, the mode and day-or-night choices, the armory (the older gun page)
and its rifle display, the settings pop-up, the shared fade, its loading screen and its two music sources.

tools/menuscene.py places what `objects()` returns in the menu scene. The pages are authored active: each
publishes itself and hides on creation; the root then puts the whole canvas away until MISSIONS is pressed on
the title page.
"""
from menuscene import GOLD, PANEL, TEXT, box, button, label, lock_icon, rect, text

CANVAS = "Missions"
AUDIO = "Missions Audio"
DISPLAY = "Armory Display"
MISSIONS = 21
CARD = 200  # a mission card's width with its gap
GREEN = "#3F7A3AF0"
DARK = "#141B22F0"
GUN_COUNT = 20
# The older cash prices in gun order: the first rifle is free; gun 10 is the first sniper rifle.
PRICES = [0, 500, 800, 1200, 1600, 2000, 2600, 3200, 4000, 5000,
          700, 1000, 1500, 2000, 2600, 3200, 4000, 5000, 6500, 8000]
LOADING_HINTS = ["Aim for the head: one clean shot saves a magazine",
                 "Crouch behind cover before you reload",
                 "Missions pay older cash: spend it in the armory",
                 "Spare the secret agents and the civilians"]


def path(*parts):
    return "/".join((CANVAS,) + parts)


def with_effect(node, kind, **fields):
    node["components"].append({"type": kind, "fields": fields})
    return node


def click_feel(node):
    """Every button of the older pages gives under the finger and springs back."""
    return with_effect(node, "UIButtonClickAnimation")


def heading(name, caption, y=-70):
    return with_effect(text(name, caption, (0.5, 1), (0, y), (900, 80), 54, GOLD), "ScaleTweenAnim",
                       AnimTime=0.45)


def slide_in(node, mode, delay=0.0, distance=900):
    return with_effect(node, "MoveTweenAnim", _moveMode=mode, moveTime=0.5, moveDelay=delay,
                       defaultValue=distance)


def back_button(page, op):
    return click_feel(button("Back", "BACK", (0, 1), (120, -60), (180, 64), path(page), op, font=26, back=True))


def page(name, kind, fields, children):
    return {"name": name, "components": [rect(stretch=True), {"type": kind, "fields": fields}],
            "children": children}


def links(**targets):
    return {field: path(target) for field, target in targets.items()}


# --- the root ----------------------------------------------------------------------------------------------------

def root_page():
    entries = [("Missions", "MISSIONS", "ShowChallengespage", GREEN), ("Modes", "MODES", "ShowModesnow", DARK),
               ("Armory", "ARMORY", "ShowUpgradenow", DARK), ("Settings", "SETTINGS", "ShowSettingsnow", DARK)]
    kids = [heading("Title", "OPERATIONS"),
            text("Tagline", "THE OLD CAMPAIGN  ·  ITS OWN CASH AND RIFLES", (0.5, 1), (0, -130), (900, 40), 24)]
    for i, (name, caption, op, color) in enumerate(entries):
        b = click_feel(button(name, caption, (0.5, 0.5), (0, 90 - i * 100), (420, 84), path("Root"), op, font=36,
                              color=color))
        kids.append(slide_in(b, "Left" if i % 2 == 0 else "Right", 0.1 * i))
    kids[2] = with_effect(kids[2], "LoopScaleAnim", _xx=1.05, _yy=1.05, _time=0.8, _easetype="easeInOutSine")
    kids.append(back_button("Root", "BackToTitle"))
    fields = {"Bganim": path("Glow"), "Fadeobj": path("Fade"), "Bgimage": path("Background"),
              "AudiosourceMenu": AUDIO + "/Menu Music", "Selectionaudiosource": AUDIO + "/Selection Music",
              "Butttonsound": AUDIO + "/Click", "Loadingset": path("Loadingset"),
              "Normlabg": [0.03, 0.05, 0.07, 0.62], "Levelsbg": [0.04, 0.09, 0.07, 0.94],
              "Upgradebg": [0.1, 0.08, 0.06, 1], "Colorvalue": [0.9, 0.72, 0.23, 0.12], "Olderset": CANVAS}
    fields.update(links(Missionpage="MissionList", Gunpage="Armory", Modepage="Modes"))
    return page("Root", "Menupage", fields, kids)


# --- the mission list --------------------------------------------------------------------------------------------

def mission_card(i):
    n = i + 1
    unlock = {"name": "Unlock", "components": [rect((0.5, 0), (0, 34), (140, 40))], "children": [
        box("Band", (0.5, 0.5), (0, 0), (140, 40), "#3F7A3AFF"),
        text("Play", "PLAY", (0.5, 0.5), (0, 0), (140, 40), 24)]}
    lock = {"name": "Lock", "components": [rect(stretch=True)], "children": [
        box("Shade", (0.5, 0.5), (0, 0), (180, 280), "#000000A0"), lock_icon("Padlock", (0, -40), 1.0)]}
    card = button("Mission %d" % n, None, (0, 0.5), (CARD / 2 + i * CARD, 0), (180, 280), path("MissionList"),
                  "Challengeclicked", i, color="#22392BF0", children=[
                      text("Number", str(n), (0.5, 1), (0, -60), (170, 90), 72, GOLD),
                      text("Caption", "MISSION", (0.5, 1), (0, -120), (170, 30), 22),
                      unlock, lock])
    return click_feel(card)


def mission_list():
    p = "MissionList"
    cards = [mission_card(i) for i in range(MISSIONS)]
    content = {"name": "Content", "components": [rect((0, 0.5), (0, 0), (CARD * MISSIONS, 300), pivot=(0, 0.5))],
               "children": cards}
    view = {"name": "View", "components": [rect((0.5, 0.5), (0, 10), (1160, 310)),
                                           {"type": "Image", "fields": {"color": "#0A0F14A0"}},
                                           {"type": "ScrollView", "fields": {
                                               "content": path(p, "View", "Content"),
                                               "scrollbar": path(p, "Scrollbar")}}],
            "children": [content]}
    bar = {"name": "Scrollbar", "components": [
        rect((0.5, 0.5), (0, -175), (1160, 18)), {"type": "Image", "fields": {"color": "#2A323BFF"}},
        {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0,
                                      "fillRect": path(p, "Scrollbar", "Fill"),
                                      "handleRect": path(p, "Scrollbar", "Handle")}}],
        "children": [box("Fill", (0, 0), (0, 0), (0, 0), "#E8B83A80"),
                     {"name": "Handle", "components": [rect(stretch=True),
                                                       {"type": "Image", "fields": {"color": TEXT}}]}]}
    bar["children"][0]["components"][0] = rect(stretch=True)
    bar["children"][1]["components"][0]["fields"]["sizeDelta"] = [40, 26]
    hint = with_effect(text("Hint", "DRAG, SCROLL OR PAGE UP / DOWN", (0.5, 0), (0, 80), (700, 30), 22),
                       "ArrowAnim", moveTime=0.6, defaultValue=8)
    kids = [heading("Title", "SELECT MISSION"), view, bar, hint, back_button(p, "ShowMenunow")]
    fields = {"Totallocks": [path(p, "View", "Content", "Mission %d" % (i + 1), "Lock") for i in range(MISSIONS)],
              "Totalunlocks": [path(p, "View", "Content", "Mission %d" % (i + 1), "Unlock")
                               for i in range(MISSIONS)],
              "_scrollrectref": path(p, "Scrollbar"), "Colorvalue": [0.3, 0.8, 0.45, 0.3]}
    fields.update(links(Rootpage="Root", Gunpage="Armory"))
    return page(p, "Missionselectionpage", fields, kids)


# --- the mode and day-or-night choices ----------------------------------------------------------------------------

def sun(name="Icon"):
    """Two gold squares, one turned by 45 degrees: an eight-pointed sun."""
    rays = box("Rays", (0.5, 0.5), (0, 0), (56, 56), "#F2B63AFF")
    rays["rotation"] = [0, 0, 45]
    return {"name": name, "components": [rect((0.5, 0.5), (0, 10), (80, 80))],
            "children": [box("Square", (0.5, 0.5), (0, 0), (56, 56), "#F2B63AFF"), rays,
                         box("Core", (0.5, 0.5), (0, 0), (40, 40), "#FFE08AFF")]}


def night_sky(name="Icon"):
    return {"name": name, "components": [rect((0.5, 0.5), (0, 10), (120, 80))], "children": [
        {"name": "Star %d" % k, "components": [rect((0.5, 0.5), pos, (size, size)), {"type": "Image", "fields": {
            "color": "#C9D8FFFF", "sprite": "star", "raycastTarget": False}}]}
        for k, (pos, size) in enumerate((((-30, 10), 44), ((28, 24), 26), ((36, -20), 18)))]}


def sprite_icon(sprite, name="Icon"):
    return {"name": name, "components": [rect((0.5, 0.5), (0, 10), (90, 90)), {"type": "Image", "fields": {
        "color": "#E8D9A8FF", "sprite": sprite, "raycastTarget": False}}]}


def choice_row(p, entries, y=0, width=300):
    row = []
    for i, (name, caption, hint, op, arg, *look) in enumerate(entries):
        x = (i - (len(entries) - 1) / 2) * (width + 30)
        icon, color = look if look else (None, "#22392BF0")
        kids = [text("Name", caption, (0.5, 1), (0, -50), (width - 20, 60), 34, GOLD),
                text("Hint", hint, (0.5, 0), (0, 40), (width - 20, 60), 22)]
        if icon:
            kids.append(icon)
        card = button(name, None, (0.5, 0.5), (x, y), (width, 260), path(p), op, arg, color=color, children=kids)
        row.append(with_effect(click_feel(card), "Buttonanim", delayvalue=0.1 * i))
    return row


def mode_page():
    p = "Modes"
    card = "#22392BF0"
    row = choice_row(p, [("DayNight", "DAY OR NIGHT", "One-way or two-way runs", "ShowDayNightmodeselection", None,
                          sun(), card),
                         ("MissionList", "MISSIONS", "The campaign in order", "ShowChallengeselection", None,
                          sprite_icon("crosshair"), card),
                         ("RandomMatch", "RANDOM", "Any time, any route", "Multiplayerbuttonclick", None,
                          sprite_icon("star"), card)])
    fields = links(Rootpage="Root", Missionpage="MissionList", Daynightpage="DayNight", Gunpage="Armory")
    return page(p, "Modeselectionpage", fields, [heading("Title", "CHOOSE MODE")] + row +
                [back_button(p, "ShowMenunow")])


def day_night_page():
    p = "DayNight"
    day, night = "#2F4A2CF0", "#1A2440F0"
    row = choice_row(p, [("Daymodeoneway", "DAY", "ONE WAY  \u2192", "Onewayclicked", 0, sun(), day),
                         ("Daymodetwoway", "DAY", "TWO WAY  \u21c4", "Twowayclicked", 0, sun(), day),
                         ("Nightmodeoneway", "NIGHT", "ONE WAY  \u2192", "Onewayclicked", 1, night_sky(), night),
                         ("Nightmodetwoway", "NIGHT", "TWO WAY  \u21c4", "Twowayclicked", 1, night_sky(), night)],
                     width=250)
    fields = {name: path(p, name) for name in ("Daymodeoneway", "Daymodetwoway", "Nightmodeoneway",
                                               "Nightmodetwoway")}
    fields.update(links(Modepage="Modes", Gunpage="Armory"))
    return page(p, "Daynightmodeselection", fields, [heading("Title", "DAY OR NIGHT")] + row +
                [back_button(p, "Showmodespage")])


# --- the armory --------------------------------------------------------------------------------------------------

def stat(name, caption, y):
    return {"name": name, "components": [rect((0.5, 1), (0, y), (360, 44), pivot=(0.5, 1))], "children": [
        text("Caption", caption, (0, 0.5), (90, 0), (180, 40), 24),
        text("Value", "0", (1, 0.5), (-60, 0), (120, 40), 30, GOLD)]}


def armory_page():
    p = "Armory"
    stats = {"name": "Stats", "components": [rect((1, 0.5), (-230, -10), (400, 470)),
                                             {"type": "Image", "fields": {"color": PANEL}}], "children": [
        text("Heading", "STATISTICS", (0.5, 1), (0, -36), (380, 50), 32, GOLD),
        stat("Power", "POWER", -80), stat("Damage", "DAMAGE", -130), stat("Bullets", "BULLETS", -180),
        click_feel(button("Buy", None, (0.5, 0), (0, 130), (340, 84), path(p), "Purchasegunnow",
                          color="#E8B83AF0", children=[
                              text("Caption", "BUY", (0, 0.5), (70, 0), (120, 60), 34, "#1B1200FF"),
                              text("Price", "0", (1, 0.5), (-90, 0), (160, 60), 34, "#1B1200FF")])),
        with_effect(click_feel(button("Play", "PLAY", (0.5, 0), (0, 30), (340, 84), path(p), "Playbuttonclicked",
                                      font=40, color=GREEN)),
                    "LoopScaleAnim", _xx=1.06, _yy=1.06, _time=0.7, _easetype="easeInOutSine")]}
    slide_in(stats, "Right", 0.1, 600)
    cash = {"name": "Cash", "components": [rect((1, 1), (-150, -60), (240, 60)),
                                           {"type": "Image", "fields": {"color": PANEL}}], "children": [
        text("Caption", "CASH", (0, 0.5), (50, 0), (80, 50), 22),
        text("Amount", "0", (1, 0.5), (-80, 0), (150, 50), 30, GOLD)]}
    arrows = [click_feel(button("Previous", "<", (0, 0.5), (60, 0), (80, 130), path(p), "Prevbuttonclicked",
                                font=60)),
              click_feel(button("Next", ">", (0.5, 0.5), (40, 0), (80, 130), path(p), "Nextbuttonclicked",
                                font=60))]
    home = click_feel(button("Home", "HOME", (0, 1), (330, -60), (180, 64), path(p), "ShowMenunow", font=26))
    kids = [heading("Title", "ARMORY"), cash] + arrows + [stats, back_button(p, "Backbuttonclicked"), home]
    fields = {"Upgradecam": DISPLAY + "/Camera", "Buytbutton": path(p, "Stats", "Buy"),
              "Playbutton": path(p, "Stats", "Play"), "Bikescosts": PRICES,
              "_Pricetext": path(p, "Stats", "Buy", "Price"), "Availablecahtext": path(p, "Cash", "Amount"),
              "UpgradeWeapons": [weapon_stats(g) for g in range(GUN_COUNT)],
              "Assignpower": path(p, "Stats", "Power", "Value"), "Assigndamage": path(p, "Stats", "Damage", "Value"),
              "Assignbullets": path(p, "Stats", "Bullets", "Value"), "Nextbutton": path(p, "Next"),
              "Previousbutton": path(p, "Previous"), "Allguns": [DISPLAY + "/Guns/" + n for n in gun_names()],
              "Allweapons": DISPLAY, "Colorvalue": [0.85, 0.5, 0.25, 0.3],
              "Loadingtext": path("Loadingset", "Hint"), "Randomloadingtexts": LOADING_HINTS,
              "Loadingset": path("Loadingset")}
    fields.update(links(Missionpage="MissionList", Daynightpage="DayNight", Modepage="Modes", Rootpage="Root"))
    return page(p, "Upgradepage", fields, kids)


def weapon_stats(g):
    """(power, damage, bullets): each rifle a step up on its kind; the sniper rifles hit harder with fewer rounds."""
    k = g % 10
    if g < 10:
        return [40 + 5 * k, 30 + 6 * k, 30 + 5 * (k // 2) * 2]
    return [60 + 4 * k, 70 + 3 * k, 5 + k // 3]


def gun_names():
    return ["Assault%d" % (i + 1) for i in range(10)] + ["Sniper%d" % (i + 1) for i in range(10)]


def armory_display():
    guns = [{"name": n, "prefab": "Rifle_" + n, "position": [0, 0, -0.22], "active": False} for n in gun_names()]
    # From the rifles' right side, set off so that the model sits left of the statistics panel.
    camera = {"name": "Camera", "position": [3.1, 0.24, 0.78], "rotation": [6, -90, 0], "active": False,
              "components": [{"type": "Camera", "fields": {"fieldOfView": 34, "depth": 5, "clearFlags": "DepthOnly",
                                                           "nearClipPlane": 0.05, "farClipPlane": 20}}]}
    lights = [{"name": "Fill", "rotation": [30, -110, 0], "components": [
                  {"type": "Light", "fields": {"type": "Directional", "color": "#F5E6D6FF", "intensity": 0.7}}]},
              {"name": "Key", "position": [0.8, 0.6, 0.7], "components": [
                  {"type": "Light", "fields": {"type": "Point", "color": "#FFC98AFF", "intensity": 2.2,
                                               "range": 4}}]}]
    wall = {"name": "Wall", "position": [-1.4, 0, 0.5], "scale": [0.05, 8, 14],
            "components": [{"type": "MeshRenderer", "fields": {"color": "#1E1712", "castShadows": False}}]}
    stand = {"name": "Stand", "position": [0, -0.3, 0], "scale": [0.45, 0.02, 0.45],
             "components": [{"type": "MeshRenderer", "fields": {"shape": "Cylinder", "color": "#3A3026"}}]}
    return {"name": DISPLAY, "position": [0, -120, 0], "active": False,
            "children": [{"name": "Guns", "children": guns}, stand, wall, camera] + lights}


# --- settings, fade, loading and music ---------------------------------------------------------------------------

def settings_popup():
    p = "Settings"
    panel = {"name": "Panel", "components": [rect((0.5, 0.5), (0, 0), (560, 360)),
                                             {"type": "Image", "fields": {"color": "#111A24FF"}}], "children": [
        text("Title", "SETTINGS", (0.5, 1), (0, -50), (500, 60), 44, GOLD),
        text("Caption", "SOUND", (0.5, 0.5), (-130, 10), (200, 50), 30),
        click_feel(button("Soundon", "SOUND ON", (0.5, 0.5), (110, 10), (220, 70), path(p), "Soundonfunc", font=26,
                          color=GREEN)),
        click_feel(button("Soundoff", "SOUND OFF", (0.5, 0.5), (110, 10), (220, 70), path(p), "Soundofffunc",
                          font=26, color="#7A2F2AF0")),
        click_feel(button("Close", "CLOSE", (0.5, 0), (0, 40), (220, 66), path(p), "SettingsDown", font=28,
                          back=True))]}
    with_effect(panel, "ScaleTweenAnim", AnimTime=0.4, tweenType="easeOutBack")
    dim = box("Dim", (0.5, 0.5), (0, 0), (1280, 720), "#000000A0", raycast=True)
    return page(p, "Settingspage", links(Soundon="Settings/Panel/Soundon", Soundoff="Settings/Panel/Soundoff"),
                [dim, panel])


def fade():
    overlay = box("Fade", (0.5, 0.5), (0, 0), (1280, 720), "#000000FF")
    overlay["active"] = False
    with_effect(overlay, "FadeEffectHandler", _fademode=1, fadeAmount=0, fadeTime=0.8)
    return with_effect(overlay, "Disableit", Timedelay=1.0)


def loading_set():
    hint = text("Hint", "", (0.5, 0), (0, 60), (1000, 40), 26, GOLD)
    return {"name": "Loadingset", "active": False, "components": [rect(stretch=True)],
            "children": [{"prefab": "LoadingPanel"}, hint]}


def audio():
    def source(name, clip, volume, loop=True):
        return {"name": name, "components": [{"type": "AudioSource", "fields": {
            "clip": clip, "loop": loop, "volume": volume, "playOnAwake": False}}]}
    return {"name": AUDIO, "children": [source("Menu Music", "menu_theme", 0.5),
                                        source("Selection Music", "mission_theme", 0.45),
                                        source("Click", "ui_click", 1.0, loop=False)]}


def objects():
    background = box("Background", (0.5, 0.5), (0, 0), (1280, 720), "#0F1418FF")
    background["components"][0] = rect(stretch=True)
    background["active"] = False
    # A warm band behind the headings that breathes while the root is shown.
    glow = with_effect(box("Glow", (0.5, 1), (0, -72), (1280, 130), "#E8B83A20"), "LoopScaleAnim", _xx=1.0,
                       _yy=1.04, _time=1.6, _easetype="easeInOutSine")
    pages = [root_page(), mission_list(), mode_page(), day_night_page(), armory_page(), settings_popup()]
    canvas = {"name": CANVAS, "layer": 5, "components": [
        rect(stretch=True), {"type": "Canvas", "fields": {"navigation": True, "sortingOrder": 15}}],
        "children": [background, glow] + pages + [fade(), loading_set()]}
    return [audio(), armory_display(), canvas]
