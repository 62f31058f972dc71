#!/usr/bin/env python3
"""Writes the debug console's templates: resources/Prefabs/CheatService.json, the panels and tool
list under resources/CheatPanels/ and the placeholder ad window, resources/Prefabs/EditorAdsWindow.json. Laid out on a 540 x 960 reference canvas, with buttons a
finger can hit. Only the standard library is used.

    python3 tools/make_cheat_panels.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources"
INK = "#FFFFFF"
DARK_INK = "#1E1E2E"
PANEL = "#1E1E2E"
BUTTON = "#3A3A5A"


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def image(color, raycast=True):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(value, size=20, align="MiddleCenter", color=INK):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False,
            "horizontalOverflow": "Wrap"}


def obj(name, components, children=None, active=None):
    entry = {"name": name, "components": components}
    if children:
        entry["children"] = children
    if active is not None:
        entry["active"] = active
    return entry


def call(target, operation):
    return {"target": target, "operation": operation, "argument": None}


def button(name, label, pos, size, *calls, anchor=(0.5, 1), extra=None, color=BUTTON, ink=INK, font=20):
    return obj(name, [rect(pos, size, anchor), image(color), {"type": "Button", "onClick": list(calls)}] + (extra or []),
               [obj("Label", [stretch(), text(label, font, color=ink)])])


def canvas_components(order):
    return [{"type": "Canvas", "sortingOrder": order},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "screenMatchMode": "Expand",
             "referenceResolution": [540, 960], "matchWidthOrHeight": 0},
            {"type": "GraphicRaycaster"}]


KEEP_CLEAR = {"type": "UiSaveAreaAnchor", "_align": "Full"}


def cheat_service():
    service = {"ref": "CheatService", "component": "CheatService"}
    tool = button("BtnCheatTool", "", (0, -140), (400, 64), extra=[
        {"type": "BtnCheatTool", "_text": {"ref": "CheatService/Canvas/ToolBar/BtnCheatTool/Label", "component": "Text"}}])
    # The tool bar and the panels stop above the bottom banner (a network's test banner is drawn
    # above the console) and below the notch, so a landscape screen keeps their lowest buttons usable.
    toolbar = obj("ToolBar", [stretch(), image(PANEL), KEEP_CLEAR], [
        obj("Title", [rect((0, -50), (500, 60), (0.5, 1)), text("Debug console", 28)]),
        # Closing buttons sit at the top right, away from the banner.
        button("BtnClose", "Close", (-72, -50), (120, 60), call(service, "CloseToolBar"), anchor=(1, 1)),
        button("BtnFrameRate", "Frame rate on / off", (0, 160), (400, 64), anchor=(0.5, 0),
               extra=[{"type": "ToggleActiveOnClick", "target": {"ref": "CheatService/Canvas/FpsMeter"}}]),
        tool])
    canvas = obj("Canvas", canvas_components(31000), [
        # A narrow tab on the left edge, clear of the game's buttons, the ads' close buttons and the doll;
        # an open panel or the tool bar covers it.
        button("BtnOpen", "D", (32, 0), (64, 96), call(service, "OpenToolBar"), anchor=(0, 0.5)),
        # The frame rate in the top-left corner, switched on from the tool bar (it would cover the
        # ads' badges there); it lays itself out.
        obj("FpsMeter", [rect((0, 0), (60, 60), (0, 1), pivot=(0, 1)), image("#00000099", raycast=False),
                         {"type": "SimpleFpsMeter", "_label": {"ref": "CheatService/Canvas/FpsMeter/Label", "component": "Text"}}],
            [obj("Label", [stretch(), text("", 30, "MiddleLeft")])], active=False),
        obj("Panels", [stretch(), KEEP_CLEAR]),
        toolbar])
    return obj("CheatService", [{
        "type": "CheatService",
        "_toolBar": {"ref": "CheatService/Canvas/ToolBar"},
        "_canvas": {"ref": "CheatService/Canvas"},
        "_btnCheatToolReference": {"ref": "CheatService/Canvas/ToolBar/BtnCheatTool", "component": "BtnCheatTool"},
        "_cheatPanelsParent": {"ref": "CheatService/Canvas/Panels"}}], [canvas])


def panel(name, component, children):
    me = {"ref": name, "component": component["type"]}
    close = button("BtnClose", "Close", (-72, -40), (120, 60), call(me, "Close"), anchor=(1, 1))
    return obj(name, [stretch(), image(PANEL), component], [
        obj("Title", [rect((20, -40), (380, 50), (0, 1), pivot=(0, 0.5)), text(name, 26, "MiddleLeft")])] + children + [close])


def general_panel():
    name = "GeneralCheatPanel"
    me = {"ref": name, "component": "GeneralCheatPanel"}
    return panel(name, {"type": "GeneralCheatPanel", "_appInfo": {"ref": name + "/Info", "component": "Text"}}, [
        obj("Info", [rect((0, -80), (-30, -220), (0, 0), (1, 1), (0.5, 1)), text("", 14, "UpperLeft")]),
        button("BtnKillPrefs", "Delete saved data", (0, 130), (300, 64), call(me, "KillPrefs"), anchor=(0.5, 0))])


def consent_panel():
    name = "ConsentCheatPanel"
    me = {"ref": name, "component": "ConsentCheatPanel"}
    buttons = [button("Btn" + label, label, (0, -330 - 76 * i), (300, 64), call(me, "OnClick_" + operation))
               for i, (label, operation) in enumerate([("Reset", "Reset"), ("Revoke", "Revoke"), ("Update", "Update"),
                                                       ("LoadForm", "LoadForm"), ("ShowForm", "ShowForm")])]
    active = obj("ActiveView", [stretch()],
                 [obj("Status", [rect((0, -90), (500, 220), (0.5, 1), pivot=(0.5, 1)), text("", 18, "UpperLeft")])] + buttons)
    inactive = obj("UnactiveView", [stretch()], [obj("Label", [rect((0, 0), (500, 80)), text("No consent implementation", 22)])],
                   active=False)
    return panel(name, {"type": "ConsentCheatPanel", "_status": {"ref": name + "/ActiveView/Status", "component": "Text"},
                        "_activeView": {"ref": name + "/ActiveView"}, "_unactiveView": {"ref": name + "/UnactiveView"}},
                 [active, inactive])


def ads_panel():
    name = "AdsCheatPanel"
    me = {"ref": name, "component": "AdsCheatPanel"}
    # Dark labels: the buttons take the light state colours.
    ads_btn = obj("AdsBtn", [rect((0, 0), (112, 56), (0, 1), pivot=(0, 1)), image(BUTTON), {"type": "Button", "onClick": []},
                             {"type": "AdsBtn", "_text": {"ref": name + "/List/AdsBtn/Label", "component": "Text"},
                              "_image": {"ref": name + "/List/AdsBtn", "component": "Image"}}],
                  [obj("Label", [stretch(), text("", 17, color=DARK_INK)])])
    separator = obj("Separator", [rect((0, 0), (480, 30), (0, 1), pivot=(0, 1)), text("", 18, "MiddleLeft")])
    tools = [button("BtnPlaceholderInterstitial", "Placeholder\ninterstitial", (-160, 240), (150, 64),
                    call(me, "ShowPlaceholderInterstitial"), anchor=(0.5, 0), font=17),
             button("BtnPlaceholderReward", "Placeholder\nreward", (0, 240), (150, 64),
                    call(me, "ShowPlaceholderReward"), anchor=(0.5, 0), font=17),
             button("BtnAdInspector", "AdMob ad\ninspector", (160, 240), (150, 64), anchor=(0.5, 0), font=17,
                    extra=[{"type": "OpenAdInspectorButton"}])]
    return panel(name, {"type": "AdsCheatPanel", "_adsBtn": {"ref": name + "/List/AdsBtn", "component": "AdsBtn"},
                        "_separator": {"ref": name + "/List/Separator", "component": "Text"},
                        "_implInfo": {"ref": name + "/ImplInfo", "component": "Text"}}, [
        obj("Note", [rect((0, -75), (500, 40), (0.5, 1)),
                     text("Direct shows: no pauses, cooldown or audio pause of the ads service", 15)]),
        obj("List", [rect((30, -110), (-60, -390), (0, 0), (1, 1), (0, 1))], [separator, ads_btn])] + tools + [
        obj("ImplInfo", [rect((0, 96), (500, 100), (0.5, 0), pivot=(0.5, 0)), text("", 16, "LowerLeft")])])


def editor_ads_window():
    """The placeholder full-screen ad: a white card over the dimmed game, its bar, link and buttons."""
    name = "EditorAdsWindow"
    me = {"ref": name, "component": "EditorAdsWindow"}
    close_ref = {"ref": name + "/Card/BtnClose", "component": "Button"}
    bar = obj("ProgressBar", [rect((0, 0), (0, 0), (0, 0), (1, 1), (0, 0.5)), image("#4C8DF6", raycast=False)])
    card = obj("Card", [rect((0, 0), (480, 620)), image("#FFFFFF")], [
        obj("Title", [rect((0, -50), (440, 50), (0.5, 1)), text("Placeholder ad", 34, color=DARK_INK)]),
        obj("Kind", [rect((0, -100), (440, 36), (0.5, 1)), text("", 24, color="#4C4C66")]),
        obj("Body", [rect((0, -190), (420, 110), (0.5, 1)),
                     text("No ad network runs here: this window stands in for its ad.", 20, color=DARK_INK)]),
        obj("ProgressTrack", [rect((0, -280), (400, 24), (0.5, 1)), image("#D8D8E4", raycast=False)], [bar]),
        button("BtnLink", "www.tavira-games.example", (0, -350), (400, 56), call(me, "OnLinkClick"),
               color="#FFFFFF", ink="#000000", font=22),
        button("BtnClose", "Close", (0, 150), (300, 72), call(me, "Close"), anchor=(0.5, 0), font=24),
        button("BtnSkip", "Skip (no reward)", (0, 60), (300, 64), call(me, "Skip"), anchor=(0.5, 0),
               color="#E4E4EE", ink=DARK_INK)])
    return obj(name, canvas_components(32000) + [
        {"type": "EditorAdsWindow", "_adsType": "Interstitial",
         "_progressBar": {"ref": name + "/Card/ProgressTrack/ProgressBar", "component": "RectTransform"},
         "_closeButton": close_ref,
         "_linkText": {"ref": name + "/Card/BtnLink/Label", "component": "Text"},
         "_kindText": {"ref": name + "/Card/Kind", "component": "Text"},
         "_url": "https://www.tavira-games.example/"},
        {"type": "CloseOnBack", "closeButton": close_ref}],
        [obj("Dim", [stretch(), image("#000000D0")]), card], active=False)


def write(path, document):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, indent=2, ensure_ascii=False) + "\n")


def main():
    write(ROOT / "Prefabs" / "CheatService.json", cheat_service())
    write(ROOT / "Prefabs" / "EditorAdsWindow.json", editor_ads_window())
    for document in (general_panel(), ads_panel(), consent_panel()):
        write(ROOT / "CheatPanels" / (document["name"] + ".json"), document)
    write(ROOT / "CheatPanels" / "ToolList_Main.json",
          {"_order": 0, "_cheatToolList": ["GeneralCheatPanel", "AdsCheatPanel", "ConsentCheatPanel"]})


if __name__ == "__main__":
    main()
