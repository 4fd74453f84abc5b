#!/usr/bin/env python3
"""Writes InGame.json: the layout of the in-game screen (UiRefsGame) and its panels.

Canvas units at the 1920 x 1080 reference; y up. The screen finds its parts by object name
(docs/ui-ingame.md lists them); the positions it sets itself (the header's x positions, the star row
of the results, the drive buttons' places from the player's touch layout) start here at their
defaults. Captions name localisation keys (textKey); texts the screen writes have none.

Run:  python3 assets/ui/InGame.py   (from the repository root)
"""
import json
import os

MARGIN = 44          # safe margin on every edge: 3 % of the short side at every shape
HEADER_SCALE = 1.25  # the header is drawn in its own units, scaled up to touch size
HEADER_H = 84        # header row height in its own units
# The panels stay below the header: its bottom edge, with a little air.
PANEL_TOP = MARGIN + round(HEADER_H * HEADER_SCALE) + 16
PANEL_TOP_PORTRAIT = PANEL_TOP + round(96 * HEADER_SCALE)
# Drive buttons, own units of the controls area (the player's layout moves them).
SPEED = [340, 270]
BRAKE = [250, 270]
BOOST = [340, 170]
TILT = [250, 270]
DRAG = [525, 270]
# The buttons of the crash panel: one size, so they read as one set of choices.
PANEL_BTN = [440, 110]
BTN_RESTING = "#FFFFFF64"  # the default drive button colour; the screen repaints it
DRIVE_INK = "#1A2233"


def rect(**kw):
    c = {"type": "RectTransform"}
    c.update(kw)
    return c


def portrait(**kw):
    c = {"type": "PortraitLayout"}
    c.update(kw)
    return c


def image(color="#FFFFFF", **kw):
    c = {"type": "Image", "color": color}
    c.update(kw)
    return c


def label(text=None, key=None, size="body", bold=False, color="text", **kw):
    c = {"type": "Label", "fontSize": size, "bold": bold, "color": color}
    if text is not None:
        c["text"] = text
    if key is not None:
        c["textKey"] = key
    c.update(kw)
    return c


def obj(name, *components, children=None, active=True, scale=None):
    o = {"name": name, "components": list(components)}
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = scale
    if children:
        o["children"] = children
    return o


def box(anchor, pivot, pos, size):
    return rect(anchor=anchor, pivot=pivot, anchoredPosition=pos, sizeDelta=size)


def centred(pos, size):
    return box([0.5, 0.5], [0.5, 0.5], pos, size)


def icon(name, icon_name, pos, size, color="text", anchor=(0.5, 0.5)):
    return obj(name, box(list(anchor), list(anchor), pos, size),
               image(color, icon=icon_name, raycastTarget=False))


def panel_button(name, icon_name, key, pos, size, color="button", font="body"):
    """A rounded button with its icon on the left and its caption beside it; without a caption
    key, the icon alone in the middle."""
    h = size[1]
    glyph = round(h * 0.5)
    if key is None:
        children = [icon("Icon", icon_name, [0, 0], [glyph, glyph])]
    else:
        children = [
            icon("Icon", icon_name, [round(h * 0.28), 0], [glyph, glyph], anchor=(0, 0.5)),
            obj(name.replace("Btn", "") + "Lbl",
                rect(stretch=True, anchoredPosition=[round(h * 0.35), 0],
                     sizeDelta=[-round(h * 0.7) - 24, 0]),
                label(key=key, size=font, bold=True)),
        ]
    return obj(name, centred(pos, size), image(color, cornerRadius=26, shadow=8),
               {"type": "Button"}, children=children)


def header_plate(name, pos, size, *children):
    return obj(name, box([0, 1], [0, 1], pos, size), image("panel", cornerRadius=18),
               children=list(children))


def star_group(name, count, size, step, centre, anchor=(0.5, 1)):
    """`count` stars in a row centred on `centre`. The named image is the row's middle, of no
    size (so it draws nothing): the screen colours it and scales it, and the stars below it
    take its colour and grow about the middle."""
    stars = [obj("%sStar%d" % (name, k + 1),
                 box([0.5, 0.5], [0.5, 0.5], [step * (k - (count - 1) / 2), 0], [size, size]),
                 image("#FFFFFF", icon="star", raycastTarget=False), {"type": "AllowOverlap"})
             for k in range(count)]
    return obj(name, box(list(anchor), [0.5, 0.5], centre, [0, 0]),
               image("#FFFFFF", raycastTarget=False), children=stars)


def header():
    restart = obj("InGameRestartBtn", box([0, 1], [0, 1], [0, 0], [HEADER_H, HEADER_H]),
                  image("panel", cornerRadius=20, shadow=6), {"type": "Button"},
                  children=[icon("Icon", "restart", [0, 0], [48, 48])])
    time = header_plate(
        "TimeCtn", [91, 0], [175, HEADER_H],
        obj("TimeLbl", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                            anchoredPosition=[0, -2], sizeDelta=[-8, 48]),
            label("0.00", size=37, bold=True, wrap=False)),
        obj("BestTimeLbl", rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0],
                                anchoredPosition=[0, 6], sizeDelta=[-10, 28]),
            label("", size=19, color="textDim", wrap=False)))
    booster = obj("BoosterCtn", box([0, 1], [0, 1], [272, 0], [180, HEADER_H]), children=[
        obj("BoosterBar", rect(stretch=True), image("panel", cornerRadius=18), children=[
            icon("BoostIcon", "boost", [12, 0], [40, 40], color="boost", anchor=(0, 0.5)),
            obj("BoosterBarBackImg", box([0, 0.5], [0, 0.5], [60, 0], [106, 22]),
                image("#FFFFFF26", cornerRadius=11, raycastTarget=False)),
            obj("BoosterBarFillImg", box([0, 0.5], [0, 0.5], [60, 0], [106, 22]),
                image("boost", cornerRadius=11, raycastTarget=False),
                {"type": "AllowOverlap"}),  # the fill lies on its track
        ]),
    ])
    left = obj("HeaderLeftCtn", box([0, 1], [0, 1], [0, 0], [452, HEADER_H]),
               children=[restart, time, booster], scale=[HEADER_SCALE, HEADER_SCALE])

    pause = obj("InGamePauseBtn", box([1, 1], [1, 1], [0, 0], [HEADER_H, HEADER_H]),
                image("panel", cornerRadius=20, shadow=6), {"type": "Button"},
                children=[icon("Icon", "pause", [0, 0], [44, 44])])
    entries = []
    for i in range(3):
        # Fastest first, each with its count of stars, as on every other screen.
        entries.append(obj(
            "StarEntry%d" % i, box([0, 0.5], [0, 0.5], [6 + 106 * i, 0], [104, 76]), children=[
                star_group("StarImg", 3 - i, 24, 26, [0, -22]),
                obj("StarTimeLbl", box([0.5, 0], [0.5, 0], [0, 4], [104, 32]),
                    label("0.00", size=22, bold=True, wrap=False)),
            ]))
    stars = obj("StarsCtn", box([1, 1], [1, 1], [-86, 0], [330, HEADER_H]),
                portrait(anchor=[1, 1], pivot=[1, 1], anchoredPosition=[3, -96],
                         sizeDelta=[330, HEADER_H]),
                image("panel", cornerRadius=18), children=entries)
    right = obj("HeaderRightCtn", box([1, 1], [1, 1], [0, 0], [416, HEADER_H]),
                children=[pause, stars], scale=[HEADER_SCALE, HEADER_SCALE])
    return obj("HeaderCtn", rect(stretch=True, sizeDelta=[-2 * MARGIN, -2 * MARGIN]),
               children=[left, right])


def drive_button(name, icon_name, anchor, pos, size, label_name=None, key=None):
    # Dark drawings on the frosted white buttons read over a bright sky and a night alike.
    children = [icon("Icon", icon_name, [0, 22 if label_name else 0], [110, 110],
                     color=DRIVE_INK)]
    if label_name:
        children.append(obj(label_name, box([0.5, 0], [0.5, 0], [0, 16], [size[0] - 16, 44]),
                            label(key=key, size=28, bold=True, color=DRIVE_INK, wrap=False)))
    return obj(name, box(anchor, anchor, pos, size), image(BTN_RESTING, cornerRadius=44),
               {"type": "Button"}, children=children)


def controls():
    # Layout B (speed on the right), the default scheme's; the screen applies the player's.
    return obj("ControlsCtn", rect(stretch=True, sizeDelta=[-2 * MARGIN, -2 * MARGIN]), children=[
        drive_button("InGameSpeedUpBtn", "arrow-right", [1, 0], [0, 0], SPEED,
                     "SpeedLbl", "gameSpeedHint"),
        drive_button("InGameBrakeBtn", "arrow-left", [1, 0], [-369, 0], BRAKE,
                     "BrakeLbl", "gameBrakeHint"),
        drive_button("InGameBoostBtn", "boost", [1, 0], [0, 295], BOOST),
        drive_button("InGameTiltLeftBtn", "tilt-back", [0, 0], [0, 0], TILT,
                     "TiltLeftLbl", "gameTiltLeftHint"),
        drive_button("InGameTiltRightBtn", "tilt-forward", [0, 0], [275, 0], TILT,
                     "TiltRightLbl", "gameTiltRightHint"),
        obj("InGameDragToTiltBtn", box([0, 0], [0, 0], [0, 0], DRAG),
            image(BTN_RESTING, cornerRadius=44), {"type": "Button"}, active=False, children=[
                obj("DragToTiltLbl", rect(stretch=True, sizeDelta=[-40, -40]),
                    label(key="gameDragToTilt", size=34, bold=True, color=DRIVE_INK)),
            ]),
    ])


def stunt():
    return obj("StuntCtn", box([0.5, 0.72], [0.5, 0.5], [0, 0], [880, 130]),
               {"type": "CanvasGroup", "alpha": 0},
               image("panel", cornerRadius=65, raycastTarget=False), active=False, children=[
                   obj("StuntLbl", rect(stretch=True, sizeDelta=[-40, 0]),
                       label("", size=64, bold=True, color="accent", wrap=False)),
               ])


def start_overlay():
    # Just under the header, where the sky is: the bike and rider stand in the lower half at
    # every screen shape, and a tap anywhere starts the ride anyway.
    return obj("StartOverlayCtn", rect(stretch=True), active=False, children=[
        obj("InGameStartLevelBtn", box([0.5, 1], [0.5, 1], [0, -PANEL_TOP], [760, 150]),
            portrait(anchor=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -PANEL_TOP_PORTRAIT],
                     sizeDelta=[760, 150]),
            image("panel", cornerRadius=40, shadow=14), {"type": "Button"}, children=[
                icon("Icon", "play", [44, 0], [84, 84], color="buttonGo", anchor=(0, 0.5)),
                obj("TapToStartLbl", rect(stretch=True, anchoredPosition=[60, 0],
                                          sizeDelta=[-160, 0]),
                    label(key="gameTapToStart", size="heading", bold=True)),
            ]),
    ])


def panel(name, controller, size, children, default_selected, box_layout=None):
    """A dimmed backdrop over the ride and a box in the space below the header."""
    box_components = [centred([0, 0], size), image("panel", cornerRadius=40, shadow=24)]
    if box_layout:
        box_components.append(box_layout)
    area = obj("PanelAreaCtn",
               rect(stretch=True, anchoredPosition=[0, -(PANEL_TOP - MARGIN) / 2],
                    sizeDelta=[-2 * MARGIN, -(PANEL_TOP + MARGIN)]),
               portrait(stretch=True, anchoredPosition=[0, -(PANEL_TOP_PORTRAIT - MARGIN) / 2],
                        sizeDelta=[-2 * MARGIN, -(PANEL_TOP_PORTRAIT + MARGIN)]),
               children=[obj("BoxCtn", *box_components, children=children)])
    box_path = "/InGame/%s/PanelAreaCtn/BoxCtn" % name
    return obj(name, rect(stretch=True), {"type": "CanvasGroup"},
               {"type": controller, "defaultSelected": box_path + "/" + default_selected,
                "animatedContent": box_path},
               image("dim"), {"type": "AllowOverlap"}, active=False, children=[area])


def top_label(name, y, height, size, bold=False, key=None, color="text", width=-60):
    """A line across the top of a panel's box (`width` is added to the box's width)."""
    return obj(name, rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                          anchoredPosition=[0, y], sizeDelta=[width, height]),
               label("" if key is None else None, key=key, size=size, bold=bold, color=color,
                     wrap=False))


def totals_row(width, prize=False):
    """The player's coins (with a won prize beside them) and stars, centred on one line."""
    items = [obj("CoinsTotalLbl", box([0, 1], [0, 1], [0, 0], [300, 50]),
                 label("", size=34, bold=True, align="right", wrap=False))]
    if prize:
        items.append(obj("CoinPrizeLbl", box([0, 1], [0, 1], [0, 0], [140, 50]),
                         label("", size=34, bold=True, color="coin", align="left", wrap=False),
                         active=False))
    items += [
        obj("StarsTotalCtn", box([0, 1], [0, 1], [0, 0], [50, 50]), children=[
            obj("StarsTotalImg", centred([0, 0], [40, 40]),
                image("#FFFFFF", icon="star", raycastTarget=False))]),
        obj("StarsTotalLbl", box([0, 1], [0, 1], [0, 0], [150, 50]),
            label("", size=34, bold=True, align="left", wrap=False)),
    ]
    return obj("TotalsCtn", box([0, 1], [0, 1], [0, 0], [width, 50]),
               {"type": "LayoutGroup", "kind": "row", "spacing": [14, 0], "center": True,
                "fitContent": False}, children=items)


def pause_panel():
    entries = []
    for place, star in enumerate([2, 1, 0]):  # fastest first, as in the header
        count = star + 1
        stars = [obj("StarImg%d" % k, box([0.5, 1], [0.5, 1], [(k - (count - 1) / 2) * 44, 0],
                                           [40, 40]),
                     image("#FFFFFF", icon="star", raycastTarget=False))
                 for k in range(count)]
        entries.append(obj("Star%dEntry" % star, centred([(place - 1) * 230, 0], [210, 104]),
                           children=stars + [
                               obj("Star%dTimeLbl" % star, box([0.5, 0], [0.5, 0], [0, 0],
                                                               [210, 54]),
                                   label("", size=40, bold=True, wrap=False))]))
    return panel("PauseCtn", "UiRefsGamePauseCtn", [900, 620], [
        top_label("TitleLbl", -22, 104, "title", bold=True, key="gamePaused"),
        top_label("LevelLbl", -126, 50, "body", color="textDim"),
        obj("StarTimesCtn", centred([0, 62], [700, 104]), children=entries),
        obj("BestTimeLbl", centred([0, -20], [700, 52]), label("", size="body", wrap=False)),
        # Restart and leave are the well-known icons; resuming, what the player came for, is
        # the big button in the middle.
        panel_button("InGamePauseRestartBtn", "restart", None, [-265, -130], [120, 120]),
        panel_button("InGamePauseResumeBtn", "play", "gameResume", [0, -130], [340, 120],
                     color="buttonGo"),
        panel_button("InGamePauseExitBtn", "back", None, [265, -130], [120, 120]),
        obj("RewardedVideoBtn", centred([0, -250], [400, 96]),  # "Gratis-Münzen" fits
            image("buttonPrimary", cornerRadius=26, shadow=8), {"type": "Button"},
            active=False, children=[
                icon("Icon", "video", [26, 0], [46, 46], anchor=(0, 0.5)),
                obj("RewardedVideoLbl", rect(stretch=True, anchoredPosition=[30, 0],
                                             sizeDelta=[-90, 0]),
                    label(key="gameRewardedVideo", size=34, bold=True)),
            ]),
    ], "InGamePauseResumeBtn")


def retry_panel():
    # A column that closes up over rows that are not there (the rewind offers, until rewinding
    # is offered), so the box is never half empty.
    width = 900
    title_row = obj("TitleRowCtn", box([0, 1], [0, 1], [0, 0], [width, 104]), children=[
        top_label("TitleLbl", 0, 104, "title", bold=True, key="gameCrashed", width=0),
    ])
    checkpoint = obj("CheckpointCtn",
                     box([0.5, 0.5], [0.5, 0.5], [230, 0], [PANEL_BTN[0], 180]),
                     children=[
        obj("InGameRetryFromCheckpointBtn", box([0.5, 1], [0.5, 1], [0, 0], PANEL_BTN),
            {"type": "CanvasGroup", "alpha": 0},
            image("button", cornerRadius=26, shadow=8), {"type": "Button"}, children=[
                icon("Icon", "flag", [36, 0], [64, 64], anchor=(0, 0.5)),
                obj("RetryFromCheckpointLbl", rect(stretch=True, anchoredPosition=[45, 0],
                                                   sizeDelta=[-114, 0]),
                    label(key="gameRetryFromCheckpoint", size=32, bold=True)),
            ]),
        obj("FromLastCheckpointLbl", box([0.5, 0], [0.5, 0], [0, 0], [PANEL_BTN[0], 40]),
            label(key="gameRetryFromCheckpointHint", size=24, color="textDim"), active=False),
    ])
    buttons_row = obj("ButtonsRowCtn", box([0, 1], [0, 1], [0, 0], [width, 180]), children=[
        obj("RetryBtnCtn", box([0.5, 0.5], [0.5, 0.5], [-230, 0], [PANEL_BTN[0], 180]),
            children=[
            panel_button("InGameRestartBtn", "restart", "gameRetry", [0, 35], PANEL_BTN,
                         color="buttonPrimary"),
        ]),
        checkpoint,
    ])
    # Green, not the orange of Retry: the rewind carries the ride on, a choice of its own.
    offers = obj("RewindButtonsCtn", box([0, 1], [0, 1], [0, 0], [width, PANEL_BTN[1]]),
                 {"type": "CanvasGroup", "alpha": 0}, active=False, children=[
        obj("RewindButtonsSlideCtn", centred([0, 0], PANEL_BTN), children=[
            obj("InGameStartRewindWithCoinsBtn", rect(stretch=True),
                image("buttonGo", cornerRadius=26, shadow=8), {"type": "Button"},
                children=[
                    icon("Icon", "clock", [28, 0], [54, 54], anchor=(0, 0.5)),
                    obj("RewindWithCoinsLbl", box([0, 0.5], [0, 0.5], [96, 0], [180, 80]),
                        label(key="gameRewind", size=40, bold=True, align="left")),
                    obj("InGameStartRewindWithCoinsCostsTMProLbl",
                        box([1, 0.5], [1, 0.5], [-24, 0], [140, 80]),
                        label("", size=36, bold=True, align="right", wrap=False)),
                ]),
            obj("InGameStartRewindWithAdsBtn", rect(stretch=True),
                image("buttonGo", cornerRadius=26, shadow=8), {"type": "Button"},
                active=False, children=[
                    icon("Icon", "video", [28, 0], [54, 54], anchor=(0, 0.5)),
                    obj("RewindWithAdsLbl", rect(stretch=True, anchoredPosition=[40, 0],
                                                 sizeDelta=[-110, 0]),
                        label(key="gameRewind", size=40, bold=True)),
                ]),
        ]),
    ])
    exit_row = obj("ExitRowCtn", box([0, 1], [0, 1], [0, 0], [width, PANEL_BTN[1]]), children=[
        panel_button("InGameRetryExitBtn", "back", "gameExit", [0, 0], PANEL_BTN),
    ])
    return panel("RetryCtn", "UiRefsGameRetryCtn", [960, 560],
                 [title_row, totals_row(width), buttons_row, offers, exit_row],
                 "ButtonsRowCtn/RetryBtnCtn/InGameRestartBtn",
                 box_layout={"type": "LayoutGroup", "kind": "column", "padding": 30,
                             "spacing": [0, 24]})


def finished_panel():
    # Rows from the top: title, level, totals, time, difference, the name field with its
    # caption (a new best only), the stars (the screen lowers them under the name field), the
    # buttons.
    stars = []
    for place, star in enumerate([2, 1, 0]):  # fastest first, as in the header and the pause
        x = (place - 1) * 200
        stars.append(star_group("Star%dImg" % star, star + 1, 58, 62, [x, -50]))
        stars.append(obj("Star%dTimeLbl" % star, box([0.5, 0], [0.5, 0], [x, 2], [190, 44]),
                         label("", size=36, bold=True, wrap=False)))
    field_path = "/InGame/LevelFinishedCtn/PanelAreaCtn/BoxCtn/HighscoreNameInput"
    name_field = obj(
        "HighscoreNameInput", centred([0, 0], [520, 72]),
        image("#FFFFFF26", cornerRadius=16),
        {"type": "InputField", "textLabel": field_path + "/Text",
         "placeholderLabel": field_path + "/Placeholder", "characterLimit": 10},
        active=False, children=[
            obj("Text", rect(stretch=True, sizeDelta=[-30, 0]),
                label("", size="body", bold=True, richText=False, wrap=False)),
            obj("Placeholder", rect(stretch=True, sizeDelta=[-30, 0]),
                label(key="highscoreNamePlaceholder", size=34, color="textDim", wrap=False)),
            # What the name is for, above the field (it stays when a name is typed).
            obj("CaptionLbl", box([0.5, 1], [0.5, 0], [0, 4], [800, 36]),
                label(key="highscoreNameCaption", size=28, color="textDim", wrap=False)),
        ])
    totals = totals_row(920, prize=True)
    totals["components"][0] = centred([0, 224], [920, 50])
    return panel("LevelFinishedCtn", "UiRefsGameLevelFinishedCtn", [980, 770], [
        top_label("TitleLbl", -22, 72, "heading", bold=True, color="accent"),
        top_label("LevelLbl", -94, 40, "small", color="textDim"),
        totals,
        obj("TimeLbl", centred([0, 163], [900, 72]), label("", size="heading", bold=True,
                                                          wrap=False)),
        obj("DifferenceLbl", centred([0, 103], [900, 44]), label("", size=36, wrap=False)),
        name_field,
        obj("StarsCtn", centred([0, -4], [640, 144]), children=stars),
        panel_button("InGameLevelFinishedRestartBtn", "restart", "gameRestart", [-190, -318],
                     [340, 110]),
        panel_button("InGameLevelFinishedResumeBtn", "play", "gameContinue", [190, -318],
                     [340, 116], color="buttonGo"),
    ], "InGameLevelFinishedResumeBtn")


def event_finished_panel():
    """The end of an event ride: the time, the rank, and the upload's message or failure."""
    return panel("EventLevelFinishedCtn", "UiRefsGameEventLevelFinishedCtn", [980, 700], [
        top_label("TitleLbl", -22, 72, "heading", bold=True, color="accent",
                  key="gameEventFinished"),
        obj("TimeLbl", centred([0, 190], [900, 72]), label("", size="heading", bold=True,
                                                          wrap=False)),
        obj("EventRankCaptionLbl", centred([0, 120], [600, 44]),
            label(key="gameEventRank", size=34, color="textDim", wrap=False), active=False),
        obj("EventRankLbl", centred([0, 40], [500, 110]), label("", size="title", bold=True,
                                                               color="accent", wrap=False),
            active=False),
        obj("MessageLbl", centred([0, -65], [900, 96]), label("", size="body", bold=True),
            active=False),
        obj("ErrorLbl", centred([0, -140], [900, 50]), label("", size=30, color="worse"),
            active=False),
        obj("RetriesLbl", centred([0, -185], [600, 30]), label("", size=26, color="textDim",
                                                              wrap=False)),
        panel_button("InGameEventLevelFinishedRestartBtn", "restart", "gameRestart",
                     [-190, -265], [300, 110]),
        panel_button("InGameEventLevelFinishedResumeBtn", "play", "gameContinue", [190, -265],
                     [340, 116], color="buttonGo"),
    ], "InGameEventLevelFinishedResumeBtn")


def rewind_panel():
    """Over the frozen ride: a white flash as it opens; at the top the hint, the ride clock of
    the moment shown with the recorded window as a track, and the countdown's own plate (all
    above the rider); the four scrub buttons along the bottom (no dim: the player must see the
    ride)."""
    buttons = obj("BtnCtn", box([0.5, 0], [0.5, 0], [0, MARGIN], [760, 150]),
                  image("panel", cornerRadius=40, shadow=24), children=[
        panel_button("InGameRewindBackwardBtn", "arrow-left", None, [-270, 0], [150, 110]),
        panel_button("InGameRewindStopBtn", "pause", None, [-90, 0], [150, 110]),
        panel_button("InGameRewindForwardBtn", "arrow-right", None, [90, 0], [150, 110]),
        panel_button("InGameRewindPlayBtn", "play", None, [270, 0], [150, 110],
                     color="buttonGo"),
    ])
    track_width = 520
    timeline = obj("RewindTimeCtn", box([0.5, 1], [0.5, 1], [0, -(MARGIN + 76 + 16)], [780, 84]),
                   image("panel", cornerRadius=24, shadow=12), children=[
        obj("RewindClockLbl", box([0, 0.5], [0, 0.5], [28, 0], [190, 64]),
            label("0.00", size=44, bold=True, align="left", wrap=False)),
        obj("RewindTimelineCtn", box([0, 0.5], [0, 0.5], [228, 0], [track_width, 22]),
            image("#FFFFFF26", cornerRadius=11, raycastTarget=False), children=[
                obj("RewindTimelineFillImg", box([0, 0.5], [0, 0.5], [0, 0], [track_width, 22]),
                    image("accent", cornerRadius=11, raycastTarget=False),
                    {"type": "AllowOverlap"}),
                obj("RewindTimelineMarkerImg", box([0, 0.5], [0.5, 0.5], [track_width, 0],
                                                   [16, 50]),
                    image("#FFFFFF", cornerRadius=8, raycastTarget=False),
                    {"type": "AllowOverlap"}),
            ]),
    ])
    countdown = obj("CountdownCtn", box([0.5, 1], [0.5, 1], [0, -MARGIN], [860, 200]),
                    image("panel", cornerRadius=40, shadow=18), active=False, children=[
        obj("TitleLbl", box([0, 0.5], [0, 0.5], [40, 0], [600, 90]),
            label(key="gameRewindGetReady", size="heading", bold=True, wrap=False)),
        obj("CountdownLbl", box([1, 0.5], [1, 0.5], [-40, 0], [180, 180]),
            label("", size=150, bold=True, color="accent", wrap=False),
            {"type": "CanvasGroup"}),
    ])
    return obj("RewindCtn", rect(stretch=True), {"type": "UiRefsGameRewind"},
               {"type": "AllowOverlap"}, active=False, children=[
        obj("WhiteFlashImg", rect(stretch=True),
            image("#FFFFFF", raycastTarget=False), {"type": "CanvasGroup", "alpha": 0}),
        obj("RewindHintCtn", box([0.5, 1], [0.5, 1], [0, -MARGIN], [780, 76]),
            image("panel", cornerRadius=24, shadow=12), children=[
                obj("RewindHintLbl", rect(stretch=True, sizeDelta=[-40, 0]),
                    label(key="gameRewindHint", size=34, bold=True, wrap=False))]),
        timeline,
        countdown,
        buttons,
    ])


def screen():
    return obj("InGame", rect(stretch=True), {"type": "UiRefsGame"}, active=False, children=[
        obj("InGameCtn", rect(stretch=True), children=[header(), controls(), stunt()]),
        start_overlay(),
        pause_panel(),
        retry_panel(),
        finished_panel(),
        event_finished_panel(),
        rewind_panel(),
    ])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    layout = {"format": 1, "comment": "Generated by InGame.py beside it; edit that, not this.",
              "objects": [screen()]}
    with open(os.path.join(here, "InGame.json"), "w", encoding="utf-8") as f:
        json.dump(layout, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
