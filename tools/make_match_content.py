#!/usr/bin/env python3
"""Writes the match content: the fight-scene GUI templates (assets/templates/gui/), the effect and
floating-text templates (effects/, texts/), the endless enemies (endless/) and the fight scenes
(assets/scenes/). The main menu (assets/scenes/Start.json, with templates/menu/) is edited by hand. Edit
this script, not the files it writes.

    python3 tools/make_match_content.py

Look: the engine's skin (raised rounded buttons, cards for rounded panels, docs/art.md), two fonts (the
display font League Spartan for titles, banners and buttons, DejaVu for reading), SVG icons from
assets/art/ui/, a small palette, large touch targets (buttons at least 120 canvas units high on a
1920 x 1080 canvas)."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# Palette.
INK = "#F2F2F2"      # text
DIM = "#0B0D12C8"    # screen dimmer
FRAME = "#1E2230F0"  # panels
BTN = "#2F3A55"      # ordinary buttons
GOLD = "#F2B233"     # coins, highlights
GOOD = "#4CC36E"     # win, health
BAD = "#E0524A"      # loss, enemy health
DARK = "#14171F"

BUTTON_H = 130


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", rel)


def rect(anchor=(0.5, 0.5), size=(100, 100), pivot=None, stretch=False):
    c = {"type": "RectTransform", "size": list(size)}
    if stretch:
        c.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]})
    else:
        c.update({"anchorMin": list(anchor), "anchorMax": list(anchor)})
    if pivot:
        c["pivot"] = list(pivot)
    return c


def obj(name, components=(), children=(), pos=None, active=True, tag=None, **extra):
    o = {"name": name, "components": list(components)}
    if pos is not None:
        o["position"] = list(pos)
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


SHADOW = "#0A0C14B0"  # under titles, banners and labels


def text(name, value, anchor=(0.5, 0.5), pos=(0, 0), size=(600, 120), font=56, color=INK, bold=False,
         align="Center", active=True, extra=(), display=None, wrap=True, shadow=None):
    """A text; big bold texts (titles, banners, numbers) are set in the display font with a shadow, and
    every text shrinks to fit its box rather than spill out of it."""
    if display is None:
        display = bold and font >= 64
    # The display font has Latin letters only: symbols (arrows, ticks, stars) stay in the body font.
    display = display and all(ord(c) < 0x250 for c in value)
    t = {"type": "Text", "text": value, "fontSize": font, "color": color, "bold": bold, "alignment": align,
         "acceptsTaps": False, "shrinkToFit": True}
    if not wrap:
        t["wrap"] = False
    if display:
        t["font"] = "Display"
    if shadow or (shadow is None and display):
        t["shadow"] = SHADOW
        t["shadowOffset"] = [0, -max(3, font // 16)]
    return obj(name, [rect(anchor, size), t, *extra], pos=pos, active=active)


def icon(name, art, size=64, anchor=(0.5, 0.5), pos=(0, 0), color="#FFFFFF", active=True):
    """An SVG icon of assets/art/ui/ (coin, heart, star, lock, pause, back, ...)."""
    return obj(name, [rect(anchor, (size, size)), {"type": "Image", "art": "art/ui/%s.svg" % art, "color": color,
                                                    "preserveAspect": True, "acceptsTaps": False}],
               pos=pos, active=active)


def call(target, component, op, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, label, calls, anchor=(0.5, 0.5), pos=(0, 0), size=(420, BUTTON_H), color=BTN, font=48,
           tag=None, active=True, glyph=None):
    """A skinned button (the image without a sprite is drawn as the skin's raised button) with its label
    in the display font; `glyph` puts an icon of assets/art/ui/ before the label, or alone without one."""
    children = []
    if glyph and label:
        side = min(size[1] * 0.5, 72)
        children.append(icon("Icon", glyph, side, anchor=(0, 0.5), pos=(side * 0.5 + 24, 4)))
        children.append(text("Label", label, pos=(side * 0.5 + 12, 4), size=(size[0] - side - 60, size[1]),
                             font=font, bold=True, display=True, wrap=False))
    elif glyph:
        children.append(icon("Icon", glyph, min(size) * 0.55, pos=(0, 4)))
    else:
        children.append(text("Label", label, pos=(0, 4), size=(size[0] - 32, size[1]), font=font, bold=True,
                             display=True, wrap=False))
    return obj(name, [rect(anchor, size), {"type": "Image", "color": color},
                      {"type": "Button", "onClick": list(calls)}], children, pos=pos, tag=tag, active=active)


def panel(name, size, children, color=FRAME, anchor=(0.5, 0.5), pos=(0, 0), active=True, components=()):
    return obj(name, [rect(anchor, size), {"type": "Panel", "color": color, "cornerRadius": 24}, *components],
               children, pos=pos, active=active)


def dimmer(name, children, active=True, components=()):
    """A full-screen screen: a dimmer that swallows taps, with its frame and contents."""
    return obj(name, [rect(stretch=True), {"type": "Panel", "color": DIM}, *components], children,
               active=active)


def joystick(name, h_axis, v_axis, anchor, pos):
    """The on-screen stick: a clear drag area with a translucent ring and knob, shown while a finger or
    the mouse steers and faded away after keys or a pad (the Joystick's own rule)."""
    return obj(name, [rect(anchor, (460, 460)), {"type": "Image", "color": "#FFFFFF00"},
                      {"type": "Joystick", "horizontalAxis": h_axis, "verticalAxis": v_axis, "range": 150,
                       "knob": name + "Knob" if False else None}], [
        obj("Base", [rect((0.5, 0.5), (320, 320)), {"type": "Image", "art": "art/ui/joystick_ring.svg",
                                                    "acceptsTaps": False}]),
        obj("Knob", [rect((0.5, 0.5), (150, 150)), {"type": "Image", "art": "art/ui/joystick_knob.svg",
                                                    "acceptsTaps": False}]),
    ], pos=pos)


def fix_joystick_refs(j, path):
    comp = j["components"][2]
    comp["knob"] = path + "/Knob"
    comp["base"] = path + "/Base"
    return j


# ---------------------------------------------------------------- the fight-scene GUI

def no_video(name, asker):
    """The no-video message of a pop-up that offers a rewarded video: it stands in for the pop-up
    until OK brings the pop-up back."""
    return dimmer(name, [panel("Frame", (1100, 560), [
        text("Message", "No video available right now", pos=(0, 120), size=(1000, 130), font=64, bold=True),
        text("Detail", "Please try again in a little while.", pos=(0, 20), size=(1000, 80), font=44,
             color="#B8BCC8"),
        button("BtnOK", "OK", [call(name, "NoVideoPop", "okButtonPressed")], pos=(0, -150)),
    ])], active=False, components=[{"type": "NoVideoPop", "AddLifePopup": asker}])


def health_bar(name, label, color, anchor, pos, component):
    """A health bar: a dark rounded trough, the fill in the side's colour with a shine, the name."""
    return obj(name, [rect(anchor, (620, 70)), {"type": "Panel", "color": "#0B0D12C0", "cornerRadius": 35},
                      component], [
        obj("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-14, -14]},
                     {"type": "Image", "color": color, "fillAmount": 1.0, "cornerRadius": 28, "acceptsTaps": False}]),
        obj("Shine", [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "size": [-40, -16]},
                      {"type": "Image", "color": "#FFFFFF30", "cornerRadius": 10, "acceptsTaps": False}],
            pos=(0, -2)),
        text("Label", label, pos=(0, 2), size=(600, 70), font=38, bold=True, display=True),
    ], pos=pos)


def fight_gui(two_player):
    G = "GUIManager"
    yes = call("", G, "click_UnPause")
    hud = [
        text("TxtTime", "80", anchor=(0.5, 1), pos=(0, -80), size=(300, 120), font=100, bold=True),
        obj("CoinBox", [rect((1, 1), (300, 90)), {"type": "Panel", "color": "#00000090", "cornerRadius": 16}], [
            icon("CoinIcon", "coin", 66, anchor=(0, 0.5), pos=(50, 0)),
            text("TxtCoin", "0", anchor=(0.5, 0.5), pos=(30, 2), size=(200, 90), font=52, color=GOLD, bold=True,
                 display=True),
        ], pos=(-180, -150)),
        health_bar("HealthBar", "PLAYER 1" if two_player else "YOU", GOOD, (0, 1), (340, -60),
                   {"type": "HealthBarControll", "loadingBar": "HUD/HealthBar/Fill"}),
        health_bar("HealthBarEnemy", "PLAYER 2" if two_player else "ENEMY", BAD, (1, 1), (-340, -60),
                   {"type": "HealthBarControllEnemy", "loadingBar": "HUD/HealthBarEnemy/Fill"}),
        button("BtnPause", "II", [call("", "GUIScreenSpace", "clickPause")], anchor=(0, 1), pos=(100, -180),
               size=(140, 140), font=64),
    ]
    play = [fix_joystick_refs(joystick("CanvasJoyLeft", "Horizontal", "Vertical", (0, 0), (300, 300)),
                              "GUIPlay/CanvasJoyLeft")]
    if not two_player:
        play.append(fix_joystick_refs(joystick("CanvasJoyRight", "Horizontal", "Vertical", (1, 0), (-300, 300)),
                                      "GUIPlay/CanvasJoyRight"))
        play.append(button("BtnJoyLeft", "STICK ->", [call("", G, "changeJoyToLeft")], anchor=(0.5, 0),
                           pos=(0, 90), size=(300, 120), font=40))
        play.append(button("BtnJoyRight", "<- STICK", [call("", G, "changeJoyToRight")], anchor=(0.5, 0),
                           pos=(0, 90), size=(300, 120), font=40))
    countdown = obj("Countdown", [rect((0.5, 0.5), (900, 400)), {"type": "CountdownReadyEffect",
                                                                   "txtNumber": "Countdown/Number",
                                                                   "anim": "Countdown/Number"}], [
        text("Number", "3", size=(900, 400), font=260, bold=True, color=GOLD,
             extra=[{"type": "KeyframeAnimation", "times": [0, 0.15, 0.9], "scales": [[1.8, 1.8], [1, 1], [1, 1]],
                     "alphas": [0, 1, 1]}]),
    ], active=False)
    banner = obj("PanelWinLose", [rect((0.5, 0.6), (1600, 400)), {"type": "CountdownReadyEffect",
                                                                    "txtNumber": "PanelWinLose/Banner",
                                                                    "anim": "PanelWinLose/Banner"}], [
        text("Banner", "", size=(1600, 400), font=140, bold=True, color=INK,
             extra=[{"type": "KeyframeAnimation", "times": [0, 0.2, 0.35], "scales": [[0.3, 0.3], [1.15, 1.15],
                                                                                    [1, 1]]}]),
    ])
    # The pause screen, with its booster form (the three booster buttons of the match).
    frame = "PauseScreen/PanelSilver_Frame"
    boosters = obj("Boosters", [rect((0.5, 0.5), (1200, 200))], [
        *[pause_booster_button(i, frame + "/Boosters") for i in range(3)],
        *[panel("Block" + BOOSTERS[i]["name"], (360, 150), [text("Label", "NONE LEFT", size=(360, 150), font=36)],
                color="#000000C0", pos=((i - 1) * 390, 0), active=False) for i in range(3)],
        panel("EndlessBlock", (1200, 200), [text("Label", "NO BOOSTERS IN ENDLESS MODE", size=(1200, 200),
                                                  font=44)], color="#000000D0", active=False),
    ], pos=(0, 30))
    pause = dimmer("PauseScreen", [
        panel("PanelSilver_Frame", (1400, 860), [
            text("TitlePause", "GAME PAUSE", anchor=(0.5, 1), pos=(0, -90), size=(1200, 140), font=90, bold=True),
            boosters,
            button("BtnResume", "RESUME", [yes], pos=(0, -190), size=(520, BUTTON_H), color="#2E7D4F"),
            button("BtnRestart", "RESTART", [call("", G, "click_RestartOfPause")], pos=(-300, -340)),
            button("BtnLevels", "LEVELS", [call("", G, "click_ToLevelsOfPause")], pos=(300, -340)),
        ]),
    ], components=[{"type": "PauseGameScript", "panelBlockModeEndless": frame + "/Boosters/EndlessBlock",
                    "blockItem": [frame + "/Boosters/BlockHealth", frame + "/Boosters/BlockStrength",
                                  frame + "/Boosters/BlockKill"]},
                   {"type": "HidePauseScreenBtns", "PauseBtns": [frame + "/BtnRestart", frame + "/BtnLevels"]}])
    end = "EndScreen/Frame"
    N = end + "/Normal"

    def pill(name, art, label, label_color, pos, width=320, active=True, extra=()):
        """A dark rounded pill with an icon and a number: what the match earned or cost."""
        return obj(name, [rect((0.5, 0.5), (width, 96)), {"type": "Image", "color": "#0B0D12B0", "cornerRadius": 48,
                                                            "acceptsTaps": False}, *extra], [
            icon("Icon", art, 76, anchor=(0, 0.5), pos=(56, 0)),
            text("Amount", label, anchor=(0, 0.5), pos=(96 + (width - 120) // 2, 2), size=(width - 130, 96), font=58,
                 bold=True, color=label_color, display=True, align="Left"),
        ], pos=pos, active=active)

    def stars_row():
        """The level's stars of this match: three slots, filled for each mission met (after a win)."""
        spots = [(-175, 0, 120), (0, 22, 150), (175, 0, 120)]
        slots = [icon("Slot%d" % i, "star_empty", s, pos=(x, y)) for i, (x, y, s) in enumerate(spots)]
        filled = [icon("Star%d" % i, "star", s, pos=(x, y)) for i, (x, y, s) in enumerate(spots)]
        return obj("Stars", [rect((0.5, 0.5), (520, 180))], slots + filled, pos=(0, 245))

    end_screen = dimmer("EndScreen", [
        panel("Frame", (1500, 1000), [
            text("TitleWin", "YOU WIN!", anchor=(0.5, 1), pos=(0, -95), size=(1200, 150), font=110, bold=True,
                 color=GOOD, active=False),
            text("TitleLose", "YOU LOSE", anchor=(0.5, 1), pos=(0, -95), size=(1200, 150), font=110, bold=True,
                 color=BAD, active=False),
            # What a lost match cost, where a won one shows its stars.
            pill("LifeDecreasesImg", "heart", "-1 LIFE", "#FF6A6A", pos=(0, 235), width=380),
            obj("Normal", [rect(stretch=True),
                           {"type": "EndRewards", "stars": [N + "/Stars/Star%d" % i for i in range(3)],
                            "starRow": N + "/Stars", "coins": N + "/Coins/Amount", "coinRow": N + "/Coins"}], [
                stars_row(),
                pill("Coins", "coin", "+0", GOLD, pos=(0, 120)),
                mission_list("Missions", N + "/Missions", pos=(0, -10), line_height=62, font=40, width=860),
                # Two centred rows: a hidden button (no next level after a loss) leaves no hole.
                obj("RowTop", [rect((0.5, 0.5), (10, 10)),
                               {"type": "RowLayout", "spacing": 40,
                                "items": [N + "/BtnLevels", N + "/BtnRestart", N + "/BtnNextLevel"]}], pos=(0, -210)),
                obj("RowBottom", [rect((0.5, 0.5), (10, 10)),
                                  {"type": "RowLayout", "spacing": 40, "items": [N + "/BtnMenu", N + "/RateBtn"]}],
                    pos=(0, -355)),
                button("BtnLevels", "LEVELS", [call("", G, "click_ToLevels")], pos=(-440, -210), size=(400, BUTTON_H)),
                button("BtnRestart", "RESTART", [call("", G, "click_Restart")], pos=(0, -210), size=(400, BUTTON_H)),
                button("BtnNextLevel", "NEXT", [call("", G, "click_NextLevel")], pos=(440, -210), size=(400, BUTTON_H),
                       color="#2E7D4F", glyph="play"),
                button("BtnMenu", "MENU", [call("", G, "ToMainMenu")], pos=(-220, -355), size=(400, 120)),
                button("RateBtn", "RATE US", [call("", G, "OnRateusBtn")], pos=(220, -355), size=(400, 120),
                       color="#A8741A", glyph="star"),
                text("NoLinkNotice", "The store page cannot be opened here.", pos=(0, -445), size=(1200, 60),
                     font=32, color=BAD, active=False),
            ]),
            obj("Endless", [rect(stretch=True)], [
                text("Title", "RUN OVER", anchor=(0.5, 1), pos=(0, -100), size=(1200, 160), font=110, bold=True,
                     color=GOLD),
                text("Caption", "KILLS", pos=(-300, 150), size=(500, 80), font=48),
                text("TxtCurrentkill", "0", pos=(-300, 40), size=(500, 140), font=110, bold=True, color=GOLD),
                text("CaptionBest", "BEST KILL", pos=(300, 150), size=(500, 80), font=48),
                text("TxtBestkill", "0", pos=(300, 40), size=(500, 140), font=110, bold=True, color=GOLD),
                button("BtnRestart", "RESTART", [call("", G, "click_Restart")], pos=(-300, -220)),
                button("BtnMenu", "MENU", [call("", G, "ToMainMenu")], pos=(300, -220)),
            ], active=False),
        ]),
    ], components=[{"type": "EndGameScript", "titleLose": end + "/TitleLose", "titleWin": end + "/TitleWin",
                    "btnNextLevel": end + "/Normal/BtnNextLevel", "LifeDecreasesImg": end + "/LifeDecreasesImg",
                    "RateBtn": end + "/Normal/RateBtn", "endgameNormal": end + "/Normal",
                    "endLessModeGo": end + "/Endless", "txtBestkill": end + "/Endless/TxtBestkill",
                    "txtCurrentkill": end + "/Endless/TxtCurrentkill"}])
    extra_time = dimmer("ExtraTimePopup", [
        panel("Frame", (1200, 760), [
            text("Title", "TIME'S UP!", anchor=(0.5, 1), pos=(0, -100), size=(1000, 140), font=96, bold=True,
                 color=GOLD),
            button("BtnCoins", "+40 s FOR 10 COINS", [call("ExtraTimePopup", "TimePopup", "BuywithCoins")],
                   pos=(0, 40), size=(760, BUTTON_H), color="#2E7D4F"),
            button("BtnVideo", "+15 s FOR A VIDEO", [call("ExtraTimePopup", "TimePopup", "WatchAd")],
                   pos=(0, -110), size=(760, BUTTON_H)),
            button("BtnClose", "GIVE UP", [call("ExtraTimePopup", "TimePopup", "CloseTimePopup")], pos=(0, -260),
                   size=(520, BUTTON_H), color=BAD),
        ]),
    ], active=False, components=[{"type": "TimePopup", "AdBtn": "ExtraTimePopup/Frame/BtnVideo",
                                  "NoVideoPopup": "NoVideoTimePopup"}])
    loose_life = dimmer("LooseLifePopup", [
        panel("Frame", (1100, 600), [
            text("Message", "Leaving a running match costs a life.", pos=(0, 120), size=(1000, 200), font=56),
            button("BtnOK", "OK", [call("", G, "ClickOKBtnOfLooseLifePopup")], pos=(-250, -150), color=BAD),
            button("BtnCancel", "CANCEL", [call("", G, "hideLooseLifePopup")], pos=(250, -150)),
        ]),
    ], active=False)
    no_life = dimmer("NoLifePopup", [
        panel("Frame", (1100, 600), [
            text("Message", "No lives left.", pos=(0, 140), size=(1000, 140), font=72, bold=True, color=BAD),
            button("BtnBuy", "BUY LIVES", [call("NoLifePopup", "NoLifePopup", "OnBuyBtn")], pos=(-250, -150),
                   color=GOLD),
            button("BtnBack", "BACK", [call("NoLifePopup", "NoLifePopup", "OnBackBtn")], pos=(250, -150)),
        ]),
    ], active=False, components=[{"type": "NoLifePopup", "BuyLifePopup": "BuyLifePopup"}])
    buy_life = dimmer("BuyLifePopup", [
        panel("Frame", (1200, 720), [
            text("Title", "REFILL LIVES", anchor=(0.5, 1), pos=(0, -90), size=(1000, 120), font=80, bold=True),
            text("CoinsTxt", "0", pos=(0, 130), size=(600, 100), font=64, color=GOLD, bold=True),
            button("BtnRefill", "5 LIVES FOR 250 COINS",
                   [call("BuyLifePopup", "LifePopup", "RefillLivesWithCoins")], pos=(0, -20), size=(800, BUTTON_H),
                   color="#2E7D4F"),
            button("BtnVideo", "1 LIFE FOR A VIDEO", [call("BuyLifePopup", "LifePopup", "WatchAd")],
                   pos=(0, -170), size=(800, BUTTON_H)),
            button("BtnClose", "CLOSE", [call("BuyLifePopup", "LifePopup", "CloseLifePopup")], pos=(0, -300),
                   size=(420, 110)),
        ]),
    ], active=False, components=[{"type": "LifePopup", "CoinsTxt": "BuyLifePopup/Frame/CoinsTxt",
                                  "NoVideoPopup": "NoVideoLifePopup"}])
    mission = dimmer("MissionPanel", [
        panel("Frame", (1300, 840), [
            text("Title", "MISSIONS", anchor=(0.5, 1), pos=(0, -90), size=(1000, 130), font=96, bold=True,
                 color=GOLD),
            text("Level", "", anchor=(0.5, 1), pos=(0, -185), size=(1200, 60), font=40, color="#B8C0D8"),
            mission_list("Missions", "MissionPanel/Frame/Missions", pos=(0, 50), line_height=105, font=54,
                         width=950),
            stock_row("Boosters", pos=(0, -165)),
            button("BtnStart", "START", [call("MissionPanel", "PanelMission", "clickStart")], pos=(0, -300),
                   size=(560, 150), color="#2E7D4F", font=64),
        ]),
    ], components=[{"type": "PanelMission", "txtLevel": "MissionPanel/Frame/Level"}])
    fade = obj("FadeCanvas", [{"type": "Canvas", "sortingOrder": 100},
                              {"type": "FadeScript", "blockClick": "FadeCanvas/Block", "img": "FadeCanvas/Fade",
                               "colorNormal": "#000000FF"}], [
        obj("Fade", [rect(stretch=True), {"type": "Image", "color": "#000000FF", "acceptsTaps": False}]),
        obj("Block", [rect(stretch=True), {"type": "Blocker"}]),
    ])
    children = [fade, obj("HUD", [rect(stretch=True)], hud), obj("GUIPlay", [rect(stretch=True)], play),
                countdown, banner]
    screen = {"type": "GUIScreenSpace", "txtTime": "HUD/TxtTime", "txtCoin": "HUD/CoinBox/TxtCoin",
              "countdownready": "Countdown", "panelWin_Lose": "PanelWinLose", "GUIPlay": "GUIPlay",
              "btnPause": "HUD/BtnPause", "HealthBar": "HUD/HealthBar", "HealthBarEnemy": "HUD/HealthBarEnemy",
              "canvasJoyLeft": "GUIPlay/CanvasJoyLeft"}
    manager = {"type": G, "endGameScript": "EndScreen", "pauseGameScript": "PauseScreen",
               "MissionPanel": "MissionPanel", "fadeScript": "FadeCanvas", "LooseLifePopup": "LooseLifePopup"}
    if two_player:
        children.append(fix_joystick_refs(joystick("CanvasPlayerSecond", "Horizontal2", "Vertical2", (1, 0),
                                                   (-300, 300)), "CanvasPlayerSecond"))
        screen["CanvasPlayerSecond"] = "CanvasPlayerSecond"
        solo = "SoloMode"
        children.append(obj(solo, [rect(stretch=True), {"type": "SoloModeManager", "guiMan": "",
                                                        "SoloModeEndgame": solo + "/EndPanel",
                                                        "SoloModePauseGame": solo + "/PausePanel",
                                                        "CanvasPlayer2": "CanvasPlayerSecond",
                                                        "txtTitle": solo + "/EndPanel/Frame/Title",
                                                        "NoLifePopup": "NoLifePopup",
                                                        "LooseLifePopup": solo + "/LooseLifePopup"}], [
            dimmer("PausePanel", [panel("Frame", (1200, 760), [
                text("Title", "GAME PAUSE", anchor=(0.5, 1), pos=(0, -100), size=(1000, 140), font=90, bold=True),
                button("BtnResume", "RESUME", [call(solo, "SoloModeManager", "click_Resume")], pos=(0, 40),
                       size=(560, BUTTON_H), color="#2E7D4F"),
                button("BtnRestart", "RESTART", [call(solo, "SoloModeManager", "click_Reset")], pos=(-280, -140)),
                button("BtnMenu", "MENU", [call(solo, "SoloModeManager", "click_PMenu")], pos=(280, -140)),
            ])], active=False),
            dimmer("EndPanel", [panel("Frame", (1200, 760), [
                text("Title", "player 1 win !", anchor=(0.5, 1), pos=(0, -120), size=(1100, 160), font=110,
                     bold=True, color=GOLD),
                button("BtnRetry", "RETRY", [call(solo, "SoloModeManager", "click_Retry")], pos=(-280, -120),
                       color="#2E7D4F"),
                button("BtnMenu", "MENU", [call(solo, "SoloModeManager", "click_Menu")], pos=(280, -120)),
            ])], active=False),
            dimmer("LooseLifePopup", [panel("Frame", (1100, 600), [
                text("Message", "Leaving a running match costs a life.", pos=(0, 120), size=(1000, 200), font=56),
                button("BtnOK", "OK", [call(solo, "SoloModeManager", "OKBtnOfLooseLife")], pos=(-250, -150),
                       color=BAD),
                button("BtnCancel", "CANCEL", [call(solo, "SoloModeManager", "CloseLooseLifePopup")],
                       pos=(250, -150)),
            ])], active=False),
        ]))
    else:
        screen["btnBoosters"] = "BoosterLayer/Boosters"
        screen["canvasJoyRight"] = "GUIPlay/CanvasJoyRight"
        manager["btnJoyLeft"] = "GUIPlay/BtnJoyLeft"
        manager["btnJoyRight"] = "GUIPlay/BtnJoyRight"
    # The rating prompt that a won match shows at its rhythm, over the end screen.
    rate = dimmer("RatePopup", [panel("Frame", (1200, 760), [
        text("Title", "ENJOYING LIMBFALL?", anchor=(0.5, 1), pos=(0, -90), size=(1100, 130), font=80, bold=True,
             color=GOLD),
        text("Message", "Rate it in the store and the stories Gravity and Cowboy open for you.", pos=(0, 150),
             size=(1050, 140), font=48),
        button("OnRateusBtn", "RATE", [call("RatePopup", "RatePopup", "RateTak"),
                                       call("RatePopup", "RatePopup", "OnRateusBtn")], pos=(-260, -90),
               color="#2E7D4F"),
        button("OnLaterBtn", "LATER", [call("RatePopup", "RatePopup", "RateTak"),
                                       call("RatePopup", "RatePopup", "OnLaterBtn")], pos=(260, -90)),
        button("CloseRatePopup", "CLOSE", [call("RatePopup", "RatePopup", "RateTak"),
                                           call("RatePopup", "RatePopup", "CloseRatePopup")], pos=(0, -250),
               size=(360, 110), font=40),
        text("NoLinkNotice", "The store page cannot be opened here.", pos=(0, 45), size=(1100, 60), font=36,
             color=BAD, active=False),
    ])], active=False, components=[{"type": "RatePopup", "noLinkNotice": "RatePopup/Frame/NoLinkNotice"}])
    manager["ratePopup"] = "RatePopup"
    if not two_player:
        manager["noLinkNotice"] = "EndScreen/Frame/Normal/NoLinkNotice"
    if not two_player:
        # The booster bar over play (with the booster tutorial's pop-up above it), and the booster
        # store over the pause screen.
        children.insert(children.index(countdown), booster_layer())
    children += [pause, end_screen, rate, extra_time, loose_life, no_life, buy_life, mission,
                 no_video("NoVideoTimePopup", "ExtraTimePopup"), no_video("NoVideoLifePopup", "BuyLifePopup")]
    if not two_player:
        children.append({"template": "store/BoosterStore", "name": "BoosterStore", "active": False})
    children.append(obj("FocusRing", [rect(stretch=True), {"type": "FocusRing", "color": GOLD, "thickness": 8,
                                                           "margin": 8}]))
    # The buttons of play itself never take the keyboard's focus.
    in_play = ["HUD/BtnPause"] + ([] if two_player else ["GUIPlay/BtnJoyLeft", "GUIPlay/BtnJoyRight"] +
                                  ["BoosterLayer/Boosters/Btn" + b["name"] for b in BOOSTERS])
    # Where the focus goes when a screen opens: the pop-up on top first, then the screen's main button.
    first = ["RatePopup/Frame/OnRateusBtn", "LooseLifePopup/Frame/BtnCancel", "NoLifePopup/Frame/BtnBack",
             "BuyLifePopup/Frame/BtnClose", "ExtraTimePopup/Frame/BtnCoins", "EndScreen/Frame/Normal/BtnNextLevel",
             "EndScreen/Frame/Normal/BtnRestart", "EndScreen/Frame/Endless/BtnRestart",
             "PauseScreen/PanelSilver_Frame/BtnResume", "MissionPanel/Frame/BtnStart"]
    if two_player:
        first = [f for f in first if not f.startswith(("RatePopup", "EndScreen", "PauseScreen", "MissionPanel"))]
    return obj("GUI_", [{"type": "Canvas", "sortingOrder": 10}, manager, screen,
                        {"type": "MenuNavigator", "ignored": in_play, "firstChoices": first}], children, layer="UI")


# ---------------------------------------------------------------- boosters, missions, tutorials

# The three boosters by index: their button tags, looks, store prices (about two won levels' coins
# each) and stock keys.
BOOSTERS = [
    {"name": "Health", "label": "HEALTH", "tag": "b1", "icon": "\u271a", "art": "booster_health", "color": "#2E7D4F", "price": 40,
     "key": "BOOSTER_HEALTH", "about": "Back to full health, once a match."},
    {"name": "Strength", "label": "STRENGTH", "tag": "b2", "icon": "\u26a1", "art": "booster_strength", "color": "#9C5B1E", "price": 60,
     "key": "BOOSTER_STRENGH", "about": "Your blows hurt twice as much for the rest of the match."},
    {"name": "Kill", "label": "KILL ALL", "tag": "b3", "icon": "\u2620", "art": "booster_kill", "color": "#8E2F3C", "price": 100,
     "key": "BOOSTER_KILL", "about": "Every enemy on the field falls at once."},
]


def badge(path, value="3", size=56):
    """A stock badge at the top-right corner of a button; its text is the BoosterScript's txtInfo."""
    return obj("Badge", [rect((1, 1), (size, size)), {"type": "Panel", "color": GOLD, "cornerRadius": size // 2,
                                                      "acceptsTaps": False}],
               [text("Count", value, size=(size, size), font=size * 3 // 5, bold=True, color=DARK)], pos=(-8, -8))


def stock_row(name, pos):
    """The player's boosters at a glance: each one's icon in its colour and its stock (BoostersCounter)."""
    def chip(i):
        b = BOOSTERS[i]
        return obj("Stock" + b["name"], [rect((0.5, 0.5), (190, 70)), {"type": "Panel", "color": "#00000060",
                                                                       "cornerRadius": 35, "acceptsTaps": False}], [
            icon("Icon", b["art"], 60, anchor=(0, 0.5), pos=(42, 0)),
            text("Count", "0", pos=(30, 0), size=(100, 70), font=42, bold=True, color=GOLD,
                 extra=[{"type": "BoostersCounter", "index": i}]),
        ], pos=((i - 1) * 220, 0))
    return obj(name, [rect((0.5, 0.5), (700, 70))], [chip(i) for i in range(3)], pos=pos)


def pause_booster_button(i, parent):
    b = BOOSTERS[i]
    name = "Btn" + b["name"]
    path = parent + "/" + name
    return obj(name, [rect((0.5, 0.5), (360, 150)), {"type": "Image", "color": b["color"]}, {"type": "Button"},
                      {"type": "BoosterScript", "index": i, "isPause": True, "txtInfo": path + "/Badge/Count",
                       "is" + ("Health", "Strength", "Kill")[i]: True}],
               [icon("Icon", b["art"], 84, anchor=(0, 0.5), pos=(70, 4)),
                text("Label", b["label"], pos=(50, 4), size=(230, 150), font=44, bold=True, display=True, wrap=False),
                badge(path)], pos=((i - 1) * 390, 0))


def booster_layer():
    """The booster bar of play (the match's buttons, tagged b1..b3, beside the pause button) with the
    booster tutorial's dark overlay behind it, then the booster tutorial's pop-up above it."""
    layer = "BoosterLayer"
    bar = layer + "/Boosters"
    names = ["Btn" + b["name"] for b in BOOSTERS]

    def hud_button(i):
        b = BOOSTERS[i]
        path = bar + "/" + names[i]
        others = [bar + "/" + n for j, n in enumerate(names) if j != i]
        return obj(names[i], [rect((0, 1), (150, 150)), {"type": "Image", "color": b["color"]}, {"type": "Button"},
                              {"type": "BoosterScript", "index": i, "txtInfo": path + "/Badge/Count",
                               "Other1": others[0], "Other2": others[1], "boosterBlack": bar + "/BoosterBlack"}], [
            icon("Icon", b["art"], 80, pos=(0, 20)),
            text("Label", b["label"], pos=(0, -46), size=(140, 40), font=24, bold=True, display=True, wrap=False),
            badge(path, size=52),
        ], pos=(265 + 165 * i, -180), tag=b["tag"])

    boosters = obj("Boosters", [rect(stretch=True)], [
        obj("BoosterBlack", [rect(stretch=True), {"type": "Panel", "color": "#000000B8"}], active=False),
        *[hud_button(i) for i in range(3)],
    ])
    pop = obj("TutorialPop", [rect((0.5, 0.5), (1160, 500)), {"type": "Panel", "color": "#1E2230", "cornerRadius": 24}], [
        text("Text", "Tutorial.", pos=(0, -10), size=(1020, 230), font=50),
        text("Title", "BOOSTER", pos=(0, 175), size=(1100, 100), font=76, bold=True, color=GOLD),
        text("Hint", "TAP TO USE IT", pos=(0, -195), size=(1100, 60), font=38, bold=True, color=GOOD),
        # Up and to the left, where the highlighted booster is (only it stays lit).
        text("Pointer", "\u2196", pos=(-400, 300), size=(200, 200), font=150, bold=True, color=GOLD),
        # Over everything: a tap anywhere (the highlighted booster included) answers the pop-up.
        obj("TapAnywhere", [rect((0.5, 0.5), (8000, 8000)), {"type": "Image", "color": "#00000000"},
                            {"type": "Button", "onClick": [call(layer, "TutorialPowers", "ButtonClicked")]}]),
    ], active=False)
    return obj(layer, [rect(stretch=True), {"type": "BoosterManager", "UIBooster": "BoosterStore"},
                       {"type": "TutorialPowers", "TutorialPop": layer + "/TutorialPop"}], [boosters, pop])


def mission_list(name, path, pos, line_height, font, width=1100):
    """The three mission lines (A, B, C), each a tick or cross and a text, filled by MissionManager."""
    def line(letter, y):
        p = path + "/Mission" + letter
        return obj("Mission" + letter, [rect((0.5, 0.5), (width, line_height)),
                                        {"type": "MissionScript", "txtMission": p + "/Text",
                                         "completedMission": p + "/Mark"}], [
            obj("Mark", [rect((0, 0.5), (line_height - 16, line_height - 16)),
                         {"type": "Panel", "color": "#00000060", "cornerRadius": 14, "acceptsTaps": False},
                         {"type": "CompleteMissionScript", "checkY": p + "/Mark/Tick", "checkX": p + "/Mark/Cross"}], [
                text("Tick", "\u2714", size=(line_height, line_height), font=font + 8, bold=True, color=GOOD),
                text("Cross", "\u2718", size=(line_height, line_height), font=font + 8, bold=True, color=BAD,
                     active=False),
            ], pos=(line_height // 2, 0)),
            text("Text", "", anchor=(0, 0.5), pos=(line_height + 30 + (width - line_height - 30) // 2, 0),
                 size=(width - line_height - 30, line_height), font=font, align="Left"),
        ], pos=(0, y))
    return obj(name, [rect((0.5, 0.5), (width, line_height * 3)),
                      {"type": "LoadInfoMission", "missA": path + "/MissionA", "missB": path + "/MissionB",
                       "missC": path + "/MissionC"}],
               [line("A", line_height), line("B", 0), line("C", -line_height)], pos=pos)


def booster_store():
    """The booster store panel (template "store/BoosterStore"): the balance, one offer per booster, the
    purchase animation, the not-enough-coins message and the coin store it leads to."""
    def offer(i):
        b = BOOSTERS[i]
        name = "Offer" + b["name"]
        path = "Frame/" + name
        return obj(name, [rect((0.5, 0.5), (420, 600)), {"type": "Panel", "color": "#2A3042", "cornerRadius": 20},
                          {"type": "Item_Booster", "txtValue": path + "/TxtValue", "key_Booster": b["key"],
                           "keyUI": b["label"], "price": b["price"], "btnBuy": path + "/BtnBuy",
                           "NoCoinsMsg": "NoCoinsMsg", "txtPrice": path + "/BtnBuy/Price"}], [
            obj("Icon", [rect((0.5, 1), (170, 170)), {"type": "Image", "color": b["color"], "cornerRadius": 40,
                                                      "acceptsTaps": False}],
                [icon("Glyph", b["art"], 130)], pos=(0, -115)),
            text("Name", b["label"], anchor=(0.5, 1), pos=(0, -240), size=(400, 70), font=50, bold=True),
            text("About", b["about"], anchor=(0.5, 1), pos=(0, -325), size=(370, 110), font=32, color="#B8C0D8"),
            text("TxtValue", "X 0", anchor=(0.5, 1), pos=(0, -420), size=(400, 60), font=44, bold=True, color=GOLD),
            obj("BtnBuy", [rect((0.5, 0), (320, 110)), {"type": "Image", "color": "#2E7D4F"}, {"type": "Button"}], [
                icon("Coin", "coin", 56, pos=(-60, 4)),
                text("Price", str(b["price"]), pos=(30, 0), size=(160, 110), font=52, bold=True),
            ], pos=(0, 80)),
        ], pos=((i - 1) * 460, 0))

    store = dimmer("BoosterStore", [
        panel("Frame", (1500, 960), [
            text("Title", "BOOSTERS", anchor=(0.5, 1), pos=(0, -80), size=(1000, 120), font=90, bold=True),
            obj("CoinBox", [rect((1, 1), (280, 90)), {"type": "Panel", "color": "#00000090", "cornerRadius": 16}], [
                icon("CoinIcon", "coin", 60, anchor=(0, 0.5), pos=(50, 0)),
                text("TxtCoin", "0", pos=(30, 0), size=(180, 90), font=48, color=GOLD, bold=True),
            ], pos=(-180, -80)),
            *[offer(i) for i in range(3)],
            button("BtnBack", "BACK", [call("", "Booster_Item", "CloseBoosterStore")], anchor=(0.5, 0),
                   pos=(0, 90), size=(420, 120)),
        ]),
        obj("PurchaseAnim", [rect(stretch=True), {"type": "EventAnimBuyCompleted", "txtTitle": "PurchaseAnim/Panel/Title",
                                                  "anim": "PurchaseAnim/Panel", "panel": "PurchaseAnim/Panel"},
                             {"type": "EventAnimBasic"}], [
            obj("Panel", [rect((0.5, 0.5), (760, 170)), {"type": "Panel", "color": "#2E7D4FF0", "cornerRadius": 24,
                                                        "acceptsTaps": False},
                          {"type": "KeyframeAnimation", "times": [0, 0.15, 0.3, 1.1, 1.4],
                           "scales": [[0.4, 0.4], [1.15, 1.15], [1, 1], [1, 1], [1, 1]],
                           "alphas": [0, 1, 1, 1, 0],
                           "onFinished": [call("PurchaseAnim", "EventAnimBuyCompleted", "disableAnim"),
                                          call("PurchaseAnim", "EventAnimBasic", "disableGo")]}],
                [text("Title", "", size=(740, 170), font=72, bold=True)], pos=(0, 40)),
        ], active=False),
        dimmer("NoCoinsMsg", [panel("Frame", (1100, 560), [
            text("Message", "Not enough coins.", pos=(0, 130), size=(1000, 110), font=70, bold=True, color=BAD),
            text("Hint", "Win levels or watch a video in the coin store.", pos=(0, 30), size=(1000, 80), font=42),
            button("BtnCoins", "GET COINS", [call("", "Booster_Item", "OpenCoinStore")], pos=(-250, -150),
                   color=GOLD),
            button("BtnOK", "OK", [call("", "Booster_Item", "CloseNoCoinsMsg")], pos=(250, -150)),
        ])], active=False),
        dimmer("CoinStore", [panel("Frame", (1100, 640), [
            text("Title", "COINS", anchor=(0.5, 1), pos=(0, -80), size=(1000, 120), font=84, bold=True, color=GOLD),
            text("CoinsText", "0", pos=(0, 90), size=(600, 110), font=80, bold=True, color=GOLD),
            button("BtnVideo", "50 COINS FOR A VIDEO", [call("CoinStore", "CoinsStore", "WatchVideo")],
                   pos=(0, -60), size=(760, BUTTON_H), color="#2E7D4F"),
            button("BtnBack", "BACK", [call("CoinStore", "CoinsStore", "CloseCoinStore")], pos=(0, -210)),
        ])], active=False, components=[{"type": "CoinsStore", "CoinsText": "CoinStore/Frame/CoinsText", "Store": ""}]),
    ], components=[{"type": "Booster_Item", "txtCoin": "Frame/CoinBox/TxtCoin", "eventbuy": "PurchaseAnim",
                    "NoCoinsMsg": "NoCoinsMsg", "CoinStore": "CoinStore"}])
    return store


def canvas_tutorial():
    """The controls tutorial (template "canvasTutorial"): page 1 the stick and the two layouts, page 2
    the attack controls; page dots, next / back, a sideways swipe, done and never-show-again."""
    T = "TutorialManager"
    frame = "Frame"

    def choice(name, label, op, marker, x):
        return [
            obj(marker, [rect((0.5, 0.5), (376, 156)), {"type": "Panel", "color": GOLD, "cornerRadius": 18,
                                                       "acceptsTaps": False}], pos=(x, -90), active=False),
            button(name, label, [call("", T, op)], pos=(x, -90), size=(340, 120), font=44),
        ]

    page1 = obj("JoystickTip", [rect(stretch=True)], [
        obj("Stick", [rect((0.5, 0.5), (330, 330)), {"type": "Panel", "color": "#FFFFFF22", "cornerRadius": 165,
                                                    "acceptsTaps": False}], [
            obj("Knob", [rect((0.5, 0.5), (140, 140)), {"type": "Panel", "color": "#FFFFFFB0", "cornerRadius": 70,
                                                       "acceptsTaps": False}], pos=(60, 45)),
            text("Up", "\u25b2", pos=(0, 215), size=(80, 80), font=56, color=GOLD),
            text("Down", "\u25bc", pos=(0, -215), size=(80, 80), font=56, color=GOLD),
            text("Left", "\u25c0", pos=(-215, 0), size=(80, 80), font=56, color=GOLD),
            text("Right", "\u25b6", pos=(215, 0), size=(80, 80), font=56, color=GOLD),
        ], pos=(-380, 30)),
        text("Caption", "MOVE", anchor=(0.5, 1), pos=(210, -200), size=(760, 80), font=60, bold=True, color=GOLD),
        text("Text", "Drag the stick and your fighter runs, jumps and flies that way.",
             pos=(210, 150), size=(760, 120), font=44),
        text("LayoutCaption", "Where do you want the stick?", pos=(210, 30), size=(760, 70), font=40,
             color="#B8C0D8"),
        *choice("BtnStickLeft", "\u25c0 LEFT", "setJoyRight", "MarkLeft", 20),
        *choice("BtnStickRight", "RIGHT \u25b6", "setJoyLeft", "MarkRight", 400),
    ])
    page2 = obj("ControlTip", [rect(stretch=True)], [
        text("Caption", "ATTACK", anchor=(0.5, 1), pos=(0, -200), size=(1200, 80), font=60, bold=True, color=GOLD),
        text("Strike", "Get close and your fighter strikes on its own: steer your fists, feet and head into "
                       "the enemy. Every touch is a blow, and a blow to the head counts double.",
             pos=(0, 110), size=(1200, 170), font=44),
        text("Weapons", "Touch a weapon with a hand to pick it up.", pos=(0, 0), size=(1200, 70), font=44),
        text("Boosters", "Boosters (top left) heal you, double your blows or fell every enemy.",
             pos=(0, -90), size=(1200, 70), font=44),
        button("BtnBack", "\u25c0", [call("", T, "TipJoystick")], pos=(-700, 20), size=(120, 160), font=60),
    ], active=False)
    dots = [
        obj("StatusA", [rect((0.5, 0), (30, 30)), {"type": "Panel", "color": GOLD, "cornerRadius": 15,
                                                  "acceptsTaps": False}], pos=(-30, 215)),
        obj("StatusB", [rect((0.5, 0), (30, 30)), {"type": "Panel", "color": "#FFFFFF50", "cornerRadius": 15,
                                                  "acceptsTaps": False}], pos=(30, 215)),
        obj("DotCurrent", [rect((0.5, 0), (30, 30)), {"type": "Panel", "color": GOLD, "cornerRadius": 15}],
            active=False),
        obj("DotOther", [rect((0.5, 0), (30, 30)), {"type": "Panel", "color": "#FFFFFF50", "cornerRadius": 15}],
            active=False),
    ]
    body = panel(frame, (1600, 980), [
        text("Title", "HOW TO PLAY", anchor=(0.5, 1), pos=(0, -90), size=(1200, 120), font=84, bold=True),
        page1, page2, *dots,
        button("BtnNeverShow", "DON'T SHOW AGAIN", [call("", T, "NeverShowAgain")], anchor=(0.5, 0),
               pos=(-250, 100), size=(460, 120), font=38),
        button("BtnDone", "DONE", [call("", T, "clickDone")], anchor=(0.5, 0), pos=(250, 100), size=(460, 120),
               color="#2E7D4F"),
        button("BtnNext", "\u25b6", [call("", T, "TipControl")], pos=(700, 20), size=(120, 160), font=60),
    ], components=[{"type": "SwipeArea", "onSwipe": [call("", T, "dragging")]}])
    return obj("canvasTutorial", [{"type": "Canvas", "sortingOrder": 20},
                                  {"type": T, "joystickTip": frame + "/JoystickTip",
                                                  "ControlTip": frame + "/ControlTip", "btnNext": frame + "/BtnNext",
                                                  "panelBlockLeft": frame + "/JoystickTip/MarkLeft",
                                                  "panelBlockRight": frame + "/JoystickTip/MarkRight",
                                                  "statusA": frame + "/StatusA", "statusB": frame + "/StatusB",
                                                  "spr": [frame + "/DotCurrent", frame + "/DotOther"]},
                                  {"type": "MenuNavigator"}],
               [dimmer("Dim", []), body,
                # Over this canvas (above the fight GUI's), the keyboard's and pad's focus.
                obj("FocusRing", [rect(stretch=True), {"type": "FocusRing", "color": GOLD, "thickness": 8,
                                                       "margin": 8}])], layer="UI")


# ---------------------------------------------------------------- effects and texts

def effect(name, children=(), **particles):
    p = {"type": "ParticleSystem", "playOnEnable": True, "sortingOrder": 20}
    p.update(particles)
    return obj(name, [p, {"type": "HitControl"}], children)


def floating_text(name, font, color):
    """A floating text: the display font over a dark shadow, so it reads over any fighter or sky."""
    return obj(name, [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [700, 100]},
                      {"type": "Text", "text": "", "fontSize": font, "color": color, "bold": True, "wrap": False,
                       "acceptsTaps": False, "font": "Display", "shadow": "#0A0C14D0",
                       "shadowOffset": [0, -max(3, font // 14)]},
                      {"type": "KeyframeAnimation", "times": [0, 0.12, 0.7, 1.0],
                       "scales": [[0.4, 0.4], [1.2, 1.2], [1, 1], [1, 1]], "alphas": [1, 1, 1, 0],
                       "useGameTime": True},
                      {"type": "TitleSkillEffect", "txtTitle": "", "anim": ""}])


# ---------------------------------------------------------------- fight scenes

STORY_LEVELS = 15


def fighter(template, name, x, y=-4.0, overrides=None):
    o = {"template": template, "name": name, "position": [x, y]}
    if overrides:
        o["overrides"] = overrides
    return o


# Each story's look: its background (assets/templates/backgrounds/) and the materials of its floor and
# of its walls (assets/templates/platforms/).
LOOKS = {
    "PathOfNinja": ("PathOfNinja", "Wood", "Stone"),
    "PathOfNinja2": ("PathOfNinja2", "Wood", "Stone"),
    "Gravity": ("Gravity", "Metal", "Metal"),
    "Cowboy": ("Cowboy", "Sand", "Wood"),
    "StickOfLaw": ("StickOfLaw", "Stone", "Metal"),
    "Classic": ("Classic", "Earth", "Stone"),
    "DeadlySpikes": ("DeadlySpikes", "Stone", "Stone"),
    "Boxer": ("Boxer", "Wood", "Metal"),
    "Advanced": ("Advanced", "Wood", "Wood"),
    "Viking": ("Viking", "Ice", "Stone"),
    "Viking2": ("Viking2", "Ice", "Stone"),
    "Sword": ("Sword", "Stone", "Stone"),
    "EndlessMode": ("EndlessMode", "Sand", "Stone"),
    "TwoPlayer": ("TwoPlayer", "Metal", "Metal"),
}


# The file prefix of each look's background art (assets/art/backgrounds/<prefix>_sky.svg, _far, _near).
ART_KEYS = {"PathOfNinja": "ninja", "PathOfNinja2": "ninja2", "Gravity": "gravity", "Cowboy": "cowboy",
            "StickOfLaw": "law", "Classic": "classic", "DeadlySpikes": "spikes", "Boxer": "boxer",
            "Advanced": "advanced", "Viking": "viking", "Viking2": "viking2", "Sword": "sword",
            "EndlessMode": "endless", "TwoPlayer": "duel"}


def arena(look):
    """Floor, walls and ceiling of a story's materials; the floor reaches far below the view."""
    _, floor, walls = LOOKS[look]

    def block(name, material, pos, size, depth=0):
        fields = {"size": list(size)}
        if depth:
            fields["depth"] = depth
        return {"template": "platforms/" + material, "name": name, "position": list(pos),
                "overrides": [{"path": "", "component": "BoxCollider", "fields": {"size": list(size)}},
                              {"path": "", "component": "TiledRenderer", "fields": fields}]}
    return obj("Arena", [], [block("Ground", floor, (0, -14), (64, 4), depth=30),
                             block("WallLeft", walls, (-31, 2), (2, 36)),
                             block("WallRight", walls, (31, 2), (2, 36)),
                             block("Ceiling", walls, (0, 19), (64, 2))])


def background():
    """The base of the backdrop: it rides with the camera and is fitted to its view after every frame (it
    zooms); the story's layers cover it."""
    return obj("Background", [{"type": "SpriteRenderer", "shape": "Box", "size": [10, 10], "color": "#181D2B",
                               "sortingOrder": -1100}, {"type": "BackgroundAutoScale", "_update": True}],
               pos=(0, 0, 10))


def story_background(look):
    """The story's background layers, fitted to the screen, behind the arena's centre."""
    return {"template": "backgrounds/" + LOOKS[look][0], "name": "StoryBackground", "position": [0, 0]}


def pools():
    def pool(name, template, size, manager):
        return obj(name, [{"type": "CreateObjectPooling", "pref": template, "maxnumOb": size},
                          {"type": manager, "ob": "Effects/" + name}])
    return obj("Effects", [], [
        pool("HitFlashes", "effects/HitFlash", 8, "HiAManScript"),
        pool("HitCircles", "effects/HitCircle", 8, "HitCircleManager"),
        pool("Smokes", "effects/Smoke", 6, "HitSmokeManager"),
        pool("DeathCircles", "effects/DeathCircle", 4, "HitCircleBMan"),
        pool("DeathBursts", "effects/DeathBurst", 4, "HitBMan"),
    ])


def texts():
    return obj("FloatingTexts", [{"type": "Canvas", "sortingOrder": 5}], [
        obj("CoinTexts", [rect(stretch=True), {"type": "TextCoinManager", "pref": "texts/CoinText", "maxNum": 5,
                                               "rise": 140}]),
        obj("SkillTexts", [rect(stretch=True), {"type": "SkillTextManager", "pref": "texts/SkillText",
                                                "maxNum": 6, "rise": 90}]),
    ], layer="UI")


def audio(track="music/classic.ogg"):
    """The scene's sound objects; `track` is its story's music (the menu plays music/menu.ogg)."""
    return [
        obj("Audio", [{"type": "MusicAndSoundMan"},
                      {"type": "MusicManager", "adCountTime": "Audio/Countdown", "admusicBG": "Audio/Music",
                       "adStinger": "Audio/Stinger", "GamePlay": track, "MainMenu": "music/menu.ogg",
                       "Win": "music/stinger_win.ogg", "Lose": "music/stinger_lose.ogg",
                       "StoryCompleted": "music/stinger_story.ogg"}], [
            obj("Music", [{"type": "AudioSource", "loop": True, "volume": 0.6}], tag="MUSIC"),
            obj("Stinger", [{"type": "AudioSource", "volume": 0.7}], tag="MUSIC"),
            obj("Countdown", [{"type": "AudioSource", "clip": "music/stinger_countdown.ogg", "volume": 0.6}]),
        ]),
        obj("SoundManager", [{"type": "SoundManager", "Audio_Dame": "SoundManager/Dame",
                              "Audio_Hit": "SoundManager/Hit", "Audio_Blow": "SoundManager/Blow",
                              "Audio_Fx": "SoundManager/Fx", "cueHit": "hit", "cueDame": "damage",
                              "cueDead": "death"}], [
            obj("Dame", [{"type": "AudioSource"}]), obj("Hit", [{"type": "AudioSource", "volume": 0.8}]),
            obj("Blow", [{"type": "AudioSource"}]), obj("Fx", [{"type": "AudioSource"}])]),
        obj("TapSound", [{"type": "AudioSource", "cue": "tap"}, {"type": "TapSound"}]),
    ]


def missions(kind="HEALTH_LEFT", number=30):
    """A level's missions: A and B are the same everywhere, C is the level's own (health left above a
    percentage, or the match decided within a number of seconds)."""
    fields = {"missC": kind, "loadInfo": ["GUI_/MissionPanel/Frame/Missions", "GUI_/EndScreen/Frame/Normal/Missions"]}
    fields["rate_health_left" if kind == "HEALTH_LEFT" else "completeInSeconds"] = number
    return obj("MissionManager", [{"type": "MissionManager", **fields}])


def fight_scene(name, about, player, enemies, gui_flags=None, spawn_smooth=False, two_player=False,
                spawner=None, track="music/classic.ogg", mission=None, look="PathOfNinja"):
    objects = [
        # The view looks a little above the fighters, so the floor sits low on the screen.
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 16, "backgroundColor": DARK, "framing": [0, 3]},
                            {"type": "CameraScript", "enemiesManager": "GameManager", "OldTV": "OldTV"}],
            [background()], pos=(0, 0, -10), tag="MainCamera"),
        story_background(look),
        arena(look),
        player,
        *enemies,
        {"template": "gui/FightGUI2P" if two_player else "gui/FightGUI", "name": "GUI_",
         "overrides": [{"path": "", "component": "GUIManager", "fields": gui_flags}] if gui_flags else []},
        obj("GameManager", [{"type": "SlowMotionScript", "ortgSizeMin": 10, "ortgSizeMax": 16,
                             "ortgSizeNormal": 13, "timeScale": 1.0, "smooth": 0.01, "speedZoomOut": 3.0},
                            {"type": "EnemiesManager", "SpawnSmooth": spawn_smooth}]),
        obj("OldTV", [{"type": "Canvas", "sortingOrder": 4}, {"type": "OldTVScript", "twAl": "OldTV/Overlay"}], [
            obj("Overlay", [rect(stretch=True), {"type": "Image", "color": "#FFFFFF00", "acceptsTaps": False},
                            {"type": "KeyframeAnimation", "times": [0, 0.5], "alphas": [0.18, 0],
                             "playOnEnable": False}])], layer="UI"),
        pools(),
        texts(),
        *audio(track),
        obj("PlayerBots", [{"type": "PlayerBot", "player": 1}, {"type": "PlayerBot", "player": 2}]),
    ]
    if spawner:
        objects.append(spawner)
    if mission:
        objects.append(mission)
    write("scenes/" + name + ".json", {"_about": about + " (generated by tools/make_match_content.py)",
                                       "objects": objects})


def spawn_points(xs):
    return obj("SpawnPoints", [], [obj("Spawn%d" % i, [], pos=(x, -4)) for i, x in enumerate(xs)])


def main():
    write("templates/gui/FightGUI.json", fight_gui(False))
    write("templates/gui/FightGUI2P.json", fight_gui(True))
    write("templates/store/BoosterStore.json", booster_store())
    write("templates/canvasTutorial.json", canvas_tutorial())
    # A blow: a white burst of light and sparks flying off the point of contact.
    flash = obj("Flash", [{"type": "ParticleSystem", "playOnEnable": True, "sortingOrder": 19, "count": 1, "speed": 0,
                           "spread": 0, "lifetime": 0.12, "size": 0.6, "endSize": 1.8, "color": "#FFFFFFE6",
                           "endColor": "#FFE080", "shape": "Dot"}])
    write("templates/effects/HitFlash.json", effect("HitFlash", [flash], count=14, speed=10, lifetime=0.22, size=0.18,
                                                    endSize=0.04, color="#FFF6C0", endColor="#FF9020",
                                                    shape="Spark", stretch=0.035, gravity=6))
    write("templates/effects/HitCircle.json", effect("HitCircle", count=16, speed=5, speedVariation=0,
                                                     lifetime=0.2, size=0.16, endSize=0.03, color="#FFFFFF",
                                                     endColor="#FFE6A0", shape="Dot"))
    write("templates/effects/Smoke.json", effect("Smoke", count=8, speed=1.2, lifetime=0.6, size=0.5,
                                                 endSize=1.1, gravity=-1.5, color="#D8D8E0A0",
                                                 endColor="#80808800", shape="Dot"))
    write("templates/effects/DeathCircle.json", effect("DeathCircle", count=30, speed=6, speedVariation=0,
                                                       lifetime=0.45, size=0.35, endSize=0.08, color="#FF5040",
                                                       endColor="#A01010", shape="Dot"))
    write("templates/effects/DeathBurst.json", effect("DeathBurst", count=50, speed=11, lifetime=0.8, gravity=8,
                                                      size=0.22, endSize=0.04, color="#FFE070", endColor="#FF3010",
                                                      shape="Spark", stretch=0.04))
    write("templates/texts/CoinText.json", floating_text("CoinText", 72, GOLD))
    write("templates/texts/SkillText.json", floating_text("SkillText", 52, INK))
    endless_flag = [{"path": "", "component": "HealthScript", "fields": {"endlessMode": True}}]
    write("templates/endless/Enemy.json", {"template": "fighters/Enemy", "name": "Enemy",
                                           "overrides": endless_flag})
    write("templates/endless/EnemyRed.json", {"template": "fighters/EnemyRed", "name": "EnemyRed",
                                              "overrides": endless_flag})

    player = fighter("fighters/Player", "Player", -10)
    fight_scene("PathOfNinja_1", "The first story's first level: one enemy", player,
                [fighter("fighters/Enemy", "Enemy", 10)], track="music/ninja.ogg",
                mission=missions("HEALTH_LEFT", 30))
    fight_scene("PathOfNinja_2", "The first story's second level: two enemies", player,
                [fighter("fighters/Enemy", "Enemy", 8), fighter("fighters/Enemy", "Enemy (1)", 16)],
                track="music/ninja.ogg", mission=missions("HEALTH_LEFT", 30))
    fight_scene("PathOfNinja_%d" % STORY_LEVELS, "The first story's last level: three enemies", player,
                [fighter("fighters/Enemy", "Enemy", 6), fighter("fighters/EnemyRed", "Enemy (1)", 14),
                 fighter("fighters/Enemy", "Enemy (2)", 22)], track="music/ninja.ogg",
                mission=missions("COMPLETE_IN", 45))
    fight_scene("Viking_1", "A wave level: two enemies, then three more one by one", player,
                [fighter("fighters/Enemy", "Enemy", 8), fighter("fighters/EnemyRed", "Enemy (1)", 16)],
                spawn_smooth=True, mission=missions("COMPLETE_IN", 60),
                spawner=obj("WaveSpawner", [{"type": "VikingSpawnEnemy",
                                             "enemies": ["fighters/Enemy", "fighters/EnemyRed"], "maxEnemy": 3,
                                             "posSpawn": ["WaveSpawner/SpawnPoints/Spawn0", "WaveSpawner/SpawnPoints/Spawn1",
                                                          "WaveSpawner/SpawnPoints/Spawn2"]}],
                            [obj("SpawnPoints", [], [obj("Spawn%d" % i, [], pos=(x, -4))
                                                     for i, x in enumerate([-24, 0, 24])])]), track="music/viking.ogg", look="Viking")
    fight_scene("Boxer_1", "A boxer level", fighter("fighters/PlayerBoxer", "Player", -10),
                [fighter("fighters/EnemyBoxer", "Enemy", 10)], gui_flags={"modeBoxer": True}, track="music/boxer.ogg", look="Boxer",
                mission=missions("HEALTH_LEFT", 50))
    fight_scene("EndlessMode", "The endless mode: every fallen enemy is replaced at the farthest spawn point",
                player, [fighter("fighters/Enemy", "Enemy", 10, overrides=endless_flag)],
                gui_flags={"EndlessMode": True},
                spawner=obj("EndlessSpawner", [{"type": "EndlessModeManager", "enemiesMan": "GameManager",
                                                "enemies": ["endless/Enemy", "endless/EnemyRed"], "maxEnemy": 60,
                                                "posSpawn": ["EndlessSpawner/Spawn0", "EndlessSpawner/Spawn1",
                                                             "EndlessSpawner/Spawn2"]}],
                            [obj("Spawn%d" % i, [], pos=(x, -4)) for i, x in enumerate([-24, 0, 24])]), track="music/spikes.ogg",
                look="EndlessMode")
    fight_scene("2 Player", "Two players on one device, with fists", player,
                [fighter("fighters/PlayerTwo", "PlayerTwo", 10)], gui_flags={"TwoPlayerSolo": True},
                two_player=True, track="music/classic.ogg", look="TwoPlayer")
    fight_scene("2PlayerBoxer", "Two players on one device, as boxers", fighter("fighters/PlayerBoxer", "Player", -10),
                [fighter("fighters/PlayerTwo", "PlayerTwo", 10)],
                gui_flags={"TwoPlayerSolo": True, "modeBoxer": True}, two_player=True, track="music/boxer.ogg",
                look="TwoPlayer")


if __name__ == "__main__":
    main()
