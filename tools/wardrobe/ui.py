"""Interface pictures: buttons, panels, popups, icons and the lock overlay.

Each picture is drawn at the size it is shown at on the 1080 x 1920 reference canvas, in pixels
with the origin at the top-left, so it stays crisp there.
"""
import math

from .svg import (Doc, Shape, corner, darken, ellipse, heart_points, lighten, line, rounded_rect,
                  star_points, symmetric, translate)

PINK = "#ff8fc0"
LILAC = "#c7a8ff"
MINT = "#5ccf9a"
SKY = "#8fd3ff"
PEACH = "#ffb26b"
SUN = "#ffd54f"
CORAL = "#ff7a8a"
WHITE = "#ffffff"
INK = "#6a3d7a"


def picture(width, height, shapes):
    doc = Doc()
    doc.add(shapes)
    return doc.render((0, 0, width, height), width, height)


def tile(size, fill, border, radius, badge=None):
    shapes = [rounded_rect(size / 2, size / 2 + 4, size - 16, size - 16, radius, darken(border, 0.2), stroke=None,
                           shade=False, opacity=0.25),
              rounded_rect(size / 2, size / 2, size - 16, size - 16, radius, fill, stroke=border, width=8, shade=0.2)]
    if badge:
        shapes += badge
    return shapes


def tick(cx, cy, size, colour=WHITE, width=None):
    s = size / 100.0
    return line([(cx - 34 * s, cy + 2 * s), (cx - 8 * s, cy + 28 * s), (cx + 36 * s, cy - 26 * s)], colour,
                width or 16 * s, smooth=False)


def cross(cx, cy, size, colour=WHITE, width=None):
    s = size / 100.0
    w = width or 16 * s
    return [line([(cx - 28 * s, cy - 28 * s), (cx + 28 * s, cy + 28 * s)], colour, w, smooth=False),
            line([(cx + 28 * s, cy - 28 * s), (cx - 28 * s, cy + 28 * s)], colour, w, smooth=False)]


def sparkle_shape(cx, cy, r, fill=WHITE, stroke=None):
    points = []
    for i in range(8):
        a = math.radians(-90 + 45 * i)
        rr = r if i % 2 == 0 else r * 0.28
        points.append(corner(cx + rr * math.cos(a), cy + rr * math.sin(a)) if i % 2 == 0 else
                      (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return Shape(points, fill=fill, stroke=stroke, width=3, shade=False)


def round_button(fill, icon_shapes, size=140):
    c = size / 2
    return [ellipse(c, c + 5, c - 8, c - 8, darken(fill, 0.3), stroke=None, shade=False, opacity=0.35),
            ellipse(c, c, c - 8, c - 8, fill, stroke=WHITE, width=7, shade=0.35),
            ellipse(c - 18, c - 26, 20, 11, WHITE, stroke=None, shade=False, opacity=0.35)] + icon_shapes


def icon_reset(c):
    arc = [(c + 30 * math.cos(math.radians(a)), c + 30 * math.sin(math.radians(a))) for a in range(-60, 230, 20)]
    end = arc[0]
    return [line(arc, WHITE, 11),
            Shape([corner(end[0] - 16, end[1] - 12), corner(end[0] + 20, end[1] - 14), corner(end[0] + 4, end[1] + 20)],
                  fill=WHITE, stroke=WHITE, width=4, smooth=False, shade=False)]


def icon_music(c):
    return [ellipse(c - 16, c + 22, 15, 12, WHITE, stroke=None, shade=False),
            ellipse(c + 22, c + 14, 15, 12, WHITE, stroke=None, shade=False),
            line([(c - 3, c + 20), (c - 3, c - 30)], WHITE, 7, smooth=False),
            line([(c + 35, c + 12), (c + 35, c - 38)], WHITE, 7, smooth=False),
            Shape([corner(c - 6, c - 34), corner(c + 38, c - 44), corner(c + 38, c - 28), corner(c - 6, c - 18)],
                  fill=WHITE, stroke=WHITE, width=3, smooth=False, shade=False)]


def icon_sound(c):
    return [Shape([corner(c - 34, c - 12), corner(c - 16, c - 12), corner(c + 6, c - 32), corner(c + 6, c + 32),
                   corner(c - 16, c + 12), corner(c - 34, c + 12)], fill=WHITE, stroke=WHITE, width=4, smooth=False,
                  shade=False),
            line([(c + 18, c - 16), (c + 26, c), (c + 18, c + 16)], WHITE, 6),
            line([(c + 28, c - 30), (c + 42, c), (c + 28, c + 30)], WHITE, 6)]


def icon_camera(c):
    return [rounded_rect(c, c + 6, 76, 54, 12, WHITE, stroke=None, shade=False),
            rounded_rect(c - 10, c - 24, 28, 14, 5, WHITE, stroke=None, shade=False),
            ellipse(c, c + 6, 18, 18, PINK, stroke=None, shade=False),
            ellipse(c, c + 6, 9, 9, WHITE, stroke=None, shade=False),
            ellipse(c + 26, c - 10, 5, 5, PINK, stroke=None, shade=False)]


def icon_surprise(c):
    return [line([(c - 30, c + 32), (c + 14, c - 12)], WHITE, 10, smooth=False),
            Shape(star_points(c + 18, c - 18, 26, 11), fill=WHITE, stroke=None, shade=False),
            sparkle_shape(c - 26, c - 26, 12), sparkle_shape(c + 34, c + 22, 10)]


def icon_consent(c):
    """The privacy choices: a shield with a tick box."""
    shield = [corner(c, c - 38), corner(c + 30, c - 26), corner(c + 30, c + 2), corner(c, c + 38),
              corner(c - 30, c + 2), corner(c - 30, c - 26)]
    return [Shape(shield, fill=WHITE, stroke=WHITE, width=4, smooth=False, shade=False),
            rounded_rect(c, c - 2, 30, 30, 6, LILAC, stroke=None, shade=False),
            tick(c, c - 2, 22, WHITE, 5)]


def icon_close(c):
    return cross(c, c, 70, WHITE, 10)


def icon_parents(c):
    """A gear: the corner where a parent finds rating, more games and the privacy policy."""
    teeth = []
    for i in range(8):
        a = math.radians(45 * i)
        teeth.append(line([(c + 24 * math.cos(a), c + 24 * math.sin(a)), (c + 38 * math.cos(a), c + 38 * math.sin(a))],
                          WHITE, 15, smooth=False, cap="square"))
    return teeth + [ellipse(c, c, 27, 27, WHITE, stroke=None, shade=False),
                    ellipse(c, c, 11, 11, "#9aa9bf", stroke=None, shade=False)]


def icon_rate(c):
    return [Shape(star_points(c, c + 3, 40, 17), fill=WHITE, stroke=WHITE, width=4, shade=False)]


def icon_more_games(c):
    return [rounded_rect(c + dx, c + dy, 27, 27, 7, WHITE, stroke=None, shade=False)
            for dx in (-17, 17) for dy in (-17, 17)]


def icon_privacy(c):
    shield = Shape([corner(c, c - 40), (c + 32, c - 28), (c + 30, c + 4), (c + 14, c + 28), corner(c, c + 38),
                    (c - 14, c + 28), (c - 30, c + 4), (c - 32, c - 28)], fill=WHITE, stroke=WHITE, width=4, shade=False)
    return [shield, tick(c, c, 46, MINT, 9)]


ROUND_BUTTONS = {
    "btn_reset": (SKY, icon_reset),
    "btn_music": (LILAC, icon_music),
    "btn_sound": (PEACH, icon_sound),
    "btn_camera": (PINK, icon_camera),
    "btn_surprise": (SUN, icon_surprise),
    "btn_yes": (MINT, lambda c: [tick(c, c, 90)]),
    "btn_no": (CORAL, lambda c: cross(c, c, 90)),
    "btn_close": (LILAC, icon_close),
    "btn_parents": ("#b4c0d3", icon_parents),
    "btn_rate": (SUN, icon_rate),
    "btn_more_games": (SKY, icon_more_games),
    "btn_privacy": (MINT, icon_privacy),
    "btn_consent": (LILAC, icon_consent),
}


def padlock(cx, cy, s, body=SUN, shackle="#c9a227"):
    return [Shape([corner(cx - 30 * s, cy), (cx - 30 * s, cy - 40 * s), (cx, cy - 66 * s), (cx + 30 * s, cy - 40 * s),
                   corner(cx + 30 * s, cy), corner(cx + 18 * s, cy), (cx + 18 * s, cy - 36 * s), (cx, cy - 52 * s),
                   (cx - 18 * s, cy - 36 * s), corner(cx - 18 * s, cy)], fill=lighten(shackle, 0.3), stroke=darken(shackle, 0.3),
                  width=4, shade=False),
            rounded_rect(cx, cy + 22 * s, 88 * s, 68 * s, 18 * s, body, stroke=darken(body, 0.45), width=5),
            ellipse(cx, cy + 16 * s, 9 * s, 9 * s, darken(body, 0.55), stroke=None, shade=False),
            Shape([corner(cx - 4 * s, cy + 18 * s), corner(cx + 4 * s, cy + 18 * s), corner(cx + 3 * s, cy + 38 * s),
                   corner(cx - 3 * s, cy + 38 * s)], fill=darken(body, 0.55), stroke=None, smooth=False, shade=False)]


def play_badge(cx, cy, r):
    return [ellipse(cx, cy, r, r, "#ff4f7b", stroke=WHITE, width=6, shade=0.3),
            Shape([corner(cx - r * 0.32, cy - r * 0.45), corner(cx + r * 0.5, cy), corner(cx - r * 0.32, cy + r * 0.45)],
                  fill=WHITE, stroke=None, smooth=False, shade=False)]


def lock_overlay(size=220):
    c = size / 2
    return ([rounded_rect(c, c, size - 16, size - 16, 48, WHITE, stroke=None, shade=False, opacity=0.6)] +
            padlock(c, c - 6, 1.15) + play_badge(size - 50, size - 50, 32))


def video_picture():
    return ([rounded_rect(130, 108, 220, 160, 28, "#8fd3ff", stroke=WHITE, width=10, shade=0.3)] +
            play_badge(130, 108, 46) + [sparkle_shape(32, 26, 18, SUN), sparkle_shape(236, 196, 14, SUN)] +
            padlock(220, 36, 0.6))


def arrow(direction, width=80, height=120):
    cx, cy = width / 2, height / 2
    d = 1 if direction == "right" else -1
    return [rounded_rect(cx, cy, width - 8, height - 8, 30, WHITE, stroke=lighten(PINK, 0.3), width=6, shade=0.1,
                         opacity=0.95),
            line([(cx - 12 * d, cy - 28), (cx + 14 * d, cy), (cx - 12 * d, cy + 28)], PINK, 14)]


def panel(width, height, radius, fill=WHITE, border=lighten(PINK, 0.45), opacity=0.94):
    return [rounded_rect(width / 2, height / 2, width - 12, height - 12, radius, fill, stroke=border, width=10,
                         shade=0.0, opacity=opacity)]


def bottom_panel(width=1080, height=660):
    top = 10
    body = Shape([corner(0, height), corner(0, top + 60), (0, top + 30), (30, top), corner(60, top),
                  corner(width - 60, top), (width - 30, top), (width, top + 30), corner(width, top + 60),
                  corner(width, height)], fill="#fff7fb", stroke=lighten(PINK, 0.35), width=10, smooth=True, shade=0.0)
    dots = [ellipse(60 + i * 120, top + 40, 6, 6, lighten(PINK, 0.55), stroke=None, shade=False) for i in range(9)]
    return [body] + dots


def bar(width, height, fill, border):
    return [rounded_rect(width / 2, height / 2, width - 8, height - 8, (height - 8) / 2, fill, stroke=border, width=6,
                         shade=0.35)]


def ribbon(width=760, height=170):
    return [Shape([corner(10, 60), corner(120, 60), corner(120, 150), corner(70, 126), corner(10, 150)],
                  fill=darken(PINK, 0.12), shade=False),
            Shape([corner(width - 10, 60), corner(width - 120, 60), corner(width - 120, 150), corner(width - 70, 126),
                   corner(width - 10, 150)], fill=darken(PINK, 0.12), shade=False),
            rounded_rect(width / 2, 70, width - 160, 110, 40, PINK, stroke=WHITE, width=8, shade=0.3),
            sparkle_shape(110, 30, 20, SUN), sparkle_shape(width - 110, 30, 20, SUN)]


def glow(size=800):
    return (f'<defs><radialGradient id="glow"><stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
            f'<stop offset="0.55" stop-color="#fff2fa" stop-opacity="0.45"/>'
            f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
            f'<ellipse cx="{size / 2}" cy="{size / 2}" rx="{size / 2}" ry="{size / 2}" fill="url(#glow)"/>')


# ---------------------------------------------------------------- group icons (120 x 120)

def group_icon(kind):
    c = 60
    if kind == "hair":
        hair = translate(symmetric([(0, 12), (30, 16), (48, 40), (50, 80), corner(46, 108), (30, 100), (28, 60), (14, 44),
                                    (0, 48)]), c, 0)
        return [Shape(hair, fill="#f7d774"), ellipse(c, 62, 24, 28, "#ffe0cc"),
                Shape(heart_points(c + 30, 24, 30), fill=PINK, width=3)]
    if kind == "top":
        return [Shape([corner(34, 18), (48, 26), (60, 28), (72, 26), corner(86, 18), corner(112, 38), corner(98, 58),
                       corner(88, 52), corner(88, 104), corner(32, 104), corner(32, 52), corner(22, 58), corner(8, 38)],
                      fill=PINK), Shape(heart_points(c, 66, 26), fill=WHITE, stroke=None)]
    if kind == "dress":
        return [Shape([corner(44, 14), (60, 24), corner(76, 14), corner(82, 44), (74, 54), corner(104, 106), (60, 112),
                       corner(16, 106), (46, 54), corner(38, 44)], fill=LILAC),
                Shape([corner(44, 50), corner(76, 50), corner(76, 58), corner(44, 58)], fill=SUN, smooth=False, width=3)]
    if kind == "skirt":
        return [Shape([corner(38, 24), corner(82, 24), corner(108, 96), (60, 104), corner(12, 96)], fill=SKY),
                Shape([corner(36, 18), corner(84, 18), corner(84, 32), corner(36, 32)], fill=darken(SKY, 0.15), smooth=False,
                      width=3)]
    if kind == "shoe":
        return [Shape([corner(18, 40), corner(48, 40), (56, 62), (96, 72), (108, 90), corner(106, 98), corner(16, 98)],
                      fill=CORAL),
                Shape([corner(14, 92), corner(108, 92), corner(108, 102), corner(14, 102)], fill=WHITE, smooth=False, width=3),
                ellipse(74, 74, 7, 7, SUN, width=3)]
    if kind == "hat":
        return [ellipse(c, 80, 54, 16, "#f5d49a"),
                Shape(translate(symmetric([(0, 24), (24, 28), (34, 50), corner(36, 80), (0, 80)]), c, 0), fill="#f5d49a"),
                Shape([corner(24, 60), corner(96, 60), corner(96, 72), corner(24, 72)], fill=PINK, smooth=False, width=3)]
    if kind == "glasses":
        return [line([(48, 56), (60, 50), (72, 56)], INK, 6),
                Shape(heart_points(32, 62, 52), fill=lighten(PINK, 0.5), stroke=PINK, width=7, shade=False),
                Shape(heart_points(88, 62, 52), fill=lighten(PINK, 0.5), stroke=PINK, width=7, shade=False)]
    if kind == "necklace":
        pearls = [(c - 40 * math.cos(math.pi * i / 8), 22 + 50 * math.sin(math.pi * i / 8)) for i in range(9)]
        return [ellipse(x, y, 8, 8, "#fff6ee", width=3) for x, y in pearls] + \
            [Shape([corner(c, 74), corner(c + 16, 90), corner(c, 112), corner(c - 16, 90)], fill=SKY, smooth=False, width=3)]
    if kind == "bag":
        return [Shape([(30, 50), (34, 22), (60, 10), (86, 22), (90, 50), (80, 50), (76, 28), (60, 20), (44, 28), (40, 50)],
                      fill=darken(PINK, 0.15), width=3),
                rounded_rect(c, 76, 88, 64, 18, PINK), ellipse(c, 66, 9, 9, SUN, width=3)]
    if kind == "picture":
        return [rounded_rect(c, c, 100, 84, 14, "#bfe9ff", stroke="#e0a96d", width=8),
                Shape([corner(14, 96), (40, 66), (60, 80), (82, 58), corner(106, 96)], fill="#9be39b", stroke=None),
                ellipse(82, 38, 12, 12, SUN, stroke=None)]
    raise ValueError("no group icon " + kind)


def switch_off(size=140):
    """Laid over a round switch that is off: the button greyed and struck through."""
    c = size / 2
    return [ellipse(c, c, c - 8, c - 8, "#5a4a66", stroke=None, shade=False, opacity=0.45),
            line([(c - 40, c - 40), (c + 40, c + 40)], WHITE, 20, smooth=False),
            line([(c - 40, c - 40), (c + 40, c + 40)], CORAL, 11, smooth=False)]


def all_pictures():
    """Name -> (SVG text) of every interface picture under Sprites/UI."""
    out = {
        "btn_group": picture(160, 160, tile(160, WHITE, lighten(PINK, 0.35), 40)),
        "btn_group_selected": picture(160, 160, tile(160, lighten(PINK, 0.55), PINK, 40,
                                                     [sparkle_shape(132, 28, 14, SUN, darken(SUN, 0.3))])),
        "btn_item": picture(220, 220, tile(220, "#fffaf3", lighten(LILAC, 0.3), 48)),
        "btn_item_worn": picture(220, 220, tile(220, lighten(MINT, 0.72), MINT, 48,
                                                [ellipse(184, 36, 26, 26, MINT, stroke=WHITE, width=5, shade=False),
                                                 tick(184, 37, 34, WHITE, 7)])),
        "lock": picture(220, 220, lock_overlay()),
        "video": picture(260, 220, video_picture()),
        "panel_bottom": picture(1080, 660, bottom_panel()),
        "popup": picture(760, 640, panel(760, 640, 64)),
        "card": picture(300, 520, panel(300, 520, 44, "#fffafd", lighten(LILAC, 0.25), 1.0)),
        "ribbon": picture(760, 170, ribbon()),
        "bar_bg": picture(520, 56, bar(520, 56, "#f3e8ff", lighten(LILAC, 0.2))),
        "bar_fill": picture(520, 56, bar(520, 56, PINK, darken(PINK, 0.2))),
        "arrow_left": picture(80, 120, arrow("left")),
        "arrow_right": picture(80, 120, arrow("right")),
        "sparkle": picture(64, 64, [sparkle_shape(32, 32, 28, WHITE, lighten(SUN, 0.2))]),
        "switch_off": picture(140, 140, switch_off()),
    }
    for name, (fill, icon) in ROUND_BUTTONS.items():
        out[name] = picture(140, 140, round_button(fill, icon(70)))
    doc = Doc()
    doc.body.append(glow())
    out["glow"] = doc.render((0, 0, 800, 800), 400, 400)
    for kind in ("hair", "top", "dress", "skirt", "shoe", "hat", "glasses", "necklace", "bag", "picture"):
        out["GroupIcons/" + kind] = picture(120, 120, group_icon(kind))
    return out
