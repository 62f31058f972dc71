"""Animator controllers and clips of the dress-up scene (resource path -> JSON value)."""

LOCK = "Animations/Lock"
DIALOG = "Animations/DialogPurchase"
CAM_FOCUS = "Animations/CamFocus"
SPARKLE = "Animations/Sparkle"
SPARKLE_CHILDREN = {"A": (0.9, 0.7), "B": (-0.9, 0.6), "C": (0.7, -0.8), "D": (-0.6, -0.9)}

# Where the soft spotlight behind the doll sits for each camera framing: position and scale.
FOCUS = {"Body": ([0.0, 2.3], [1.9, 3.0]), "Face": ([0.0, 6.1], [1.25, 1.25]), "Hand": ([0.0, 0.6], [1.9, 1.1])}
FOCUS_ALPHA = 0.6


def key(time, value, interpolation=None):
    entry = {"time": time, "value": value}
    if interpolation:
        entry["interpolation"] = interpolation
    return entry


def curve(prop, keys, path=""):
    entry = {"property": prop, "keys": keys}
    if path:
        entry = {"path": path, "property": prop, "keys": keys}
    return entry


def clip(duration, curves, loop=False):
    return {"duration": duration, "loop": loop, "curves": curves}


def lock_files():
    idle = clip(2.0, [curve("scale", [key(0, [1, 1]), key(1.0, [1.06, 1.06], "easeInOut"), key(2.0, [1, 1], "easeInOut")]),
                      curve("alpha", [key(0, 1)])], loop=True)
    unlock = clip(0.7, [curve("scale", [key(0, [1, 1]), key(0.18, [1.3, 1.3], "easeOut"), key(0.7, [0.2, 0.2], "easeIn")]),
                        curve("alpha", [key(0, 1), key(0.25, 1), key(0.7, 0, "easeIn")])])
    controller = {
        "parameters": {"StarExit": False},
        "states": [{"name": "Locked", "clip": LOCK + "Idle"}, {"name": "Unlock", "clip": LOCK + "Unlock"}],
        "transitions": [{"from": "Locked", "to": "Unlock", "parameter": "StarExit", "value": True},
                        {"from": "Unlock", "to": "Locked", "parameter": "StarExit", "value": False}],
    }
    return {LOCK: controller, LOCK + "Idle": idle, LOCK + "Unlock": unlock}


def dialog_files():
    shown = ["Window/Waiting", "Window/Bar", "Window/Bar/Fill"]
    answers = ["Window/BtnYes", "Window/BtnNo"]
    idle = clip(0.3, [curve("scale", [key(0, [0.7, 0.7]), key(0.18, [1.06, 1.06], "easeOut"), key(0.3, [1, 1])], "Window")] +
                [curve("alpha", [key(0, 0)], path) for path in shown] +
                [curve("alpha", [key(0, 1)], path) for path in answers])
    waiting = clip(1.2, [curve("scale", [key(0, [1, 1]), key(0.6, [1.08, 1.08], "easeInOut"), key(1.2, [1, 1], "easeInOut")],
                               "Window/Picture"),
                         curve("alpha", [key(0, 0.55), key(0.6, 1, "easeInOut"), key(1.2, 0.55, "easeInOut")], "Window/Waiting")] +
                  [curve("alpha", [key(0, 1)], path) for path in shown[1:]] +
                  [curve("alpha", [key(0, 0.4)], path) for path in answers], loop=True)
    controller = {
        "parameters": {"inDownload": False},
        "states": [{"name": "Open", "clip": DIALOG + "Open"}, {"name": "Waiting", "clip": DIALOG + "Waiting"}],
        "transitions": [{"from": "Open", "to": "Waiting", "parameter": "inDownload", "value": True},
                        {"from": "Waiting", "to": "Open", "parameter": "inDownload", "value": False}],
    }
    return {DIALOG: controller, DIALOG + "Open": idle, DIALOG + "Waiting": waiting}


def focus_files():
    files = {}
    states = []
    for name, (position, scale) in FOCUS.items():
        path = CAM_FOCUS + name
        files[path] = clip(0.5, [curve("position", [key(0, position)]), curve("scale", [key(0, scale)]),
                                 curve("alpha", [key(0, 0), key(0.5, FOCUS_ALPHA, "easeOut")])])
        states.append({"name": name, "clip": path})
    files[CAM_FOCUS] = {
        "parameters": {"BraceletsZoom": False, "camSize": False},
        "states": states,
        "transitions": [{"to": "Face", "parameter": "camSize", "value": True},
                        {"to": "Hand", "parameter": "BraceletsZoom", "value": True},
                        {"from": "Face", "to": "Body", "parameter": "camSize", "value": False},
                        {"from": "Hand", "to": "Body", "parameter": "BraceletsZoom", "value": False}],
    }
    return files


def sparkle_files():
    curves = [curve("scale", [key(0, [0.2, 0.2]), key(0.25, [1.1, 1.1], "easeOut"), key(1.0, [0.5, 0.5], "easeIn")]),
              curve("rotation", [key(0, 0), key(1.0, 90)]),
              curve("alpha", [key(0, 1), key(0.6, 1), key(1.0, 0, "easeIn")])]
    for name, (x, y) in SPARKLE_CHILDREN.items():
        curves.append(curve("position", [key(0, [0, 0]), key(0.7, [x, y], "easeOut")], name))
        curves.append(curve("alpha", [key(0, 0), key(0.15, 1), key(1.0, 0, "easeIn")], name))
    return {SPARKLE: {"states": [{"name": "Burst", "clip": SPARKLE + "Burst"}]}, SPARKLE + "Burst": clip(1.0, curves)}


def all_files():
    files = {}
    files.update(sparkle_files())
    files.update(lock_files())
    files.update(dialog_files())
    files.update(focus_files())
    return files
