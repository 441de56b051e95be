#!/usr/bin/env python3
"""Writes the advert content: the object "PluginManager" that carries the advert handler, the
network identifiers, the AM layer and the house adverts with their pop-up
(assets/templates/ads/PluginManager.json), the full-screen advert of the simulated networks
(assets/templates/ads/AdOverlay.json). The first scene (assets/scenes/Start.json) makes the PluginManager
from its template. Edit this script, not the files it writes.

    python3 tools/make_ads_content.py

Look: the adverts sit above everything else (canvas orders 900 and 1000), cover the whole screen,
and use the game's one font with large touch targets. The scene's focus ring reaches their buttons
(it drives every canvas), and their close buttons carry "Close" in their names, so Escape finds them."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

INK = "#F2F2F2"
DIM = "#05060ADC"
PAPER = "#F4F1EA"
DARK = "#14171F"
GOLD = "#FFD24A"

HOUSE_CANVAS_ORDER = 900    # the house-advert pop-up
OVERLAY_CANVAS_ORDER = 1000  # the networks' full-screen adverts, above everything


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", rel)


def rect(anchor=(0.5, 0.5), size=(100, 100), pivot=None, stretch=False, margin=None):
    c = {"type": "RectTransform", "size": list(size)}
    if stretch:
        c.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "size": list(margin or (0, 0))})
    else:
        c.update({"anchorMin": list(anchor), "anchorMax": list(anchor)})
    if pivot:
        c["pivot"] = list(pivot)
    return c


def obj(name, components=(), children=(), pos=None, active=True, **extra):
    o = {"name": name, "components": list(components)}
    if pos is not None:
        o["position"] = list(pos)
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def text(name, value, anchor=(0.5, 0.5), pos=(0, 0), size=(600, 120), font=56, color=INK, bold=False,
         align="Center"):
    return obj(name, [rect(anchor, size), {"type": "Text", "text": value, "fontSize": font, "color": color,
                                           "bold": bold, "alignment": align, "acceptsTaps": False}], pos=pos)


def round_button(name, anchor, pos, calls=(), size=110):
    """A round close button with a cross."""
    button = {"type": "Button"}
    if calls:
        button["onClick"] = list(calls)
    return obj(name, [rect(anchor, (size, size)), {"type": "Panel", "color": "#000000B0", "cornerRadius": size / 2},
                      button], [text("Cross", "✕", size=(size, size), font=int(size * 0.55), bold=True)], pos=pos)


# ---------------------------------------------------------------- the networks' full-screen advert

def ad_overlay():
    creative = obj("Creative", [rect(stretch=True, margin=(-120, -240)), {"type": "Image", "color": "#2060B0"}], [
        obj("Glow", [rect((0.5, 0.5), (1500, 620)), {"type": "Panel", "color": "#FFFFFF14", "cornerRadius": 60,
                                                      "acceptsTaps": False}], pos=(0, 0)),
        obj("Icon", [rect((0.5, 0.5), (340, 340)), {"type": "Panel", "color": "#FFFFFF33", "cornerRadius": 70,
                                                     "acceptsTaps": False}],
            [text("Glyph", "★", size=(340, 340), font=220, color="#FFFFFFE6")], pos=(-520, 40)),
        text("Headline", "", pos=(250, 170), size=(1160, 150), font=112, bold=True, align="Left"),
        text("Tagline", "", pos=(250, 55), size=(1160, 80), font=48, color="#FFFFFFD0", align="Left"),
        obj("Install", [rect((0.5, 0.5), (520, 140)), {"type": "Panel", "color": "#FFFFFF", "cornerRadius": 70,
                                                        "acceptsTaps": False}],
            [text("Label", "PLAY FREE", size=(520, 140), font=60, bold=True, color=DARK)], pos=(-70, -120)),
        text("Rating", "★★★★★  4.8  ·  Free", pos=(250, -260), size=(1160, 70), font=44, color="#FFFFFFC0",
             align="Left"),
    ])
    top = obj("TopBar", [rect((0.5, 1), (0, 120), pivot=(0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]}], [
        obj("Badge", [rect((0, 0.5), (140, 64)), {"type": "Panel", "color": GOLD, "cornerRadius": 12,
                                                   "acceptsTaps": False}],
            [text("Label", "AD", size=(140, 64), font=40, bold=True, color=DARK)], pos=(130, 0)),
        text("NetworkLabel", "", anchor=(0, 0.5), pos=(720, 0), size=(960, 80), font=40, color="#FFFFFFC8",
             align="Left"),
        obj("CountdownPill", [rect((1, 0.5), (420, 84)), {"type": "Panel", "color": "#000000A0", "cornerRadius": 42,
                                                           "acceptsTaps": False}],
            [text("Countdown", "", size=(420, 84), font=42, bold=True)], pos=(-400, 0)),
        round_button("CloseButton", (1, 0.5), (-110, 0), [{"target": "", "component": "AdOverlay", "op": "close"}]),
    ], pos=(0, 0))
    progress = obj("ProgressTrack", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                      "pivot": [0.5, 0], "size": [-240, 22]},
                                     {"type": "Image", "color": "#FFFFFF30", "acceptsTaps": False}],
                   [obj("Fill", [rect(stretch=True), {"type": "Image", "color": GOLD, "fillAmount": 0.0,
                                                       "acceptsTaps": False}])], pos=(0, 60))
    return obj("AdOverlay", [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingOrder": OVERLAY_CANVAS_ORDER},
        {"type": "AdOverlay", "networkLabel": "TopBar/NetworkLabel", "headline": "Creative/Headline",
         "tagline": "Creative/Tagline", "creative": "Creative", "countdown": "TopBar/CountdownPill/Countdown",
         "countdownPill": "TopBar/CountdownPill",
         "closeButton": "TopBar/CloseButton", "progressTrack": "ProgressTrack",
         "progressFill": "ProgressTrack/Fill"},
    ], [
        obj("Backdrop", [rect(stretch=True), {"type": "Blocker", "color": "#05060A"}]),
        creative, top, progress,
    ], layer="UI")


# ---------------------------------------------------------------- the advert objects and house adverts

def house_popup():
    base = "HouseAdCanvas/CustomAdPopup"
    framed = obj("Framed", [rect(stretch=True)], [
        obj("Frame", [rect((0.5, 0.5), (1300, 860)), {"type": "Panel", "color": PAPER, "cornerRadius": 36}]),
        obj("Picture", [rect((0.5, 0.5), (1220, 720)), {"type": "Image", "color": "#FFFFFF",
                                                          "preserveAspect": True}], pos=(0, -30)),
        text("Sponsored", "FROM THE MAKERS OF LIMBFALL", pos=(-250, 395), size=(760, 50), font=32, bold=True,
             color="#5A5F6E", align="Left"),
        round_button("CloseBtnFramed", (0.5, 0.5), (640, 420)),
    ])
    unframed = obj("Unframed", [rect(stretch=True)], [
        obj("Picture", [rect(stretch=True), {"type": "Image", "color": "#FFFFFF", "preserveAspect": True}]),
        obj("Badge", [rect((0, 1), (140, 64)), {"type": "Panel", "color": GOLD, "cornerRadius": 12,
                                                 "acceptsTaps": False}],
            [text("Label", "AD", size=(140, 64), font=40, bold=True, color=DARK)], pos=(110, -70)),
        round_button("CloseBtnUnframed", (1, 1), (-100, -100)),
    ], active=False)
    link = obj("LinkBtn", [rect(stretch=True), {"type": "Image", "color": "#00000000"}, {"type": "Button"}])
    popup = obj("CustomAdPopup", [rect(stretch=True), {"type": "Panel", "color": DIM}], [framed, unframed, link],
                active=False)
    canvas = obj("HouseAdCanvas", [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "sortingOrder": HOUSE_CANVAS_ORDER},
    ], [popup], layer="UI")
    component = {"type": "CustomAdPopup",
                 "framedCustPopupImg": base + "/Framed/Picture",
                 "unframedCustPopupImg": base + "/Unframed/Picture",
                 "custAdPopup": base,
                 "custPopupLinkBtn": base + "/LinkBtn",
                 "closeBtnFramed": base + "/Framed/CloseBtnFramed",
                 "cloaseBtnUnframed": base + "/Unframed/CloseBtnUnframed",
                 "framedLayout": base + "/Framed",
                 "unframedLayout": base + "/Unframed"}
    return canvas, component


def plugin_manager():
    canvas, popup = house_popup()
    return obj("PluginManager", [
        {"type": "AdsHandler", "_about": "the placement policy; AL sends its events to this object by name"},
        {"type": "PluginsIdSetter", "_about": "the networks' identifiers, from the settings"},
        {"type": "AmScript"},
        {"type": "CustomeAdDownloader", "_about": "house adverts; the address list is the setting houseAdsListUrl"},
        popup,
    ], [canvas])


def main():
    write("templates/ads/AdOverlay.json", ad_overlay())
    write("templates/ads/PluginManager.json", plugin_manager())


if __name__ == "__main__":
    main()
