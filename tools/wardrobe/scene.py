"""The dress-up scene: camera and controller, item groups, the interface canvas and its popups.

The interface is laid out on a 1080 x 1920 reference canvas: round buttons in the two top
corners, the item list and the group list in a panel along the bottom edge (above the banner),
and the doll in the world between them.
"""
from . import anims

CAMERA = "Main Camera"
CONTROLLER = {"ref": CAMERA, "component": "GameDressUp"}
LOCKING = {"ref": "Canvas", "component": "Locking"}
INK = "#6A3D7A"
SELECTION_PINK = "#FFE4F2"
LOADING_LILAC = "#C9B6FF"  # the loading screen's
WHITE = "#FFFFFF"

REFERENCE = [1080, 1920]
# A window wider than tall lays the screen out again (LandscapeLayout): the panel goes beside the
# doll, on a reference whose units are as big at 800 x 600 as the phone's at 540 x 960.
LANDSCAPE_REFERENCE = [1600, 900]
SIDE_PANEL_WIDTH = 900
LEFT_COLUMN = 170  # the round buttons down the left edge (30 to 170), which the doll keeps clear of
SIDE_PANEL_LOWER = 120  # the side panel needs no room of its own for the banner, which it stands on
FRAME_DEPTH = -10  # below the main camera, which alone draws

BANNER_HEIGHT = 150
PANEL_HEIGHT = 660
# The share of the screen's height above the item panel and the banner, where the doll shows.
OPEN_SHARE = 1 - (PANEL_HEIGHT + BANNER_HEIGHT) / REFERENCE[1]
FRAME_MARGIN = 0.45   # world units kept free around what a frame shows
SMALLEST_FRAME = 4.6  # orthographic size: closer than this, a face fills the view
ITEM_BUTTON, ITEM_STEP = 220, 240
GROUP_BUTTON, GROUP_STEP = 160, 180
ARROW_MARGIN = 140  # the arrows' width: 70 pixels at 540 wide, past the 64 a small finger needs

BOTTOM_PANEL = "Canvas/BottomPanel"
ITEMS_LIST = BOTTOM_PANEL + "/ScrollRectItems"
GROUPS_LIST = BOTTOM_PANEL + "/ScrollRectItemGroups"
DOLL_AREA = "Canvas/DollArea"
POPUP_UNEQUIP = "Canvas/PopupUnequipQ"
POPUP_SCREENSHOT = "Canvas/PopupScreenshot"
DIALOG = "Canvas/DialogPurchase"


def sprite(name):
    return {"sprite": "Sprites/UI/" + name}


def obj(name, components=None, children=None, active=None, transform=None, layer=None):
    entry = {"name": name}
    if active is not None:
        entry["active"] = active
    if layer is not None:
        entry["layer"] = layer
    if transform is not None:
        entry["transform"] = transform
    if components:
        entry["components"] = components
    if children:
        entry["children"] = children
    return entry


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(margin=0):
    return rect((0, 0), (-2 * margin, -2 * margin), (0, 0), (1, 1))


def image(picture=None, color=WHITE, raycast=True, **extra):
    entry = {"type": "Image", "sprite": sprite(picture) if picture else None, "color": color}
    if not raycast:
        entry["raycastTarget"] = False
    entry.update(extra)
    return entry


def label(size, color=INK, align="MiddleCenter", text=""):
    """Shrinks to fit its box in every language, down to half its size, then wraps by the language's rules."""
    return {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False,
            "resizeTextForBestFit": True, "resizeTextMinSize": max(16, size // 2)}


def localized(term):
    return {"type": "Localize", "mTerm": term}


def call(target, operation, argument=None):
    return {"target": target, "operation": operation, "argument": argument}


def button(*calls):
    return {"type": "Button", "onClick": list(calls)}


def self_ref(path):
    return {"ref": path}


def tap(clip):
    """Every button answers a tap with a clip, played on the camera's source like the music."""
    return {"type": "TapSound", "clip": "Audio/" + clip, "source": {"ref": CAMERA, "component": "AudioSource"}}


def off_mark(name):
    """The struck-through look a switch shows while it is off."""
    return obj("Off", [stretch(), image("switch_off", raycast=False)], active=False)


def landscape(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    """The element's place in a landscape window; its RectTransform holds the portrait one."""
    placement = rect(pos, size, anchor, anchor_max, pivot)
    placement["type"] = "LandscapeRect"
    return placement


def round_button(name, picture, pos, anchor, *calls, extra=None, size=140, landscape_pos=None):
    # Buttons hanging from the top edge stay below a notch.
    inset = [{"type": "SafeAreaInset"}] if anchor[1] == 1 else []
    turned = [landscape(landscape_pos, (size, size), anchor)] if landscape_pos else []
    components = [rect(pos, (size, size), anchor), image(picture), button(*calls)] + (extra or []) + inset + turned
    return obj(name, components)


# ---------------------------------------------------------------- world objects

def frame_of(extent):
    """Camera position and orthographic size that show the height `extent` (bottom, top) whole
    in the open part of the screen, above the item panel, centred there."""
    bottom, top = extent[0] - FRAME_MARGIN, extent[1] + FRAME_MARGIN
    size = max(SMALLEST_FRAME, (top - bottom) / (2 * OPEN_SHARE))
    centre = (bottom + top) / 2 - size * (1 - OPEN_SHARE)
    return [0, round(centre, 3), -10], round(size, 3)


def box_of(extent):
    """What a framing must show whole, wherever the screen puts the doll (FrameBox): the painted
    extent and its margin, never closer than the smallest frame shows above the panel."""
    bottom, top, left, right = extent
    height = max(top - bottom + 2 * FRAME_MARGIN, 2 * SMALLEST_FRAME * OPEN_SHARE)
    width = right - left + 2 * FRAME_MARGIN
    return {"type": "FrameBox", "center": [round((left + right) / 2, 3), round((bottom + top) / 2, 3)],
            "size": [round(width, 3), round(height, 3)]}


def camera_object(catalogue, groups, whole_doll, whole_box):
    components = [
        {"type": "Camera", "orthographicSize": whole_doll[1], "backgroundColor": "#FFE4F2", "depth": 0},
        {"type": "GameDressUp",
         "panelDollSelection": {"ref": "Canvas/PanelDollSelection"},
         "dollInsteadOfSelector": None,
         "itemGroups": [{"ref": f"ItemGroups/{g['name']}", "component": "EquippableItemGroup"} for g in groups],
         "btn_item": sprite("btn_item"),
         "btn_item_equipped": sprite("btn_item_worn"),
         "btn_item_group": sprite("btn_group"),
         "btn_item_group_selected": sprite("btn_group_selected"),
         "itemsEquippedByDefault": [{"prefab": f"Prefabs/Items/{ref}"} for ref in catalogue.equipped_by_default],
         "slotsThatCantBeEmpty": list(catalogue.slots_that_cant_be_empty),
         "popupScreenshot": {"ref": POPUP_SCREENSHOT},
         "popupUnequipQ": {"ref": POPUP_UNEQUIP},
         "imgItemToUnequip": {"ref": POPUP_UNEQUIP + "/Window/ImgItem", "component": "Image"},
         "cameraTransitionDurationSec": 0.4},
        {"type": "DressUpFeedback",
         "sparkleTemplate": {"prefab": "Prefabs/Effects/Sparkle"},
         "equipSound": "Audio/put_on",
         "surpriseSound": "Audio/fanfare",
         "takeOffSound": "Audio/take_off",
         "popupSound": "Audio/pop"},
        {"type": "SurpriseOutfit", "looks": [{"ref": f"SurpriseLooks/{look['name']}", "component": "SurpriseLook"}
                                             for look in catalogue.looks], "maxAccessories": 2},
        {"type": "TouchScreen", "tapTolerancePixels": 10, "rootUICanvas": {"ref": "Canvas", "component": "Canvas"}},
        {"type": "AudioSource", "clip": "Audio/music_loop", "volume": 0.6, "loop": True, "playOnAwake": True},
        localized(""),
        {"type": "DollView", "layout": {"ref": "Canvas", "component": "LandscapeLayout"},
         "area": {"ref": DOLL_AREA, "component": "RectTransform"}},
        whole_box,
    ]
    return obj(CAMERA, components, transform={"position": whole_doll[0]})


def item_groups(groups, extents):
    children = []
    for group in groups:
        components = [{"type": "EquippableItemGroup", "icon": sprite("GroupIcons/" + group["icon"]),
                       "items": [{"prefab": f"Prefabs/Items/{group['name']}/{item['name']}"} for item in group["items"]],
                       "ItemType": group["itemType"]}]
        # Groups that dress the whole figure keep the whole-doll view; the others frame their items.
        frame = frame_of(extents[group["name"]]) if group["itemType"] != "Default" else None
        kids = None
        if frame is not None:
            # Only read for its place and size: switched off and below the main camera, it never draws.
            kids = [obj("Frame", [{"type": "Camera", "enabled": False, "orthographicSize": frame[1], "depth": FRAME_DEPTH},
                                  box_of(extents[group["name"]])],
                        transform={"position": frame[0]})]
        children.append(obj(group["name"], components, kids))
    return obj("ItemGroups", children=children)


def surprise_looks(catalogue):
    """The outfits the surprise button chooses from, each of items that go together."""
    def items(refs):
        return [{"prefab": f"Prefabs/Items/{ref}"} for ref in refs]
    looks = [obj(look["name"], [dict({"type": "SurpriseLook"}, **{part: items(look[part]) for part in
                                                                  ("dresses", "tops", "bottoms", "shoes", "hair",
                                                                   "accessories", "backgrounds")})])
             for look in catalogue.looks]
    return obj("SurpriseLooks", children=looks)


def focus_objects():
    body = anims.FOCUS["Body"]
    focus = obj("CamFocus", [{"type": "SpriteRenderer", "sprite": sprite("glow"), "color": "#FFFFFF99", "sortingOrder": -95},
                             {"type": "Animator", "controller": anims.CAM_FOCUS}],
                transform={"position": body[0] + [0], "scale": body[1] + [1]})
    cam_size = obj("CamSize", [{"type": "CamSize", "cam": {"ref": "CamFocus"}}])
    return [focus, cam_size]


# ---------------------------------------------------------------- the interface

def top_buttons():
    left, right = (0, 1), (1, 1)
    music = {"ref": CAMERA, "component": "AudioSource"}
    # In landscape the right-hand switches make a row above the side panel.
    mute = round_button("BtnMute", "btn_sound", (-100, -100), right, call(CONTROLLER, "MuteButton"), landscape_pos=(-90, -85),
                        extra=[tap("click"), {"type": "VolumeSwitchLook", "source": music, "offMark": {"ref": "Canvas/BtnMute/Off"}}])
    mute["children"] = [off_mark("BtnMute")]
    sound = round_button("BtnSound", "btn_music", (-100, -260), right,
                         call({"ref": "Canvas/BtnSound", "component": "Music"}, "BtnSound"), landscape_pos=(-240, -85),
                         extra=[tap("click"), {"type": "Music", "on": True, "music": music,
                                               "offMark": {"ref": "Canvas/BtnSound/Off"}}])
    sound["children"] = [off_mark("BtnSound")]
    return [
        round_button("BtnReset", "btn_reset", (100, -100), left, call(CONTROLLER, "OnBtnResetPressed"), extra=[tap("pop")]),
        round_button("BtnSurprise", "btn_surprise", (100, -260), left, call(CONTROLLER, "OnBtnSurprisePressed")),
        round_button("BtnScreenshot", "btn_camera", (100, -420), left,
                     extra=[{"type": "BtnScreenshotMultiPlatform"}, tap("shutter")]),
        mute,
        sound,
        # Shown by the consent flow only where a choice was asked for.
        round_button("BtnConsentRevoke", "btn_consent", (100, -580), left, extra=[{"type": "ConsentRevokeButton"}, tap("click")],
                     size=130),
        # The testers' ways into the debug console: six taps here on a trusted device, or the swipe code.
        # In landscape the top middle is the side panel's row of switches: the testers' corner moves below the left column.
        obj("CheatBtnForTrustedDevice", [rect((0, -70), (200, 140), (0.5, 1)), image(None, color="#FFFFFF00"), button(),
                                         {"type": "CheatBtnForTrustedDevice"}, landscape((LEFT_COLUMN / 2, -740), (200, 140), (0, 1))]),
        obj("SwipeCodeCatcher", [{"type": "SwipeCodeCatcher"}]),
    ] + parents_corner()


def parents_corner():
    """A small button under the sound switches opens the store links a parent looks for."""
    right = (1, 1)
    panel = "Canvas/PanelParents"
    privacy = {"ref": panel + "/BtnPrivacy", "component": "PrivacyPolicy"}
    links = [
        round_button("BtnRate", "btn_rate", (-100, -560), right, extra=[{"type": "BtnRate"}, tap("click")], size=130,
                     landscape_pos=(-540, -85)),
        round_button("BtnMoreGames", "btn_more_games", (-100, -700), right, extra=[{"type": "BtnMoreGames"}, tap("click")],
                     size=130, landscape_pos=(-690, -85)),
        round_button("BtnPrivacy", "btn_privacy", (-100, -840), right, call(privacy, "OpenPrivacyPolicyURL"),
                     extra=[{"type": "PrivacyPolicy"}, tap("click")], size=130, landscape_pos=(-840, -85)),
    ]
    # In landscape the corner opens to the left along the row of switches.
    return [round_button("BtnParents", "btn_parents", (-100, -420), right,
                         extra=[{"type": "ToggleActiveOnClick", "target": {"ref": panel}}, tap("click")], size=130,
                         landscape_pos=(-390, -85)),
            obj("PanelParents", [stretch()], links, active=False)]


def lock_overlay(path, index):
    return obj(f"Lock{index}", [rect((0, 0), (ITEM_BUTTON, ITEM_BUTTON)), image("lock"),
                                button(call(LOCKING, "BtnLock", self_ref(f"{path}/Lock{index}"))),
                                {"type": "Animator", "controller": anims.LOCK}])


def sample_position(x):
    """The sample buttons' places, given to their Transforms as well: the screen reads them when it
    is created, before any layout has put the rectangle's position into the Transform. Anchored at
    the list's left middle, which is also the list's pivot, the two agree."""
    return {"position": [x, 0, 0]}


def item_button(index):
    path = f"{ITEMS_LIST}/PanelItems/BtnItem{index}"
    x = ITEM_STEP / 2 + ITEM_STEP * index
    return obj(f"BtnItem{index}", [rect((x, 0), (ITEM_BUTTON, ITEM_BUTTON), (0, 0.5)), image("btn_item"),
                                    button(call(CONTROLLER, "OnItemBtnPressed", self_ref(path)))],
               [obj("Icon", [rect((0, 0), (176, 176)), image(None, raycast=False, preserveAspect=True)]),
                lock_overlay(path, index)], transform=sample_position(x))


def group_button(index):
    path = f"{GROUPS_LIST}/PanelItemGroups/BtnItemGroup{index}"
    x = GROUP_STEP / 2 + GROUP_STEP * index
    return obj(f"BtnItemGroup{index}", [rect((x, 0), (GROUP_BUTTON, GROUP_BUTTON), (0, 0.5)), image("btn_group"),
                                         button(call(CONTROLLER, "OnItemGroupBtnPressed", self_ref(path))), tap("click")],
               [obj("Icon", [rect((0, 0), (112, 112)), image(None, raycast=False, preserveAspect=True)])],
               transform=sample_position(x))


def scroll_list(name, content, y, height, buttons):
    content_path = f"{BOTTOM_PANEL}/{name}/{content}"
    return obj(name, [rect((0, y), (-2 * ARROW_MARGIN, height), (0, 0), (1, 0)),
                      landscape((0, y - SIDE_PANEL_LOWER), (-2 * ARROW_MARGIN, height), (0, 0), (1, 0)),
                      image(None, "#FFFFFF00"),
                      {"type": "ScrollRect", "content": {"ref": content_path, "component": "RectTransform"},
                       "horizontal": True, "vertical": False, "movementType": "Elastic", "inertia": True},
                      {"type": "RectMask2D"}],
               [obj(content, [rect((0, 0), (ITEM_STEP * 2, height), (0, 0.5), pivot=(0, 0.5))], buttons)])


def arrow(name, direction, y, operation):
    x, anchor = (ARROW_MARGIN / 2, (0, 0)) if direction == "left" else (-ARROW_MARGIN / 2, (1, 0))
    return obj(name, [rect((x, y), (ARROW_MARGIN - 10, 150), anchor), image("arrow_" + direction),
                      landscape((x, y - SIDE_PANEL_LOWER), (ARROW_MARGIN - 10, 150), anchor),
                      button(call(CONTROLLER, operation)),
                      tap("click")])


def bottom_panel():
    items_y = BANNER_HEIGHT + 345
    groups_y = BANNER_HEIGHT + 115
    # Kept above the bottom banner and clear of the bottom inset.
    # In landscape it stands at the right, beside the doll, above the banner all the same.
    return obj("BottomPanel", [rect((0, 0), (0, PANEL_HEIGHT), (0, 0), (1, 0), pivot=(0.5, 0)), image("panel_bottom"),
                               {"type": "UiSaveAreaAnchor", "_align": "Bottom"},
                               landscape((0, 0), (SIDE_PANEL_WIDTH, PANEL_HEIGHT - SIDE_PANEL_LOWER), (1, 0), pivot=(1, 0))], [
        scroll_list("ScrollRectItems", "PanelItems", items_y, ITEM_BUTTON + 20, [item_button(0), item_button(1)]),
        scroll_list("ScrollRectItemGroups", "PanelItemGroups", groups_y, GROUP_BUTTON + 20, [group_button(0), group_button(1)]),
        arrow("BtnItemsLeft", "left", items_y, "ScrollLeftItemsList"),
        arrow("BtnItemsRight", "right", items_y, "ScrollRightItemsList"),
        arrow("BtnItemGroupsLeft", "left", groups_y, "ScrollLeftItemGroupsList"),
        arrow("BtnItemGroupsRight", "right", groups_y, "ScrollRightItemGroupsList"),
    ])


def doll_area():
    """Where the doll stands in a landscape window (DollView): between the left column and the side
    panel, above the banner and below a notch. A portrait window does not use it."""
    turned = landscape(((LEFT_COLUMN - SIDE_PANEL_WIDTH) / 2, 0), (-(LEFT_COLUMN + SIDE_PANEL_WIDTH), 0), (0, 0), (1, 1))
    return obj("DollArea", [stretch(), {"type": "UiSaveAreaAnchor", "_align": "Full"}, turned])


def sparkle(name, pos, size, turned_pos, anchor=(0.5, 0.5), speed=0.7):
    return obj(name, [rect(pos, (size, size), anchor), image("sparkle", raycast=False),
                      {"type": "PulseBySin", "start": [0.7, 0.7, 1], "target": [1.15, 1.15, 1], "time": speed},
                      landscape(turned_pos, (size, size), anchor)])


def doll_selection(catalogue):
    cards = []
    count = len(catalogue.dolls)
    for i, look in enumerate(catalogue.dolls):
        x = (i - (count - 1) / 2) * 345
        cards.append(obj(f"Card{look['name']}", [rect((x, 0), (320, 560)), {"type": "Image", "sprite": {
            "sprite": f"Sprites/UI/Cards/{look['name']}"}, "color": WHITE},
            button(call(CONTROLLER, "StartGameWithDoll", {"prefab": f"Prefabs/Dolls/Doll_{look['name']}"})), tap("pop"),
            landscape((x, -70), (320, 560))]))
    # A landscape window is not as tall: the ribbon comes down over the cards' heads and the sparkles go to the sides.
    title = obj("Title", [rect((0, 480), (760, 170)), image("ribbon", raycast=False), landscape((0, 340), (760, 170))],
                [obj("Label", [rect((0, 16), (600, 100)), label(64, WHITE), localized("ChooseDoll")])])
    decor = [sparkle("Sparkle0", (-400, 660), 80, (-640, 300), speed=0.6), sparkle("Sparkle1", (420, 600), 64, (640, 260), speed=0.8),
             sparkle("Sparkle2", (-360, -400), 56, (-640, -250), speed=0.9),
             sparkle("Sparkle3", (380, -440), 72, (640, -300), speed=0.5),
             sparkle("Sparkle4", (0, -520), 90, (0, -385), speed=0.4)]
    return obj("PanelDollSelection", [stretch(), image(None, SELECTION_PINK),
                                      {"type": "FadeWhenHidden", "fade": {"ref": "Canvas/Veil", "component": "ScreenFade"},
                                       "color": SELECTION_PINK}], [title] + cards + decor)


def veil():
    """Over everything of the screen: the loading screen's colour thinning out as the scene opens,
    and the doll selection's when a doll is chosen."""
    return obj("Veil", [stretch(), image(None, LOADING_LILAC, raycast=False),
                        {"type": "ScreenFade", "veil": {"ref": "Canvas/Veil", "component": "Image"}, "seconds": 0.45}])


def closes_on_back(button_path):
    """The back key presses this popup's close button."""
    return {"type": "CloseOnBack", "closeButton": {"ref": button_path, "component": "Button"}}


def dim(name, children, active=False, extra=None):
    return obj(name, [stretch(), image(None, "#3A1F4A80")] + (extra or []), children, active=active)


def popup_unequip():
    window = obj("Window", [rect((0, 80), (760, 640)), image("popup")], [
        obj("ImgItem", [rect((0, 90), (300, 300)), image(None, raycast=False, preserveAspect=True)]),
        obj("Question", [rect((0, -110), (680, 100)), label(54), localized("UnequipQuestion")]),
        round_button("BtnYes", "btn_yes", (150, -240), (0.5, 0.5), call(CONTROLLER, "OnUnequipItemYes"), size=150),
        round_button("BtnNo", "btn_no", (-150, -240), (0.5, 0.5), call(CONTROLLER, "OnUnequipItemNo"), extra=[tap("click")],
                     size=150),
    ])
    return dim("PopupUnequipQ", [window], extra=[closes_on_back(POPUP_UNEQUIP + "/Window/BtnNo")])


def popup_screenshot():
    # The picture shows the saved photo itself once it is in the gallery (SavedPictureThumbnail).
    window = obj("Window", [rect((0, 80), (760, 640)), image("popup")], [
        obj("Picture", [rect((0, 140), (300, 280)), image("btn_camera", raycast=False, preserveAspect=True)]),
        obj("Message", [rect((0, -70), (660, 120)), label(46)]),
        round_button("BtnClose", "btn_close", (0, -210), (0.5, 0.5), call(CONTROLLER, "CloseScreenshotStatusPopup"),
                     extra=[tap("click")], size=140),
    ])
    return dim("PopupScreenshot", [window], extra=[closes_on_back(POPUP_SCREENSHOT + "/Window/BtnClose")])


def dialog_purchase():
    yes = obj("BtnYes", [rect((150, -230), (150, 150)), image("btn_yes"), button(call(LOCKING, "BtnReward")), tap("click")])
    no = obj("BtnNo", [rect((-150, -230), (150, 150)), image("btn_no"), button(call(LOCKING, "BtnNoPurchase")), tap("click")])
    window = obj("Window", [rect((0, 80), (760, 640)), image("popup")], [
        obj("Title", [rect((0, 220), (680, 100)), label(52), localized("UnlockQuestion")]),
        obj("ItemPicture", [rect((-120, 60), (220, 220)), image(None, raycast=False, preserveAspect=True)]),
        obj("Picture", [rect((140, 60), (200, 170)), image("video", raycast=False)]),
        obj("Waiting", [rect((0, -60), (600, 60)), label(40, "#C0508A"), localized("Waiting")]),
        obj("Bar", [rect((0, -120), (520, 56)), image("bar_bg", raycast=False)],
            [obj("Fill", [stretch(), image("bar_fill", raycast=False, imageType="Filled", fillMethod="Horizontal",
                                           fillAmount=0)])]),
        yes, no,
    ])
    components = [{"type": "LoadingReward", "fillLoading": {"ref": DIALOG + "/Window/Bar/Fill"},
                   "btnNo": {"ref": DIALOG + "/Window/BtnNo", "component": "Button"},
                   "btnYes": {"ref": DIALOG + "/Window/BtnYes", "component": "Button"},
                   "dialog": {"ref": DIALOG}},
                  {"type": "Animator", "controller": anims.DIALOG},
                  closes_on_back(DIALOG + "/Window/BtnNo")]
    return dim("DialogPurchase", [window], extra=components)


def canvas(catalogue):
    components = [
        {"type": "RectTransform"},
        {"type": "Canvas", "sortingOrder": 0},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": REFERENCE,
         "screenMatchMode": "Expand"},
        {"type": "LandscapeLayout", "landscapeReference": LANDSCAPE_REFERENCE},
        {"type": "GraphicRaycaster"},
        {"type": "Locking", "unlock": [], "dialogPurchase": {"ref": DIALOG}},
        {"type": "UnlockPresenter", "itemPicture": {"ref": DIALOG + "/Window/ItemPicture", "component": "Image"},
         "screen": CONTROLLER, "source": {"ref": CAMERA, "component": "AudioSource"},
         "openSound": "Audio/pop", "unlockSound": "Audio/unlock"},
    ]
    children = top_buttons() + [doll_area(), bottom_panel(), doll_selection(catalogue), popup_unequip(), popup_screenshot(),
                                dialog_purchase(), veil()]
    return obj("Canvas", components, children, layer=5)


def screenshot_objects():
    return [obj("ScreenshotManager", [{"type": "ScreenshotManager"}]),
            obj("ScreenPopupLocalize", [{"type": "ScreenPopupLocalize", "popupScreenshot": {"ref": POPUP_SCREENSHOT}},
                                        {"type": "SavedPictureThumbnail", "popup": {"ref": POPUP_SCREENSHOT},
                                         "picture": {"ref": POPUP_SCREENSHOT + "/Window/Picture", "component": "Image"}}]),
            obj("ScreenshotsMaker", [{"type": "ScreenshotsMaker", "superSize": 1, "audioMakeScreenshot": "Audio/shutter"}])]


def build(catalogue, extents):
    groups = catalogue.groups
    whole = (min(e[0] for e in extents.values()), max(e[1] for e in extents.values()),
             min(e[2] for e in extents.values()), max(e[3] for e in extents.values()))
    roots = [camera_object(catalogue, groups, frame_of(whole), box_of(whole)), item_groups(groups, extents),
             surprise_looks(catalogue)]
    roots += focus_objects()
    roots += [canvas(catalogue)]
    roots += [obj("EventSystem", [{"type": "EventSystem"}])] + screenshot_objects()
    return {"roots": roots}
