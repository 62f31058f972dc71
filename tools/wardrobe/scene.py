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
WHITE = "#FFFFFF"

REFERENCE = [1080, 1920]
CAMERA_SIZE = 9.6
# A little below the doll's middle, so her feet stay clear of the item panel and hats of the top.
WHOLE_DOLL = [0, -0.35, -10]
# Where each kind of group moves the camera: position and orthographic size. The item panel
# covers the lower third of the screen, so each frame puts its subject in the part above it.
FRAMES = {"Face": ([0, 4.9, -10], 5.6), "Hand": ([0, 0.2, -10], 5.4)}
FRAME_DEPTH = -10  # below the main camera, which alone draws

BANNER_HEIGHT = 150
PANEL_HEIGHT = 660
ITEM_BUTTON, ITEM_STEP = 220, 240
GROUP_BUTTON, GROUP_STEP = 160, 180
ARROW_MARGIN = 90

BOTTOM_PANEL = "Canvas/BottomPanel"
ITEMS_LIST = BOTTOM_PANEL + "/ScrollRectItems"
GROUPS_LIST = BOTTOM_PANEL + "/ScrollRectItemGroups"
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
    return {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}


def localized(term):
    return {"type": "Localize", "mTerm": term}


def call(target, operation, argument=None):
    return {"target": target, "operation": operation, "argument": argument}


def button(*calls):
    return {"type": "Button", "onClick": list(calls)}


def self_ref(path):
    return {"ref": path}


def round_button(name, picture, pos, anchor, *calls, extra=None, size=140):
    components = [rect(pos, (size, size), anchor), image(picture), button(*calls)] + (extra or [])
    return obj(name, components)


# ---------------------------------------------------------------- world objects

def camera_object(catalogue, groups):
    components = [
        {"type": "Camera", "orthographicSize": CAMERA_SIZE, "backgroundColor": "#FFE4F2", "depth": 0},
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
         "cameraTransitionDurationSec": 0.4,
         "sparkleTemplate": {"prefab": "Prefabs/Effects/Sparkle"},
         "equipSound": "Audio/put_on",
         "surpriseSound": "Audio/fanfare"},
        {"type": "TouchScreen", "tapTolerancePixels": 10, "rootUICanvas": {"ref": "Canvas", "component": "Canvas"}},
        {"type": "AudioSource", "clip": "Audio/music_loop", "volume": 0.6, "loop": True, "playOnAwake": True},
        localized(""),
    ]
    return obj(CAMERA, components, transform={"position": WHOLE_DOLL})


def item_groups(groups):
    children = []
    for group in groups:
        components = [{"type": "EquippableItemGroup", "icon": sprite("GroupIcons/" + group["icon"]),
                       "items": [{"prefab": f"Prefabs/Items/{group['name']}/{item['name']}"} for item in group["items"]],
                       "ItemType": group["itemType"]}]
        frame = FRAMES.get(group["itemType"])
        kids = None
        if frame is not None:
            # Only read for its place and size: switched off and below the main camera, it never draws.
            kids = [obj("Frame", [{"type": "Camera", "enabled": False, "orthographicSize": frame[1], "depth": FRAME_DEPTH}],
                        transform={"position": frame[0]})]
        children.append(obj(group["name"], components, kids))
    return obj("ItemGroups", children=children)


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
    return [
        round_button("BtnReset", "btn_reset", (100, -100), left, call(CONTROLLER, "OnBtnResetPressed")),
        round_button("BtnSurprise", "btn_surprise", (100, -260), left, call(CONTROLLER, "OnBtnSurprisePressed")),
        round_button("BtnScreenshot", "btn_camera", (100, -420), left, extra=[{"type": "BtnScreenshotMultiPlatform"}]),
        round_button("BtnMute", "btn_music", (-100, -100), right, call(CONTROLLER, "MuteButton")),
        round_button("BtnSound", "btn_sound", (-100, -260), right, call({"ref": "Canvas/BtnSound", "component": "Music"},
                                                                        "BtnSound"),
                     extra=[{"type": "Music", "on": True}]),
        # Shown by the consent flow only where a choice was asked for.
        round_button("BtnConsentRevoke", "btn_consent", (100, -580), left, extra=[{"type": "ConsentRevokeButton"}],
                     size=120),
    ] + parents_corner()


def parents_corner():
    """A small button under the sound switches opens the store links a parent looks for."""
    right = (1, 1)
    panel = "Canvas/PanelParents"
    privacy = {"ref": panel + "/BtnPrivacy", "component": "PrivacyPolicy"}
    links = [
        round_button("BtnRate", "btn_rate", (-100, -560), right, extra=[{"type": "BtnRate"}], size=120),
        round_button("BtnMoreGames", "btn_more_games", (-100, -700), right, extra=[{"type": "BtnMoreGames"}], size=120),
        round_button("BtnPrivacy", "btn_privacy", (-100, -840), right, call(privacy, "OpenPrivacyPolicyURL"),
                     extra=[{"type": "PrivacyPolicy"}], size=120),
    ]
    return [round_button("BtnParents", "btn_parents", (-100, -420), right,
                         extra=[{"type": "ToggleActiveOnClick", "target": {"ref": panel}}], size=120),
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
                                         button(call(CONTROLLER, "OnItemGroupBtnPressed", self_ref(path)))],
               [obj("Icon", [rect((0, 0), (112, 112)), image(None, raycast=False, preserveAspect=True)])],
               transform=sample_position(x))


def scroll_list(name, content, y, height, buttons):
    content_path = f"{BOTTOM_PANEL}/{name}/{content}"
    return obj(name, [rect((0, y), (-2 * ARROW_MARGIN, height), (0, 0), (1, 0)),
                      image(None, "#FFFFFF00"),
                      {"type": "ScrollRect", "content": {"ref": content_path, "component": "RectTransform"},
                       "horizontal": True, "vertical": False, "movementType": "Elastic", "inertia": True},
                      {"type": "RectMask2D"}],
               [obj(content, [rect((0, 0), (ITEM_STEP * 2, height), (0, 0.5), pivot=(0, 0.5))], buttons)])


def arrow(name, direction, y, operation):
    x, anchor = (ARROW_MARGIN / 2, (0, 0)) if direction == "left" else (-ARROW_MARGIN / 2, (1, 0))
    return obj(name, [rect((x, y), (80, 120), anchor), image("arrow_" + direction), button(call(CONTROLLER, operation))])


def bottom_panel():
    items_y = BANNER_HEIGHT + 345
    groups_y = BANNER_HEIGHT + 115
    # Kept above the bottom banner and clear of the bottom inset.
    return obj("BottomPanel", [rect((0, 0), (0, PANEL_HEIGHT), (0, 0), (1, 0), pivot=(0.5, 0)), image("panel_bottom"),
                               {"type": "UiSaveAreaAnchor", "_align": "Bottom"}], [
        scroll_list("ScrollRectItems", "PanelItems", items_y, ITEM_BUTTON + 20, [item_button(0), item_button(1)]),
        scroll_list("ScrollRectItemGroups", "PanelItemGroups", groups_y, GROUP_BUTTON + 20, [group_button(0), group_button(1)]),
        arrow("BtnItemsLeft", "left", items_y, "ScrollLeftItemsList"),
        arrow("BtnItemsRight", "right", items_y, "ScrollRightItemsList"),
        arrow("BtnItemGroupsLeft", "left", groups_y, "ScrollLeftItemGroupsList"),
        arrow("BtnItemGroupsRight", "right", groups_y, "ScrollRightItemGroupsList"),
    ])


def sparkle(name, pos, size, anchor=(0.5, 0.5), speed=0.7):
    return obj(name, [rect(pos, (size, size), anchor), image("sparkle", raycast=False),
                      {"type": "PulseBySin", "start": [0.7, 0.7, 1], "target": [1.15, 1.15, 1], "time": speed}])


def doll_selection(catalogue):
    cards = []
    count = len(catalogue.dolls)
    for i, look in enumerate(catalogue.dolls):
        x = (i - (count - 1) / 2) * 345
        cards.append(obj(f"Card{look['name']}", [rect((x, 0), (320, 560)), {"type": "Image", "sprite": {
            "sprite": f"Sprites/UI/Cards/{look['name']}"}, "color": WHITE},
            button(call(CONTROLLER, "StartGameWithDoll", {"prefab": f"Prefabs/Dolls/Doll_{look['name']}"}))]))
    title = obj("Title", [rect((0, 480), (760, 170)), image("ribbon", raycast=False)],
                [obj("Label", [rect((0, 16), (600, 100)), label(64, WHITE), localized("ChooseDoll")])])
    decor = [sparkle("Sparkle0", (-400, 660), 80, speed=0.6), sparkle("Sparkle1", (420, 600), 64, speed=0.8),
             sparkle("Sparkle2", (-360, -400), 56, speed=0.9), sparkle("Sparkle3", (380, -440), 72, speed=0.5),
             sparkle("Sparkle4", (0, -520), 90, speed=0.4)]
    return obj("PanelDollSelection", [stretch(), image(None, "#FFE4F2")], [title] + cards + decor)


def dim(name, children, active=False, extra=None):
    return obj(name, [stretch(), image(None, "#3A1F4A80")] + (extra or []), children, active=active)


def popup_unequip():
    window = obj("Window", [rect((0, 80), (760, 640)), image("popup")], [
        obj("ImgItem", [rect((0, 90), (300, 300)), image(None, raycast=False, preserveAspect=True)]),
        obj("Question", [rect((0, -110), (680, 100)), label(54), localized("UnequipQuestion")]),
        round_button("BtnYes", "btn_yes", (150, -240), (0.5, 0.5), call(CONTROLLER, "OnUnequipItemYes"), size=150),
        round_button("BtnNo", "btn_no", (-150, -240), (0.5, 0.5), call(CONTROLLER, "OnUnequipItemNo"), size=150),
    ])
    return dim("PopupUnequipQ", [window])


def popup_screenshot():
    window = obj("Window", [rect((0, 80), (760, 640)), image("popup")], [
        obj("Picture", [rect((0, 190), (140, 140)), image("btn_camera", raycast=False)]),
        obj("Message", [rect((0, 10), (660, 200)), label(46)]),
        round_button("BtnClose", "btn_close", (0, -210), (0.5, 0.5), call(CONTROLLER, "CloseScreenshotStatusPopup"),
                     size=140),
    ])
    return dim("PopupScreenshot", [window])


def dialog_purchase():
    yes = obj("BtnYes", [rect((150, -230), (150, 150)), image("btn_yes"), button(call(LOCKING, "BtnReward"))])
    no = obj("BtnNo", [rect((-150, -230), (150, 150)), image("btn_no"), button(call(LOCKING, "BtnNoPurchase"))])
    window = obj("Window", [rect((0, 80), (760, 640)), image("popup")], [
        obj("Title", [rect((0, 220), (680, 100)), label(52), localized("UnlockQuestion")]),
        obj("Picture", [rect((0, 60), (260, 220)), image("video", raycast=False)]),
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
                  {"type": "Animator", "controller": anims.DIALOG}]
    return dim("DialogPurchase", [window], extra=components)


def canvas(catalogue):
    components = [
        {"type": "RectTransform"},
        {"type": "Canvas", "sortingOrder": 0},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": REFERENCE,
         "screenMatchMode": "Expand"},
        {"type": "GraphicRaycaster"},
        {"type": "Locking", "unlock": [], "dialogPurchase": {"ref": DIALOG}},
    ]
    children = top_buttons() + [bottom_panel(), doll_selection(catalogue), popup_unequip(), popup_screenshot(),
                                dialog_purchase()]
    return obj("Canvas", components, children, layer=5)


def screenshot_objects():
    return [obj("ScreenshotManager", [{"type": "ScreenshotManager"}]),
            obj("ScreenPopupLocalize", [{"type": "ScreenPopupLocalize", "popupScreenshot": {"ref": POPUP_SCREENSHOT}}]),
            obj("ScreenshotsMaker", [{"type": "ScreenshotsMaker", "superSize": 1, "audioMakeScreenshot": "Audio/shutter"}])]


def build(catalogue):
    groups = catalogue.groups
    roots = [camera_object(catalogue, groups), item_groups(groups)] + focus_objects() + [canvas(catalogue)]
    roots += [obj("EventSystem", [{"type": "EventSystem"}])] + screenshot_objects()
    return {"roots": roots}
