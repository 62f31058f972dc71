"""The doll's figure: the landmarks every garment is fitted to, and the body pictures.

Drawing units are world units times 100 (one unit of the game's world is 100 units here), with x
to the right and y downwards; the doll stands with its feet near y = 300 and the top of its head
at y = -790. Landmarks are given for the doll's right side as seen on screen (x > 0) and
mirrored for the other side.
"""
from .svg import (Shape, corner, darken, detail, ellipse, ellipse_points, lighten, line, mirror_x, polyline_at,
                  symmetric)

HEAD = (0.0, -600.0)
HEAD_TOP = -790.0
CHIN = -410.0
EYE = (70.0, -572.0)
BROW_Y = -640.0
MOUTH = (0.0, -478.0)
CHEEK = (112.0, -505.0)
EAR = (176.0, -592.0)
NECK_BASE = -394.0
WAIST_Y = -190.0
HIP_Y = -80.0

ARM_OUTER = [(128.0, -366.0), (164.0, -334.0), (182.0, -282.0), (198.0, -208.0), (224.0, -92.0)]
ARM_INNER = [(112.0, -322.0), (140.0, -256.0), (160.0, -206.0), (192.0, -86.0)]
HAND = (208.0, -52.0)
HAND_RX, HAND_RY = 34.0, 38.0

LEG_OUTER = [(124.0, -80.0), (120.0, 0.0), (106.0, 80.0), (92.0, 130.0), (95.0, 182.0), (74.0, 252.0)]
LEG_INNER = [(6.0, -36.0), (16.0, 40.0), (28.0, 130.0), (30.0, 182.0), (34.0, 252.0)]
FOOT = (56.0, 282.0)
FOOT_RX, FOOT_RY = 44.0, 20.0

TORSO_RIGHT = [(0, -396), (34, -394), (72, -384), (112, -372), (138, -352), (134, -316), (126, -286), (118, -252),
               (96, -188), (112, -130), (124, -78), (104, -46), (56, -34), (0, -28)]
SKIN_SHADE = 0.1
HEAD_RIGHT = [(0, HEAD_TOP), (110, -772), (168, -704), (180, -600), (170, -522), (132, -454), (72, -418), (0, CHIN)]


def head_points():
    return symmetric(HEAD_RIGHT)


def torso_points():
    return symmetric(TORSO_RIGHT)


def arm_points(side=1):
    points = ARM_OUTER + list(reversed(ARM_INNER))
    return points if side > 0 else mirror_x(points)


def leg_points(side=1):
    points = LEG_OUTER + list(reversed(LEG_INNER))
    return points if side > 0 else mirror_x(points)


def arm_at(t, side=1, where="outer"):
    x, y = polyline_at(ARM_OUTER if where == "outer" else ARM_INNER, t)
    return (x * side, y)


def leg_at(t, side=1, where="outer"):
    x, y = polyline_at(LEG_OUTER if where == "outer" else LEG_INNER, t)
    return (x * side, y)


def hand(side=1):
    return (HAND[0] * side, HAND[1])


def wrist(side=1):
    outer, inner = arm_at(0.93, side, "outer"), arm_at(0.93, side, "inner")
    return ((outer[0] + inner[0]) / 2, (outer[1] + inner[1]) / 2)


def body_shapes(look):
    """Everything of the bare doll except the mouth, in drawing order."""
    skin = look["skin"]
    shapes = []
    for side in (1, -1):
        shapes.append(Shape(leg_points(side), fill=skin, shade=SKIN_SHADE))
        shapes.append(ellipse(FOOT[0] * side, FOOT[1], FOOT_RX, FOOT_RY, skin, shade=SKIN_SHADE))
    for side in (1, -1):
        shapes.append(Shape(arm_points(side), fill=skin, shade=SKIN_SHADE))
        shapes.append(ellipse(HAND[0] * side, HAND[1], HAND_RX, HAND_RY, skin, shade=SKIN_SHADE))
        shapes.append(line([(HAND[0] * side - 10 * side, HAND[1] - 8), (HAND[0] * side - 16 * side, HAND[1] + 14)],
                           darken(skin, 0.3), 3.5))
    shapes.append(Shape([(-34, -460), (34, -460), (36, -380), (-36, -380)], fill=skin, smooth=False, shade=False))
    shapes.append(Shape(torso_points(), fill=skin, shade=SKIN_SHADE))
    shapes += bodysuit_shapes(look["suit"])
    shapes.append(Shape(ellipse_points_ear(1), fill=skin, shade=False))
    shapes.append(Shape(ellipse_points_ear(-1), fill=skin, shade=False))
    shapes.append(detail(ellipse(0, -414, 40, 14, darken(skin, 0.25), stroke=None, shade=False, opacity=0.35)))
    shapes.append(Shape(head_points(), fill=skin, shade=False))
    shapes += face_shapes(look)
    return shapes


def ellipse_points_ear(side):
    return ellipse_points(EAR[0] * side, EAR[1], 24, 34, 10)


def bodysuit_shapes(colour):
    right = [(0, -300), (44, -318), corner(58, -374), corner(88, -372), (104, -340), (124, -298), (116, -252),
             (96, -188), (112, -130), (124, -80), (100, -48), (56, -36), (0, -30)]
    # No bow or frill at the neckline: every dress and top must cover the suit whole.
    return [Shape(symmetric(right), fill=colour)]


def face_shapes(look):
    shapes = []
    iris = look["eyes"]
    for side in (1, -1):
        x, y = EYE[0] * side, EYE[1]
        shapes.append(detail(ellipse(x, y, 31, 39, darken(iris, 0.55), stroke=None, shade=False)))
        shapes.append(detail(ellipse(x, y + 4, 24, 31, iris, stroke=None)))
        shapes.append(detail(ellipse(x, y + 6, 12, 16, "#2a1830", stroke=None, shade=False)))
        shapes.append(detail(ellipse(x - 9 * side, y - 12, 9, 10, "#ffffff", stroke=None, shade=False)))
        shapes.append(detail(ellipse(x + 10 * side, y + 14, 4, 4, "#ffffff", stroke=None, shade=False)))
        shapes.append(line([(x - 30 * side, y - 14), (x, y - 42), (x + 32 * side, y - 16)], "#2a1830", 6))
        shapes.append(line([(x + 28 * side, y - 22), (x + 42 * side, y - 34)], "#2a1830", 5))
        shapes.append(line([(x + 32 * side, y - 10), (x + 46 * side, y - 16)], "#2a1830", 5))
        shapes.append(line([(x - 30 * side, BROW_Y + 8), (x, BROW_Y - 6), (x + 30 * side, BROW_Y + 2)],
                           look["brows"], 9))
        shapes.append(detail(ellipse(CHEEK[0] * side, CHEEK[1], 28, 16, "#ff7fa0", stroke=None, shade=False,
                                     opacity=0.4)))
    shapes.append(line([(-7, -524), (0, -516), (7, -524)], darken(look["skin"], 0.35), 4.5))
    return shapes


def eyes_closed_shapes(look):
    """The eyelids of a blink: skin over each open eye and a sleepy lash line across it."""
    shapes = []
    for side in (1, -1):
        x, y = EYE[0] * side, EYE[1]
        shapes.append(ellipse(x + 4 * side, y - 2, 45, 45, look["skin"], stroke=None, shade=False))
        shapes.append(line([(x - 32 * side, y - 4), (x, y + 10), (x + 34 * side, y - 6)], "#2a1830", 6))
        shapes.append(line([(x + 30 * side, y - 4), (x + 44 * side, y - 12)], "#2a1830", 5))
        shapes.append(line([(x + 22 * side, y + 2), (x + 32 * side, y + 14)], "#2a1830", 4.5))
    return shapes


def mouth_shapes(look):
    return [line([(-24, MOUTH[1] - 4), (0, MOUTH[1] + 8), (24, MOUTH[1] - 4)], look["lips"], 6.5)]


def smile_shapes(look):
    lips = look["lips"]
    mouth = [corner(-36, MOUTH[1] - 10), (-18, MOUTH[1] - 4), (18, MOUTH[1] - 4), corner(36, MOUTH[1] - 10),
             (22, MOUTH[1] + 18), (0, MOUTH[1] + 26), (-22, MOUTH[1] + 18)]
    return [Shape(mouth, fill=darken(lips, 0.25), stroke=darken(lips, 0.5), width=4.5, shade=False),
            detail(ellipse(0, MOUTH[1] + 15, 14, 8, "#ff9db4", stroke=None, shade=False)),
            detail(Shape([(-26, MOUTH[1] - 7), (26, MOUTH[1] - 7), (20, MOUTH[1] + 1), (-20, MOUTH[1] + 1)],
                         fill="#ffffff", stroke=None, shade=False))]

