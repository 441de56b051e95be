#!/usr/bin/env python3
"""Writes the match content: the fight-scene GUI templates (assets/templates/gui/), the effect and
floating-text templates (effects/, texts/), the endless enemies (endless/), the fight scenes and the
start screen's buttons (assets/scenes/). Edit this script, not the files it writes.

    python3 tools/make_match_content.py

Look: one font (the game's DejaVu), a small palette, large touch targets (buttons at least 120 canvas
units high on a 1920 x 1080 canvas)."""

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


def text(name, value, anchor=(0.5, 0.5), pos=(0, 0), size=(600, 120), font=56, color=INK, bold=False,
         align="Center", active=True, extra=()):
    return obj(name, [rect(anchor, size), {"type": "Text", "text": value, "fontSize": font, "color": color,
                                           "bold": bold, "alignment": align, "acceptsTaps": False}, *extra],
               pos=pos, active=active)


def call(target, component, op, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, label, calls, anchor=(0.5, 0.5), pos=(0, 0), size=(420, BUTTON_H), color=BTN, font=48,
           tag=None, active=True):
    return obj(name, [rect(anchor, size), {"type": "Image", "color": color},
                      {"type": "Button", "onClick": list(calls)}],
               [text("Label", label, size=size, font=font, bold=True)], pos=pos, tag=tag, active=active)


def panel(name, size, children, color=FRAME, anchor=(0.5, 0.5), pos=(0, 0), active=True, components=()):
    return obj(name, [rect(anchor, size), {"type": "Panel", "color": color, "cornerRadius": 24}, *components],
               children, pos=pos, active=active)


def dimmer(name, children, active=True, components=()):
    """A full-screen screen: a dimmer that swallows taps, with its frame and contents."""
    return obj(name, [rect(stretch=True), {"type": "Panel", "color": DIM}, *components], children,
               active=active)


def joystick(name, h_axis, v_axis, anchor, pos):
    return obj(name, [rect(anchor, (460, 460)), {"type": "Image", "color": "#FFFFFF10"},
                      {"type": "Joystick", "horizontalAxis": h_axis, "verticalAxis": v_axis, "range": 150,
                       "knob": name + "Knob" if False else None}], [
        obj("Base", [rect((0.5, 0.5), (300, 300)), {"type": "Image", "color": "#FFFFFF30", "acceptsTaps": False}]),
        obj("Knob", [rect((0.5, 0.5), (140, 140)), {"type": "Image", "color": "#FFFFFFA0", "acceptsTaps": False}]),
    ], pos=pos)


def fix_joystick_refs(j, path):
    comp = j["components"][2]
    comp["knob"] = path + "/Knob"
    comp["base"] = path + "/Base"
    return j


# ---------------------------------------------------------------- the fight-scene GUI

def health_bar(name, label, color, anchor, pos, component):
    return obj(name, [rect(anchor, (620, 70)), {"type": "Panel", "color": "#00000090", "cornerRadius": 12},
                      component], [
        obj("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-12, -12]},
                     {"type": "Image", "color": color, "fillAmount": 1.0, "acceptsTaps": False}]),
        text("Label", label, size=(600, 70), font=36, bold=True),
    ], pos=pos)


def fight_gui(two_player):
    G = "GUIManager"
    yes = call("", G, "click_UnPause")
    hud = [
        text("TxtTime", "80", anchor=(0.5, 1), pos=(0, -80), size=(300, 120), font=96, bold=True),
        obj("CoinBox", [rect((1, 1), (300, 90)), {"type": "Panel", "color": "#00000090", "cornerRadius": 16}], [
            obj("CoinIcon", [rect((0, 0.5), (56, 56)), {"type": "Image", "color": GOLD, "acceptsTaps": False}],
                pos=(50, 0)),
            text("TxtCoin", "0", anchor=(0.5, 0.5), pos=(30, 0), size=(200, 90), font=48, color=GOLD, bold=True),
        ], pos=(-180, -150)),
        health_bar("HealthBar", "PLAYER 1" if two_player else "YOU", GOOD, (0, 1), (340, -60),
                   {"type": "HealthBarControll", "loadingBar": "HUD/HealthBar/Fill"}),
        health_bar("HealthBarEnemy", "PLAYER 2" if two_player else "ENEMY", BAD, (1, 1), (-340, -60),
                   {"type": "HealthBarControllEnemy", "loadingBar": "HUD/HealthBarEnemy/Fill"}),
        button("BtnPause", "II", [call("", "GUIScreenSpace", "clickPause")], anchor=(0, 1), pos=(100, -180),
               size=(140, 140), font=64),
    ]
    if not two_player:
        hud.append(button("BtnBoosters", "BOOST", [call("", "GUIScreenSpace", "ClickBoosters")], anchor=(0, 1),
                          pos=(300, -180), size=(220, 140), color="#7A4BC2"))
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
    boosters = obj("Boosters", [rect((0.5, 0.5), (1200, 200))], [
        button("BtnHealth", "HEALTH", [], pos=(-390, 0), size=(360, 150), color="#2E7D4F", tag="b1"),
        button("BtnStrength", "STRENGTH", [], pos=(0, 0), size=(360, 150), color="#9C5B1E", tag="b2"),
        button("BtnKill", "KILL ALL", [], pos=(390, 0), size=(360, 150), color="#8E2F3C", tag="b3"),
        panel("BlockHealth", (360, 150), [text("Label", "NONE LEFT", size=(360, 150), font=36)], color="#000000C0",
              pos=(-390, 0), active=False),
        panel("BlockStrength", (360, 150), [text("Label", "NONE LEFT", size=(360, 150), font=36)],
              color="#000000C0", pos=(0, 0), active=False),
        panel("BlockKill", (360, 150), [text("Label", "NONE LEFT", size=(360, 150), font=36)], color="#000000C0",
              pos=(390, 0), active=False),
        panel("EndlessBlock", (1200, 200), [text("Label", "NO BOOSTERS IN ENDLESS MODE", size=(1200, 200),
                                                  font=44)], color="#000000D0", active=False),
    ], pos=(0, 30))
    frame = "PauseScreen/PanelSilver_Frame"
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
    end_screen = dimmer("EndScreen", [
        panel("Frame", (1400, 900), [
            text("TitleWin", "YOU WIN!", anchor=(0.5, 1), pos=(0, -100), size=(1200, 160), font=110, bold=True,
                 color=GOOD),
            text("TitleLose", "YOU LOSE", anchor=(0.5, 1), pos=(0, -100), size=(1200, 160), font=110, bold=True,
                 color=BAD),
            text("LifeDecreasesImg", "-1 LIFE", anchor=(0.5, 1), pos=(0, -230), size=(600, 90), font=56,
                 color=BAD, bold=True),
            obj("Normal", [rect(stretch=True)], [
                button("BtnRestart", "RESTART", [call("", G, "click_Restart")], pos=(-300, -60)),
                button("BtnNextLevel", "NEXT", [call("", G, "click_NextLevel")], pos=(300, -60), color="#2E7D4F"),
                button("BtnLevels", "LEVELS", [call("", G, "click_ToLevels")], pos=(-300, -220)),
                button("BtnMenu", "MENU", [call("", G, "ToMainMenu")], pos=(300, -220)),
                button("RateBtn", "RATE US", [call("", G, "OnRateusBtn")], pos=(0, -360), size=(360, 110),
                       color="#A8741A", font=40),
            ]),
            obj("Endless", [rect(stretch=True)], [
                text("Caption", "KILLS", pos=(-300, 120), size=(500, 80), font=48),
                text("TxtCurrentkill", "0", pos=(-300, 20), size=(500, 140), font=110, bold=True, color=GOLD),
                text("CaptionBest", "BEST KILL", pos=(300, 120), size=(500, 80), font=48),
                text("TxtBestkill", "0", pos=(300, 20), size=(500, 140), font=110, bold=True, color=GOLD),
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
    ], active=False, components=[{"type": "TimePopup", "AdBtn": "ExtraTimePopup/Frame/BtnVideo"}])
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
    ], active=False, components=[{"type": "LifePopup", "CoinsTxt": "BuyLifePopup/Frame/CoinsTxt"}])
    mission = dimmer("MissionPanel", [
        panel("Frame", (1200, 700), [
            text("Title", "MISSION", anchor=(0.5, 1), pos=(0, -100), size=(1000, 140), font=96, bold=True,
                 color=GOLD),
            text("Info", "Knock out every enemy before the time runs out.", pos=(0, 40), size=(1000, 200),
                 font=56),
            button("BtnStart", "START", [call("MissionPanel", "EventAnimBasic", "disableGo"),
                                         call("", G, "SkipMission")], pos=(0, -220), size=(560, 150),
                   color="#2E7D4F", font=64),
        ]),
    ], components=[{"type": "EventAnimBasic"}])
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
        screen["btnBoosters"] = "HUD/BtnBoosters"
        screen["canvasJoyRight"] = "GUIPlay/CanvasJoyRight"
        manager["btnJoyLeft"] = "GUIPlay/BtnJoyLeft"
        manager["btnJoyRight"] = "GUIPlay/BtnJoyRight"
    children += [pause, end_screen, extra_time, loose_life, no_life, buy_life, mission]
    return obj("GUI_", [{"type": "Canvas", "sortingOrder": 10}, manager, screen, {"type": "MenuNavigator"}], children,
               layer="UI")


# ---------------------------------------------------------------- effects and texts

def effect(name, **particles):
    p = {"type": "ParticleSystem", "playOnEnable": True, "sortingOrder": 20}
    p.update(particles)
    return obj(name, [p, {"type": "HitControl"}])


def floating_text(name, font, color):
    return obj(name, [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "size": [700, 100]},
                      {"type": "Text", "text": "", "fontSize": font, "color": color, "bold": True, "wrap": False,
                       "acceptsTaps": False},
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


def arena(color="#2B3247"):
    def block(name, pos, size):
        return obj(name, [{"type": "RigidBody", "bodyType": "Static"}, {"type": "BoxCollider", "size": list(size)},
                          {"type": "SpriteRenderer", "shape": "Box", "size": list(size), "color": color,
                           "sortingOrder": -5}], pos=pos, tag="platform", layer="Ground")
    return obj("Arena", [], [block("Ground", (0, -14), (64, 4)), block("WallLeft", (-31, 2), (2, 36)),
                             block("WallRight", (31, 2), (2, 36)), block("Ceiling", (0, 19), (64, 2))])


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
        obj("CoinTexts", [rect(stretch=True), {"type": "TextCoinManager", "pref": "texts/CoinText", "maxNum": 5}]),
        obj("SkillTexts", [rect(stretch=True), {"type": "SkillTextManager", "pref": "texts/SkillText",
                                                "maxNum": 6}]),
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


def fight_scene(name, about, player, enemies, gui_flags=None, spawn_smooth=False, two_player=False,
                spawner=None, track="music/classic.ogg"):
    objects = [
        obj("Main Camera", [{"type": "Camera", "orthographicSize": 16, "backgroundColor": DARK},
                            {"type": "CameraScript", "enemiesManager": "GameManager", "OldTV": "OldTV"}],
            pos=(0, 0, -10), tag="MainCamera"),
        arena(),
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
    write("scenes/" + name + ".json", {"_about": about + " (generated by tools/make_match_content.py)",
                                       "objects": objects})


def spawn_points(xs):
    return obj("SpawnPoints", [], [obj("Spawn%d" % i, [], pos=(x, -4)) for i, x in enumerate(xs)])


def start_screen():
    path = os.path.join(ROOT, "scenes", "Start.json")
    with open(path) as f:
        scene = json.load(f)
    # Objects written here are replaced; everything else in the file (the "StartScreen" object with
    # the remote settings controller, the camera, the title, anything others add) is kept as it is.
    own_objects = {"Menu", "FadeCanvas", "Audio", "SoundManager", "TapSound"}
    own_canvas_children = {"Buttons", "Lives", "BtnOptions", "Options", "Controls", "NoLifeMsg"}
    objects = [o for o in scene["objects"] if o["name"] not in own_objects and o["name"] != "Canvas"]
    rest = {o["name"]: o for o in scene["objects"]}
    menu = "Menu"
    canvas = rest.get("Canvas", obj("Canvas", [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
                                    layer="UI"))
    kept = [c for c in canvas.get("children", []) if c["name"] not in own_canvas_children]

    def open_level(scene_name):
        return [call(menu, "StartScreenMenu", "openLevel", scene_name)]

    buttons = obj("Buttons", [rect((0.5, 0.5), (1500, 700))], [
        button("BtnNinja1", "PATH OF NINJA 1", open_level("PathOfNinja_1"), pos=(-380, 220), size=(700, BUTTON_H),
               color="#2E7D4F"),
        button("BtnNinjaLast", "PATH OF NINJA 15", open_level("PathOfNinja_15"), pos=(380, 220),
               size=(700, BUTTON_H)),
        button("BtnViking1", "VIKING 1 (WAVES)", open_level("Viking_1"), pos=(-380, 60), size=(700, BUTTON_H)),
        button("BtnBoxer1", "BOXER 1", open_level("Boxer_1"), pos=(380, 60), size=(700, BUTTON_H)),
        button("BtnEndless", "ENDLESS", [call(menu, "StartScreenMenu", "openEndless")], pos=(0, -100),
               size=(1460, BUTTON_H), color="#7A4BC2"),
        button("BtnTwoPlayer", "2 PLAYERS", [call(menu, "StartScreenMenu", "openTwoPlayer")], pos=(-380, -260),
               size=(700, BUTTON_H)),
        button("BtnTwoBoxer", "2 PLAYERS BOXER", [call(menu, "StartScreenMenu", "openTwoPlayerBoxer")],
               pos=(380, -260), size=(700, BUTTON_H)),
    ], pos=(0, -120))
    lives = obj("Lives", [rect((1, 1), (420, 160)), {"type": "Panel", "color": "#00000090", "cornerRadius": 16}], [
        text("Caption", "LIVES", anchor=(0.5, 1), pos=(-100, -40), size=(200, 60), font=36),
        text("Count", "5", pos=(-100, -20), size=(200, 90), font=64, bold=True, color=BAD,
             extra=[{"type": "LifeCounter"}]),
        text("Timer", "Full", pos=(100, -20), size=(200, 90), font=44, extra=[{"type": "LIFESAddCounter"}]),
    ], pos=(-240, -110))
    no_life = dimmer("NoLifeMsg", [panel("Frame", (1000, 520), [
        text("Message", "No lives left. Wait for the next one.", pos=(0, 100), size=(900, 200), font=56),
        button("BtnOK", "OK", [call(menu, "StartScreenMenu", "hideNoLifeMsg")], pos=(0, -140)),
    ])], active=False)
    def switch(name, label, key, y):
        path = "Canvas/Options/Frame/" + name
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
        path = "Canvas/Options/Frame/" + name
        return obj(name, [rect((0.5, 0.5), (900, BUTTON_H)),
                          {"type": "VolumeSlider", "key": key, "slider": path + "/Slider",
                           "label": path + "/Percent"}], [
            text("Label", label, anchor=(0, 0.5), pos=(220, 0), size=(440, BUTTON_H), font=44, align="Left"),
            obj("Slider", [rect((0.5, 0.5), (380, 60)), {"type": "Slider", "trackColor": BTN, "fillColor": GOLD}],
                pos=(110, 0)),
            text("Percent", "100%", anchor=(1, 0.5), pos=(-70, 0), size=(140, BUTTON_H), font=44),
        ], pos=(0, y))

    options = dimmer("Options", [panel("Frame", (1200, 1240), [
        text("Title", "OPTIONS", anchor=(0.5, 1), pos=(0, -80), size=(1000, 120), font=84, bold=True),
        switch("Music", "MUSIC", "MUSIC", 400),
        volume("MusicVolume", "VOLUME", "MUSIC_VOLUME", 270),
        switch("Sound", "SOUND", "SOUND", 140),
        volume("SoundVolume", "VOLUME", "SOUND_VOLUME", 10),
        switch("Vibration", "VIBRATION", "VIBRATION", -120),
        text("JoyCaption", "STICK SIDE", pos=(-230, -250), size=(440, BUTTON_H), font=56),
        button("BtnLeft", "LEFT", [call("Canvas/Options", "OptionManager", "clickActiveRight")], pos=(300, -250),
               size=(300, BUTTON_H), color="#2E7D4F"),
        button("BtnRight", "RIGHT", [call("Canvas/Options", "OptionManager", "clickActiveLeft")], pos=(300, -250),
               size=(300, BUTTON_H), color="#2E7D4F"),
        button("BtnControls", "CONTROLS", [call("Canvas/Controls", "ControlsScreen", "open")], pos=(-230, -460)),
        button("BtnClose", "CLOSE", [call("Canvas/Options", "EventAnimBasic", "disableGo")], pos=(230, -460)),
    ])], active=False, components=[
        {"type": "OptionManager", "JoyLeft": "Canvas/Options/Frame/BtnRight", "btnLeft": "Canvas/Options/Frame/BtnLeft",
         "JoyRight": "Canvas/Options/Frame/BtnLeft", "btnRight": "Canvas/Options/Frame/BtnRight"},
        {"type": "EventAnimBasic"}])
    options_button = button("BtnOptions", "OPTIONS", [call(menu, "StartScreenMenu", "openOptions")], anchor=(0, 1),
                            pos=(220, -110), size=(340, BUTTON_H), font=44)
    # The controls screen opens over the options (templates/gui/Controls.json).
    controls = {"template": "gui/Controls", "name": "Controls", "active": False}
    canvas["children"] = kept + [buttons, lives, options_button, options, controls, no_life]
    if not any(c.get("type") == "MenuNavigator" for c in canvas["components"]):
        canvas["components"].append({"type": "MenuNavigator"})
    fade = obj("FadeCanvas", [{"type": "Canvas", "sortingOrder": 100},
                              {"type": "FadeScript", "blockClick": "FadeCanvas/Block", "img": "FadeCanvas/Fade",
                               "colorNormal": "#000000FF"}], [
        obj("Fade", [rect(stretch=True), {"type": "Image", "color": "#00000000", "acceptsTaps": False}]),
        obj("Block", [rect(stretch=True), {"type": "Blocker"}], active=False),
    ], layer="UI")
    menu_obj = obj(menu, [{"type": "StartScreenMenu", "fade": "FadeCanvas", "NoLifeMsg": "Canvas/NoLifeMsg",
                           "Options": "Canvas/Options",
                           "levelsPerStory": STORY_LEVELS},
                          {"type": "LifeControl"}])
    objects += [canvas, fade, menu_obj, *audio()]
    scene["objects"] = objects
    scene["_about"] = ("The start screen until the main menu exists: it holds the objects every start needs "
                       "and opens the sample levels and modes (buttons written by tools/make_match_content.py).")
    write("scenes/Start.json", scene)


def main():
    write("templates/gui/FightGUI.json", fight_gui(False))
    write("templates/gui/FightGUI2P.json", fight_gui(True))
    write("templates/effects/HitFlash.json", effect("HitFlash", count=14, speed=7, lifetime=0.22, size=0.3,
                                                    endSize=0.05, color="#FFF6C0", endColor="#FF9020"))
    write("templates/effects/HitCircle.json", effect("HitCircle", count=24, speed=4, speedVariation=0,
                                                     lifetime=0.25, size=0.18, endSize=0.1, color="#FFFFFF"))
    write("templates/effects/Smoke.json", effect("Smoke", count=10, speed=1.2, lifetime=0.6, size=0.5,
                                                 endSize=1.0, gravity=-1.5, color="#B8B8B8A0",
                                                 endColor="#80808000"))
    write("templates/effects/DeathCircle.json", effect("DeathCircle", count=40, speed=6, speedVariation=0,
                                                       lifetime=0.45, size=0.35, endSize=0.1, color="#FF4040"))
    write("templates/effects/DeathBurst.json", effect("DeathBurst", count=60, speed=9, lifetime=0.8, gravity=8,
                                                      size=0.3, endSize=0.05, color="#FFD040", endColor="#FF2000"))
    write("templates/texts/CoinText.json", floating_text("CoinText", 72, GOLD))
    write("templates/texts/SkillText.json", floating_text("SkillText", 48, INK))
    endless_flag = [{"path": "", "component": "HealthScript", "fields": {"endlessMode": True}}]
    write("templates/endless/Enemy.json", {"template": "fighters/Enemy", "name": "Enemy",
                                           "overrides": endless_flag})
    write("templates/endless/EnemyRed.json", {"template": "fighters/EnemyRed", "name": "EnemyRed",
                                              "overrides": endless_flag})

    player = fighter("fighters/Player", "Player", -10)
    fight_scene("PathOfNinja_1", "The first story's first level: one enemy", player,
                [fighter("fighters/Enemy", "Enemy", 10)], track="music/ninja.ogg")
    fight_scene("PathOfNinja_%d" % STORY_LEVELS, "The first story's last level: three enemies", player,
                [fighter("fighters/Enemy", "Enemy", 6), fighter("fighters/EnemyRed", "Enemy (1)", 14),
                 fighter("fighters/Enemy", "Enemy (2)", 22)], track="music/ninja.ogg")
    fight_scene("Viking_1", "A wave level: two enemies, then three more one by one", player,
                [fighter("fighters/Enemy", "Enemy", 8), fighter("fighters/EnemyRed", "Enemy (1)", 16)],
                spawn_smooth=True,
                spawner=obj("WaveSpawner", [{"type": "VikingSpawnEnemy",
                                             "enemies": ["fighters/Enemy", "fighters/EnemyRed"], "maxEnemy": 3,
                                             "posSpawn": ["WaveSpawner/SpawnPoints/Spawn0", "WaveSpawner/SpawnPoints/Spawn1",
                                                          "WaveSpawner/SpawnPoints/Spawn2"]}],
                            [obj("SpawnPoints", [], [obj("Spawn%d" % i, [], pos=(x, -4))
                                                     for i, x in enumerate([-24, 0, 24])])]), track="music/viking.ogg")
    fight_scene("Boxer_1", "A boxer level", fighter("fighters/PlayerBoxer", "Player", -10),
                [fighter("fighters/EnemyBoxer", "Enemy", 10)], gui_flags={"modeBoxer": True}, track="music/boxer.ogg")
    fight_scene("EndlessMode", "The endless mode: every fallen enemy is replaced at the farthest spawn point",
                player, [fighter("fighters/Enemy", "Enemy", 10, overrides=endless_flag)],
                gui_flags={"EndlessMode": True},
                spawner=obj("EndlessSpawner", [{"type": "EndlessModeManager", "enemiesMan": "GameManager",
                                                "enemies": ["endless/Enemy", "endless/EnemyRed"], "maxEnemy": 60,
                                                "posSpawn": ["EndlessSpawner/Spawn0", "EndlessSpawner/Spawn1",
                                                             "EndlessSpawner/Spawn2"]}],
                            [obj("Spawn%d" % i, [], pos=(x, -4)) for i, x in enumerate([-24, 0, 24])]), track="music/spikes.ogg")
    fight_scene("2 Player", "Two players on one device, with fists", player,
                [fighter("fighters/PlayerTwo", "PlayerTwo", 10)], gui_flags={"TwoPlayerSolo": True},
                two_player=True, track="music/classic.ogg")
    fight_scene("2PlayerBoxer", "Two players on one device, as boxers", fighter("fighters/PlayerBoxer", "Player", -10),
                [fighter("fighters/PlayerTwo", "PlayerTwo", 10)],
                gui_flags={"TwoPlayerSolo": True, "modeBoxer": True}, two_player=True, track="music/boxer.ogg")
    start_screen()


if __name__ == "__main__":
    main()
