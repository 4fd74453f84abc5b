#!/usr/bin/env python3
"""Writes the screen layouts of assets/ui/ (and the boot scene assets/scenes/Boot.json).

The layouts are data the game loads (docs/ui.md, docs/scene-format.md); this script only saves
typing: the level lists hold 67 career and 15 crazy buttons that differ in nothing but their
place. Edit here, run it, and commit the JSON it writes.

Canvas units: 1920 x 1080 reference, y up, match 0.5. The smallest canvases the game meets are
1080 wide (720 x 1280 portrait) and 978 high (2340 x 1080); every landscape layout fits in
1663 x 978 (4:3 is 1663 x 1247), and portrait placements take over on tall screens.

Run:  python3 assets/ui/layouts.py   (from the repository root)
"""
import json
import os

M = 44  # safe margin: 3 % of the short side and a little more, at every shape
STORE_ITEM = (800, 520)  # a bike of the store's list


# --- building blocks -------------------------------------------------------------------------

def node(name, comps=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def rt(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(100, 100), amin=None, amax=None):
    r = {"type": "RectTransform"}
    if amin is not None:
        r["anchorMin"], r["anchorMax"] = list(amin), list(amax)
    else:
        r["anchor"] = list(anchor)
    r["pivot"] = list(pivot if pivot is not None else anchor if amin is None else (0.5, 0.5))
    r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    return r


def portrait(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(100, 100), amin=None, amax=None):
    r = rt(anchor, pivot, pos, size, amin, amax)
    r["type"] = "PortraitLayout"
    return r


def fill(inset=(0, 0), pos=(0, 0)):
    """Spans the parent, inset by (x, y) on each side."""
    return {"type": "RectTransform", "stretch": True, "sizeDelta": [-2 * inset[0], -2 * inset[1]],
            "anchoredPosition": list(pos)}


def image(color="panel", radius=0, icon=None, shadow=0, raycast=False):
    i = {"type": "Image", "color": color, "raycastTarget": raycast}
    if radius:
        i["cornerRadius"] = radius
    if icon:
        i["icon"] = icon
    if shadow:
        i["shadow"] = shadow
    return i


def label(key=None, text=None, size="body", bold=False, align="center", valign="middle",
          color="text", wrap=True):
    l = {"type": "Label", "fontSize": size, "bold": bold, "align": align, "verticalAlign": valign,
         "color": color, "wrap": wrap}
    if key:
        l["textKey"] = key
    if text:
        l["text"] = text
    return l


def group(alpha=1.0, interactable=True, blocks=True):
    return {"type": "CanvasGroup", "alpha": alpha, "interactable": interactable,
            "blocksRaycasts": blocks}


def row(spacing=20, center=False, fit=True, portrait_kind=None, padding=0):
    g = {"type": "LayoutGroup", "kind": "row", "spacing": [spacing, spacing], "fitContent": fit,
         "center": center, "padding": padding}
    if portrait_kind:
        g["portraitKind"] = portrait_kind
    return g


def column(spacing=20, center=False, fit=True, padding=0):
    return {"type": "LayoutGroup", "kind": "column", "spacing": [spacing, spacing],
            "fitContent": fit, "center": center, "padding": padding}


def grid(cell, columns, spacing=20, portrait_columns=0, fit=True):
    return {"type": "LayoutGroup", "kind": "grid", "cellSize": list(cell), "columns": columns,
            "portraitColumns": portrait_columns, "spacing": [spacing, spacing],
            "fitContent": fit}


OVERLAP = {"type": "AllowOverlap"}
OVERLAP_TREE = {"type": "AllowOverlap", "subtree": True}


def icon(name, icon_name, r, color="text", active=True):
    return node(name, [r, image(color, icon=icon_name)], active=active)


def button(name, r, color="button", icon_name=None, key=None, text=None, size="body",
           icon_color="text", extra=(), active=True, comps=(), radius=28, label_name=None):
    """A rounded button reporting `name`: an icon, a caption, or an icon before a caption."""
    w, h = r["sizeDelta"]
    kids = []
    if icon_name and (key or text):
        side = h * 0.5
        kids.append(icon(name + "Icon", icon_name,
                         rt((0, 0.5), (0, 0.5), (h * 0.3, 0), (side, side)), icon_color))
        # The caption starts just after its icon, so the two read as one group whatever the
        # caption's length (centred in the space left over, short captions drifted away).
        kids.append(node(label_name or name + "Lbl",
                         [rt(amin=(0, 0), amax=(1, 1), size=(-(h * 0.9 + 24), -16),
                             pos=((h * 0.9 - 24) / 2 + 12, 0)),
                          label(key, text, size, True, "left", wrap=False)]))
    elif icon_name:
        side = min(w, h) * 0.56
        kids.append(icon(name + "Icon", icon_name, rt(size=(side, side)), icon_color))
    elif key or text:
        kids.append(node(label_name or name + "Lbl",
                         [fill((16, 8)), label(key, text, size, True, wrap=False)]))
    kids.extend(extra)
    return node(name, [r, image(color, radius, raycast=True), {"type": "Button"},
                       *comps], kids, active)


def badge(name, active=False):
    """A small mark on a button's top-right corner (a new feature, a lost best time)."""
    return node(name, [rt((1, 1), (0.5, 0.5), (-8, -8), (48, 48)), image("worse", icon="badge"),
                       OVERLAP], active=active)


def layout(objects, comment):
    return {"format": 1, "comment": comment, "objects": objects}


# --- dialog ----------------------------------------------------------------------------------

def dialog():
    wrapper = node("DialogWrapper", [rt(size=(1160, 620)), portrait(size=(1000, 820)),
                                     image("panel", 36)], [
        node("DialogText", [rt(amin=(0, 0.3), amax=(1, 1), size=(-100, -80), pos=(0, -10)),
                            label(size="heading", wrap=True)]),
        node("DialogConfirmBtns", [rt((0.5, 0), (0.5, 0), (0, 50), (440, 130))], [
            button("DialogOkBtn", rt(amin=(0, 0), amax=(1, 1), size=(0, 0)), "buttonPrimary",
                   text=" ", size="heading")]),
        node("DialogCancelableBtns", [rt((0.5, 0), (0.5, 0), (0, 50), (900, 130))], [
            button("DialogYesBtn", rt(amin=(0, 0), amax=(0.47, 1), size=(0, 0)), "buttonGo",
                   text=" ", size="heading"),
            button("DialogNoBtn", rt(amin=(0.53, 0), amax=(1, 1), size=(0, 0)), "buttonNo",
                   text=" ", size="heading")]),
    ])
    root = node("Dialog", [fill(), group(), image("dim", raycast=True), OVERLAP,
                           {"type": "UiRefsDialog", "TextLbl": "/Dialog/DialogWrapper/DialogText",
                            "OkLbl": "/Dialog/DialogWrapper/DialogConfirmBtns/DialogOkBtn/DialogOkBtnLbl",
                            "YesLbl": "/Dialog/DialogWrapper/DialogCancelableBtns/DialogYesBtn/DialogYesBtnLbl",
                            "NoLbl": "/Dialog/DialogWrapper/DialogCancelableBtns/DialogNoBtn/DialogNoBtnLbl",
                            "DialogConfirmBtnsCtn": "/Dialog/DialogWrapper/DialogConfirmBtns",
                            "DialogCancelableBtnsCtn": "/Dialog/DialogWrapper/DialogCancelableBtns",
                            "WrapperCtn": "/Dialog/DialogWrapper"}],
                [wrapper], active=False)
    return layout([root], "The dialog of the queue: ok, or yes and no.")


# --- menus -----------------------------------------------------------------------------------

def menu_background():
    # The ride's world in depth behind the menus: a dusk sky that stays, and three layers wider
    # than the screen that ParallaxBackground pans to and fro; the wider the nearer, so the
    # near shapes sweep past the far ranges.
    def art(sprite):
        return {**image("text", icon=sprite), "preserveAspect": False}

    def layer(name, height, extra, sprite):
        return node(name, [rt(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), size=(extra, height)),
                           art(sprite)])

    sky = node("Sky", [fill(), art("backdrop-sky")])
    layers = [layer("Back", 440, 500, "backdrop-far-range"),
              layer("Middle", 300, 1100, "backdrop-mid-hills"),
              layer("Front", 210, 1800, "backdrop-near-shapes")]
    # Hidden until a menu shows it: it would cover the ride.
    # No fill of its own: the sky covers it all, and a frame fills each pixel once less.
    return layout([node("MenuBackground", [fill(), {"type": "RectMask"},
                                           {"type": "ParallaxBackground",
                                            "back": "/MenuBackground/Back",
                                            "middle": "/MenuBackground/Middle",
                                            "front": "/MenuBackground/Front"},
                                           OVERLAP_TREE],
                        [sky, *layers], active=False)],
                  "The panning backdrop of the menus (behind every menu screen).")


def screen_title(key):
    """A screen's title beside its back button, under it on tall screens: clear of the header's
    counters on the right."""
    return node("TitleLbl", [rt((0, 1), (0, 1), (M + 150, -M), (600, 96)),
                             portrait((0, 1), (0, 1), (M, -M - 116), (700, 96)),
                             label(key, size="heading", bold=True, align="left", wrap=False)])


def menu_header():
    stars = node("StarsCtn", [rt(size=(210, 96)), image("panel", 48, shadow=8)], [
        icon("StarsIcon", "star", rt((0, 0.5), (0, 0.5), (18, 0), (64, 64)), "text"),
        node("StarsLbl", [rt(amin=(0, 0), amax=(1, 1), size=(-110, 0), pos=(41, 0)),
                          label(text="0", size="heading", bold=True, align="left", wrap=False)])])
    # Room for six digits: a saved-up player has tens of thousands of coins.
    coins = node("CoinsCtn", [rt(size=(360, 96)), image("panel", 48, shadow=8)], [
        icon("CoinsIcon", "coin", rt((0, 0.5), (0, 0.5), (18, 0), (64, 64)), "text"),
        node("CoinsLbl", [rt(amin=(0, 0), amax=(1, 1), size=(-110, 0), pos=(41, 0)),
                          label(text="0", size="heading", bold=True, align="left", wrap=False)])])
    bar = node("HeaderBar", [rt((1, 1), (1, 1), (-M, -M), (810, 96)), row(16)], [
        stars, coins,
        button("HeaderMenuStoreBikeBtn", rt(size=(96, 96)), icon_name="cart", active=False),
        button("HeaderMenuStoreDecoBtn", rt(size=(96, 96)), icon_name="hat", active=False)])
    root = node("MenuHeader", [fill(), {"type": "UiRefsMenuHeader",
                                        "StarsCtn": "/MenuHeader/HeaderBar/StarsCtn",
                                        "CoinsCtn": "/MenuHeader/HeaderBar/CoinsCtn",
                                        "StarsLbl": "/MenuHeader/HeaderBar/StarsCtn/StarsLbl",
                                        "CoinsLbl": "/MenuHeader/HeaderBar/CoinsCtn/CoinsLbl",
                                        "HeaderMenuStoreBikeBtn": "/MenuHeader/HeaderBar/HeaderMenuStoreBikeBtn",
                                        "HeaderMenuStoreDecoBtn": "/MenuHeader/HeaderBar/HeaderMenuStoreDecoBtn"}],
                [bar], active=False)
    return layout([root], "The bar over the menus: star and coin totals, the store entries.")


def main_menu():
    big = (600, 200)
    entries = node("MainBtns", [rt(pos=(0, -80), size=(1240, 200)),
                                portrait(pos=(0, -40), size=(600, 200)),
                                grid(big, 2, 40, portrait_columns=1)], [
        button("SingleplayerBtn", rt(size=big), "buttonPrimary", "play", "mainMenuCareer",
               size="heading"),
        button("CrazyLevelsBtn", rt(size=big), "#6B3FA0", "flag", "mainMenuCrazyLevels",
               size="heading", extra=[badge("CrazyLevelsIntroMark")], active=False),
        button("EventsBtn", rt(size=big), "button", "calendar", "mainMenuEvents", size="heading",
               extra=[badge("EventsIntroMark")], active=False),
        button("StoreBikesBtn", rt(size=big), "button", "cart", "mainMenuBikeStore",
               size="heading", extra=[badge("BikeShopIntroMark")], active=False)])
    small = rt(size=(120, 120))
    # Button-coloured, not panel-coloured: they sit on the backdrop's dark near ground.
    sound = button("SoundBtn", rt(size=(120, 120)), "button", extra=[
        icon("SoundOnIcon", "speaker-on", rt(size=(68, 68))),
        icon("SoundOffIcon", "speaker-off", rt(size=(68, 68)), active=False)])
    left = node("SideBtns", [rt((0, 0), (0, 0), (M, M), (120, 120)), row(24)], [
        sound,
        button("SettingsBtn", dict(small), "button", icon_name="gear"),
        button("ControlsBtn", dict(small), "button", icon_name="gamepad", active=False),
        button("BugReportBtn", dict(small), "button", icon_name="help", active=False),
        button("NewsletterBtn", dict(small), "button", icon_name="mail", active=False),
        button("BehindTheScenesBtn", dict(small), "button", icon_name="film",
               extra=[badge("BehindTheScenesNewHint")], active=False),
        button("RewardedVideoBtn", dict(small), "buttonGo", "video", active=False)])
    social = node("SocialBtns", [rt(size=(264, 120)), row(24)], [
        button("WhatsAppBtn", dict(small), "button", icon_name="chat"),
        button("TwitterBtn", dict(small), "button", icon_name="share")], active=False)
    right = node("RightBtns", [rt((1, 0), (1, 0), (-M, M), (120, 120)),
                               portrait((1, 0), (1, 0), (-M, M + 150), (120, 120)), row(24)], [
        social,
        button("DebugBtn", dict(small), "panel", icon_name="wheel", active=False),
        button("QuitGameBtn", dict(small), "buttonNo", "power")])
    # The driver's profile sits in the free corner, under the header on a tall screen.
    account = button("MainMenuManageAccountBtn", rt((0, 1), (0, 1), (M, -M), (380, 96)),
                     icon_name="user", text=" ", label_name="PlayerNameLbl", active=False,
                     comps=[portrait((0, 1), (0, 1), (M, -150), (380, 96))])
    logo = node("Logo", [rt((0.5, 1), (0.5, 1), (0, -150), (1000, 160)),
                         portrait((0.5, 1), (0.5, 1), (0, -270), (960, 160)),
                         label(text="<color=#FFD23F>TRELVEX</color> MOTO", size="title", bold=True,
                               wrap=False)])
    P = "/MainMenu/"
    refs = {"type": "UiRefsMainMenu", "defaultSelected": P + "MainBtns/SingleplayerBtn",
            "CrazyLevelsBtn": P + "MainBtns/CrazyLevelsBtn", "EventsBtn": P + "MainBtns/EventsBtn",
            "StoreBikesBtn": P + "MainBtns/StoreBikesBtn",
            "RewardedVideoBtn": P + "SideBtns/RewardedVideoBtn",
            "MainMenuManageAccountBtn": P + "MainMenuManageAccountBtn",
            "BugReportBtn": P + "SideBtns/BugReportBtn", "NewsletterBtn": P + "SideBtns/NewsletterBtn",
            "ControlsBtn": P + "SideBtns/ControlsBtn", "DebugBtn": P + "RightBtns/DebugBtn",
            "QuitGameBtn": P + "RightBtns/QuitGameBtn",
            "BehindTheScenesBtn": P + "SideBtns/BehindTheScenesBtn",
            "SocialBtns": P + "RightBtns/SocialBtns",
            "SoundOnIcon": P + "SideBtns/SoundBtn/SoundOnIcon",
            "SoundOffIcon": P + "SideBtns/SoundBtn/SoundOffIcon",
            "BehindTheScenesNewHint": P + "SideBtns/BehindTheScenesBtn/BehindTheScenesNewHint",
            "BikeShopIntroMark": P + "MainBtns/StoreBikesBtn/BikeShopIntroMark",
            "CrazyLevelsIntroMark": P + "MainBtns/CrazyLevelsBtn/CrazyLevelsIntroMark",
            "EventsIntroMark": P + "MainBtns/EventsBtn/EventsIntroMark",
            "PlayerNameLbl": P + "MainMenuManageAccountBtn/PlayerNameLbl"}
    root = node("MainMenu", [fill(), group(), refs], [logo, account, entries, left, right],
                active=False)
    return layout([root], "The main menu.")


# --- level lists -----------------------------------------------------------------------------

# A career region of ten columns, its margins and the list's own keep within the narrowest
# landscape canvas (1663 units at 4:3), so no level button starts cut off at the screen's edge.
CELL = 130
GAP = 20


def level_button(name):
    stars = [node("Star%d" % i, [rt((0.5, 0), (0.5, 0), ((i - 2) * 36, 14), (34, 34)),
                                 image("text", icon="star")], active=False) for i in (1, 2, 3)]
    empty = [node("Slot%d" % i, [rt((0.5, 0), (0.5, 0), ((i - 2) * 36, 0), (34, 34)),
                                 image("#FFFFFF80", icon="star-empty")]) for i in (1, 2, 3)]
    kids = [node("NumberLbl", [rt(amin=(0, 0.36), amax=(1, 1), size=(-20, -10)),
                               label(text="1", size="heading", bold=True, wrap=False)]),
            node("StarSlots", [rt((0.5, 0), (0.5, 0), (0, 14), (110, 34)), OVERLAP_TREE], empty),
            *stars,
            node("LockImg", [rt((0.5, 0), (0.5, 0), (0, 6), (38, 38)),
                             image("lockedText", icon="lock")], active=False),
            node("LeaderMark", [rt((0, 1), (0.5, 0.5), (8, -8), (52, 52)),
                                image("text", icon="crown"), OVERLAP], active=False),
            badge("AlertMark")]
    return node(name, [rt(size=(CELL, CELL)), group(), image("button", 26, raycast=True),
                       {"type": "Button"}, None], kids), stars


def region_panel(path, nr, count, columns, portrait_columns, kind, btn_name):
    rows = -(-count // columns)
    prow = -(-count // portrait_columns)
    grid_w = columns * CELL + (columns - 1) * GAP
    grid_h = rows * CELL + (rows - 1) * GAP
    pgrid_w = portrait_columns * CELL + (portrait_columns - 1) * GAP
    pgrid_h = prow * CELL + (prow - 1) * GAP
    name = "Region%d" % nr
    me = path + "/" + name
    buttons = []
    for i in range(count):
        b, _ = level_button(btn_name)
        # Many buttons share one name, so each finds its parts by their names itself.
        b["components"][-1] = {"type": "UiRefsSingleplayerLevelBtn"}
        buttons.append(b)
    levels = node("LevelsCtn", [rt((0.5, 1), (0.5, 1), (0, -110), (grid_w, grid_h)),
                                grid((CELL, CELL), columns, GAP, portrait_columns)], buttons)
    lines = []
    for key in ("StarsLine", "WinsLine", "GhostsLine"):
        lines.append(node(key, [rt(size=(560, 72))], [
            node(key + "Lbl", [rt(amin=(0, 0), amax=(1, 1), size=(-80, 0), pos=(-40, 0)),
                               label(size="body", bold=True, wrap=False)]),
            node(key + "Check", [rt((1, 0.5), (1, 0.5), (0, 0), (56, 56)),
                                 image("better", icon="check")], active=False)], active=False))
    lock = node("LockOverlay", [fill(), image("locked", 30), OVERLAP_TREE], [
        node("LockBig", [rt((0.5, 0.5), (0.5, 0.5), (0, 150), (140, 140)),
                         image("lockedText", icon="lock")]),
        node("LockTitle", [rt((0.5, 0.5), (0.5, 0.5), (0, 40), (700, 70)),
                           label("regionLocked", size="heading", bold=True, color="lockedText")]),
        node("Requirements", [rt((0.5, 0.5), (0.5, 1), (0, -20), (560, 72)), column(12)], lines),
        button("Region%dUnlockBtn" % nr, rt((0.5, 0), (0.5, 0), (0, 40), (620, 110)),
               "buttonPrimary", text=" ", active=False)], active=False)
    w, h = grid_w + 80, grid_h + 150
    pw, ph = pgrid_w + 80, pgrid_h + 150
    L = me + "/LockOverlay/Requirements/"
    refs = {"type": kind, "RegionNr": nr, "TitleLbl": me + "/TitleLbl", "LevelsCtn": me + "/LevelsCtn",
            "LockOverlay": me + "/LockOverlay", "UnlockBtn": me + "/LockOverlay/Region%dUnlockBtn" % nr,
            "UnlockLbl": me + "/LockOverlay/Region%dUnlockBtn/Region%dUnlockBtnLbl" % (nr, nr),
            "StarsLine": L + "StarsLine", "WinsLine": L + "WinsLine", "GhostsLine": L + "GhostsLine",
            "StarsLineLbl": L + "StarsLine/StarsLineLbl", "WinsLineLbl": L + "WinsLine/WinsLineLbl",
            "GhostsLineLbl": L + "GhostsLine/GhostsLineLbl",
            "StarsLineCheck": L + "StarsLine/StarsLineCheck",
            "WinsLineCheck": L + "WinsLine/WinsLineCheck",
            "GhostsLineCheck": L + "GhostsLine/GhostsLineCheck"}
    return node(name, [rt(size=(w, h)), portrait(size=(pw, ph)), image("panel", 36), refs], [
        node("TitleLbl", [rt((0.5, 1), (0.5, 1), (0, -20), (w - 80, 80)),
                          portrait((0.5, 1), (0.5, 1), (0, -20), (pw - 80, 80)),
                          label(size="heading", bold=True)]),
        levels, lock])


def star_row(nr, path):
    stars = [node("Star", [rt((0, 0.5), (0, 0.5), (i * 56, 0), (52, 52)),
                           image("text", icon="star")]) for i in range(nr)]
    return node("Star%dRow" % nr, [rt(size=(560, 76))], [
        node("Stars", [rt((0, 0.5), (0, 0.5), (0, 0), (170, 60)), group()], stars),
        node("Star%dTimeLbl" % nr, [rt((1, 0.5), (1, 0.5), (0, 0), (340, 76)),
                                    label(text="0.00", size="heading", bold=True, align="right",
                                          wrap=False)])])


def competition_entry(i, C):
    """A faster rider to race: the whole line is the select button."""
    name = "TimeRaceSelect%dBtn" % i
    return button(name, rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -i * 110),
                           size=(0, 96)), comps=(group(),), extra=[
        node("NameLbl", [rt(amin=(0, 0), amax=(0.68, 1), size=(-24, 0), pos=(4, 0)),
                         label(text=" ", size="small", bold=True, align="left", wrap=False)]),
        node("TimeLbl", [rt(amin=(0.68, 0.5), amax=(1, 1), size=(-20, -6), pos=(-10, 0)),
                         label(text=" ", size="small", align="right", wrap=False)]),
        node("DiffLbl", [rt(amin=(0.68, 0), amax=(1, 0.5), size=(-20, -6), pos=(-10, 0)),
                         label(text=" ", size="small", align="right", wrap=False)])])


def global_entry(i):
    """A line of the global top ten; its watch button waits for watch mode."""
    return node("GlobalEntry%d" % i, [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1),
                                         pos=(0, -i * 52), size=(0, 50))], [
        node("RankLbl", [rt(amin=(0, 0), amax=(0.09, 1), size=(0, 0)),
                         label(text=" ", size="small", color="textDim", align="right",
                               wrap=False)]),
        node("NameLbl", [rt(amin=(0.11, 0), amax=(0.7, 1), size=(0, 0)),
                         label(text=" ", size="small", bold=True, align="left", wrap=False)]),
        node("TimeLbl", [rt(amin=(0.7, 0), amax=(0.86, 1), size=(0, 0)),
                         label(text=" ", size="small", align="right", wrap=False)]),
        button("TimeRaceGlobalWatch%dBtn" % i, rt((1, 0.5), (1, 0.5), (0, 0), (80, 48)),
               icon_name="video", active=False, extra=[
                   icon("AdIcon", "film", rt((1, 1), (1, 1), (-2, -2), (22, 22)), "coin",
                        active=False)])])


def competition_panel(C):
    """The time competition and the global top list of a level, one tab at a time."""
    P = C + "/CompetitionCtn"
    T = P + "/TimeCompetitionCtn"
    G = P + "/GlobalTimeCtn"
    tabs = node("Tabs", [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 96))], [
        button("TimeRaceBtn", rt(amin=(0, 0), amax=(0.49, 1), size=(0, 0)), icon_name="flag",
               key="timeCompetitionTab", size="body"),
        button("GlobalTimeHighscoreBtn", rt(amin=(0.51, 0), amax=(1, 1), size=(0, 0)),
               icon_name="crown", key="globalTopTab", size="body")])
    race = node("TimeCompetitionCtn", [rt(amin=(0, 0), amax=(1, 1), size=(0, -116),
                                          pos=(0, -58))], [
        node("TimeRaceInfoLbl", [rt(amin=(0, 0.45), amax=(1, 1), size=(-20, -20)),
                                 label(text=" ", size="body", color="textDim")], active=False),
        node("Entries", [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 316))],
             [competition_entry(i, C) for i in range(3)]),
        node("PlayerTimeCtn", [rt(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 140),
                                  size=(-20, 60))], [
            node("CaptionLbl", [rt(amin=(0, 0), amax=(0.6, 1), size=(0, 0)),
                                label(text=" ", size="small", color="textDim", align="left",
                                      wrap=False)]),
            node("TimeLbl", [rt(amin=(0.6, 0), amax=(1, 1), size=(0, 0)),
                             label(text=" ", size="body", bold=True, align="right",
                                   wrap=False)])], active=False),
        button("TimeRaceImproveBtn", rt((0.5, 0), (0.5, 0), (0, 10), (440, 110)), "buttonGo",
               "restart", key="raceYourselfBtnImprove", size="body", comps=(group(),),
               label_name="ImproveLbl")])
    top = node("GlobalTimeCtn", [rt(amin=(0, 0), amax=(1, 1), size=(0, -116), pos=(0, -58))], [
        node("HeaderLbl", [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 40)),
                           label(text=" ", size="small", color="textDim", wrap=False)]),
        node("GlobalInfoLbl", [rt(amin=(0, 0.45), amax=(1, 0.92), size=(-20, 0)),
                               label(text=" ", size="body", color="textDim")], active=False),
        node("Entries", [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -46),
                            size=(0, 518))],
             [global_entry(i) for i in range(10)]),
        # A tab's colour and height: orange is the ride's start, the one thing to do here.
        button("TimeRaceGlobalWatchAllBtn", rt((0.5, 0), (0.5, 0), (0, 0), (380, 96)),
               "button", "film", key="watchAll", size="body", active=False)],
        active=False)
    refs = {"TimeCompetitionCtn": T, "TimeRacePlayerTimeCtn": T + "/PlayerTimeCtn",
            "TimeRaceInfoLbl": T + "/TimeRaceInfoLbl",
            "TimeRacePlayerTimeCaptionLbl": T + "/PlayerTimeCtn/CaptionLbl",
            "TimeRacePlayerTimeLbl": T + "/PlayerTimeCtn/TimeLbl",
            "TimeRaceImproveLbl": T + "/TimeRaceImproveBtn/ImproveLbl",
            "TimeRaceImproveBtn": T + "/TimeRaceImproveBtn",
            "GlobalTimeCtn": G, "GlobalWatchAllBtn": G + "/TimeRaceGlobalWatchAllBtn",
            "GlobalInfoLbl": G + "/GlobalInfoLbl", "GlobalHeaderLbl": G + "/HeaderLbl"}
    for i in range(3):
        e = T + "/Entries/TimeRaceSelect%dBtn" % i
        refs.update({"TimeRaceEntry%dCtn" % i: e, "TimeRaceEntry%dNameLbl" % i: e + "/NameLbl",
                     "TimeRaceEntry%dTimeLbl" % i: e + "/TimeLbl",
                     "TimeRaceEntry%dDiffLbl" % i: e + "/DiffLbl",
                     "TimeRaceEntry%dSelectBtn" % i: e})
    for i in range(10):
        e = G + "/Entries/GlobalEntry%d" % i
        w = e + "/TimeRaceGlobalWatch%dBtn" % i
        refs.update({"GlobalEntry%dCtn" % i: e, "GlobalEntry%dRankLbl" % i: e + "/RankLbl",
                     "GlobalEntry%dNameLbl" % i: e + "/NameLbl",
                     "GlobalEntry%dTimeLbl" % i: e + "/TimeLbl",
                     "GlobalEntry%dWatchBtn" % i: w, "GlobalEntry%dAdIcon" % i: w + "/AdIcon"})
    placement = [rt(amin=(0.52, 0), amax=(1, 1), size=(-50, -60), pos=(-35, 0)),
                 portrait(amin=(0, 0), amax=(1, 0.5), size=(-60, -50), pos=(0, 5))]
    panel = node("CompetitionCtn", placement, [tabs, race, top], active=False)
    hint = node("OfflineHintCtn", list(placement), [
        icon("OfflineIcon", "flag", rt((0.5, 0.5), (0.5, 0.5), (0, 90), (110, 110)), "textDim"),
        node("OfflineHintLbl", [rt((0.5, 0.5), (0.5, 1), (0, 10), (560, 260)),
                                portrait((0.5, 0.5), (0.5, 1), (0, 10), (860, 200)),
                                label("competitionOfflineHint", size="body", color="textDim")])])
    return panel, hint, refs


def level_details(parent):
    me = parent + "/LevelDetails"
    C = me + "/DetailsPanel/ContentCtn"
    I = C + "/InfoCtn"
    competition, offline_hint, competition_refs = competition_panel(C)
    content = node("ContentCtn", [fill()], [
        button("LevelDetailsBackBtn", rt((0, 1), (0, 1), (30, -30), (100, 100)), icon_name="back"),
        node("TitleLbl", [rt((0.26, 1), (0.5, 1), (0, -30), (560, 100)),
                          portrait((0.5, 1), (0.5, 1), (0, -30), (640, 100)),
                          label(size="heading", bold=True, wrap=False)]),
        # The lines between the title and the start button, centred as a block: the best time
        # and the prize only show when there are any.
        node("InfoCtn", [rt(amin=(0, 0), amax=(0.52, 1), size=(-100, -330), pos=(0, 15)),
                         portrait(amin=(0, 0.5), amax=(1, 1), size=(-100, -330), pos=(0, 15)),
                         column(10, center=True, fit=False)], [
            node("BestTimeCtn", [rt(size=(720, 140))], [
                node("BestTimeLbl", [fill(), label(size="heading", bold=True)])], active=False),
            node("StarTimes", [rt(size=(560, 76)), column(8)],
                 [star_row(3, C), star_row(2, C), star_row(1, C)]),
            node("RaceAgainstCtn", [rt(size=(720, 60))], [
                node("RaceAgainstLbl", [fill(), label(size="small", color="textDim")]),
                node("LoadingLbl", [fill(), label(size="small", color="textDim"), OVERLAP],
                     active=False)], active=False),
            node("CoinRewardCtn", [rt(size=(600, 76))], [
                icon("CoinIcon", "coin", rt((0, 0.5), (0, 0.5), (0, 0), (60, 60))),
                node("CoinRewardLbl", [rt(amin=(0, 0), amax=(1, 1), size=(-80, 0), pos=(40, 0)),
                                       label(size="heading", bold=True, align="left",
                                             color="coin", wrap=False)])], active=False)]),
        button("SinglePlayerStartLevelBtn", rt((0.26, 0), (0.5, 0), (0, 30), (480, 130)),
               "buttonPrimary", "play", text=" ", size="heading", label_name="StartLbl",
               comps=(portrait((0.5, 0.5), (0.5, 0), (0, 30), (480, 130)),)),
        competition,
        offline_hint,
        node("WatchTheBestBigBtn", [rt((1, 0), (1, 0), (-30, 30), (10, 10))], active=False)])
    # On tall screens the panel takes the screen's height less the margins: 4:3 held upright
    # is little more than 1600 units high.
    panel = node("DetailsPanel", [rt(size=(1580, 880)),
                                  portrait(amin=(0.5, 0), amax=(0.5, 1), size=(1000, -2 * M)),
                                  image("panel", 40)], [content])
    refs = {"type": "UiRefsSingleplayerLevelDetails", "animatedContent": me + "/DetailsPanel",
            "defaultSelected": C + "/SinglePlayerStartLevelBtn",
            "TitleLbl": C + "/TitleLbl", "BestTimeLbl": I + "/BestTimeCtn/BestTimeLbl",
            "CoinRewardLbl": I + "/CoinRewardCtn/CoinRewardLbl",
            "StartLbl": C + "/SinglePlayerStartLevelBtn/StartLbl",
            "RaceAgainstLbl": I + "/RaceAgainstCtn/RaceAgainstLbl",
            "LoadingLbl": I + "/RaceAgainstCtn/LoadingLbl",
            "Star1TimeLbl": I + "/StarTimes/Star1Row/Star1TimeLbl",
            "Star2TimeLbl": I + "/StarTimes/Star2Row/Star2TimeLbl",
            "Star3TimeLbl": I + "/StarTimes/Star3Row/Star3TimeLbl",
            "Star1Img": I + "/StarTimes/Star1Row/Stars",
            "Star2Img": I + "/StarTimes/Star2Row/Stars",
            "Star3Img": I + "/StarTimes/Star3Row/Stars",
            "BestTimeCtn": I + "/BestTimeCtn", "CoinRewardCtn": I + "/CoinRewardCtn",
            "StartBtn": C + "/SinglePlayerStartLevelBtn", "CompetitionCtn": C + "/CompetitionCtn",
            "OfflineHintCtn": C + "/OfflineHintCtn",
            "WatchTheBestBigBtn": C + "/WatchTheBestBigBtn", "RaceAgainstCtn": I + "/RaceAgainstCtn",
            "ContentCtn": C, "normalPosition": [0, 0], "reducedPosition": [0, 0]}
    refs.update(competition_refs)
    return node("LevelDetails", [fill(), group(), image("dim", raycast=True), OVERLAP, refs],
                [panel], active=False)


def level_list(screen, kind, region_kind, back, title_key, regions, btn_name):
    me = "/" + screen
    A = me + "/AnimatedCtn"
    panels = [region_panel(A + "/List/RegionsCtn", nr, count, cols, pcols, region_kind, btn_name)
              for nr, count, cols, pcols in regions]
    content = node("RegionsCtn", [rt(amin=(0, 0.5), amax=(0, 0.5), pivot=(0, 0.5), size=(100, 100)),
                                  row(40, padding=M)], panels)
    lst = node("List", [rt(amin=(0, 0), amax=(1, 1), size=(0, -200), pos=(0, -80)),
                        portrait(amin=(0, 0), amax=(1, 1), size=(0, -320), pos=(0, -140)),
                        image("transparent", raycast=True), {"type": "RectMask"},
                        {"type": "ScrollRect", "content": A + "/List/RegionsCtn", "horizontal": True,
                         "vertical": False}, group()], [content])
    top = [button(back, rt((0, 1), (0, 1), (M, -M), (120, 96)), icon_name="back"),
           node("TitleLbl", [rt((0, 1), (0, 1), (190, -M), (600, 96)),
                             portrait((0, 1), (0, 1), (M, -150), (700, 96)),
                             label(title_key, size="heading", bold=True, align="left",
                                   wrap=False)])]
    animated = node("AnimatedCtn", [fill()], [*top, lst])
    refs = {"type": kind, "animatedContent": A, "List": A + "/List", "ListGroup": A + "/List",
            "LevelDetails": me + "/LevelDetails", "RegionsCtn": A + "/List/RegionsCtn"}
    root = node(screen, [fill(), group(), refs], [animated, level_details(me)], active=False)
    return layout([root], "A level list: regions side by side, the level details over them.")


# --- frame screens ---------------------------------------------------------------------------

def loading():
    me = "/Loading"
    bike = node("BikePicture", [rt((0, 0), (0.5, 0), (300, 220), (300, 200)), OVERLAP_TREE], [
        node("BackWheel", [rt((0.5, 0), (0.5, 0.5), (-60, 50), (100, 100)),
                           image("text", icon="wheel")]),
        node("FrontWheel", [rt((0.5, 0), (0.5, 0.5), (60, 50), (100, 100)),
                            image("text", icon="wheel")]),
        node("Frame", [rt((0.5, 0), (0.5, 0), (0, 40), (200, 150)), image("text", icon="bike")])])
    content = node("Content", [fill()], [
        node("Backdrop", [fill(), image("backdrop", raycast=True), OVERLAP]),
        node("Logo", [rt(pos=(0, 60), size=(1000, 160)), portrait(pos=(0, 60), size=(960, 160)),
                      label(text="<color=#FFD23F>TRELVEX</color> MOTO", size="title", bold=True,
                            wrap=False)]),
        node("LoadingIcon", [rt((1, 0), (0.5, 0.5), (-M - 60, M + 60), (100, 100)),
                             image("textDim", icon="restart")])])
    refs = {"type": "UiRefsLoading", "BikePicture": me + "/BikePicture", "Content": me + "/Content",
            "BackWheel": me + "/BikePicture/BackWheel", "FrontWheel": me + "/BikePicture/FrontWheel",
            "LoadingIcon": me + "/Content/LoadingIcon", "Logo": me + "/Content/Logo",
            "bikeStartPosition": [300, 220]}
    return layout([node("Loading", [fill(), group(), refs], [content, bike], active=False)],
                  "The loading screen and its transition.")


def terms():
    me = "/DialogTerms"
    P = me + "/TermsPlace/TermsPanel"
    links = node("Links", [rt((0.5, 0), (0.5, 0), (0, 200), (1080, 80)),
                           portrait((0.5, 0), (0.5, 0), (0, 210), (340, 300)),
                           row(30, center=True, fit=False, portrait_kind="column")], [
        button("analytics", rt(size=(340, 80)), "panelLight", key="termsLinkTerms", size="small"),
        button("privacy", rt(size=(340, 80)), "panelLight", key="termsLinkPrivacy", size="small"),
        button("code", rt(size=(340, 80)), "panelLight", key="termsLinkCode", size="small")])
    panel = node("TermsPanel", [fill(), image("panel", 40)], [
        node("TitleLbl", [rt((0.5, 1), (0.5, 1), (0, -40), (1000, 90)),
                          # Two lines on a tall screen: the German welcome needs them.
                          portrait((0.5, 1), (0.5, 1), (0, -40), (900, 150)),
                          label("termsTitle", size="heading", bold=True)]),
        node("TextLbl", [rt(amin=(0, 0), amax=(1, 1), size=(-120, -460), pos=(0, 60)),
                         portrait(amin=(0, 0), amax=(1, 1), size=(-120, -720), pos=(0, 170)),
                         label("termsText", size="body", color="textDim")]),
        links,
        button("TermsAcceptBtn", rt((0.5, 0), (0.5, 0), (0, 50), (520, 130)), "buttonGo", "check",
               "termsAccept", size="heading")])
    # Below the short messages' place at the top (a link that cannot open says so there), so
    # the title is never covered. The place holds the offset; the panel inside it
    # slides in and settles at its place.
    place = node("TermsPlace", [rt(pos=(0, -95), size=(1200, 720)),
                                portrait(pos=(0, -120), size=(1000, 1040))], [panel])
    refs = {"type": "UiRefsDialogTerms", "animatedContent": P, "defaultSelected": P + "/TermsAcceptBtn"}
    return layout([node("DialogTerms", [fill(), {"type": "Canvas"}, group(),
                                        image("dim", raycast=True), OVERLAP, refs], [place],
                        active=False)],
                  "The terms a new player accepts once; its buttons report to the dialog.")


def short_message():
    me = "/ShortMessage"
    return layout([node("ShortMessage", [fill(), group(blocks=False), {
        "type": "UiRefsShortMessageOverlay", "MessageLbl": me + "/MessagePanel/MessageLbl",
        "Panel": me + "/MessagePanel"}], [
        node("MessagePanel", [rt((0.5, 1), (0.5, 1), (0, -150), (1200, 110)),
                              portrait((0.5, 1), (0.5, 1), (0, -170), (1000, 140)),
                              image("panel", 30, shadow=12), OVERLAP_TREE], [
            node("MessageLbl", [fill((30, 8)), label(size="body", bold=True)])])], active=False)],
        "A short message over everything, gone after its time.")


def hand_posture():
    me = "/HandPosture"
    P = me + "/HintPanel"
    panel = node("HintPanel", [rt(size=(1100, 720)), portrait(size=(1000, 1000)),
                               image("panel", 40)], [
        node("TitleLbl", [rt((0.5, 1), (0.5, 1), (0, -40), (900, 90)),
                          label("handPostureTitle", size="heading", bold=True)]),
        node("Hands", [rt(pos=(0, 90), size=(560, 200)), row(40, center=True, fit=False)], [
            node("LeftHand", [rt(size=(200, 200)), image("textDim", icon="hand")]),
            # Mirrored about its own centre: the row places the holder by its corner.
            node("RightHand", [rt(size=(200, 200))], [
                {**node("Mirrored", [fill(), image("textDim", icon="hand")]), "scale": [-1, 1]}])]),
        node("TextLbl", [rt((0.5, 0), (0.5, 0), (0, 200), (960, 130)),
                         label("handPostureText", size="body", color="textDim")]),
        # Instead of the hands and their line, for a player at a keyboard.
        node("KeysLbl", [rt(pos=(0, 25), size=(960, 380)), label(size="body", bold=True)],
             active=False),
        button("HandpostureOkBtn", rt((0.5, 0), (0.5, 0), (0, 50), (420, 130)), "buttonGo",
               "check", "ok", size="heading")])
    return layout([node("HandPosture", [fill(), group(), image("dim", raycast=True), OVERLAP,
                                        {"type": "UiRefsHandPostureHint", "animatedContent": P,
                                         "defaultSelected": P + "/HandpostureOkBtn"}], [panel],
                        active=False)],
                  "How to hold the phone; before the first rides of a first run.")


# --- controls --------------------------------------------------------------------------------

SCHEMES = [("ControlSchemeTiltBtn", "controlsSchemeTilt"),
           ("ControlSchemeDragBtn", "controlsSchemeDrag"),
           ("ControlSchemeAutoBtn", "controlsSchemeAuto"),
           ("ControlSchemeButtons1Btn", "controlsSchemeButtons1"),
           ("ControlSchemeButtons2Btn", "controlsSchemeButtons2"),
           ("ControlSchemeSeparateBtn", "controlsSchemeSeparate"),
           ("ControlSchemeInvertedBtn", "controlsSchemeInverted")]
KEYBOARD_BINDINGS = ["keyboard.speed", "keyboard.brake", "keyboard.boost", "keyboard.left",
                     "keyboard.leftAlt", "keyboard.right", "keyboard.rightAlt", "keyboard.pause",
                     "keyboard.restart"]
CONTROLLER_BINDINGS = ["controller.speed", "controller.brake", "controller.boost",
                       "controller.left", "controller.right", "controller.pause",
                       "controller.restart"]
# The in-game screen's drive buttons (assets/ui/InGame.py), for the editor to look alike.
DRIVE_BUTTONS = [("SpeedDrag", "arrow-right", (340, 270), (1, 0), (0, 0)),
                 ("BrakeDrag", "arrow-left", (250, 270), (1, 0), (-369, 0)),
                 ("BoostDrag", "boost", (340, 170), (1, 0), (0, 295)),
                 ("TiltLeftDrag", "tilt-back", (250, 270), (0, 0), (0, 0)),
                 ("TiltRightDrag", "tilt-forward", (250, 270), (0, 0), (275, 0))]


def binding_row(key):
    return node("Row_" + key, [rt(size=(780, 72))], [
        node("ActionLbl", [rt((0, 0.5), (0, 0.5), (0, 0), (420, 72)),
                           label("binding_" + key, size="small", align="left", wrap=False)]),
        button("BindingBtn:" + key, rt((1, 0.5), (1, 0.5), (0, 0), (340, 72)), text=" ",
               size="small", label_name="ValueLbl")])


def binding_panel(name, keys):
    return node(name, [rt((0.5, 1), (0.5, 1), (0, -420), (1580, 500)),
                       portrait((0.5, 1), (0.5, 1), (0, -710), (780, 1000)),
                       grid((780, 72), 2, 16, portrait_columns=1, fit=False)],
                [binding_row(k) for k in keys], active=name == "KeyboardPanel")


def controls():
    me = "/Controls"
    schemes = node("SchemeBtns", [rt((0.5, 1), (0.5, 1), (0, -150), (1574, 96)),
                                  portrait((0.5, 1), (0.5, 1), (0, -270), (938, 208)),
                                  grid((218, 96), 7, 8, portrait_columns=4)], [
        button(name, rt(size=(218, 96)), key=key, size="small", extra=[
            node("SelectedMark", [rt((0.5, 0), (0.5, 0), (0, 6), (150, 8)),
                                  image("buttonPrimary", 4), OVERLAP], active=False)])
        for name, key in SCHEMES])
    hint = node("Hint", [rt((0.5, 1), (0.5, 1), (0, -270), (1400, 90)),
                         portrait((0.5, 1), (0.5, 1), (0, -500), (1000, 130))], [
        icon("HintIcon", "hand", rt((0, 0.5), (0, 0.5), (10, 0), (72, 72)), "textDim"),
        node("HintLbl", [rt(amin=(0, 0), amax=(1, 1), size=(-110, 0), pos=(55, 0)),
                         label(size="small", align="left", color="textDim")])])
    note = node("NoteLbl", [rt((0.5, 1), (0.5, 1), (0, -360), (1400, 50)),
                            portrait((0.5, 1), (0.5, 1), (0, -640), (1000, 60)),
                            label(size="small", color="accent", wrap=False)])
    drags = [node(n, [rt(anchor, anchor, pos, size), image("#F2F5FA", 44, raycast=True),
                      {"type": "UIDragable"}],
                  [icon(n + "Icon", ic, rt(size=(110, 110)), "#1A2233")])
             for n, ic, size, anchor, pos in DRIVE_BUTTONS]
    area = node("DriveArea", [fill((M, M))], drags)
    editor_btns = node("EditorBtns", [rt((0.5, 1), (0.5, 1), (0, -420), (1000, 96)),
                                      portrait((0.5, 1), (0.5, 1), (0, -730), (1000, 96)),
                                      row(20, center=True)], [
        button("TouchScaleMinusBtn", rt(size=(100, 96)), icon_name="arrow-down"),
        button("TouchScalePlusBtn", rt(size=(100, 96)), icon_name="arrow-up"),
        button("TouchResetABtn", rt(size=(260, 96)), key="controlsLayoutA", size="small"),
        button("TouchResetBBtn", rt(size=(260, 96)), key="controlsLayoutB", size="small"),
        button("TouchDoneBtn", rt(size=(200, 96)), "buttonGo", "check", "ok", size="body")])
    E = me + "/TouchEditor/DriveArea/"
    editor = node("TouchEditor", [fill(), {"type": "UISettingsAssignCustomTouch",
                                           "Speed": E + "SpeedDrag", "Brake": E + "BrakeDrag",
                                           "Boost": E + "BoostDrag", "TiltLeft": E + "TiltLeftDrag",
                                           "TiltRight": E + "TiltRightDrag",
                                           "DriveArea": E[:-1]}],
                  [area, editor_btns], active=False)
    reset = button("BindingsResetBtn", rt((0.5, 0), (0.5, 0), (0, M), (420, 96)),
                   icon_name="restart", key="controlsResetBindings", size="small")
    keyboard = binding_panel("KeyboardPanel", KEYBOARD_BINDINGS)
    keyboard["children"].append(reset)
    controller = binding_panel("ControllerPanel", CONTROLLER_BINDINGS)
    controller["children"].append(dict(reset))
    back = button("ControlsBackBtn", rt((0, 1), (0, 1), (M, -M), (96, 96)), icon_name="back")
    title = screen_title("controlsTitle")
    refs = {"type": "UiRefsControls", "defaultSelected": me + "/SchemeBtns/ControlSchemeTiltBtn",
            "Editor": me + "/TouchEditor", "KeyboardPanel": me + "/KeyboardPanel",
            "ControllerPanel": me + "/ControllerPanel", "HintLbl": me + "/Hint/HintLbl",
            "HintIcon": me + "/Hint/HintIcon", "NoteLbl": me + "/NoteLbl"}
    return layout([node("Controls", [fill(), group(), refs],
                        [back, title, schemes, hint, note, keyboard, controller, editor],
                        active=False)],
                  "The controls: scheme, touch layout editor, key and controller bindings.")


# --- settings --------------------------------------------------------------------------------

def setting_row(name, key, controls):
    return node(name, [rt(size=(1000, 96))], [
        node(name + "Lbl", [rt((0, 0.5), (0, 0.5), (0, 0), (420, 96)),
                            label(key, size="body", align="left", wrap=False)]),
        node(name + "Ctl", [rt((1, 0.5), (1, 0.5), (0, 0), (560, 96)),
                            row(16, fit=False)], controls)])


def value_label(name):
    return node(name, [rt(size=(200, 96)), label(text=" ", size="body", bold=True, wrap=False)])


def settings():
    me = "/Settings"
    # Seven rows where the window's is there: they fit above the bottom margin at 2340 x 1080.
    rows = node("Rows", [rt((0.5, 1), (0.5, 1), (0, -160), (1000, 760)),
                         portrait((0.5, 1), (0.5, 1), (0, -280), (1000, 760)),
                         column(12, fit=False)], [
        setting_row("SoundRow", "settingsSound", [
            button("SoundBtn", rt(size=(320, 96)), text=" ", size="body", label_name="SoundLbl")]),
        setting_row("MusicRow", "settingsMusic", [
            button("MusicVolumeMinusBtn", rt(size=(96, 96)), icon_name="arrow-down"),
            value_label("MusicLbl"),
            button("MusicVolumePlusBtn", rt(size=(96, 96)), icon_name="arrow-up")]),
        setting_row("EffectsRow", "settingsEffects", [
            button("EffectsVolumeMinusBtn", rt(size=(96, 96)), icon_name="arrow-down"),
            value_label("EffectsLbl"),
            button("EffectsVolumePlusBtn", rt(size=(96, 96)), icon_name="arrow-up")]),
        setting_row("DisplayRow", "settingsDisplay", [
            button("FullscreenBtn", rt(size=(320, 96)), text=" ", size="body",
                   label_name="DisplayLbl")]),
        setting_row("LanguageRow", "settingsLanguage", [
            button("LanguageBtn", rt(size=(320, 96)), text=" ", size="body",
                   label_name="LanguageLbl")]),
        setting_row("LinksRow", "settingsLinks", [
            button("OpenYoutubeBtn", rt(size=(96, 96)), icon_name="video"),
            button("NewsletterHomepageBtn", rt(size=(96, 96)), icon_name="info"),
            button("NewsletterBlogWithDetailsBtn", rt(size=(96, 96)), icon_name="mail"),
            button("PrivacyOptOutBtn", rt(size=(96, 96)), icon_name="lock")]),
        setting_row("ShareRow", "settingsShare", [
            button("BehindTheScenesBtn", rt(size=(96, 96)), icon_name="film"),
            button("WhatsAppBtn", rt(size=(96, 96)), icon_name="chat"),
            button("TwitterBtn", rt(size=(96, 96)), icon_name="share")])])
    back = button("SettingsBackBtn", rt((0, 1), (0, 1), (M, -M), (96, 96)), icon_name="back")
    title = screen_title("settingsTitle")
    R = me + "/Rows/"
    refs = {"type": "UiRefsSettings", "defaultSelected": R + "SoundRow/SoundRowCtl/SoundBtn",
            "SoundLbl": R + "SoundRow/SoundRowCtl/SoundBtn/SoundLbl",
            "MusicLbl": R + "MusicRow/MusicRowCtl/MusicLbl",
            "EffectsLbl": R + "EffectsRow/EffectsRowCtl/EffectsLbl",
            "DisplayLbl": R + "DisplayRow/DisplayRowCtl/FullscreenBtn/DisplayLbl",
            "LanguageLbl": R + "LanguageRow/LanguageRowCtl/LanguageBtn/LanguageLbl",
            "DisplayRow": R + "DisplayRow"}
    return layout([node("Settings", [fill(), group(), refs], [back, title, rows], active=False)],
                  "The settings: sound, volumes, window, language and links.")


# --- the developers' panel (debug builds only show it) ---------------------------------------

DEBUG_BUTTONS = [("DebugDeletePlayerDataBtn", "Delete save, quit"),
                 ("DebugSavePlayerDataBtn", "Save"), ("DebugLevelSuccessBtn", "Level success"),
                 ("DebugMinBikeBtn", "Bike 0"), ("DebugMedBikeBtn", "Bike 0.5"),
                 ("DebugTopBikeBtn", "Bike 1"), ("DebugSwitchControlsTiltBtn", "Tilt"),
                 ("DebugSwitchControlsButtonsBtn", "Buttons"),
                 ("DebugSwitchControlsAutoBtn", "Auto"), ("DebugPlusHighscoreBtn", "+1 ghost"),
                 ("DebugCoinsMinusBtn", "-200 coins"), ("DebugCoinAdPlusBtn", "+1 coin ad"),
                 ("DebugRetryAdPlusBtn", "+1 retry ad"), ("DebugRewardedAdBtn", "Rewarded ad"),
                 ("DebugInterstitialAdBtn", "Break now"),
                 ("DebugInterstitialDialogBtn", "Break countdown"),
                 ("DebugRateGameBtn", "Rate prompt"), ("DebugHideCanvasBtn", "Hide log"),
                 ("DebugHideDebugBtn", "Close")]


def debug_panel():
    grid_node = node("DebugBtns", [fill((30, 30)), grid((340, 88), 4, 16, portrait_columns=2)], [
        button(name, rt(size=(340, 88)), text=text, size="small") for name, text in DEBUG_BUTTONS])
    panel = node("DebugPanelBox", [rt(size=(1468, 564)), portrait(size=(756, 1084)),
                                   image("panel", 30, shadow=12)], [grid_node])
    return layout([node("DebugPanel", [fill(), group(), image("dim", raycast=True), OVERLAP,
                                       {"type": "UiRefsDebugPanel"}], [panel], active=False)],
                  "The developers' panel of a debug build (no text is for players).")


def debug_console():
    return layout([node("DebugConsole", [rt((0, 1), (0, 1), (20, -20), (900, 1000)),
                                         label(size=24, align="left", valign="top",
                                               color="#96FF96"), OVERLAP])],
                  "The log on screen for developers (shown when the DEBUG setting is on).")


# --- events ----------------------------------------------------------------------------------

def event_card(place, title_key, big, me):
    """One event of the list: its kind, when it ends and the button into its details."""
    L = me + "/Animated/ListCtn"
    h = 540 if big else 220
    kids = [icon(place + "Icon", "calendar", rt((0, 1), (0, 1), (30, -30), (70, 70)), "coin"),
            node(place + "TitleLbl", [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(60, -30),
                                         size=(-140, 70)),
                                      label(title_key, size="body", bold=True, align="left",
                                            wrap=False)])]
    if big:
        kids.append(node("EndLbl", [rt(amin=(0, 0.5), amax=(1, 0.5), pos=(0, 30), size=(-60, 90)),
                                    label(text=" ", size="small", color="textDim")]))
        kids.append(button("EventDetailsBtn", rt((0.5, 0), (0.5, 0), (0, 30), (440, 150)),
                           "buttonPrimary", text=" ", size="body", label_name="ParticipateLbl",
                           comps=({"type": "UiRefsEventDetailsBtn"},)))
    else:
        kids.append(button("EventDetailsBtn", rt((1, 0), (1, 0), (-24, 16), (260, 80)), "button",
                           key="EventShowResults", size="small",
                           comps=({"type": "UiRefsEventDetailsBtn"},)))
    ph = 420 if big else 200
    return node(place + "Ctn", [rt(size=(480, h)), portrait(size=(480, ph)), image("panel", 32)],
                kids, active=False)


def events():
    me = "/Events"
    A = me + "/Animated"
    L = A + "/ListCtn"
    F = L + "/FinishedCol"
    finished = node("FinishedCol", [rt(size=(480, 540)), portrait(size=(480, 500)),
                                    column(20, fit=True)], [
        node("FinishedHeadline", [rt(size=(480, 60)),
                                  label("EventsFinished", size="body", bold=True,
                                        color="textDim")], active=False),
        event_card("FinishedDaily", "DailyEventTitle", False, me),
        event_card("FinishedWeekly", "WeeklyEventTitle", False, me)])
    lst = node("ListCtn", [rt(pos=(0, -60), size=(1520, 540)),
                           portrait(pos=(0, -120), size=(480, 1500)),
                           row(40, center=True, fit=False, portrait_kind="column")], [
        event_card("CurrentDaily", "DailyEventTitle", True, me),
        event_card("CurrentWeekly", "WeeklyEventTitle", True, me),
        finished])
    loading_ctn = node("LoadingCtn", [rt(size=(1200, 400))], [
        icon("Spinner", "clock", rt(pos=(0, 60), size=(120, 120)), "textDim"),
        node("LoadingLbl", [rt((0.5, 0), (0.5, 0), (0, 20), (1100, 130)),
                            label(text=" ", size="body", color="textDim")])], active=False)
    animated = node("Animated", [fill()], [
        button("EventsBackBtn", rt((0, 1), (0, 1), (M, -M), (120, 96)), icon_name="back"),
        node("TitleLbl", [rt((0, 1), (0, 1), (190, -M), (600, 96)),
                          portrait((0, 1), (0, 1), (M, -150), (700, 96)),
                          label("eventsTitle", size="heading", bold=True, align="left",
                                wrap=False)]),
        node("NoEventsLbl", [rt(pos=(0, 0), size=(1000, 120)),
                             label("NoEvents", size="body", color="textDim")], active=False),
        lst, loading_ctn])
    refs = {"type": "UiRefsEvents", "animatedContent": A, "ListCtn": L,
            "LoadingCtn": A + "/LoadingCtn", "Spinner": A + "/LoadingCtn/Spinner",
            "LoadingLbl": A + "/LoadingCtn/LoadingLbl", "NoEventsLbl": A + "/NoEventsLbl",
            "FinishedHeadline": F + "/FinishedHeadline",
            "DailyParticipateLbl": L + "/CurrentDailyCtn/EventDetailsBtn/ParticipateLbl",
            "WeeklyParticipateLbl": L + "/CurrentWeeklyCtn/EventDetailsBtn/ParticipateLbl"}
    for place, parent in (("CurrentDaily", L), ("CurrentWeekly", L), ("FinishedDaily", F),
                          ("FinishedWeekly", F)):
        refs[place + "Ctn"] = parent + "/" + place + "Ctn"
        refs[place + "Btn"] = parent + "/" + place + "Ctn/EventDetailsBtn"
        refs[place + "EndLbl"] = (parent + "/" + place + "Ctn/EndLbl") if place.startswith(
            "Current") else None
    refs = {k: v for k, v in refs.items() if v is not None}
    return layout([node("Events", [fill(), group(), refs], [animated], active=False)],
                  "The events: the current daily and weekly race and the last finished ones.")


def top_group(n, first, last, me):
    """A prize group of the event's top list: its prize, then its places."""
    rows = []
    for p in range(first, last + 1):
        rows.append(node("Place%d" % p, [rt(size=(600, 44))], [
            node("Rank", [rt(amin=(0, 0), amax=(0.12, 1), size=(0, 0)),
                          label(text="%d." % p, size="small", color="textDim", align="right",
                                wrap=False)]),
            node("Player%dNameLbl" % p, [rt(amin=(0.15, 0), amax=(0.7, 1), size=(0, 0)),
                                         label(text="-", size="small", bold=True, align="left",
                                               wrap=False)]),
            node("Player%dTimeLbl" % p, [rt(amin=(0.7, 0), amax=(1, 1), size=(-10, 0)),
                                         label(text="-", size="small", align="right",
                                               wrap=False)])]))
    return node("Top%dCtn" % n, [rt(size=(640, 60 + 44 * (last - first + 1))),
                                 image("button", 24), column(0, fit=True, padding=10)], [
        node("RewardCoinsLbl", [rt(size=(600, 44)),
                                label(text=" ", size="small", bold=True, color="coin",
                                      align="left", wrap=False)])] + rows)


def event_details():
    me = "/EventDetails"
    P = me + "/Panel"
    T = P + "/TopCol"
    Y = P + "/PlayerCtn"
    top = node("TopCol", [rt((0, 0.5), (0, 0.5), (50, -70), (640, 620)),
                          portrait((0.5, 1), (0.5, 1), (0, -260), (640, 620)),
                          column(14, fit=True)],
               [top_group(1, 1, 1, me), top_group(2, 2, 5, me), top_group(3, 6, 9, me)])
    player = node("PlayerCtn", [rt((1, 0.5), (1, 0.5), (-50, 60), (640, 380)),
                                portrait((0.5, 0), (0.5, 0), (0, 240), (640, 380)),
                                image("button", 24)], [
        node("CaptionLbl", [rt((0.5, 1), (0.5, 1), (0, -20), (600, 50)),
                            label("EventYourRank", size="small", color="textDim", wrap=False)]),
        node("YourRankLbl", [rt((0.5, 1), (0.5, 1), (0, -80), (600, 100)),
                             label(text=" ", size="title", bold=True, wrap=False)]),
        node("YourTimeLbl", [rt((0.5, 0), (0.5, 0), (0, 110), (600, 60)),
                             label(text=" ", size="body", wrap=False)]),
        node("YourRewardLbl", [rt((0.5, 0), (0.5, 0), (0, 40), (600, 60)),
                               label(text=" ", size="body", bold=True, color="coin", wrap=False)]),
        node("NoRankCtn", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (600, 200)), OVERLAP_TREE], [
            node("NoRankLbl", [fill(), label(text=" ", size="body", color="textDim")])],
             active=False)])
    loading_ctn = node("LoadingCtn", [fill(), OVERLAP_TREE], [
        icon("Spinner", "clock", rt(pos=(0, 60), size=(120, 120)), "textDim"),
        node("LoadingLbl", [rt((0.5, 0.5), (0.5, 1), (0, -20), (1000, 200)),
                            label(text=" ", size="body", color="textDim")]),
        button("StartEventWithLocalDataBtn", rt((0.5, 0.5), (0.5, 1), (0, -260), (580, 130)),
               "buttonPrimary", "play", key="EventStartWithLocalData", size="heading",
               active=False)], active=False)
    panel = node("Panel", [rt(size=(1500, 900)), portrait(size=(1000, 1700)), image("panel", 40)], [
        button("EventDetailsBackBtn", rt((0, 1), (0, 1), (30, -30), (100, 100)), icon_name="back"),
        node("TitleLbl", [rt((0.5, 1), (0.5, 1), (0, -30), (700, 100)),
                          label(text=" ", size="heading", bold=True, wrap=False)]),
        node("EndLbl", [rt((0.5, 1), (0.5, 1), (0, -135), (900, 60)),
                        portrait((0.5, 1), (0.5, 1), (0, -140), (900, 60)),
                        label(text=" ", size="small", color="textDim", wrap=False)]),
        top, player,
        button("StartEventBtn", rt((1, 0), (1, 0), (-130, 40), (460, 130)), "buttonPrimary",
               "play", key="EventStart", size="heading",
               comps=(portrait((0.5, 0), (0.5, 0), (0, 60), (460, 130)),), active=False),
        button("EventWatchTopBtn", rt((1, 1), (1, 1), (-30, -30), (100, 100)), icon_name="film",
               active=False),
        loading_ctn])
    refs = {"type": "UiRefsEventDetails", "animatedContent": P, "TitleLbl": P + "/TitleLbl",
            "EndLbl": P + "/EndLbl", "LoadingCtn": P + "/LoadingCtn",
            "Spinner": P + "/LoadingCtn/Spinner", "LoadingLbl": P + "/LoadingCtn/LoadingLbl",
            "StartLocalBtn": P + "/LoadingCtn/StartEventWithLocalDataBtn",
            "PlayerCtn": Y, "NoRankCtn": Y + "/NoRankCtn", "NoRankLbl": Y + "/NoRankCtn/NoRankLbl",
            "YourTimeLbl": Y + "/YourTimeLbl", "YourRankLbl": Y + "/YourRankLbl",
            "YourRewardLbl": Y + "/YourRewardLbl", "StartBtn": P + "/StartEventBtn",
            "WatchTopBtn": P + "/EventWatchTopBtn", "defaultSelected": P + "/StartEventBtn"}
    for n in range(1, 4):
        refs["Top%dCtn" % n] = T + "/Top%dCtn" % n
        refs["Top%dRewardCoinsLbl" % n] = T + "/Top%dCtn/RewardCoinsLbl" % n
    for g, (first, last) in enumerate(((1, 1), (2, 5), (6, 9)), start=1):
        for p in range(first, last + 1):
            refs["Player%dNameLbl" % p] = T + "/Top%dCtn/Place%d/Player%dNameLbl" % (g, p, p)
            refs["Player%dTimeLbl" % p] = T + "/Top%dCtn/Place%d/Player%dTimeLbl" % (g, p, p)
    return layout([node("EventDetails", [fill(), group(), image("dim", raycast=True), OVERLAP,
                                         refs], [panel], active=False)],
                  "One event: its top nine with their prizes, the player's rank and the start.")


def manage_account():
    """The account: a few numbers of the player and the driver name to change."""
    me = "/ManageAccount"
    P = me + "/Panel"
    field = P + "/NameInput"
    panel = node("Panel", [rt(size=(1100, 760)), portrait(size=(1000, 1000)), image("panel", 40)], [
        button("ManageAccountBackBtn", rt((0, 1), (0, 1), (30, -30), (100, 100)), icon_name="back"),
        node("TitleLbl", [rt((0.5, 1), (0.5, 1), (0, -30), (700, 100)),
                          label("accountTitle", size="heading", bold=True, wrap=False)]),
        node("StatsCtn", [rt((0.5, 1), (0.5, 1), (0, -160), (900, 60)), row(40, center=True,
                                                                           fit=False)], [
            node("SessionsLbl", [rt(size=(270, 60)), label(text=" ", size="small",
                                                           color="textDim", wrap=False)]),
            node("DaysLbl", [rt(size=(270, 60)), label(text=" ", size="small", color="textDim",
                                                       wrap=False)]),
            node("CrashesLbl", [rt(size=(270, 60)), label(text=" ", size="small",
                                                          color="textDim", wrap=False)])],
             active=False),
        node("NameCaptionLbl", [rt((0.5, 0.5), (0.5, 0.5), (0, 90), (800, 60)),
                                label("accountDriverName", size="body", color="textDim",
                                      wrap=False)]),
        node("NameInput", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (800, 96)),
                           image("#FFFFFF26", 16, raycast=True),
                           {"type": "InputField", "textLabel": field + "/Text",
                            "placeholderLabel": field + "/Placeholder", "characterLimit": 127}], [
            node("Text", [fill((20, 0)), {**label(text="", size="body", bold=True, wrap=False),
                                          "richText": False}]),
            node("Placeholder", [fill((20, 0)), label("accountNamePlaceholder", size="body",
                                                      color="textDim", wrap=False)])]),
        node("LoadingLbl", [rt((0.5, 0.5), (0.5, 0.5), (0, -100), (900, 70)),
                            label(text=" ", size="small", color="textDim")], active=False),
        button("ChangeNameBtn", rt((0.5, 0), (0.5, 0), (0, 50), (480, 130)), "buttonPrimary",
               "check", key="accountChangeName", size="heading")])
    refs = {"type": "UiRefsManageAccountOverlay", "animatedContent": P,
            "NameInput": field, "SessionsLbl": P + "/StatsCtn/SessionsLbl",
            "DaysLbl": P + "/StatsCtn/DaysLbl", "CrashesLbl": P + "/StatsCtn/CrashesLbl",
            "LoadingLbl": P + "/LoadingLbl", "StatsCtn": P + "/StatsCtn",
            "defaultSelected": P + "/ChangeNameBtn"}
    return layout([node("ManageAccount", [fill(), group(), image("dim", raycast=True), OVERLAP,
                                          refs], [panel], active=False)],
                  "The account overlay: the player's numbers and the driver name.")


def newsletter():
    """The newsletter sign-up: an e-mail address, yes or no."""
    me = "/Newsletter"
    P = me + "/Panel"
    field = P + "/EmailInput"
    panel = node("Panel", [rt(size=(1100, 720)), portrait(size=(1000, 1000)), image("panel", 40)], [
        icon("MailIcon", "mail", rt((0.5, 1), (0.5, 1), (0, -40), (100, 100)), "coin"),
        node("TextLbl", [rt((0.5, 1), (0.5, 1), (0, -160), (960, 130)),
                         label("newsletterText", size="body")]),
        node("EmailInput", [rt((0.5, 0.5), (0.5, 0.5), (0, -20), (800, 96)),
                            image("#FFFFFF26", 16, raycast=True),
                            {"type": "InputField", "textLabel": field + "/Text",
                             "placeholderLabel": field + "/Placeholder", "characterLimit": 254}], [
            node("Text", [fill((20, 0)), {**label(text="", size="body", bold=True, wrap=False),
                                          "richText": False}]),
            node("Placeholder", [fill((20, 0)), label("newsletterEmailPlaceholder", size="body",
                                                      color="textDim", wrap=False)])]),
        node("ErrorLbl", [rt((0.5, 0.5), (0.5, 0.5), (0, -110), (900, 60)),
                          label(text=" ", size="small", color="worse")], active=False),
        node("SuccessCtn", [rt((0.5, 0.5), (0.5, 0.5), (0, -110), (900, 60)), OVERLAP_TREE], [
            node("SuccessLbl", [fill(), label("newsletterSuccess", size="small",
                                              color="better")])], active=False),
        node("Buttons", [rt((0.5, 0), (0.5, 0), (0, 50), (900, 130))], [
            button("NewsletterYesBtn", rt(amin=(0, 0), amax=(0.47, 1), size=(0, 0)), "buttonGo",
                   key="yes", size="heading", comps=(group(),)),
            button("NewsletterNoBtn", rt(amin=(0.53, 0), amax=(1, 1), size=(0, 0)), "buttonNo",
                   key="no", size="heading")])])
    refs = {"type": "UiRefsNewsletterOverlay", "animatedContent": P, "EmailInput": field,
            "YesBtn": P + "/Buttons/NewsletterYesBtn", "ErrorLbl": P + "/ErrorLbl",
            "SuccessCtn": P + "/SuccessCtn", "defaultSelected": P + "/Buttons/NewsletterYesBtn"}
    return layout([node("Newsletter", [fill(), group(), image("dim", raycast=True), OVERLAP,
                                       refs], [panel], active=False)],
                  "The newsletter sign-up.")


# --- watch mode and adverts ------------------------------------------------------------------

def watch():
    """The screen over a replay: its time, the pause button, and the start, pause and end
    overlays."""
    me = "/Watch"
    time_ctn = node("WatchTimeCtn", [rt((0, 1), (0, 1), (M, -M), (420, 130)),
                                     image("panel", 24, shadow=8)], [
        node("WatchTimeLbl", [rt(amin=(0, 0.4), amax=(1, 1), size=(-30, -6)),
                              label(text="0.00", size="heading", bold=True, wrap=False)]),
        node("WatchTimeTotalLbl", [rt(amin=(0, 0), amax=(1, 0.4), size=(-30, -6)),
                                   label(text=" ", size="small", color="textDim", wrap=False)])])
    pause_btn = node("WatchPauseBtnCtn", [rt((1, 1), (1, 1), (-M, -M), (130, 130))], [
        button("WatchPauseBtn", rt(size=(130, 130)), "panel", "pause")])
    start = node("WatchStartOverlay", [fill()], [
        node("WatchStartPanel", [rt((0.5, 0), (0.5, 0), (0, 120), (1000, 300)),
                                 portrait((0.5, 0), (0.5, 0), (0, 160), (960, 320)),
                                 image("panel", 48, shadow=18)], [
            icon("WatchStartIcon", "film", rt((0, 0.5), (0, 0.5), (50, 0), (130, 130)), "accent"),
            node("WatchDriverLbl", [rt(amin=(0, 0.55), amax=(1, 1), size=(-260, -30),
                                       pos=(90, -15)),
                                    label(text=" ", size="body", bold=True, color="accent",
                                          wrap=False)]),
            node("WatchTapLbl", [rt(amin=(0, 0), amax=(1, 0.55), size=(-260, -30), pos=(90, 15)),
                                 label("watchTapToStart", size="heading", bold=True)])])],
        active=False)
    pause = node("WatchPauseOverlay", [fill(), image("dim", raycast=True), OVERLAP], [
        node("WatchPausePanel", [rt(size=(1000, 440)), portrait(size=(960, 560)),
                                 image("panel", 40, shadow=24)], [
            node("WatchPausedLbl", [rt((0.5, 1), (0.5, 1), (0, -50), (900, 100)),
                                    label("watchPaused", size="heading", bold=True)]),
            node("WatchPauseBtns", [rt((0.5, 0), (0.5, 0), (0, 50), (880, 130))], [
                button("WatchResumeBtn", rt((0, 0.5), (0, 0.5), (0, 0), (420, 130)), "buttonGo",
                       "play", "watchResume", size="body"),
                button("WatchExitBtn", rt((1, 0.5), (1, 0.5), (0, 0), (420, 130)), "buttonNo",
                       "back", "watchExit", size="body")])])], active=False)
    end = node("WatchEndOverlay", [fill()], [
        node("WatchEndPanel", [rt((0.5, 0), (0.5, 0), (0, M), (1200, 170)),
                               portrait((0.5, 0), (0.5, 0), (0, 120), (960, 300)),
                               image("panel", 40, shadow=18)], [
            icon("WatchEndIcon", "flag", rt((0, 0.5), (0, 0.5), (40, 0), (90, 90)), "accent",
                 ),
            node("WatchEndedLbl", [rt(amin=(0, 0), amax=(1, 1), size=(-640, -20), pos=(-110, 0)),
                                   portrait(amin=(0, 0.5), amax=(1, 1), size=(-200, -20),
                                            pos=(50, 0)),
                                   label("watchEnded", size="body", bold=True)]),
            button("WatchExitBtn", rt((1, 0.5), (1, 0.5), (-30, 0), (380, 120)), "buttonPrimary",
                   "back", "watchExit", size="body",
                   comps=(portrait((0.5, 0), (0.5, 0), (0, 30), (600, 120)),))])],
        active=False)
    refs = {"type": "UiRefsWatch", "defaultSelected": me + "/WatchPauseBtnCtn/WatchPauseBtn"}
    return layout([node("Watch", [fill(), group(), OVERLAP, refs],
                        [time_ctn, pause_btn, start, end, pause], active=False)],
                  "Watching best rides: the replay's time and its controls.")


def interstitial_ad():
    """A commercial break's announcement: a countdown, skip for coins or watch at once."""
    me = "/InterstitialAd"
    P = me + "/Panel"
    numbers = [node("CountDown%dLbl" % n, [rt(size=(300, 240)),
                                           label(text=str(n), size="huge", bold=True,
                                                 color="accent", wrap=False)],
                    active=(n == 5)) for n in range(1, 6)]
    skip = button("InterstitialSkipBtn", rt((0, 0.5), (0, 0.5), (0, 0), (440, 130)),
                  "buttonPrimary", extra=[
                      node("InterstitialSkipLbl", [rt(amin=(0, 0.5), amax=(1, 1), size=(-30, -8),
                                                      pos=(0, -2)),
                                                   label("commercialBreakSkip", size="body",
                                                         bold=True, wrap=False)]),
                      node("InterstitialPriceLbl", [rt(amin=(0, 0), amax=(1, 0.5), size=(-30, -8),
                                                       pos=(0, 4)),
                                                    label(text=" ", size="small", bold=True,
                                                          wrap=False)])])
    panel = node("Panel", [rt(size=(1100, 760)), portrait(size=(1000, 1000)),
                           image("panel", 40, shadow=24)], [
        node("TitleLbl", [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -40),
                             size=(-80, 90)),
                          label("commercialBreakTitle", size="heading", bold=True)]),
        node("TextLbl", [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -140),
                            size=(-80, 100)),
                         label("commercialBreakText", size="body", color="textDim")]),
        node("CountDownCtn", [rt(pos=(0, -10), size=(300, 240)), OVERLAP_TREE], numbers),
        node("Buttons", [rt(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 50),
                            size=(-80, 130))], [
            skip,
            button("InterstitialShowBtn", rt((1, 0.5), (1, 0.5), (0, 0), (440, 130)),
                   "buttonGo", "film", "commercialBreakWatchNow", size="body")])])
    refs = {"type": "UiRefsInterstitialAd", "animatedContent": P,
            "defaultSelected": P + "/Buttons/InterstitialShowBtn"}
    return layout([node("InterstitialAd", [fill(), group(), image("dim", raycast=True), OVERLAP,
                                           refs], [panel], active=False)],
                  "The countdown before a commercial break.")


def house_ad():
    """The game's own advert, full screen: a card about the game with its seconds and a close
    button."""
    me = "/HouseAd"
    C = me + "/HouseAdCard"
    pictures = [icon(name, pic, rt(pos=(0, 150), size=(240, 240)), color)
                for name, pic, color in (("HouseAdTipImg", "info", "accent"),
                                         ("HouseAdBikesImg", "bike", "boost"),
                                         ("HouseAdEventsImg", "calendar", "better"))]
    card = node("HouseAdCard", [rt(size=(1500, 900)), portrait(size=(1000, 1500)),
                                image("panelLight", 48, shadow=30)], [
        node("HouseAdStripe", [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(0, -110),
                                  size=(-96, 6)), image("accent", 3)]),
        node("HouseAdBrandLbl", [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), pos=(-80, -30),
                                    size=(-260, 70)),
                                 label(text="<color=#FFD23F>TRELVEX</color> MOTO", size="body",
                                       bold=True, align="left", wrap=False)]),
        node("HouseAdSecondsCtn", [rt((1, 1), (1, 1), (-40, -20), (84, 84)), image("panel", 42)], [
            node("HouseAdSecondsLbl", [fill(), label(text="5", size="body", bold=True,
                                                     wrap=False)])]),
        *pictures,
        node("HouseAdTitleLbl", [rt(amin=(0, 0.5), amax=(1, 0.5), pos=(0, -40), size=(-120, 90)),
                                 label(text=" ", size="heading", bold=True)]),
        node("HouseAdTextLbl", [rt(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 185),
                                   size=(-160, 140)),
                                portrait(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), pos=(0, 380),
                                         size=(-120, 240)),
                                label(text=" ", size="body", color="textDim")]),
        button("HouseAdCloseBtn", rt((0.5, 0), (0.5, 0), (0, 50), (420, 120)), "buttonNo",
               "close", "houseAdClose", size="body")])
    refs = {"type": "UiRefsHouseAd", "defaultSelected": C + "/HouseAdCloseBtn"}
    return layout([node("HouseAd", [fill(), group(), image("backdrop", raycast=True), OVERLAP,
                                    refs], [card], active=False)],
                  "The game's own advert, shown while an offline advert runs.")
STORE_BIKES = [1, 7, 2, 3, 4, 5, 6]  # the list's order; the works bike is not sold
STORE_RATINGS = ["storeRatingAcceleration", "storeRatingTopSpeed", "storeRatingHandling",
                 "storeRatingBoost"]
STORE_PARTS = [("Tires", "storeUpgradeTires"), ("Engine", "storeUpgradeEngine"),
               ("Suspension", "storeUpgradeSuspension"), ("Exhaust", "storeUpgradeExhaust")]
STORE_BARS = 8
STORE_REQUIREMENT_LINES = 6


def store_bikes():
    """The bike store: the list of bikes, the shown bike's ratings, price or requirements, and
    its four upgrades."""
    me = "/StoreBikes"
    L = me + "/ListArea"
    S = me + "/BikeStatus"
    R = me + "/Details"
    refs = {"type": "UiRefsStoreBikes", "defaultSelected": me + "/TopBar/StoreBikesBackBtn",
            "CoinsLbl": me + "/TopBar/CoinsCtn/CoinsLbl",
            "BuyBikeBtn": S + "/BuyBikeBtn", "BuyBikePriceLbl": S + "/BuyBikeBtn/BuyBikeBtnLbl",
            "SelectedMarker": S + "/SelectedMarker", "RequirementsCtn": S + "/RequirementsCtn",
            "PreviousBikeBtn": L + "/PreviousBikeBtn", "NextBikeBtn": L + "/NextBikeBtn",
            "RewardedVideoBtn": R + "/BottomBtns/RewardedVideoInStoreBtn",
            "ContinueBtn": R + "/BottomBtns/BikeStoreContineBtn",
            "UpgradeEffect": L + "/UpgradeEffect", "UpgradesGroup": R + "/UpgradesCtn",
            "List": L + "/Viewport"}
    # The list: one item per bike, as wide as the view, so one shows at a time.
    items = []
    for nr in STORE_BIKES:
        at = L + "/Viewport/Content/Bike%d" % nr
        items.append(node("Bike%d" % nr, [rt(size=STORE_ITEM), group(blocks=False),
                                          {"type": "UiRefsStoreBikesScrollItem", "BikeNr": nr,
                                           "Picture": at + "/Picture",
                                           "NameLbl": at + "/NameLbl"}], [
            node("Picture", [rt((0.5, 1), (0.5, 1), (0, -10), (700, 400)),
                             {**image("text"), "preserveAspect": True}]),
            node("NameLbl", [rt((0.5, 0), (0.5, 0), (0, 20), (700, 90)),
                             label("bike%dName" % nr, size="heading", bold=True, wrap=False)])]))
    viewport = node("Viewport", [fill(), {"type": "RectMask"},
                                 {"type": "ScrollRect", "content": L + "/Viewport/Content",
                                  "horizontal": True, "vertical": False, "snapToChildren": True,
                                  "snapSeconds": 0.2},
                                 {"type": "ScrollViewStoreBikes", "Scroll": L + "/Viewport",
                                  "Items": [L + "/Viewport/Content/Bike%d" % nr
                                            for nr in STORE_BIKES]},
                                 image("transparent", raycast=True), OVERLAP_TREE], [
        node("Content", [rt((0, 0.5), (0, 0.5), (0, 0),
                            (STORE_ITEM[0] * len(STORE_BIKES), STORE_ITEM[1])),
                         row(0, fit=False)], items)])
    # Side by side the list and the details fit 1588 units (4:3 less the safe margins) and
    # keep below the top bar at 2340 x 1080.
    list_area = node("ListArea", [rt(pos=(-380, 80), size=STORE_ITEM),
                                  portrait(pos=(0, 540), size=(1000, STORE_ITEM[1])),
                                  image("panel", 40)], [
        viewport,
        button("PreviousBikeBtn", rt((0, 0.5), (0, 0.5), (16, 0), (96, 96)),
               icon_name="arrow-left", comps=(OVERLAP,)),
        button("NextBikeBtn", rt((1, 0.5), (1, 0.5), (-16, 0), (96, 96)),
               icon_name="arrow-right", comps=(OVERLAP,)),
        node("UpgradeEffect", [rt((0.5, 1), (0.5, 1), (0, -20), (120, 120)),
                               image("accent", icon="arrow-up"), OVERLAP], active=False)])
    lines = []
    for i in range(STORE_REQUIREMENT_LINES):
        lines.append(node("Requirement%d" % i, [rt(size=(780, 40))], [
            # The check mark before its line, where the eye starts reading.
            icon("Check", "check", rt((0, 0.5), (0, 0.5), (0, 0), (40, 40)), "better",
                 active=False),
            node("Lbl", [rt((0, 0.5), (0, 0.5), (56, 0), (724, 40)),
                         label(text=" ", size="small", align="left", wrap=False)])],
                          active=False))
        refs["Requirement%dCtn" % i] = S + "/RequirementsCtn/Lines/Requirement%d" % i
        refs["Requirement%dLbl" % i] = S + "/RequirementsCtn/Lines/Requirement%d/Lbl" % i
        refs["Requirement%dCheck" % i] = S + "/RequirementsCtn/Lines/Requirement%d/Check" % i
    status = node("BikeStatus", [rt(pos=(-380, -340), size=(STORE_ITEM[0], 280)),
                                 portrait(pos=(0, 120), size=(1000, 280))], [
        node("SelectedMarker", [rt(size=(520, 110)), image("panelLight", 28)], [
            icon("SelectedIcon", "check", rt((0, 0.5), (0, 0.5), (30, 0), (60, 60)), "better"),
            node("SelectedLbl", [rt(amin=(0, 0), amax=(1, 1), size=(-130, 0), pos=(45, 0)),
                                 label("storeBikeSelected", size="body", bold=True,
                                       align="left", wrap=False)])], active=False),
        button("BuyBikeBtn", rt(size=(520, 130)), "buttonPrimary", text=" ", size="heading",
               active=False),
        node("RequirementsCtn", [fill()], [
            node("TitleLbl", [rt((0.5, 1), (0.5, 1), (0, 0), (780, 44)),
                              label("storeBikeRequirements", size="small", color="textDim",
                                    wrap=False)]),
            node("Lines", [rt((0.5, 1), (0.5, 1), (0, -50), (780, 230)), column(4, fit=False)],
                 lines)], active=False)])
    bar_rows = []
    for r, key in enumerate(STORE_RATINGS):
        bars = []
        for i in range(STORE_BARS):
            refs["Bar%d_%d" % (r, i)] = R + "/RatingsCtn/Rating%d/Bars/Slot%d/Bar" % (r, i)
            bars.append(node("Slot%d" % i, [rt(size=(40, 30)), image("panelLight", 6)], [
                node("Bar", [fill((4, 4)), image("text", 4)])]))
        bar_rows.append(node("Rating%d" % r, [rt(size=(740, 48))], [
            node("Lbl", [rt((0, 0.5), (0, 0.5), (0, 0), (300, 48)),
                         label(key, size="small", align="left", wrap=False)]),
            node("Bars", [rt((1, 0.5), (1, 0.5), (0, 0), (424, 30)), row(8, fit=False)], bars)]))
    part_rows = []
    for name, key in STORE_PARTS:
        P = R + "/UpgradesCtn/%sRow" % name
        refs[name + "BuyBtn"] = P + "/Upgrade%sBtn" % name
        refs[name + "PriceLbl"] = P + "/Upgrade%sBtn/Upgrade%sBtnLbl" % (name, name)
        refs[name + "CountLbl"] = P + "/%sCountLbl" % name
        refs[name + "Arrow"] = P + "/%sArrow" % name
        refs[name + "ArrowLbl"] = P + "/%sArrow/%sArrowLbl" % (name, name)
        refs[name + "FreeBtn"] = P + "/Upgrade%sWatchAdBtn" % name
        part_rows.append(node("%sRow" % name, [rt(size=(740, 96)), image("panelLight", 24)], [
            node("%sNameLbl" % name, [rt((0, 0.5), (0, 0.5), (20, 0), (210, 60)),
                             label(key, size="small", bold=True, align="left", wrap=False)]),
            node("%sCountLbl" % name, [rt((0, 0.5), (0, 0.5), (235, 0), (110, 60)),
                              label(text="0 / 20", size="small", color="textDim", wrap=False)]),
            node("%sArrow" % name, [rt((0, 0.5), (0, 0.5), (350, 0), (84, 60))], [
                icon("ArrowIcon", "arrow-up", rt((0, 0.5), (0, 0.5), (0, 0), (36, 36)), "better"),
                node("%sArrowLbl" % name, [rt((1, 0.5), (1, 0.5), (0, 0), (44, 60)),
                                  label(text="0", size="small", bold=True, color="better",
                                        align="left", wrap=False)])], active=False),
            button("Upgrade%sWatchAdBtn" % name, rt((1, 0.5), (1, 0.5), (-200, 0), (80, 80)),
                   "buttonGo", "video", active=False),
            button("Upgrade%sBtn" % name, rt((1, 0.5), (1, 0.5), (-10, 0), (180, 80)),
                   "buttonPrimary", text=" ", size="body")]))
    details = node("Details", [rt(pos=(420, -40), size=(740, 820)),
                               portrait(pos=(0, -460), size=(740, 860))], [
        node("RatingsCtn", [rt((0.5, 1), (0.5, 1), (0, 0), (740, 216)), column(8, fit=False)],
             bar_rows),
        node("UpgradesCtn", [rt((0.5, 1), (0.5, 1), (0, -246), (740, 420)), column(12, fit=False),
                             group()], part_rows),
        node("BottomBtns", [rt((0.5, 0), (0.5, 0), (0, 0), (740, 110))], [
            button("RewardedVideoInStoreBtn", rt((0, 0.5), (0, 0.5), (0, 0), (470, 110)),
                   "buttonGo", "video", key="gameRewardedVideo", size="body", active=False),
            button("BikeStoreContineBtn", rt((1, 0.5), (1, 0.5), (0, 0), (250, 110)),
                   "buttonPrimary", key="gameContinue", size="body", active=False)])])
    top = node("TopBar", [fill()], [
        button("StoreBikesBackBtn", rt((0, 1), (0, 1), (M, -M), (100, 100)), icon_name="back"),
        node("TitleLbl", [rt((0, 1), (0, 1), (M + 130, -M), (460, 100)),
                          label("storeBikesTitle", size="heading", bold=True, align="left",
                                wrap=False)]),
        node("CoinsCtn", [rt((1, 1), (1, 1), (-M, -32), (360, 96)), image("panel", 48, shadow=8)], [
            node("CoinsLbl", [fill((20, 0)), label(text=" ", size="heading", bold=True,
                                                   wrap=False)])])])
    root = node("StoreBikes", [fill(), group(), image("backdrop", raycast=True), OVERLAP, refs],
                [top, list_area, status, details], active=False)
    return layout([root], "The bike store: browse, buy and upgrade the bikes.")


def out_of_coins():
    """Told when a purchase is short of coins; a small gap offers an advert that pays coins."""
    me = "/OutOfCoins"
    P = me + "/Wrapper"
    panel = node("Wrapper", [rt(size=(1100, 720)), portrait(size=(1000, 780)), image("panel", 40)], [
        icon("CoinIcon", "coin", rt((0.5, 1), (0.5, 1), (0, -40), (110, 110))),
        node("TitleLbl", [rt((0.5, 1), (0.5, 1), (0, -165), (960, 80)),
                          label("DialogOutOfCoinsTitle", size="heading", bold=True, wrap=False)]),
        node("TextLbl", [rt((0.5, 1), (0.5, 1), (0, -255), (960, 90)),
                         label(text=" ", size="body", color="textDim")]),
        # The advert above the close button; without it the close button stands alone, centred.
        node("Buttons", [rt((0.5, 0), (0.5, 0), (0, 40), (960, 270))], [
            node("RewardedAdCtn", [rt((0.5, 1), (0.5, 1), (0, 0), (580, 120)), OVERLAP_TREE], [
                button("OutOfCoinsWatchAdBtn", rt(size=(580, 120)), "buttonGo", "video",
                       key="DialogOutOfCoinsWatchAd", size="body")],
                 active=False),
            button("OutOfCoinsCloseBtn", rt((0.5, 0), (0.5, 0), (0, 0), (340, 120)), "buttonNo",
                   key="ok", size="heading")])])
    refs = {"type": "UiRefsDialogOutOfCoins", "animatedContent": P, "TextLbl": P + "/TextLbl",
            "RewardedAdCtn": P + "/Buttons/RewardedAdCtn",
            "defaultSelected": P + "/Buttons/OutOfCoinsCloseBtn"}
    return layout([node("OutOfCoins", [fill(), group(), image("dim", raycast=True), OVERLAP,
                                       refs], [panel], active=False)],
                  "The out-of-coins dialog of every coin purchase.")


# --- hat store --------------------------------------------------------------------------------

def store_decorations():
    """The hat store: one hat turning on its stand, the arrows either side, price and buy."""
    me = "/StoreDecorations"
    P = me + "/StorePanel"
    M_ = P + "/ModelCtn"
    model = node("ModelCtn", [rt(pos=(0, 70), size=(560, 360)),
                              portrait(pos=(0, 110), size=(600, 440))], [
        node("Spot", [rt(pos=(0, 20), size=(340, 340)), image("panelLight", 170)]),
        node("BoughtEffect", [rt(pos=(0, 30), size=(300, 300)), image("star", icon="star"),
                              OVERLAP], active=False),
        node("HatModel", [rt(pos=(0, 40), size=(500, 280)), portrait(pos=(0, 50), size=(540, 340)),
                          image("text"), OVERLAP]),
        node("NoHatMark", [rt(pos=(0, 20), size=(200, 200)), image("textDim", icon="user"),
                           OVERLAP], active=False)])
    bottom = node("BottomCtn", [rt((0.5, 0), (0.5, 0), (0, 40), (840, 120))], [
        node("PriceCtn", [rt((0, 0.5), (0, 0.5), (0, 0), (360, 110)), image("panelLight", 28)], [
            node("PriceLbl", [fill((16, 0)), label(text="0", size="heading", bold=True,
                                                   wrap=False)])], active=False),
        node("BuyBtnCtn", [rt((1, 0.5), (1, 0.5), (0, 0), (440, 120))], [
            button("BuyDecoBtn", rt(size=(440, 120)), "buttonGo", "cart", "buyHat",
                   size="heading")], active=False),
        node("EquippedMarker", [rt(size=(560, 110)), image("panelLight", 28)], [
            icon("EquippedIcon", "check", rt((0, 0.5), (0, 0.5), (30, 0), (64, 64)), "better"),
            node("EquippedLbl", [rt(amin=(0, 0), amax=(1, 1), size=(-130, 0), pos=(50, 0)),
                                 label("hatWorn", size="heading", bold=True, align="left",
                                       wrap=False)])], active=False)])
    panel = node("StorePanel", [rt(pos=(0, -50), size=(1160, 800)),
                                portrait(pos=(0, -60), size=(1000, 1200)), image("panel", 40)], [
        button("StoreDecorationsBackBtn", rt((0, 1), (0, 1), (30, -30), (96, 96)),
               icon_name="back"),
        node("TitleLbl", [rt((0, 1), (0, 1), (150, -36), (250, 84)),
                          label("hatStoreTitle", size="heading", bold=True, align="left",
                                wrap=False)]),
        # The advert pays coins, so its button sits right beside them.
        button("RewardedVideoBtn", rt((1, 1), (1, 1), (-486, -30), (96, 96)), "buttonPrimary",
               "video", active=False),
        node("CoinsCtn", [rt((1, 1), (1, 1), (-30, -30), (440, 96)), image("panelLight", 48)], [
            node("CoinsLbl", [fill((20, 0)), label(text="0", size="heading", bold=True,
                                                   align="left", wrap=False)])]),
        model,
        button("PrevDecoHatBtn", rt((0, 0.5), (0, 0.5), (40, 70), (120, 120)),
               icon_name="arrow-left", active=False),
        button("NextDecoHatBtn", rt((1, 0.5), (1, 0.5), (-40, 70), (120, 120)),
               icon_name="arrow-right", active=False),
        node("HatNameLbl", [rt((0.5, 0), (0.5, 0), (0, 190), (760, 76)),
                            portrait((0.5, 0), (0.5, 0), (0, 200), (760, 76)),
                            label(text=" ", size="heading", bold=True, wrap=False)]),
        bottom])
    refs = {"type": "UiRefsStoreDecorations", "animatedContent": P,
            "CoinsLbl": P + "/CoinsCtn/CoinsLbl", "PriceLbl": P + "/BottomCtn/PriceCtn/PriceLbl",
            "HatNameLbl": P + "/HatNameLbl", "HatModel": M_ + "/HatModel",
            "BoughtEffect": M_ + "/BoughtEffect", "NoHatMark": M_ + "/NoHatMark",
            "PrevDecoHatBtn": P + "/PrevDecoHatBtn", "NextDecoHatBtn": P + "/NextDecoHatBtn",
            "BuyBtnCtn": P + "/BottomCtn/BuyBtnCtn", "PriceCtn": P + "/BottomCtn/PriceCtn",
            "EquippedMarker": P + "/BottomCtn/EquippedMarker",
            "RewardedVideoBtn": P + "/RewardedVideoBtn",
            "defaultSelected": P + "/NextDecoHatBtn"}
    return layout([node("StoreDecorations", [fill(), group(), image("dim", raycast=True), OVERLAP,
                                             refs], [panel], active=False)],
                  "The hat store over the menus.")


def text_field(name, path, r, placeholder_key, limit, size="body"):
    """A text input with its placeholder."""
    return node(name, [r, image("#FFFFFF26", 16, raycast=True),
                       {"type": "InputField", "textLabel": path + "/Text",
                        "placeholderLabel": path + "/Placeholder", "characterLimit": limit}], [
        node("Text", [fill((20, 0)), {**label(text="", size=size, bold=True, wrap=False),
                                      "richText": False}]),
        node("Placeholder", [fill((20, 0)), label(placeholder_key, size="body", color="textDim",
                                                  wrap=False)])])


def bug_report():
    """The support desk: fetch a repaired save by its request id, or write a request that
    carries the save; one line at the bottom says what is going on."""
    me = "/BugReport"
    P = me + "/Panel"
    M_ = P + "/MainCtn"
    F = P + "/SupportRequestCtn"
    main_part = node("MainCtn", [rt(amin=(0, 0), amax=(1, 1), size=(0, 0))], [
        button("BugReportMainBackBtn", rt((0, 1), (0, 1), (30, -30), (100, 100)),
               icon_name="back"),
        node("TitleLbl", [rt((0.5, 1), (0.5, 1), (0, -30), (700, 100)),
                          label("bugReportTitle", size="heading", bold=True, wrap=False)]),
        node("TextLbl", [rt((0.5, 1), (0.5, 1), (0, -140), (960, 110)),
                         label("bugReportText", size="small", color="textDim")]),
        button("BugReportSupportRequestBtn", rt((0.5, 1), (0.5, 1), (0, -270), (800, 110)),
               "buttonPrimary", "mail", key="bugReportWriteRequest", size="body"),
        node("FixCaptionLbl", [rt((0.5, 0.5), (0.5, 0.5), (0, -45), (960, 60)),
                               label("bugReportFixCaption", size="small", color="textDim",
                                     wrap=False)]),
        node("FixRowCtn", [rt((0.5, 0.5), (0.5, 0.5), (0, -140), (960, 100))], [
            # An id is 35 characters: the smaller type keeps it inside the field.
            text_field("SupportRequestIdInput", M_ + "/FixRowCtn/SupportRequestIdInput",
                       rt((0, 0.5), (0, 0.5), (0, 0), (640, 96)), "bugReportIdPlaceholder", 64,
                       size=24),
            button("BugReportCheckForBugfixBtn", rt((1, 0.5), (1, 0.5), (0, 0), (300, 96)),
                   "buttonGo", "check", key="bugReportCheck", size="body")])])
    form = node("SupportRequestCtn", [rt(amin=(0, 0), amax=(1, 1), size=(0, 0))], [
        button("BugReportSupportRequestBackBtn", rt((0, 1), (0, 1), (30, -30), (100, 100)),
               icon_name="back"),
        node("TitleLbl", [rt((0.5, 1), (0.5, 1), (0, -30), (700, 100)),
                          label("bugReportRequestTitle", size="heading", bold=True,
                                wrap=False)]),
        text_field("EmailInput", F + "/EmailInput", rt((0.5, 1), (0.5, 1), (0, -160), (900, 96)),
                   "bugReportEmailPlaceholder", 254),
        text_field("DescriptionInput", F + "/DescriptionInput",
                   rt((0.5, 1), (0.5, 1), (0, -290), (900, 96)), "bugReportDetailsPlaceholder",
                   2000),
        button("BugReportSendSupportRequestBtn", rt((0.5, 0), (0.5, 0), (0, 190), (480, 110)),
               "buttonGo", "mail", key="bugReportSend", size="heading")],
                active=False)
    loading = node("LoadingCtn", [rt((0.5, 0), (0.5, 0), (0, 24), (1040, 136)),
                                  portrait((0.5, 0), (0.5, 0), (0, 24), (940, 136)),
                                  image("#00000059", 20), OVERLAP], [
        node("LoadingLbl", [fill((20, 4)), label(text=" ", size="small")])], active=False)
    panel = node("Panel", [rt(size=(1100, 800)), portrait(size=(1000, 1100)), image("panel", 40),
                           OVERLAP], [main_part, form, loading])
    refs = {"type": "UiRefsBugReportCtn", "animatedContent": P,
            "EmailInput": F + "/EmailInput", "DescriptionInput": F + "/DescriptionInput",
            "SupportRequestIdInput": M_ + "/FixRowCtn/SupportRequestIdInput",
            "LoadingLbl": P + "/LoadingCtn/LoadingLbl", "MainCtn": M_, "LoadingCtn": P + "/LoadingCtn",
            "SupportRequestCtn": F, "defaultSelected": M_ + "/BugReportSupportRequestBtn"}
    return layout([node("BugReport", [fill(), group(), image("dim", raycast=True), OVERLAP,
                                      refs], [panel], active=False)],
                  "The support desk: a request with the save, or a repaired save fetched.")


def boot():
    return {"format": 1, "comment": "The first scene: it only has the main scene loaded.",
            "objects": [node("Boot", [{"type": "Canvas"}], [
                node("BootScreen", [fill(), image("backdrop"),
                                    {"type": "UiRefsLoadingInit",
                                     "LoadingIcon": "/Boot/BootScreen/LoadingIcon"}], [
                    node("Logo", [rt(pos=(0, 60), size=(1000, 160)),
                                  portrait(pos=(0, 60), size=(960, 160)),
                                  label(text="<color=#FFD23F>TRELVEX</color> MOTO", size="title",
                                        bold=True, wrap=False)]),
                    node("LoadingIcon", [rt((0.5, 0), (0.5, 0.5), (0, 200), (100, 100)),
                                         image("textDim", icon="restart")])])])]}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    files = {
        "MainCanvas": layout([node("Canvas", [{"type": "Canvas", "referenceResolution": [1920, 1080],
                                               "matchWidthOrHeight": 0.5,
                                               # the least every layout is made to fit
                                               "minimumSize": [1080, 978],
                                               "minimumPortraitSize": [1080, 1900]}])],
                             "The canvas of the main scene; the screens go under it."),
        "Dialog": dialog(),
        "MenuBackground": menu_background(),
        "MenuHeader": menu_header(),
        "MainMenu": main_menu(),
        "Singleplayer": level_list("Singleplayer", "UiRefsSingleplayer", "UiRefsSingleplayerRegion",
                                   "SinglePlayerBackBtn", "singleplayerTitle",
                                   [(1, 30, 10, 5), (2, 30, 10, 5), (3, 7, 7, 4)], "LevelBtn"),
        "CrazyLevels": level_list("CrazyLevels", "UiRefsCrazyLevels", "UiRefsCrazyLevelsRegion",
                                  "CrazyLevelsBackBtn", "crazyLevelsTitle",
                                  [(1, 10, 5, 5), (2, 5, 5, 5)], "CrazyLevelBtn"),
        "Loading": loading(),
        "DialogTerms": terms(),
        "ShortMessage": short_message(),
        "Controls": controls(),
        "Settings": settings(),
        "DebugPanel": debug_panel(),
        "HandPosture": hand_posture(),
        "DebugConsole": debug_console(),
        "Events": events(),
        "EventDetails": event_details(),
        "ManageAccount": manage_account(),
        "Newsletter": newsletter(),
        "Watch": watch(),
        "InterstitialAd": interstitial_ad(),
        "HouseAd": house_ad(),
        "StoreBikes": store_bikes(),
        "OutOfCoins": out_of_coins(),
        "StoreDecorations": store_decorations(),
        "BugReport": bug_report(),
    }
    for name, doc in files.items():
        with open(os.path.join(here, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
    scenes = os.path.join(os.path.dirname(here), "scenes")
    os.makedirs(scenes, exist_ok=True)
    with open(os.path.join(scenes, "Boot.json"), "w", encoding="utf-8") as f:
        json.dump(boot(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
