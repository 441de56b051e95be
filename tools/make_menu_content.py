#!/usr/bin/env python3
"""Writes the main menu, the scene at build index 0 (assets/scenes/Start.json). Edit this script, not
the file it writes.

    python3 tools/make_menu_content.py

The "StartScreen" object (the remote settings controller and the game-data receiver) is kept exactly
as the file has it; everything else is written here. Panels are named after the StartManager (and
Multiplayer, DailyManager, ...) fields that hold them, buttons after the operation they call (the
unlock pop-up's buttons keep the names its operation dispatches on: "BtnCoins", "Back").

Look: the palette and sizes of tools/make_match_content.py (one font, buttons at least 120 canvas
units high on the 1920 x 1080 canvas); the screens leave the top 150 units to the coins and lives bar.
"""

import json
import os

from make_match_content import (BAD, BTN, BUTTON_H, DARK, DIM, FRAME, GOLD, GOOD, INK, ROOT, STORY_LEVELS, audio,
                                button, call, dimmer, obj, panel, rect, text, write)

MUTED = "#8A93A8"    # secondary text
CARD = "#1E2230"     # story cards
GREEN = "#2E7D4F"
PURPLE = "#7A4BC2"
LOCK = "#000000B0"

C = "Canvas"
MENU = "Menu"  # the object with StartManager, Multiplayer, SelectModeManager, LevelManager's data, ...
SM = "StartManager"

# The stories in their fixed order: key, title, unlock price (the unlock pop-up charges the same).
STORIES = [
    ("PathOfNinja", "Path of Ninja", 0, "#3E6FB0"),
    ("Gravity", "Gravity", 2500, "#5B4BA8"),
    ("Cowboy", "Cowboy", 3500, "#A8743A"),
    ("StickOfLaw", "Stick of Law", 4500, "#3A8A8A"),
    ("Classic", "Classic", 5000, "#6A6F80"),
    ("DeadlySpikes", "Deadly Spikes", 6000, "#A83A4A"),
    ("PathOfNinja2", "Path of Ninja II", 10000, "#2E5C9A"),
    ("Boxer", "Boxer", 10000, "#B0503A"),
    ("Advanced", "Advanced", 12000, "#4A7A3A"),
    ("Viking", "Viking", 15000, "#7A5A3A"),
    ("Viking2", "Viking II", 20000, "#5A4A3A"),
    ("Sword", "Sword", 25000, "#8A8A3A"),
]

# Daily rewards: the day names (their preference keys) and their coins, growing over the week.
DAYS = ["DAY 1", "DAY 2", "DAY 3", "DAY 4", "DAY 5", "DAY 6"]
DAY_COINS = [20, 30, 50, 75, 100, 150]

LEVEL_COLUMNS = 5
CARD_SPACING = 640


def op(component, name, arg=None, target=MENU):
    return call(target, component, name, arg)


def sm(name, arg=None):
    return op(SM, name, arg)


def screen(name, children, active=True, components=()):
    """A whole screen: a transparent area below the top bar that takes no taps itself."""
    return obj(name, [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, -150],
                       "pivot": [0.5, 0]}, *components], children, active=active)


def title(value, y=-60, font=110, color=INK):
    return text("Title", value, anchor=(0.5, 1), pos=(0, y), size=(1400, 150), font=font, bold=True, color=color)


def back_button(name, calls, anchor=(0, 1), pos=(180, -70)):
    return button(name, "BACK", calls, anchor=anchor, pos=pos, size=(260, BUTTON_H), font=44)


# ---------------------------------------------------------------- the top bar and the start screen

def top_bar():
    return obj("TopBar", [rect((0.5, 1), (1920, 150)), {"type": "Panel", "color": "#0B0D1290"}], [
        obj("Coins", [rect((0, 0.5), (360, 100)), {"type": "Panel", "color": "#00000080", "cornerRadius": 50}], [
            obj("CoinIcon", [rect((0, 0.5), (64, 64)), {"type": "Panel", "color": GOLD, "cornerRadius": 32,
                                                         "acceptsTaps": False}], pos=(56, 0)),
            text("TxtCoin", "0", anchor=(0, 0.5), pos=(210, 0), size=(240, 100), font=56, bold=True, color=GOLD,
                 extra=[{"type": "test", "isCoinCount": True}]),
        ], pos=(220, 0)),
        obj("Lives", [rect((1, 0.5), (440, 100)), {"type": "Panel", "color": "#00000080", "cornerRadius": 50}], [
            obj("LifeIcon", [rect((0, 0.5), (64, 64)), {"type": "Panel", "color": BAD, "cornerRadius": 32,
                                                         "acceptsTaps": False}], pos=(56, 0)),
            text("Count", "5", anchor=(0, 0.5), pos=(140, 0), size=(90, 100), font=56, bold=True, color=BAD,
                 extra=[{"type": "LifeCounter"}]),
            text("Timer", "Full", anchor=(0, 0.5), pos=(310, 0), size=(230, 100), font=44,
                 extra=[{"type": "LIFESAddCounter"}]),
        ], pos=(-240, 0)),
    ], pos=(0, -75))


def start_screen():
    big = (720, 170)
    return screen("GUIStart", [
        text("Title", "LIMBFALL", anchor=(0.5, 1), pos=(0, -110), size=(1400, 220), font=190, bold=True),
        text("Tagline", "ragdoll fights, one blow at a time", anchor=(0.5, 1), pos=(0, -230), size=(1200, 80),
             font=44, color=MUTED),
        button("one_player", "PLAY", [sm("one_player")], pos=(0, 80), size=big, color=GREEN, font=80),
        button("click_EndlessMode", "ENDLESS", [sm("click_EndlessMode")], pos=(-190, -110), size=(340, BUTTON_H),
               color=PURPLE),
        button("clickMultiplayer", "2 PLAYERS", [op("Multiplayer", "clickMultiplayer")], pos=(190, -110),
               size=(340, BUTTON_H)),
        # The bottom row: options, store, leaderboards and exit.
        obj("Row", [rect((0.5, 0), (1500, BUTTON_H))], [
            button("click_Options", "OPTIONS", [sm("click_Options")], pos=(-540, 0), size=(330, BUTTON_H), font=44),
            button("click_Boosters", "STORE", [sm("click_Boosters")], pos=(-180, 0), size=(330, BUTTON_H),
                   color="#A8741A", font=44),
            button("showLeaderBoardsUI", "LEADERBOARDS", [op("LeaderboardController", "showLeaderBoardsUI",
                                                             target="Leaderboards")],
                   pos=(180, 0), size=(330, BUTTON_H), font=34),
            button("click_Exit", "EXIT", [sm("click_Exit")], pos=(540, 0), size=(330, BUTTON_H), color="#5A2F3A",
                   font=44),
        ], pos=(0, 120)),
    ])


def continue_screen():
    P = C + "/GUIContinue"
    return screen("GUIContinue", [
        back_button("click_Back_Continue", [sm("click_Back_Continue")]),
        title("WELCOME BACK"),
        text("TxtInfo", "< Unavailable >", anchor=(0.5, 1), pos=(0, -220), size=(1400, 100), font=64, color=GOLD,
             bold=True),
        button("OnClickContinue", "CONTINUE", [op("ContinueScript", "OnClickContinue", target=P)], pos=(0, 90),
               size=(720, 170), color=GREEN, font=76),
        button("activeSelectMode", "STORIES", [sm("activeSelectMode")], pos=(-380, -90), size=(340, BUTTON_H)),
        button("click_EndlessMode", "ENDLESS", [sm("click_EndlessMode")], pos=(0, -90), size=(340, BUTTON_H),
               color=PURPLE),
        button("click_2Player", "2 PLAYERS", [sm("click_2Player")], pos=(380, -90), size=(340, BUTTON_H)),
        text("TxtBestKill", "< best kill = 0 >", pos=(0, -190), size=(800, 70), font=40, color=MUTED),
    ], active=False, components=[{"type": "ContinueScript", "txtInfo": P + "/TxtInfo",
                                   "txtbestKIll": P + "/TxtBestKill", "ContinueBtn": P + "/OnClickContinue",
                                   "NoLifeMsg": C + "/NoLifeMsg"}])


# ---------------------------------------------------------------- stories

def story_card(i, key, name, price, color):
    P = C + "/GUISelectMode/List/Content/" + key
    return obj(key, [rect((0.5, 0.5), (560, 640)), {"type": "Panel", "color": CARD, "cornerRadius": 28},
                     {"type": "ButtonMode", "key": key, "info": P + "/Stars", "bttnMode": P + "/OnClickButton",
                      "bttnUnlock": P + "/ShowLockedPopup", "txtPriceUnlock": P + "/ShowLockedPopup/Price",
                      "imgUnlock": P + "/Lock", "priceUnlock": price, "colors": [INK, MUTED],
                      "txtTitle": P + "/Title", "imageMap": P + "/OnClickButton",
                      "LockedPopup": C + "/LockedLevelPopup"}], [
        # The picture of the story, which opens its level list.
        obj("OnClickButton", [rect((0.5, 1), (500, 330)), {"type": "Image", "color": color},
                              {"type": "Button", "onClick": [call(P, "ButtonMode", "OnClickButton")]}], [
            text("Number", str(i + 1), size=(500, 330), font=200, bold=True, color="#FFFFFF40"),
        ], pos=(0, -195)),
        text("Title", name, anchor=(0.5, 1), pos=(0, -405), size=(540, 80), font=54, bold=True),
        text("Stars", "0/45", anchor=(0.5, 1), pos=(0, -470), size=(540, 60), font=42, color=GOLD),
        obj("Lock", [rect((0.5, 1), (500, 330)), {"type": "Panel", "color": LOCK, "acceptsTaps": False}], [
            text("Label", "LOCKED", size=(500, 330), font=64, bold=True, color=INK),
        ], pos=(0, -195)),
        button("ShowLockedPopup", "UNLOCK", [], anchor=(0.5, 0), pos=(0, 62), size=(420, 100), color=GOLD,
               font=40),
    ], pos=(i * CARD_SPACING, 0))


def fix_unlock_button(card):
    """The unlock button shows its price beside the word; its label moves left to make room."""
    unlock = card["children"][-1]
    unlock["children"][0]["position"] = [-70, 0]
    unlock["children"][0]["components"][1]["fontSize"] = 40
    unlock["children"].append(text("Price", "0", pos=(110, 0), size=(200, 100), font=40, bold=True, color=DARK))
    return card


def story_selection():
    P = C + "/GUISelectMode"
    cards = [fix_unlock_button(story_card(i, *s)) for i, s in enumerate(STORIES)]
    snap = {"type": "ScrollRectSnap_CS", "panel": P + "/List/Content",
            "bttn": [P + "/List/Content/" + s[0] for s in STORIES], "center": P + "/List/Center"}
    drag = {"type": "ScrollRect", "content": P + "/List/Content", "horizontal": True,
            "onBeginDrag": [call(P + "/List", "ScrollRectSnap_CS", "StartDrag")],
            "onEndDrag": [call(P + "/List", "ScrollRectSnap_CS", "EndDrag")]}
    return screen("GUISelectMode", [
        back_button("modeMan_back", [sm("modeMan_back")]),
        title("STORIES"),
        obj("List", [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "size": [0, 660]},
                     {"type": "Panel", "color": "#00000000"}, drag, snap], [
            obj("Center", [rect((0.5, 0.5), (10, 10))]),
            obj("Content", [rect((0.5, 0.5), (10, 10))], cards),
        ], pos=(0, -40)),
        button("MoveToPrevious", "<", [call(P + "/List", "ScrollRectSnap_CS", "MoveToPrevious")], anchor=(0, 0.5),
               pos=(90, -40), size=(120, 200), color="#2F3A55E0", font=90),
        button("MoveToNext", ">", [call(P + "/List", "ScrollRectSnap_CS", "MoveToNext")], anchor=(1, 0.5),
               pos=(-90, -40), size=(120, 200), color="#2F3A55E0", font=90),
        text("Hint", "Finish a story to open the next, or unlock it with coins.", anchor=(0.5, 0), pos=(0, 50),
             size=(1500, 70), font=38, color=MUTED),
    ], active=False, components=[{"type": "AutoTakeTotalStar"}, {"type": "SelectModeScript",
                                                                  "txtCoin": C + "/TopBar/Coins/TxtCoin"}])


# ---------------------------------------------------------------- levels

def level_button(n):
    P = C + "/GUISelect/Grid/Content/" + "Level%d" % n
    col, row = (n - 1) % LEVEL_COLUMNS, (n - 1) // LEVEL_COLUMNS
    stars = [text("Star%d" % k, "\u2605", pos=(-60 + 60 * (k - 1), -55), size=(60, 60), font=52, color=GOLD)
             for k in (1, 2, 3)]
    slots = [text("Slot%d" % k, "\u2605", pos=(-60 + 60 * (k - 1), -55), size=(60, 60), font=52, color="#FFFFFF30")
             for k in (1, 2, 3)]
    return obj("Level%d" % n, [rect((0.5, 0.5), (230, 200)), {"type": "Image", "color": BTN}, {"type": "Button"},
                               {"type": "ButtonLevel", "sprStar": [P + "/Star%d" % k for k in (1, 2, 3)],
                                "panelBlock": P + "/Block", "txtInfo": P + "/Number", "NoLifeMsg": C + "/NoLifeMsg",
                                "comingSoon": P + "/ComingSoon", "colorStarNormal": "#FFFFFF30",
                                "colorStarActive": GOLD}], [
        text("Number", str(n), pos=(0, 25), size=(230, 120), font=84, bold=True),
        *slots, *stars,
        obj("Block", [rect(stretch=True), {"type": "Panel", "color": LOCK}], [
            text("Label", "LOCKED", pos=(0, -55), size=(230, 60), font=30, color=MUTED),
        ]),
        # Over the blocker: a level that the build does not hold yet.
        obj("ComingSoon", [rect((0.5, 0.5), (230, 70)), {"type": "Panel", "color": "#0E1118", "acceptsTaps": False}], [
            text("Label", "SOON", size=(230, 70), font=34, bold=True, color=GOLD),
        ], pos=(0, -55), active=False),
    ], pos=((col - (LEVEL_COLUMNS - 1) / 2) * 260, (1 - row) * 240))


def level_list():
    P = C + "/GUISelect"
    drag = {"type": "ScrollRect", "content": P + "/Grid/Content", "horizontal": False, "vertical": True,
            "onBeginDrag": [call(P + "/Grid", "ScrolViewByPex", "StartDrag")],
            "onEndDrag": [call(P + "/Grid", "ScrolViewByPex", "UnDrag")]}
    return screen("GUISelect", [
        back_button("levelMan_clickBack", [sm("levelMan_clickBack")]),
        text("Title", "Path of Ninja", anchor=(0.5, 1), pos=(0, -60), size=(1400, 150), font=100, bold=True),
        obj("Grid", [rect((0.5, 0.5), (1400, 760)), {"type": "Panel", "color": "#00000000"}, drag,
                     {"type": "ScrolViewByPex", "rectContainer": P + "/Grid/Content", "maxY": 0, "minY": 0,
                      "distance": [0]}], [
            obj("Content", [rect((0.5, 0.5), (10, 10))], [level_button(n) for n in range(1, STORY_LEVELS + 1)]),
        ], pos=(0, -70)),
    ], active=False, components=[{"type": "LevelManager", "btnLevels": [
        {"ref": P + "/Grid/Content/Level%d" % n} for n in range(1, STORY_LEVELS + 1)], "Title": P + "/Title"}])


# ---------------------------------------------------------------- pop-ups

def message_popup(name, heading, message, buttons, height=560, width=1100, active=False, components=(), extra=(),
                  heading_color=INK):
    """A pop-up: a dimmer over everything, a frame with a title, a message of up to two lines below it,
    and its buttons (placed from the frame's bottom edge with pbutton)."""
    return dimmer(name, [panel("Frame", (width, height), [
        text("Title", heading, anchor=(0.5, 1), pos=(0, -90), size=(width - 100, 120), font=76, bold=True,
             color=heading_color),
        text("Message", message, anchor=(0.5, 1), pos=(0, -210), size=(width - 140, 120), font=44),
        *extra, *buttons])], active=active, components=components)


def pbutton(name, label, calls, x=0, y=110, size=(420, BUTTON_H), color=BTN, font=48):
    """A button of a pop-up, `y` canvas units above the frame's bottom edge."""
    return button(name, label, calls, anchor=(0.5, 0), pos=(x, y), size=size, color=color, font=font)


def coming_soon():
    return message_popup("GUIComingSoon", "COMING SOON", "This part of the game is on its way.",
                         [pbutton("click_Back_ComingSoon", "BACK", [sm("click_Back_ComingSoon")])])


def exit_confirmation():
    return message_popup("GUIExit", "QUIT LIMBFALL?", "Your progress is saved.", [
        pbutton("click_Yes_Exit", "YES", [sm("click_Yes_Exit")], x=-240, color=BAD),
        pbutton("click_No_Exit", "NO", [sm("click_No_Exit")], x=240, color=GREEN),
    ])


def options():
    P = C + "/GUIOptions/Frame"

    def switch(name, label, key, y):
        path = P + "/" + name
        return obj(name, [rect((0.5, 0.5), (900, BUTTON_H)),
                          {"type": "OptionChil", "key": key, "bttn": [path + "/Button"], "go_On": path + "/Button/On",
                           "go_Off": path + "/Button/Off"}], [
            text("Label", label, anchor=(0, 0.5), pos=(220, 0), size=(440, BUTTON_H), font=56, align="Left"),
            obj("Button", [rect((1, 0.5), (300, BUTTON_H)), {"type": "Image", "color": BTN}, {"type": "Button"}], [
                text("On", "ON", size=(300, BUTTON_H), font=52, bold=True, color=GOOD),
                text("Off", "OFF", size=(300, BUTTON_H), font=52, bold=True, color=BAD),
            ], pos=(-150, 0)),
        ], pos=(0, y))

    def volume(name, label, key, y):
        path = P + "/" + name
        return obj(name, [rect((0.5, 0.5), (900, BUTTON_H)),
                          {"type": "VolumeSlider", "key": key, "slider": path + "/Slider",
                           "label": path + "/Percent"}], [
            text("Label", label, anchor=(0, 0.5), pos=(220, 0), size=(440, BUTTON_H), font=44, align="Left"),
            obj("Slider", [rect((0.5, 0.5), (340, 60)), {"type": "Slider", "trackColor": BTN, "fillColor": GOLD}],
                pos=(70, 0)),
            text("Percent", "100%", anchor=(1, 0.5), pos=(-60, 0), size=(150, BUTTON_H), font=44, align="Right"),
        ], pos=(0, y))

    # The options panel: its own object, so more settings (the controls) can join it.
    return dimmer("GUIOptions", [panel("Frame", (1200, 1000), [
        text("Title", "OPTIONS", anchor=(0.5, 1), pos=(0, -60), size=(1000, 100), font=76, bold=True),
        switch("Music", "MUSIC", "MUSIC", 320),
        volume("MusicVolume", "VOLUME", "MUSIC_VOLUME", 200),
        switch("Sound", "SOUND", "SOUND", 80),
        volume("SoundVolume", "VOLUME", "SOUND_VOLUME", -40),
        switch("Vibration", "VIBRATION", "VIBRATION", -160),
        text("JoyCaption", "STICK SIDE", pos=(-230, -290), size=(440, BUTTON_H), font=56),
        button("clickActiveRight", "LEFT", [call(C + "/GUIOptions", "OptionManager", "clickActiveRight")],
               pos=(300, -290), size=(300, BUTTON_H), color=GREEN),
        button("clickActiveLeft", "RIGHT", [call(C + "/GUIOptions", "OptionManager", "clickActiveLeft")],
               pos=(300, -290), size=(300, BUTTON_H), color=GREEN),
        button("click_Controls", "CONTROLS", [call(C + "/Controls", "ControlsScreen", "open")], pos=(-200, -420),
               size=(360, 110)),
        button("click_Back_Options", "CLOSE", [sm("click_Back_Options")], pos=(200, -420), size=(360, 110)),
    ])], active=False, components=[
        {"type": "OptionManager", "JoyLeft": P + "/clickActiveLeft", "btnLeft": P + "/clickActiveRight",
         "JoyRight": P + "/clickActiveRight", "btnRight": P + "/clickActiveLeft"}])


def controls():
    """The controls screen over the options: rebinding both players' keys (templates/gui/Controls.json)."""
    return {"template": "gui/Controls", "name": "Controls", "active": False}


def store():
    S = C + "/Store"
    chooser = message_popup("ChooseStore", "STORE", "Coins open stories, boosters win hard fights.", [
        pbutton("OnCoinsStore", "COINS", [call(S + "/ChooseStore", "ChooseStore", "OnCoinsStore")], x=-240, y=250,
                color=GOLD),
        pbutton("OnBoosterStore", "BOOSTERS", [call(S + "/ChooseStore", "ChooseStore", "OnBoosterStore")], x=240,
                y=250, color=PURPLE),
        pbutton("OnBackBtn", "BACK", [call(S + "/ChooseStore", "ChooseStore", "OnBackBtn")], y=80, size=(360, 110)),
    ], height=700, components=[{"type": "ChooseStore", "CoinsStore": C + "/UICoinsStore",
                                "BoosterStore": S + "/GUIBoosters"}])
    # The booster store page (the boosters' own template): its back returns to the chooser through
    # the menu, with the menu's fade and camera.
    boosters = {"template": "store/BoosterStore", "name": "GUIBoosters", "active": False, "overrides": [
        {"path": "", "component": "Booster_Item", "fields": {"Store": S + "/ChooseStore"}},
        {"path": "Frame/BtnBack", "component": "Button", "fields": {"onClick": [sm("clik_Back_Boosters")]}}]}
    return obj("Store", [rect(stretch=True)], [chooser, boosters], active=False)


def coin_store():
    P = C + "/UICoinsStore"
    balance = obj("Balance", [rect((0.5, 0.5), (500, 110))], [
        obj("CoinIcon", [rect((0.5, 0.5), (80, 80)), {"type": "Panel", "color": GOLD, "cornerRadius": 40,
                                                       "acceptsTaps": False}], pos=(-110, 0)),
        text("CoinsText", "0", anchor=(0.5, 0.5), pos=(60, 0), size=(260, 110), font=84, bold=True, color=GOLD,
             align="Left"),
    ], pos=(0, 40))
    return message_popup("UICoinsStore", "COINS", "Watch a video for 50 coins.", [
        pbutton("WatchVideo", "WATCH A VIDEO", [call(P, "CoinsStore", "WatchVideo")], y=240, size=(620, BUTTON_H),
                color=GREEN),
        pbutton("CloseCoinStore", "CLOSE", [call(P, "CoinsStore", "CloseCoinStore")], y=80, size=(360, 110)),
    ], height=780, extra=[balance],
        components=[{"type": "CoinsStore", "CoinsText": P + "/Frame/Balance/CoinsText",
                     "Store": C + "/Store/ChooseStore", "NoVideoPopup": C + "/NoVideoCoinsPopup"}])


def no_video(name, asker):
    """The no-video message of a pop-up that offers a rewarded video: it stands in for the pop-up until
    OK brings the pop-up back."""
    return message_popup(name, "NO VIDEO", "No video available right now", [
        pbutton("okButtonPressed", "OK", [call(C + "/" + name, "NoVideoPop", "okButtonPressed")]),
    ], components=[{"type": "NoVideoPop", "AddLifePopup": C + "/" + asker}])


def locked_popup():
    P = C + "/LockedLevelPopup"
    return dimmer("LockedLevelPopup", [panel("Frame", (1100, 760), [
        text("Title", "LOCKED STORY", anchor=(0.5, 1), pos=(0, -90), size=(1000, 120), font=76, bold=True),
        text("Message", "Unlock it for", anchor=(0.5, 1), pos=(-110, -210), size=(460, 90), font=52, align="Right"),
        text("CoinsText", "0", anchor=(0.5, 1), pos=(250, -210), size=(300, 90), font=64, bold=True, color=GOLD,
             align="Left"),
        pbutton("BtnCoins", "UNLOCK", [call(P, "LockedLevel", "OnButtons", "BtnCoins")], x=-240, y=390, color=GREEN),
        pbutton("Back", "BACK", [call(P, "LockedLevel", "OnButtons", "Back")], x=240, y=390),
        obj("NotEnoughCoins", [rect((0.5, 0), (1000, 260))], [
            text("Message", "Not enough coins", pos=(0, 75), size=(1000, 80), font=52, bold=True, color=BAD),
            button("OpenCoinStore", "GET COINS", [sm("OpenCoinStore")], pos=(0, -40), size=(480, BUTTON_H),
                   color=GOLD),
        ], pos=(0, 150), active=False),
    ])], active=False, components=[{"type": "LockedLevel", "CoinsText": P + "/Frame/CoinsText",
                                    "CoinStore": C + "/UICoinsStore", "NotEnoughCoins": P + "/Frame/NotEnoughCoins"}])


def two_player_panels():
    mp = "Multiplayer"
    versus = message_popup("GUIVersus", "TWO PLAYERS", "One keyboard (W A S D and the arrow keys) or two pads.", [
        pbutton("click_classic", "FISTS", [op(mp, "click_classic")], x=-240, y=250, color=GREEN),
        pbutton("click_Boxer", "BOXERS", [op(mp, "click_Boxer")], x=240, y=250, color="#B0503A"),
        pbutton("back_versus", "BACK", [op(mp, "back_versus")], y=80, size=(360, 110)),
    ], height=700)
    choice = message_popup("GUIMultiplayer", "TWO PLAYERS", "Fight a friend on this device.", [
        pbutton("clickVersus", "VERSUS", [op(mp, "clickVersus")], x=-240, color=GREEN),
        pbutton("back_multiplayer", "BACK", [op(mp, "back_multiplayer")], x=240),
    ])
    block = obj("panelBlock", [rect(stretch=True), {"type": "Blocker", "color": "#00000000"}], active=False)
    return [choice, versus, block]


def no_lives():
    return [
        message_popup("NoLifeMsg", "NO LIVES LEFT", "A life comes back every 16 minutes, or refill them now.", [
            pbutton("OnBuyBtn", "BUY LIVES", [call(C + "/NoLifeMsg", "NoLifePopup", "OnBuyBtn")], x=-240, color=GOLD),
            pbutton("OnBackBtn", "BACK", [call(C + "/NoLifeMsg", "NoLifePopup", "OnBackBtn")], x=240),
        ], heading_color=BAD, components=[{"type": "NoLifePopup", "BuyLifePopup": C + "/BuyLifePopup"}]),
        message_popup("BuyLifePopup", "REFILL LIVES", "", [
            pbutton("RefillLivesWithCoins", "5 LIVES FOR 250 COINS",
                    [call(C + "/BuyLifePopup", "LifePopup", "RefillLivesWithCoins")], y=360, size=(800, BUTTON_H),
                    color=GREEN),
            pbutton("WatchAd", "1 LIFE FOR A VIDEO", [call(C + "/BuyLifePopup", "LifePopup", "WatchAd")], y=215,
                    size=(800, BUTTON_H)),
            pbutton("CloseLifePopup", "CLOSE", [call(C + "/BuyLifePopup", "LifePopup", "CloseLifePopup")], y=80,
                    size=(360, 110)),
        ], height=780, width=1200, extra=[text("CoinsTxt", "0", anchor=(0.5, 1), pos=(0, -220), size=(600, 100),
                                              font=64, color=GOLD, bold=True)],
            components=[{"type": "LifePopup", "CoinsTxt": C + "/BuyLifePopup/Frame/CoinsTxt",
                         "NoVideoPopup": C + "/NoVideoLifePopup"}]),
        no_video("NoVideoLifePopup", "BuyLifePopup"),
    ]


def daily_window():
    P = C + "/winDaily/Frame"

    def day(i):
        D = P + "/Days/Day%d" % (i + 1)
        return obj("Day%d" % (i + 1), [rect((0.5, 0.5), (220, 300)), {"type": "Panel", "color": BTN},
                                       {"type": "ButtonGetCoin", "txtTitle": D + "/onClickBtn/Title",
                                        "txtCoin": D + "/onClickBtn/Coins", "btn": D + "/onClickBtn",
                                        "block": D + "/Block"}], [
            obj("onClickBtn", [rect(stretch=True), {"type": "Image", "color": "#2E7D4F"}, {"type": "Button"}], [
                text("Title", DAYS[i], anchor=(0.5, 1), pos=(0, -45), size=(220, 70), font=40, bold=True),
                obj("CoinIcon", [rect((0.5, 0.5), (70, 70)), {"type": "Panel", "color": GOLD, "cornerRadius": 35,
                                                               "acceptsTaps": False}], pos=(0, 10)),
                text("Coins", str(DAY_COINS[i]), anchor=(0.5, 0), pos=(0, 60), size=(220, 80), font=56, bold=True,
                     color=GOLD),
            ]),
            obj("Block", [rect(stretch=True), {"type": "Panel", "color": "#0B0D12C8"}]),
        ], pos=((i - 2.5) * 240, 0))

    return dimmer("winDaily", [panel("Frame", (1600, 820), [
        text("Title", "DAILY REWARD", anchor=(0.5, 1), pos=(0, -80), size=(1400, 120), font=84, bold=True, color=GOLD),
        text("Message", "Come back every day: the coins grow over six days.", anchor=(0.5, 1), pos=(0, -175),
             size=(1400, 70), font=40, color=MUTED),
        obj("Days", [rect((0.5, 0.5), (1500, 300))], [day(i) for i in range(len(DAYS))], pos=(0, 20)),
        button("clickBackDaily", "LATER", [call("Daily", "DailyManager", "clickBackDaily")], pos=(-240, -290)),
        button("rateApp", "RATE US", [call("Daily", "DailyManager", "rateApp")], pos=(240, -290), color="#A8741A"),
        text("NoLinkNotice", "The store page cannot be opened here.", pos=(0, -190), size=(1400, 60), font=36,
             color=BAD, active=False),
    ])], active=False)


# ---------------------------------------------------------------- the world behind the menu

def figure(name, x, color, facing):
    """A standing fighter made of shapes, as decoration (no physics)."""
    def part(n, shape, size, pos, rot=0):
        o = obj(n, [{"type": "SpriteRenderer", "shape": shape, "size": list(size), "color": color,
                     "sortingOrder": -10}], pos=pos)
        if rot:
            o["rotation"] = rot
        return o
    f = facing
    return obj(name, [], [
        part("Head", "Circle", (0.7, 0.7), (0, 1.55)),
        part("Body", "Capsule", (0.45, 1.6), (0, 0.45)),
        part("ArmBack", "Capsule", (0.22, 1.1), (-0.35 * f, 0.65), 40 * f),
        part("ArmFront", "Capsule", (0.22, 1.2), (0.45 * f, 0.75), -70 * f),
        part("LegBack", "Capsule", (0.26, 1.3), (-0.25 * f, -0.85), 15 * f),
        part("LegFront", "Capsule", (0.26, 1.3), (0.3 * f, -0.85), -25 * f),
    ], pos=(x, -2.2))


def camera():
    return obj("Main Camera", [{"type": "Camera", "orthographicSize": 5, "backgroundColor": DARK},
                               {"type": "EffectFadeCamera", "From": [0, 0, -10], "To": [[-2.5, 0, -10], [2.5, 0, -10]],
                                "duration": 0.5}], [
        obj("Background", [{"type": "SpriteRenderer", "shape": "Box", "size": [10, 10], "color": "#181D2B",
                            "sortingOrder": -100}, {"type": "BackgroundAutoScale"}], pos=(0, 0, 10)),
    ], pos=(0, 0, -10), tag="MainCamera")


def stage():
    return obj("MenuStage", [], [
        obj("Floor", [{"type": "SpriteRenderer", "shape": "Box", "size": [40, 2.4], "color": "#232A3C",
                       "sortingOrder": -20}], pos=(0, -4.6)),
        figure("FighterLeft", -7.8, "#3A6E55", 1),
        figure("FighterRight", 7.8, "#7A3A40", -1),
    ])


# ---------------------------------------------------------------- the scene

def menu_object():
    P = C
    records = [{"keyMode": k, "nameUI": n, "maxLevel": STORY_LEVELS, "price": p, "indexMode": i}
               for i, (k, n, p, _) in enumerate(STORIES)]
    return obj(MENU, [
        {"type": SM, "GUIStart": P + "/GUIStart", "GUISelectMode": P + "/GUISelectMode", "GUISelect": P + "/GUISelect",
         "GUIContinue": P + "/GUIContinue", "GUIComingSoon": P + "/GUIComingSoon", "GUIExit": P + "/GUIExit",
         "GUIOptions": P + "/GUIOptions", "GUIBoosters": P + "/Store/GUIBoosters", "fade": "FadeCanvas",
         "UICoinsStore": P + "/UICoinsStore", "ChooseStore": P + "/Store/ChooseStore", "Store": P + "/Store",
         "NoLifeMsg": P + "/NoLifeMsg", "lifesImage": P + "/TopBar/Lives/LifeIcon"},
        {"type": "Multiplayer", "GUIMultiplayer": P + "/GUIMultiplayer", "GUIVersus": P + "/GUIVersus",
         "panelBlock": P + "/panelBlock", "NoLifeMsg": P + "/NoLifeMsg"},
        {"type": "SelectModeManager", "colors": [INK, MUTED],
         "bttnMode": [{"ref": P + "/GUISelectMode/List/Content/" + s[0]} for s in STORIES], "modeINFO": records,
         "LockedLevelPopup": P + "/LockedLevelPopup"},
        {"type": "LifeControl"},
    ])


def daily_object():
    P = C + "/winDaily/Frame"
    return obj("Daily", [
        {"type": "DailyManager", "winDaily": C + "/winDaily", "nameDay": DAYS, "Coins": DAY_COINS,
         "btnGetCoin": [{"ref": P + "/Days/Day%d" % (i + 1)} for i in range(len(DAYS))],
         "noLinkNotice": P + "/NoLinkNotice", "booterItem": C + "/Store/GUIBoosters/Frame/CoinBox/TxtCoin"},
        {"type": "AudioSource", "cue": "daily_reward", "volume": 0.9},
    ])


def leaderboards_object():
    """Signs in to the social service and submits the star total and best kill count at the start."""
    return obj("Leaderboards", [{"type": "LeaderboardController"}])


def navigator():
    """Back buttons in the order a stack of pop-ups would close them, and the focus of each screen."""
    back = ["GUIExit/Frame/click_No_Exit", "UICoinsStore/Frame/CloseCoinStore", "BuyLifePopup/Frame/CloseLifePopup",
            "NoLifeMsg/Frame/OnBackBtn", "LockedLevelPopup/Frame/Back", "winDaily/Frame/clickBackDaily",
            "Store/GUIBoosters/NoCoinsMsg/Frame/BtnOK", "Store/GUIBoosters/Frame/BtnBack", "Store/ChooseStore/Frame/OnBackBtn",
            "GUIVersus/Frame/back_versus", "GUIMultiplayer/Frame/back_multiplayer",
            "GUIComingSoon/Frame/click_Back_ComingSoon", "Controls/Frame/BtnBack", "GUIOptions/Frame/click_Back_Options",
            "GUISelect/levelMan_clickBack", "GUISelectMode/modeMan_back", "GUIContinue/click_Back_Continue",
            "GUIStart/Row/click_Exit"]
    first = ["GUIExit/Frame/click_No_Exit", "LockedLevelPopup/Frame/BtnCoins", "NoLifeMsg/Frame/OnBackBtn",
             *["winDaily/Frame/Days/Day%d/onClickBtn" % (i + 1) for i in range(len(DAYS))],
             "GUIVersus/Frame/click_classic", "Controls/Frame/Player1/Up/Key", "GUIOptions/Frame/Music/Button", "UICoinsStore/Frame/WatchVideo", "Store/ChooseStore/Frame/OnCoinsStore",
             "GUIStart/one_player", "GUIContinue/OnClickContinue", "GUISelect/Grid/Content/Level1",
             "GUISelectMode/List/Content/PathOfNinja/OnClickButton"]
    return {"type": "MenuNavigator", "backButtons": [{"ref": C + "/" + b} for b in back],
            "firstChoices": [{"ref": C + "/" + b} for b in first]}


def main():
    path = os.path.join(ROOT, "scenes", "Start.json")
    with open(path) as f:
        old = json.load(f)
    kept = [o for o in old["objects"] if o["name"] == "StartScreen"]
    if not kept:
        raise SystemExit("assets/scenes/Start.json has no \"StartScreen\" object to keep")
    canvas = obj(C, [{"type": "Canvas", "referenceResolution": [1920, 1080]}, navigator()], [
        start_screen(), continue_screen(), story_selection(), level_list(),
        top_bar(),
        coming_soon(), options(), controls(), locked_popup(), store(), *two_player_panels(), daily_window(), *no_lives(),
        coin_store(), no_video("NoVideoCoinsPopup", "UICoinsStore"), exit_confirmation(),
        obj("FocusRing", [rect(stretch=True), {"type": "FocusRing", "color": GOLD, "thickness": 8, "margin": 8}]),
    ], layer="UI")
    fade = obj("FadeCanvas", [{"type": "Canvas", "sortingOrder": 100},
                              {"type": "FadeScript", "blockClick": "FadeCanvas/Block", "img": "FadeCanvas/Fade",
                               "colorNormal": "#000000FF"}], [
        obj("Fade", [rect(stretch=True), {"type": "Image", "color": "#000000FF", "acceptsTaps": False}]),
        obj("Block", [rect(stretch=True), {"type": "Blocker"}]),
    ], layer="UI")
    # The advert objects (tools/make_ads_content.py), kept across scene loads from the first scene on.
    adverts = {"template": "ads/PluginManager", "name": "PluginManager"}
    objects = kept + [adverts, camera(), stage(), menu_object(), daily_object(), leaderboards_object(), canvas, fade,
                      *audio("music/menu.ogg")]
    write("scenes/Start.json", {
        "_about": "The main menu (build index 0): start screen, continue screen, story selection, level list, daily "
                  "rewards, options, stores and pop-ups (generated by tools/make_menu_content.py)",
        "objects": objects})


if __name__ == "__main__":
    main()
