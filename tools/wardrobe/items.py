"""Drawing styles of the wardrobe items, fitted to the doll's landmarks.

A style turns a catalogue entry into parts: "front" (the item's own picture) and, for hair,
"back" (drawn behind the body). Each part is a list of shapes; the solid ones make its outline.
"""
import math
import random

from . import doll
from .svg import (Pattern, Shape, corner, darken, detail, ellipse, ellipse_points, heart_points, lighten, line,
                  solid_line,
                  mirror_x, offset_polyline, polyline_part, rotate, rounded_rect, star_points, symmetric)

GOLD = "#ffd54f"
WHITE = "#ffffff"


def colour(item, index, default):
    colours = item.get("colors", [])
    return colours[index] if index < len(colours) else default


def pattern(item):
    spec = item.get("pattern")
    if not spec:
        return None
    return Pattern(spec["kind"], spec.get("color", WHITE), spec.get("size", 18.0), spec.get("gap", 44.0),
                   spec.get("opacity", 1.0))


# ---------------------------------------------------------------- tops and bodices

NECKLINES = {
    "crew": [(0, -372), (26, -378), corner(42, -398)],
    "scoop": [(0, -344), (34, -356), corner(58, -394)],
    "vneck": [corner(0, -330), corner(52, -398)],
    "tank": [(0, -346), (34, -352), corner(52, -390), corner(84, -390)],
    "strap": [(0, -330), (40, -336), corner(56, -388), corner(72, -388)],
    "high": [(0, -400), (30, -404), corner(40, -418)],
}


def bodice_right(neck, hem, width=0.0, sleeveless=False):
    points = list(NECKLINES[neck])
    if not sleeveless:
        points += [(78, -388), (116, -376), (146 + width, -352)]
    else:
        points += [(104, -346)]
    points += [(134 + width, -310), (126 + width, -284), (122 + width, -252), (104 + width, -192)]
    if hem > -150:
        points += [(118 + width, -130), (130 + width, -82)]
        points += [corner(132 + width, hem), (70, hem + 6), (0, hem + 8)]
    else:
        points += [corner(102 + width, hem), (50, hem + 4), (0, hem + 4)]
    return points


def sleeve_points(side, t1, puff=0.0, pad=8.0):
    outer = offset_polyline(polyline_part(doll.ARM_OUTER, 0.0, t1), -pad)
    inner = offset_polyline(polyline_part(doll.ARM_INNER, 0.0, t1), pad * 0.75)
    if puff:
        mid = len(outer) // 2
        outer = [(x + puff * (1 - abs(i - mid) / (mid + 1)), y) for i, (x, y) in enumerate(outer)]
    end_outer, end_inner = outer[-1], inner[-1]
    points = [(108, -380)] + outer[:-1] + [corner(*end_outer), corner(*end_inner)] + list(reversed(inner))[1:]
    return points if side > 0 else mirror_x(points)


def sleeves(item, main, t1, puff=0.0, cuff=None):
    shapes = []
    for side in (1, -1):
        shapes.append(Shape(sleeve_points(side, t1, puff), fill=main, pattern=pattern(item)))
        if cuff:
            a = doll.arm_at(t1 - 0.06, side, "outer")
            b = doll.arm_at(t1 - 0.06, side, "inner")
            c = doll.arm_at(t1, side, "inner")
            d = doll.arm_at(t1, side, "outer")
            pad = 9 * side
            shapes.append(Shape([corner(a[0] + pad, a[1]), corner(b[0] - pad, b[1] - 2), corner(c[0] - pad, c[1] + 2),
                                 corner(d[0] + pad, d[1] + 3)], fill=cuff, width=4.5))
    return shapes


def top_shapes(item, neck="crew", hem=-62, sleeve=0.3, puff=0.0, cuff=None, width=0.0, print_motif=True):
    main = colour(item, 0, "#ff9ec7")
    accent = colour(item, 1, lighten(main, 0.5))
    shapes = []
    if sleeve:
        shapes += sleeves(item, main, sleeve, puff, cuff)
    body = Shape(symmetric(bodice_right(neck, hem, width, sleeveless=not sleeve)), fill=main, pattern=pattern(item))
    shapes.append(body)
    if neck == "crew":
        shapes.append(line([(-40, -396), (-22, -378), (0, -372), (22, -378), (40, -396)], darken(main, 0.2), 7))
    motif = item.get("motif") if print_motif else None
    if motif == "heart":
        shapes.append(detail(Shape(heart_points(0, -282, 70), fill=accent, width=4)))
    elif motif == "star":
        shapes.append(detail(Shape(star_points(0, -282, 40, 18), fill=accent, width=4)))
    elif motif == "rainbow":
        for i, tint in enumerate(("#ff6f91", "#ffb26b", "#ffe66d", "#8fd3ff")):
            shapes.append(line([(-46 + i * 8, -250), (0, -300 + i * 8), (46 - i * 8, -250)], tint, 8))
    return shapes


def style_tshirt(item):
    return {"front": top_shapes(item, "crew", -62, 0.32)}


def style_tank(item):
    return {"front": top_shapes(item, "tank", -62, 0)}


def style_longsleeve(item):
    cuff = darken(colour(item, 0, "#b8f2c8"), 0.12)
    return {"front": top_shapes(item, "crew", -62, 0.97, cuff=cuff)}


def style_sweater(item):
    main = colour(item, 0, "#c7a8ff")
    rib = darken(main, 0.15)
    shapes = top_shapes(item, "high", -56, 0.97, cuff=rib, width=6)
    shapes.append(Shape(symmetric([(0, -74), (134, -80), corner(138, -48), (70, -42), (0, -40)]), fill=rib, width=4.5))
    for x in range(-120, 121, 20):
        shapes.append(line([(x, -72), (x, -46)], darken(main, 0.3), 2.5))
    shapes.append(Shape(symmetric([(0, -386), (40, -398), corner(46, -424), (20, -420), (0, -418)]), fill=rib,
                        width=4, solid=False))
    return {"front": shapes}


def style_blouse(item):
    ruffle = colour(item, 1, "#ff9ec7")
    shapes = top_shapes(item, "crew", -62, 0.36, puff=16)
    scallops = []
    for i in range(-3, 4):
        scallops.append(ellipse(i * 20, -378 + abs(i) * 6, 16, 14, ruffle, width=3.5))
    shapes += [detail(s) for s in scallops]
    for y in (-330, -280, -230, -180, -130):
        shapes.append(detail(ellipse(0, y, 6, 6, lighten(ruffle, 0.3), width=3)))
    return {"front": shapes}


def style_jacket(item):
    main = colour(item, 0, "#ff6f91")
    accent = colour(item, 1, darken(main, 0.15))
    shapes = sleeves(item, main, 0.95, cuff=accent)
    for side in (1, -1):
        panel = [corner(22, -386), (78, -392), (118, -378), (150, -352), (138, -310), (130, -284), (128, -252),
                 (110, -192), (122, -130), (134, -80), corner(136, -54), (80, -50), corner(26, -52), (20, -200)]
        points = panel if side > 0 else mirror_x(panel)
        shapes.append(Shape(points, fill=main, pattern=pattern(item)))
        lapel = [corner(22, -388), corner(58, -396), (66, -330), corner(30, -300)]
        shapes.append(detail(Shape(lapel if side > 0 else mirror_x(lapel), fill=accent, width=4)))
        pocket = [corner(64, -140), corner(112, -140), corner(114, -100), corner(66, -100)]
        shapes.append(detail(Shape(pocket if side > 0 else mirror_x(pocket), fill=accent, smooth=False, width=4)))
    for y in (-260, -200, -140):
        shapes.append(detail(ellipse(34, y, 7, 7, GOLD, width=3)))
    return {"front": shapes}


def style_hoodie(item):
    main = colour(item, 0, "#7fdbda")
    accent = colour(item, 1, lighten(main, 0.4))
    hood = Shape(symmetric([(0, -356), (60, -384), corner(96, -404), (150, -380), (170, -340), (150, -330),
                            (100, -346), (40, -330), (0, -322)]), fill=darken(main, 0.1))
    shapes = sleeves(item, main, 0.97, cuff=darken(main, 0.12))
    shapes.append(Shape(symmetric(bodice_right("crew", -56, 6)), fill=main, pattern=pattern(item)))
    shapes.append(hood)
    shapes.append(detail(Shape(symmetric([(0, -170), (70, -168), corner(84, -100), (0, -96)]), fill=accent, width=4)))
    shapes.append(line([(-22, -340), (-26, -260)], WHITE, 5))
    shapes.append(line([(22, -340), (26, -260)], WHITE, 5))
    shapes.append(Shape(symmetric([(0, -74), (136, -80), corner(138, -50), (70, -46), (0, -44)]), fill=darken(main, 0.12),
                        width=4.5))
    return {"front": shapes}


# ---------------------------------------------------------------- skirts, dresses and trousers

def skirt_right(top, hem, hem_half, waist_half=98.0, bumps=0, bump_depth=10.0, flare_at=None):
    hip = (waist_half + 26, top + 90)
    points = [(0, top), (waist_half, top), hip]
    if flare_at is not None:
        points += [(hem_half * 0.55, flare_at)]
    else:
        points += [((hip[0] + hem_half) / 2, (hip[1] + hem) / 2)]
    points.append(corner(hem_half, hem))
    if bumps:
        for i in range(1, bumps * 2):
            x = hem_half * (1 - i / (bumps * 2))
            y = hem + (bump_depth if i % 2 else 0) + 10 * (1 - x / hem_half)
            points.append(corner(x, y) if i % 2 == 0 else (x, y))
    else:
        points.append((hem_half * 0.5, hem + 10))
    points.append((0, hem + 12))
    return points


def skirt_shapes(item, main, top, hem, hem_half, bumps=0, bump_depth=10.0, layers=1, flare_at=None, sash=True):
    shapes = []
    for layer in range(layers - 1, -1, -1):
        tint = main if layer == 0 else lighten(main, 0.25 * layer)
        shapes.append(Shape(symmetric(skirt_right(top, hem + layer * 22, hem_half + layer * 18, bumps=bumps,
                                                  bump_depth=bump_depth, flare_at=flare_at)),
                            fill=tint, pattern=pattern(item) if layer == 0 else None))
    if sash:
        shapes.append(Shape(symmetric([(0, top - 6), (100, top - 6), corner(104, top + 20), (0, top + 22)]),
                            fill=darken(main, 0.12), width=4))
    return shapes


def style_skirt(item):
    main = colour(item, 0, "#8fd3ff")
    return {"front": skirt_shapes(item, main, -196, 40, 178, bumps=0)}


def style_pleated(item):
    main = colour(item, 0, "#ff6f91")
    shapes = skirt_shapes(item, main, -196, 30, 170, bumps=6, bump_depth=8)
    for x in (-120, -80, -40, 0, 40, 80, 120):
        shapes.append(line([(x * 0.62, -170), (x, 30)], darken(main, 0.3), 3))
    return {"front": shapes}


def style_tutu(item):
    main = colour(item, 0, "#ff9ec7")
    shapes = skirt_shapes(item, main, -196, -10, 210, bumps=7, bump_depth=16, layers=3)
    for x in (-140, -70, 0, 70, 140):
        shapes.append(detail(Shape(star_points(x, -60 + abs(x) * 0.2, 12, 5), fill=WHITE, stroke=None, shade=False)))
    return {"front": shapes}


def trouser_leg(side, t1, flare=0.0, pad=6.0):
    outer = offset_polyline(polyline_part(doll.LEG_OUTER, 0.0, t1), -pad)
    inner = offset_polyline(polyline_part(doll.LEG_INNER, 0.0, t1), pad)
    if flare:
        outer[-1] = (outer[-1][0] + flare, outer[-1][1])
        inner[-1] = (inner[-1][0] - flare * 0.6, inner[-1][1])
    points = outer[:-1] + [corner(*outer[-1]), corner(*inner[-1])] + list(reversed(inner))[1:]
    return points if side > 0 else mirror_x(points)


def trouser_shapes(item, main, t1, flare=0.0, cuff=None):
    shapes = []
    for side in (1, -1):
        shapes.append(Shape(trouser_leg(side, t1, flare), fill=main, pattern=pattern(item)))
    shapes.append(Shape(symmetric([(0, -198), (100, -198), (118, -140), (132, -80), (90, -40), corner(0, -16)]),
                        fill=main, pattern=pattern(item)))
    shapes.append(Shape(symmetric([(0, -204), (102, -204), corner(106, -178), (0, -176)]), fill=darken(main, 0.12),
                        width=4))
    if cuff:
        for side in (1, -1):
            a, b = doll.leg_at(t1, side, "outer"), doll.leg_at(t1, side, "inner")
            a2, b2 = doll.leg_at(t1 - 0.07, side, "outer"), doll.leg_at(t1 - 0.07, side, "inner")
            shapes.append(Shape([corner(a2[0] + 8 * side + flare * side * 0.5, a2[1]),
                                 corner(b2[0] - 8 * side, b2[1]), corner(b[0] - 8 * side - flare * side * 0.6, b[1]),
                                 corner(a[0] + 8 * side + flare * side, a[1])], fill=cuff, width=4))
    return shapes


def style_shorts(item):
    main = colour(item, 0, "#ffb26b")
    return {"front": trouser_shapes(item, main, 0.3, flare=10, cuff=darken(main, 0.12))}


def style_jeans(item):
    main = colour(item, 0, "#6c8ebf")
    shapes = trouser_shapes(item, main, 0.97, cuff=darken(main, 0.15))
    shapes.append(line([(-8, -176), (-8, -60)], lighten(main, 0.45), 3, dash="8 6"))
    for side in (1, -1):
        shapes.append(line([(60 * side, -176), (86 * side, -150), (112 * side, -172)], lighten(main, 0.45), 3,
                           dash="8 6"))
    return {"front": shapes}


def style_leggings(item):
    main = colour(item, 0, "#c7a8ff")
    return {"front": trouser_shapes(item, main, 1.0)}


def style_flares(item):
    main = colour(item, 0, "#b8f2c8")
    return {"front": trouser_shapes(item, main, 0.99, flare=34, cuff=darken(main, 0.1))}


def dress_shapes(item, neck, sleeve, hem, hem_half, bumps=0, layers=1, puff=0.0, flare_at=None, bump_depth=10.0):
    main = colour(item, 0, "#ff9ec7")
    accent = colour(item, 1, lighten(main, 0.5))
    shapes = skirt_shapes(item, main, -200, hem, hem_half, bumps=bumps, layers=layers, flare_at=flare_at,
                          bump_depth=bump_depth, sash=False)
    if sleeve:
        shapes += sleeves(item, main, sleeve, puff)
    shapes.append(Shape(symmetric(bodice_right(neck, -186, 0, sleeveless=not sleeve)), fill=main, pattern=pattern(item)))
    shapes.append(Shape(symmetric([(0, -206), (104, -206), corner(108, -180), (0, -178)]), fill=accent, width=4))
    return shapes, main, accent


def style_dress(item):
    shapes, main, accent = dress_shapes(item, "scoop", 0.28, 40, 190, bumps=0, puff=10)
    shapes.append(detail(Shape([corner(0, -194), (-28, -214), (-30, -172), corner(0, -194), (30, -172), (28, -214)],
                               fill=accent, width=4)))
    return {"front": shapes}


def style_sundress(item):
    shapes, main, accent = dress_shapes(item, "strap", 0, 60, 200, bumps=0)
    for x, y in ((-110, -20), (60, 10), (-20, -90), (110, -60), (20, 30)):
        shapes.append(detail(Shape(ellipse_points(x, y, 14, 14, 5), fill=accent, width=3)))
        shapes.append(detail(ellipse(x, y, 6, 6, GOLD, stroke=None)))
    return {"front": shapes}


def style_party(item):
    shapes, main, accent = dress_shapes(item, "tank", 0, 10, 220, bumps=8, layers=3, bump_depth=18)
    return {"front": shapes}


def style_pinafore(item):
    shapes, main, accent = dress_shapes(item, "tank", 0, 50, 180)
    shapes.append(detail(rounded_rect(0, -100, 90, 60, 14, accent, width=4)))
    return {"front": shapes}


def style_gown(item):
    shapes, main, accent = dress_shapes(item, "scoop", 0.22, 262, 290, bumps=6, layers=2, puff=22, bump_depth=14)
    for x in (-200, -120, -40, 40, 120, 200):
        shapes.append(line([(x * 0.5, -170), (x, 250)], lighten(main, 0.45), 4))
    shapes.append(detail(Shape(star_points(0, -300, 20, 9), fill=GOLD, width=3)))
    return {"front": shapes}


def style_mermaid(item):
    main = colour(item, 0, "#7fdbda")
    accent = colour(item, 1, "#c7a8ff")
    shapes = []
    tail = [(0, -200), (102, -200), (126, -110), (118, 0), (92, 120), (104, 200), corner(190, 282), (120, 278),
            (60, 290), (0, 284)]
    shapes.append(Shape(symmetric(tail), fill=main, pattern=Pattern("dots", lighten(main, 0.4), 10, 28)))
    shapes.append(Shape(symmetric(bodice_right("strap", -186, 0, sleeveless=True)), fill=accent))
    shapes.append(Shape(symmetric([(0, -206), (104, -206), corner(108, -180), (0, -178)]), fill=GOLD, width=4))
    return {"front": shapes}


# ---------------------------------------------------------------- shoes

def foot_shape(side, top, toe_drop=0.0):
    fx, fy = doll.FOOT
    right = [(30, top), (78, top), (90, fy - 24), (106, fy + 2), (100, fy + 22), (60, fy + 28), (18, fy + 22),
             (10, fy + 2), (24, fy - 22)]
    right = [(x, y + (toe_drop if y > fy - 10 else 0)) for x, y in right]
    return right if side > 0 else mirror_x(right)


def leg_band(side, t0, t1, pad=7.0):
    outer = offset_polyline(polyline_part(doll.LEG_OUTER, t0, t1, 4), -pad)
    inner = offset_polyline(polyline_part(doll.LEG_INNER, t0, t1, 4), pad)
    points = [corner(*outer[0])] + outer[1:-1] + [corner(*outer[-1]), corner(*inner[-1])] + list(reversed(inner))[1:-1] + \
        [corner(*inner[0])]
    return points if side > 0 else mirror_x(points)


def sole(side, colour_):
    fx, fy = doll.FOOT
    points = [(12, fy + 8), (104, fy + 8), (102, fy + 22), (60, fy + 30), (16, fy + 24)]
    points = points if side > 0 else mirror_x(points)
    return Shape(points, fill=colour_, width=4)


def style_sneakers(item):
    main = colour(item, 0, WHITE)
    accent = colour(item, 1, "#ff6f91")
    shapes = []
    for side in (1, -1):
        shapes.append(Shape(foot_shape(side, 236), fill=main))
        shapes.append(sole(side, accent))
        for i in range(3):
            y = 248 + i * 12
            shapes.append(line([(side * 38, y), (side * 70, y + 4)], accent, 4))
    return {"front": shapes}


def style_maryjanes(item):
    main = colour(item, 0, "#ff6f91")
    shapes = []
    for side in (1, -1):
        shapes.append(Shape(foot_shape(side, 262), fill=main))
        shapes.append(line([(side * 28, 266), (side * 56, 254), (side * 84, 266)], darken(main, 0.2), 7))
        shapes.append(detail(ellipse(side * 80, 266, 6, 6, GOLD, width=3)))
    return {"front": shapes}


def style_boots(item):
    main = colour(item, 0, "#b06a3b")
    accent = colour(item, 1, lighten(main, 0.4))
    shapes = []
    for side in (1, -1):
        shapes.append(Shape(leg_band(side, 0.72, 1.0, 9), fill=main))
        shapes.append(Shape(foot_shape(side, 246), fill=main))
        shapes.append(sole(side, darken(main, 0.3)))
        top = doll.leg_at(0.72, side, "outer"), doll.leg_at(0.72, side, "inner")
        shapes.append(Shape([corner(top[0][0] + 12 * side, top[0][1] - 6), corner(top[1][0] - 12 * side, top[1][1] - 6),
                             corner(top[1][0] - 11 * side, top[1][1] + 18), corner(top[0][0] + 11 * side, top[0][1] + 18)],
                            fill=accent, width=4))
    return {"front": shapes}


def style_sandals(item):
    main = colour(item, 0, "#ffe66d")
    accent = colour(item, 1, "#ff9ec7")
    shapes = []
    fx, fy = doll.FOOT
    for side in (1, -1):
        shapes.append(sole(side, main))
        strap = [corner(22, fy - 6), corner(96, fy - 6), corner(98, fy + 6), corner(20, fy + 6)]
        shapes.append(Shape(strap if side > 0 else mirror_x(strap), fill=main, smooth=False, width=4))
        ankle = [corner(30, 250), corner(76, 250), corner(76, 262), corner(30, 262)]
        shapes.append(Shape(ankle if side > 0 else mirror_x(ankle), fill=main, smooth=False, width=4))
        shapes.append(Shape(ellipse_points(side * 58, fy - 2, 13, 13, 5), fill=accent, width=3))
    return {"front": shapes}


def style_ballet(item):
    main = colour(item, 0, "#ffc1dc")
    shapes = []
    for side in (1, -1):
        shapes.append(Shape(foot_shape(side, 266), fill=main))
        for i in range(3):
            y = 250 - i * 26
            a, b = doll.leg_at((y + 80) / 332, side, "outer"), doll.leg_at((y + 80) / 332, side, "inner")
            shapes.append(solid_line([(a[0] + 4 * side, y), (b[0] - 4 * side, y - 18)], darken(main, 0.15), 6))
        shapes.append(detail(Shape(heart_points(side * 56, 272, 18), fill=WHITE, width=2.5)))
    return {"front": shapes}


def style_rainboots(item):
    main = colour(item, 0, "#7fdbda")
    shapes = []
    for side in (1, -1):
        shapes.append(Shape(leg_band(side, 0.55, 1.0, 12), fill=main))
        shapes.append(Shape(foot_shape(side, 240), fill=main))
        shapes.append(sole(side, darken(main, 0.3)))
        for y in (150, 200):
            shapes.append(detail(Shape(ellipse_points(side * 60, y, 12, 12, 6), fill=WHITE, stroke=None, shade=False)))
    return {"front": shapes}


def style_sparkleshoes(item):
    main = colour(item, 0, "#c7a8ff")
    shapes = []
    for side in (1, -1):
        shapes.append(Shape(foot_shape(side, 258), fill=main, pattern=Pattern("stars", WHITE, 10, 22)))
        shapes.append(Shape(star_points(side * 78, 262, 16, 7), fill=GOLD, width=3))
    return {"front": shapes}


# ---------------------------------------------------------------- hair

def hair_shine(points, main):
    return line(points, lighten(main, 0.55), 10)


STRAND_MARGIN = 6.0  # drawing units a strand keeps from the edge of its hair


def strands(main, lines_, hair):
    """Thin darker lines inside `hair`; one that strays onto the face is refused, naming it."""
    drawn = [line(points, darken(main, 0.3), 3.5) for points in lines_]
    outline = hair.sample()
    for strand in drawn:
        for point in strand.sample():
            if not _inside(point, outline) or _distance_to_outline(point, outline) < STRAND_MARGIN:
                raise ValueError(f"a hair strand through {strand.points[0][:2]} leaves its hair at "
                                 f"({point[0]:.0f}, {point[1]:.0f})")
    return drawn


def _inside(point, outline):
    x, y = point
    inside = False
    for (x1, y1), (x2, y2) in zip(outline, outline[-1:] + outline[:-1]):
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def _distance_to_outline(point, outline):
    best = math.inf
    for (x1, y1), (x2, y2) in zip(outline, outline[-1:] + outline[:-1]):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((point[0] - x1) * dx + (point[1] - y1) * dy) / (dx * dx + dy * dy or 1.0)))
        best = min(best, math.hypot(point[0] - x1 - t * dx, point[1] - y1 - t * dy))
    return best


def cap_with_bangs(bangs, side_bottom=-540.0, side_out=206.0, top=-822.0):
    right = [(0, top), (124, top + 16), (192, -724), (side_out, -630), (side_out - 6, side_bottom),
             corner(side_out - 34, side_bottom + 4), (170, -640)]
    return right + bangs


def style_long_wavy(item):
    main = colour(item, 0, "#f7d774")
    back = [(0, -830), (150, -810), (236, -700), (250, -540), (262, -380), (250, -250), (270, -160), (220, -120),
            (170, -150), (120, -130), (0, -140)]
    back_shape = Shape(symmetric(back), fill=darken(main, 0.12), shade=0.2)
    front = [(0, -832), (120, -818), (196, -734), (212, -620), (214, -480), (236, -360), (222, -250), corner(196, -210),
             (176, -262), (186, -380), (170, -500), (168, -610), (132, -686), (70, -650), corner(-10, -666),
             (-80, -700), (-140, -680), (-170, -620), (-172, -520), (-188, -420), (-180, -320), corner(-200, -240),
             (-224, -300), (-226, -420), (-214, -540), (-210, -650), (-186, -740), (-110, -814)]
    shapes = [Shape(front, fill=main, shade=0.25),
              hair_shine([(-120, -760), (-40, -800), (40, -796)], main)]
    # Along the fringe and down the locks, never across the forehead below it.
    shapes += strands(main, [[(60, -740), (140, -704), (186, -600), (190, -520)],
                             [(-60, -752), (-140, -716), (-190, -620), (-196, -500)],
                             [(200, -420), (210, -300)], [(-204, -420), (-206, -300)]], shapes[0])
    return {"front": shapes, "back": [back_shape]}


def bumpy_circle(cx, cy, r, bumps, depth):
    points = []
    for i in range(bumps * 2):
        a = 2 * math.pi * i / (bumps * 2)
        rr = r + (depth if i % 2 == 0 else -depth * 0.3)
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return points


def bumpy_arc(cx, cy, rx, ry, a0, a1, bumps, depth):
    """Points along an elliptical arc (degrees, 0 = right, 90 = up) with soft bumps, like curls."""
    points = []
    steps = bumps * 2
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        grow = depth if i % 2 else 0.0
        points.append((cx + (rx + grow) * math.cos(a), cy - (ry + grow) * math.sin(a)))
    return points


def style_curly_puffs(item):
    main = colour(item, 0, "#3b2a24")
    accent = colour(item, 1, "#ff6f91")
    back = [Shape(bumpy_circle(x, -770, 100, 9, 14), fill=darken(main, 0.05), shade=0.2) for x in (-190, 190)]
    back.append(Shape(bumpy_circle(0, -640, 200, 12, 12), fill=darken(main, 0.1), shade=0.15))
    right = bumpy_arc(0, -640, 206, 190, 90, -8, 7, 16)
    right += [corner(178, -604), (166, -650), (128, -700), (96, -676), (60, -698), (24, -680), (0, -692)]
    front = [Shape(symmetric(right), fill=main, shade=0.22)]
    for side in (1, -1):
        front.append(detail(Shape([corner(side * 150, -800), (side * 176, -830), (side * 190, -796), corner(side * 150, -800),
                                   (side * 170, -770), (side * 140, -776)], fill=accent, width=4)))
    front.append(hair_shine([(-110, -770), (-30, -806), (40, -804)], main))
    return {"front": front, "back": back}


def style_bob(item):
    main = colour(item, 0, "#2b2b3a")
    back = [Shape(symmetric([(0, -832), (160, -810), (236, -700), (240, -540), (236, -440), corner(218, -402),
                             (120, -400), (0, -420)]), fill=darken(main, 0.1), shade=0.15)]
    right = cap_with_bangs([(150, -654), corner(110, -650), (40, -652), corner(0, -652)], side_bottom=-420,
                           side_out=224, top=-832)
    right = [(x, y) for x, y, *rest in right]
    right[4] = corner(218, -420)
    right[5] = corner(178, -418)
    right[6] = (168, -560)
    front = [Shape(symmetric(right[:7] + [(164, -640)] + right[7:]), fill=main, shade=0.25),
             hair_shine([(-120, -770), (-30, -806), (60, -800)], main)]
    front += strands(main, [[(-60, -740), (-70, -660)], [(20, -760), (10, -660)], [(90, -740), (100, -660)]], front[0])
    return {"front": front, "back": back}


def style_ponytail(item):
    main = colour(item, 0, "#e0803a")
    accent = colour(item, 1, "#8fd3ff")
    tail = [(130, -790), (220, -820), (300, -760), (320, -640), (300, -520), (318, -420), corner(280, -330),
            (262, -430), (250, -560), (226, -680), (160, -720)]
    back = [Shape(tail, fill=darken(main, 0.08), shade=0.2),
            Shape(symmetric([(0, -826), (150, -806), (218, -700), (222, -560), (200, -520), (0, -560)]),
                  fill=darken(main, 0.12))]
    front = [Shape(symmetric([(0, -832), (124, -816), (196, -734), (212, -630), (206, -560), corner(180, -556),
                              (172, -640), (130, -700), (60, -690), (0, -700)]), fill=main, shade=0.25),
             # The tie holds the tail below the head's top, where no hat's brim reaches.
             Shape(bumpy_circle(284, -650, 30, 7, 6), fill=accent, width=4),
             hair_shine([(-110, -770), (-20, -806), (60, -800)], main)]
    front += strands(main, [[(0, -712), (90, -790)], [(-78, -706), (-20, -800)]], front[0])
    return {"front": front, "back": back}


def style_pigtails(item):
    main = colour(item, 0, "#ff8fc0")
    accent = colour(item, 1, "#ffe66d")
    back = []
    for side in (1, -1):
        tail = [(210, -700), (276, -690), (306, -600), (296, -480), (316, -380), corner(290, -300), (258, -380),
                (246, -500), (236, -620)]
        back.append(Shape(tail if side > 0 else mirror_x(tail), fill=darken(main, 0.05), shade=0.2))
    back.append(Shape(symmetric([(0, -826), (150, -806), (218, -700), (222, -560), (200, -520), (0, -560)]),
                      fill=darken(main, 0.12)))
    front = [Shape(symmetric([(0, -820), corner(0, -836), (124, -818), (196, -734), (212, -630), (206, -560),
                              corner(180, -556), (172, -640), (130, -690), (80, -664), (40, -680), (0, -664)]),
                   fill=main, shade=0.25)]
    for side in (1, -1):
        front.append(Shape(bumpy_circle(side * 276, -612, 26, 6, 5), fill=accent, width=4))  # clear of hat brims
    front.append(line([(0, -834), (0, -760)], darken(main, 0.3), 3.5))
    front.append(hair_shine([(-150, -740), (-90, -790)], main))
    return {"front": front, "back": back}


def style_bun(item):
    main = colour(item, 0, "#8b5a3c")
    accent = colour(item, 1, "#ff9ec7")
    back = [Shape(bumpy_circle(0, -880, 86, 8, 6), fill=darken(main, 0.05), shade=0.2),
            Shape(symmetric([(0, -826), (150, -806), (218, -700), (222, -560), (200, -520), (0, -560)]),
                  fill=darken(main, 0.12))]
    front = [Shape(symmetric([(0, -834), (124, -818), (196, -734), (212, -630), (206, -560), corner(180, -556),
                              (172, -640), (140, -700), (70, -716), (0, -720)]), fill=main, shade=0.25),
             Shape(symmetric([(0, -818), (60, -826), corner(80, -800), (40, -806), (0, -804)]), fill=accent, width=4),
             hair_shine([(-130, -760), (-60, -800)], main)]
    front += strands(main, [[(0, -732), (-60, -820)], [(58, -728), (40, -820)], [(-100, -724), (-120, -800)]], front[0])
    return {"front": front, "back": back}


def style_long_straight(item):
    main = colour(item, 0, "#b9a3ff")
    back = [Shape(symmetric([(0, -832), (160, -810), (236, -700), (244, -500), (250, -300), corner(252, -120),
                             (120, -116), (0, -120)]), fill=darken(main, 0.12), shade=0.2)]
    front = [Shape([(0, -834), (130, -818), (200, -734), (216, -620), (218, -460), corner(214, -250), corner(176, -252),
                    (172, -460), (166, -620), (120, -700), corner(0, -760), (-120, -700), (-166, -620), (-172, -460),
                    corner(-176, -252), corner(-214, -250), (-218, -460), (-216, -620), (-200, -734), (-130, -818)],
                   fill=main, shade=0.25),
             line([(0, -834), (0, -762)], darken(main, 0.3), 3.5),
             hair_shine([(-170, -700), (-120, -780)], main), hair_shine([(120, -780), (170, -700)], main)]
    front += strands(main, [[(194, -560), (196, -300)], [(-194, -560), (-196, -300)]], front[0])
    return {"front": front, "back": back}


def style_pixie(item):
    main = colour(item, 0, "#6fd6c4")
    back = [Shape(symmetric([(0, -830), (150, -810), (214, -700), (214, -590), corner(196, -540), (0, -560)]),
                  fill=darken(main, 0.12))]
    front = [Shape([(0, -846), (100, -836), (170, -790), (210, -700), (214, -610), corner(192, -560), (174, -630),
                    (150, -680), corner(130, -660), (100, -700), corner(60, -654), (20, -700), corner(-30, -650),
                    (-70, -700), corner(-120, -664), (-150, -700), (-176, -640), corner(-196, -560), (-214, -620),
                    (-212, -710), (-176, -792), (-96, -840)], fill=main, shade=0.25),
             hair_shine([(-110, -780), (-20, -816), (60, -806)], main)]
    return {"front": front, "back": back}


# ---------------------------------------------------------------- hats

def headband(colour_, width=20.0):
    outer = [(224 * math.cos(a / 20.0 * math.pi), -640 - 200 * math.sin(a / 20.0 * math.pi)) for a in range(3, 18)]
    inner = [(x * 0.9, -640 - (-640 - y) * 0.9 + 0) for x, y in reversed(outer)]
    inner = [(x, y + width * 0.1) for x, y in inner]
    points = [corner(*outer[0])] + outer[1:-1] + [corner(*outer[-1]), corner(*inner[0])] + inner[1:-1] + [corner(*inner[-1])]
    return Shape(points, fill=colour_, width=4.5)


def bow_shape(cx, cy, size, colour_):
    s = size / 100.0
    wing = [corner(0, 0), (-40, -40), (-92, -36), (-96, 20), (-50, 40)]
    right = [corner(0, 0), (40, -40), (92, -36), (96, 20), (50, 40)]
    pts_l = [(cx + x * s, cy + y * s) + tuple(p[2:]) for p in wing for x, y in [p[:2]]]
    pts_r = [(cx + x * s, cy + y * s) + tuple(p[2:]) for p in right for x, y in [p[:2]]]
    tails = [corner(cx - 10 * s, cy + 10 * s), corner(cx - 50 * s, cy + 90 * s), corner(cx - 20 * s, cy + 84 * s),
             corner(cx, cy + 20 * s), corner(cx + 20 * s, cy + 84 * s), corner(cx + 50 * s, cy + 90 * s),
             corner(cx + 10 * s, cy + 10 * s)]
    return [Shape(tails, fill=darken(colour_, 0.1), width=4), Shape(pts_l, fill=colour_, width=4.5),
            Shape(pts_r, fill=colour_, width=4.5), ellipse(cx, cy, 20 * s, 22 * s, darken(colour_, 0.08), width=4)]


def style_bow(item):
    main = colour(item, 0, "#ff6f91")
    return {"front": [headband(main)] + bow_shape(110, -800, 110, main)}


def style_beanie(item):
    main = colour(item, 0, "#8fd3ff")
    accent = colour(item, 1, WHITE)
    dome = Shape(symmetric([(0, -866), (120, -852), (200, -780), corner(228, -700), (0, -690)]), fill=main,
                 pattern=Pattern("vstripes", darken(main, 0.1), 10, 30))
    band = Shape(symmetric([(0, -730), (226, -732), corner(234, -660), (120, -650), (0, -648)]), fill=darken(main, 0.12))
    return {"front": [dome, band, Shape(bumpy_circle(0, -876, 38, 9, 5), fill=accent)]}


def style_sunhat(item):
    main = colour(item, 0, "#f5d49a")
    accent = colour(item, 1, "#ff6f91")
    brim = ellipse(0, -720, 330, 66, main)
    crown = Shape(symmetric([(0, -880), (120, -870), (176, -800), corner(186, -720), (0, -716)]), fill=main)
    ribbon = Shape(symmetric([(0, -770), (182, -772), corner(186, -730), (0, -724)]), fill=accent, width=4)
    flower = [Shape(ellipse_points(140 + 20 * dx, -752 + 20 * dy, 16, 16, 6), fill=WHITE, width=3)
              for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0))] + [ellipse(140, -752, 12, 12, GOLD, width=3)]
    return {"front": [brim, crown, ribbon] + flower}


def style_crown(item):
    main = colour(item, 0, GOLD)
    points = [corner(-130, -740), corner(-150, -880), corner(-80, -800), corner(-40, -900), corner(0, -820),
              corner(40, -900), corner(80, -800), corner(150, -880), corner(130, -740)]
    shapes = [Shape(points, fill=main, smooth=False),
              Shape([corner(-134, -770), corner(134, -770), corner(132, -736), corner(-132, -736)], fill=darken(main, 0.1),
                    smooth=False, width=4)]
    for x, tint in ((-80, "#ff6f91"), (0, "#8fd3ff"), (80, "#b8f2c8")):
        shapes.append(detail(Shape(ellipse_points(x, -754, 14, 12, 4), fill=tint, width=3, smooth=False)))
    for x, y in ((-150, -880), (-40, -900), (40, -900), (150, -880)):
        shapes.append(ellipse(x, y - 8, 12, 12, WHITE, width=3))
    return {"front": shapes}


def style_cat_ears(item):
    main = colour(item, 0, "#c7a8ff")
    inner = colour(item, 1, "#ffc1dc")
    shapes = [headband(main)]
    for side in (1, -1):
        ear = [corner(side * 90, -800), corner(side * 150, -920), corner(side * 190, -770)]
        shapes.append(Shape(ear, fill=main, smooth=False))
        shapes.append(detail(Shape([corner(side * 112, -800), corner(side * 150, -880), corner(side * 174, -784)],
                                   fill=inner, smooth=False, width=3)))
    return {"front": shapes}


def style_flower_crown(item):
    main = colour(item, 0, "#ffb3c6")
    accent = colour(item, 1, "#b8f2c8")
    shapes = [headband(accent, 14)]
    for i in range(7):
        a = math.pi * (0.2 + 0.6 * i / 6)
        x, y = 214 * math.cos(a), -640 - 196 * math.sin(a)
        tint = (main, "#ffe66d", "#8fd3ff")[i % 3]
        for k in range(5):
            b = 2 * math.pi * k / 5
            shapes.append(ellipse(x + 18 * math.cos(b), y + 18 * math.sin(b), 15, 15, tint, width=3))
        shapes.append(ellipse(x, y, 10, 10, WHITE, width=2.5))
    return {"front": shapes}


def style_unicorn(item):
    main = colour(item, 0, WHITE)
    shapes = [headband("#ffc1dc")]
    horn = [corner(-32, -800), corner(0, -912), corner(32, -800)]
    shapes.append(Shape(horn, fill=GOLD, smooth=False))
    for i in range(3):
        y = -824 - i * 30
        w = 28 - i * 8
        shapes.append(line([(-w, y + 10), (w, y - 10)], darken(GOLD, 0.3), 4))
    for side in (1, -1):
        shapes.append(Shape([corner(side * 70, -800), corner(side * 110, -880), corner(side * 140, -780)], fill=main,
                            smooth=False))
        for k, tint in enumerate(("#ff9ec7", "#c7a8ff")):
            shapes.append(ellipse(side * (150 + 26 * k), -770 + 26 * k, 20, 20, tint, width=3))
    return {"front": shapes}


# ---------------------------------------------------------------- glasses and face

def lens_pair(shape_fn, frame, lens, width=8.0, bridge=True, lens_opacity=0.35):
    shapes = []
    if bridge:
        shapes.append(Shape([corner(-34, -586), corner(34, -586), corner(34, -574), corner(-34, -574)], fill=frame,
                            smooth=False, width=3))
    for side in (1, -1):
        shapes.append(Shape(shape_fn(side), fill=lens, stroke=frame, width=width, shade=False, fill_opacity=lens_opacity))
        shapes.append(solid_line([(side * 116, -592), (side * 172, -600)], frame, 8))
    return shapes


def style_round_glasses(item):
    frame = colour(item, 0, "#ff6f91")
    return {"front": lens_pair(lambda s: ellipse_points(s * 70, -572, 48, 44, 12), frame, "#e8f6ff")}


def style_heart_glasses(item):
    frame = colour(item, 0, "#ff3e8a")
    return {"front": lens_pair(lambda s: heart_points(s * 72, -566, 120), frame, lighten(frame, 0.6))}


def style_star_glasses(item):
    frame = colour(item, 0, GOLD)
    return {"front": lens_pair(lambda s: star_points(s * 72, -568, 68, 36), frame, lighten(frame, 0.6), width=7)}


def style_sunglasses(item):
    frame = colour(item, 0, "#3a3a4a")
    shapes = lens_pair(lambda s: [corner(s * 20, -606), corner(s * 124, -606), (s * 118, -556), (s * 70, -530),
                                  (s * 26, -556)], frame, darken("#5a4a7a", 0.3), lens_opacity=0.92)
    for side in (1, -1):
        shapes.append(line([(side * 40, -592), (side * 70, -598)], "#ffffff", 6))
    return {"front": shapes}


def style_mask(item):
    main = colour(item, 0, "#c7a8ff")
    accent = colour(item, 1, GOLD)
    right = [(0, -600), (40, -624), (110, -640), (170, -640), corner(184, -664), (196, -600), (170, -540),
             (110, -522), (50, -538), (0, -560)]
    shapes = [Shape(symmetric(right), fill=main, pattern=Pattern("stars", lighten(main, 0.5), 12, 30))]
    for side in (1, -1):
        shapes.append(detail(ellipse(side * 70, -576, 32, 22, "#2a1830", stroke=accent, width=4, shade=False)))
    shapes.append(detail(Shape(star_points(0, -600, 16, 7), fill=accent, width=3)))
    return {"front": shapes}


def style_blush(item):
    main = colour(item, 0, "#ff8fb1")
    shapes = []
    for side in (1, -1):
        shapes.append(ellipse(side * doll.CHEEK[0], doll.CHEEK[1], 36, 22, main, stroke=None, shade=False, opacity=0.75))
        for k in range(3):
            shapes.append(line([(side * (96 + k * 14), -516), (side * (90 + k * 14), -500)], "#ffffff", 3))
    return {"front": shapes}


def style_face_stars(item):
    main = colour(item, 0, GOLD)
    accent = colour(item, 1, "#ff9ec7")
    shapes = []
    for side in (1, -1):
        shapes.append(Shape(star_points(side * 118, -512, 24, 11, degrees=-90 + side * 12), fill=main, width=3.5))
        shapes.append(Shape(heart_points(side * 146, -548, 26), fill=accent, width=3))
        shapes.append(Shape(star_points(side * 96, -470, 12, 5), fill=main, width=3))
    return {"front": shapes}


def style_lipstick(item):
    main = colour(item, 0, "#e8457b")
    y = doll.MOUTH[1]
    lips = [corner(-30, y), (-16, y - 12), corner(0, y - 6), (16, y - 12), corner(30, y), (14, y + 14), (0, y + 16),
            (-14, y + 14)]
    return {"front": [Shape(lips, fill=main, width=4),
                      detail(ellipse(-8, y + 6, 6, 3, "#ffffff", stroke=None, shade=False, opacity=0.7))]}


def style_butterfly_paint(item):
    main = colour(item, 0, "#b388ff")
    accent = colour(item, 1, "#ff9ec7")
    shapes = []
    for side in (1, -1):
        upper = [corner(side * 20, -600), (side * 70, -680), (side * 150, -690), (side * 168, -620), (side * 120, -560)]
        lower = [corner(side * 20, -590), (side * 110, -520), (side * 130, -470), (side * 80, -460), (side * 40, -520)]
        shapes.append(Shape(upper, fill=main, stroke=darken(main, 0.3), width=4, fill_opacity=0.55))
        shapes.append(Shape(lower, fill=accent, stroke=darken(accent, 0.3), width=4, fill_opacity=0.55))
        shapes.append(detail(ellipse(side * 120, -640, 14, 12, WHITE, stroke=None, shade=False, opacity=0.8)))
    shapes.append(detail(ellipse(0, -628, 9, 26, darken(main, 0.35), stroke=None, opacity=0.85)))
    return {"front": shapes}


# ---------------------------------------------------------------- jewellery

def necklace_curve(count, depth=56.0, half=66.0, top=-396.0):
    out = []
    for i in range(count):
        a = math.pi * i / (count - 1)
        out.append((-half * math.cos(a), top + depth * math.sin(a)))
    return out


def beads(points, radius, tints):
    return [ellipse(x, y, radius, radius, tints[i % len(tints)], width=3) for i, (x, y) in enumerate(points)]


def style_pearls(item):
    main = colour(item, 0, "#fff6ee")
    return {"front": beads(necklace_curve(13, 52, 64), 9.5, [main])}


def style_heart_pendant(item):
    main = colour(item, 0, "#ff6f91")
    chain = necklace_curve(9, 60, 58)
    return {"front": [solid_line(chain, GOLD, 5), Shape(heart_points(0, -316, 56), fill=main, width=4),
                      detail(ellipse(-8, -326, 5, 5, WHITE, stroke=None, shade=False))]}


def style_rainbow_beads(item):
    tints = ["#ff6f91", "#ffb26b", "#ffe66d", "#b8f2c8", "#8fd3ff", "#c7a8ff"]
    return {"front": beads(necklace_curve(12, 58, 66), 11, tints)}


def earring_pair(make):
    shapes = []
    for side in (1, -1):
        # From the lobe's outer edge, so they hang beside the jaw and never lie on the cheek.
        shapes += make(side, (doll.EAR[0] + 20) * side, doll.EAR[1] + 34)
    return shapes


def style_star_earrings(item):
    main = colour(item, 0, GOLD)
    return {"front": earring_pair(lambda s, x, y: [solid_line([(x, y - 8), (x, y + 10)], darken(main, 0.3), 4),
                                                    Shape(star_points(x, y + 28, 22, 10), fill=main, width=3.5)])}


def style_hoops(item):
    main = colour(item, 0, GOLD)

    def hoop(side, x, y):
        ring = Shape(ellipse_points(x, y + 28, 26, 30, 16), fill=main, width=3.5)
        hole = detail(Shape(ellipse_points(x, y + 28, 18, 22, 16), fill="#000000", stroke=None, shade=False))
        ring.holes = [hole]
        return [ring]

    return {"front": earring_pair(hoop)}


def style_gem_set(item):
    main = colour(item, 0, "#8fd3ff")
    chain = necklace_curve(9, 54, 60)
    shapes = [solid_line(chain, "#e0e0f0", 5)]
    for i, (x, y) in enumerate(chain[2:-2]):
        shapes.append(Shape([corner(x, y - 10), corner(x + 9, y), corner(x, y + 14), corner(x - 9, y)], fill=main,
                            smooth=False, width=3))
    shapes.append(Shape([corner(0, -350), corner(20, -330), corner(0, -296), corner(-20, -330)], fill=main, smooth=False,
                        width=3.5))
    shapes += earring_pair(lambda s, x, y: [Shape([corner(x, y), corner(x + 12, y + 16), corner(x, y + 38),
                                                   corner(x - 12, y + 16)], fill=main, smooth=False, width=3.5)])
    return {"front": shapes}


def style_choker(item):
    main = colour(item, 0, "#c7a8ff")
    band = Shape([corner(-38, -432), corner(38, -432), corner(38, -414), corner(-38, -414)], fill=main, smooth=False,
                 width=3.5)
    return {"front": [band] + bow_shape(0, -420, 40, lighten(main, 0.2))}


# ---------------------------------------------------------------- hand items

def held(side):
    x, y = doll.hand(side)
    return x, y


def style_star_wand(item):
    main = colour(item, 0, GOLD)
    accent = colour(item, 1, "#ff9ec7")
    x, y = held(-1)
    tip = (x - 70, y - 250)
    stick = [corner(x + 6, y + 40), corner(x - 6, y + 40), corner(tip[0] - 5, tip[1] + 4), corner(tip[0] + 5, tip[1] + 6)]
    shapes = [Shape(stick, fill=WHITE, smooth=False, width=4),
              line([(tip[0] + 4, tip[1] + 40), (tip[0] + 40, tip[1] + 110), (tip[0] + 20, tip[1] + 170)], accent, 6),
              Shape(star_points(tip[0], tip[1] - 20, 64, 28, degrees=-100), fill=main, width=5),
              detail(Shape(star_points(tip[0] - 8, tip[1] - 26, 18, 8, degrees=-100), fill=WHITE, stroke=None,
                           shade=False))]
    return {"front": shapes}


def style_bouquet(item):
    main = colour(item, 0, "#ff6f91")
    accent = colour(item, 1, "#c7a8ff")
    x, y = held(-1)
    shapes = []
    for k in range(5):
        a = math.radians(-150 + k * 30)
        fx, fy = x - 20 + 84 * math.cos(a) * 0.8, y - 120 + 64 * math.sin(a)
        shapes.append(solid_line([(x, y), (fx, fy)], "#5cb85c", 6))
    cone = [corner(x - 60, y - 90), corner(x + 54, y - 96), corner(x + 4, y + 60)]
    for k in range(5):
        a = math.radians(-150 + k * 30)
        fx, fy = x - 20 + 84 * math.cos(a) * 0.8, y - 120 + 64 * math.sin(a)
        tint = (main, accent, "#ffe66d", main, "#8fd3ff")[k]
        for p in range(5):
            b = 2 * math.pi * p / 5
            shapes.append(ellipse(fx + 16 * math.cos(b), fy + 16 * math.sin(b), 14, 14, tint, width=3))
        shapes.append(ellipse(fx, fy, 9, 9, WHITE, width=2.5))
    shapes.append(Shape(cone, fill="#fff3c4", smooth=False, width=4.5))
    shapes.append(Shape([corner(x - 30, y - 20), corner(x + 30, y - 24), corner(x + 22, y - 4), corner(x - 22, y - 2)],
                        fill=main, smooth=False, width=3.5))
    return {"front": shapes}


def style_handbag(item):
    main = colour(item, 0, "#ff6f91")
    accent = colour(item, 1, GOLD)
    x, y = held(1)
    body = rounded_rect(x + 20, y + 84, 130, 100, 26, main, pattern=pattern(item))
    handle = Shape([(x - 40, y + 40), (x - 30, y - 20), (x + 20, y - 44), (x + 70, y - 20), (x + 80, y + 40),
                    (x + 62, y + 40), (x + 54, y - 4), (x + 20, y - 22), (x - 14, y - 4), (x - 22, y + 40)],
                   fill=darken(main, 0.15), width=4)
    flap = Shape([corner(x - 45, y + 36), corner(x + 85, y + 36), (x + 60, y + 86), (x + 20, y + 96), (x - 20, y + 86)],
                 fill=darken(main, 0.08), width=4)
    return {"front": [handle, body, flap, ellipse(x + 20, y + 90, 12, 12, accent, width=3)]}


def style_lollipop(item):
    main = colour(item, 0, "#ff6f91")
    accent = colour(item, 1, "#8fd3ff")
    x, y = held(-1)
    cx, cy = x - 40, y - 200
    stick = [corner(x + 5, y + 40), corner(x - 5, y + 40), corner(cx - 4, cy), corner(cx + 6, cy)]
    shapes = [Shape(stick, fill=WHITE, smooth=False, width=4), ellipse(cx, cy, 70, 70, main)]
    spiral = []
    for i in range(40):
        a = i * 0.45
        r = 4 + i * 1.5
        spiral.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    shapes.append(line(spiral, accent, 9))
    shapes.append(detail(ellipse(cx - 26, cy - 30, 12, 8, WHITE, stroke=None, shade=False, opacity=0.7)))
    return {"front": shapes}


def wrist_beads(side, tints, radius=11.0):
    wx, wy = doll.wrist(side)
    points = [(wx + 32 * math.cos(math.pi * (0.95 - i / 7.0 * 0.9)), wy + 14 * math.sin(math.pi * (0.95 - i / 7.0 * 0.9)))
              for i in range(8)]
    return beads(points, radius, tints)


def style_bead_bracelet(item):
    tints = [colour(item, 0, "#ff9ec7"), colour(item, 1, "#8fd3ff"), colour(item, 2, "#ffe66d")]
    return {"front": wrist_beads(-1, tints)}


def style_charm_bracelet(item):
    main = colour(item, 0, GOLD)
    accent = colour(item, 1, "#ff6f91")
    wx, wy = doll.wrist(-1)
    band = Shape([(wx - 34, wy - 8), (wx, wy + 2), (wx + 34, wy - 8), (wx + 34, wy + 6), (wx, wy + 16), (wx - 34, wy + 6)],
                 fill=main, width=3.5)
    return {"front": [band, Shape(heart_points(wx - 10, wy + 30, 26), fill=accent, width=3),
                      Shape(star_points(wx + 16, wy + 30, 13, 6), fill=main, width=3)]}


def style_teddy(item):
    main = colour(item, 0, "#c68b59")
    accent = colour(item, 1, "#ff9ec7")
    x, y = held(1)
    cx, cy = x + 46, y + 110
    shapes = [ellipse(cx, cy + 10, 56, 62, main), ellipse(cx - 50, cy + 56, 20, 18, main), ellipse(cx + 50, cy + 56, 20, 18, main),
              ellipse(x + 10, y + 10, 20, 34, main)]
    shapes += [ellipse(cx - 38, cy - 104, 20, 20, main), ellipse(cx + 38, cy - 104, 20, 20, main),
               ellipse(cx, cy - 70, 52, 48, main),
               detail(ellipse(cx, cy - 56, 20, 15, lighten(main, 0.5), width=3)),
               detail(ellipse(cx, cy - 62, 7, 5, "#3a2a20", stroke=None, shade=False)),
               detail(ellipse(cx - 18, cy - 80, 5, 6, "#3a2a20", stroke=None, shade=False)),
               detail(ellipse(cx + 18, cy - 80, 5, 6, "#3a2a20", stroke=None, shade=False)),
               detail(ellipse(cx, cy + 20, 28, 30, lighten(main, 0.45), stroke=None))]
    shapes += bow_shape(cx, cy - 24, 34, accent)
    return {"front": shapes}


def style_heart_purse(item):
    main = colour(item, 0, "#c7a8ff")
    accent = colour(item, 1, GOLD)
    x, y = held(1)
    handle = Shape([(x - 16, y + 60), (x - 6, y - 20), (x + 26, y - 40), (x + 58, y - 20), (x + 68, y + 60),
                    (x + 54, y + 60), (x + 46, y - 6), (x + 26, y - 22), (x + 6, y - 6), (x - 2, y + 60)],
                   fill=accent, width=3.5)
    return {"front": [handle, Shape(heart_points(x + 26, y + 110, 150), fill=main, pattern=pattern(item)),
                      detail(Shape(heart_points(x + 26, y + 104, 50), fill=lighten(main, 0.5), width=3))]}


# ---------------------------------------------------------------- backgrounds

BG_HALF_W, BG_HALF_H = 720.0, 1080.0


def full_rect(fill, shade=0.0):
    return Shape([corner(-BG_HALF_W, -BG_HALF_H), corner(BG_HALF_W, -BG_HALF_H), corner(BG_HALF_W, BG_HALF_H),
                  corner(-BG_HALF_W, BG_HALF_H)], fill=fill, stroke=None, smooth=False, shade=shade)


def band(y0, y1, fill, wave=0.0, bumps=6, shade=0.0, solid=False):
    top = []
    for i in range(bumps * 2 + 1):
        x = -BG_HALF_W + 2 * BG_HALF_W * i / (bumps * 2)
        top.append((x, y0 + (wave if i % 2 else -wave)))
    points = [corner(*top[0])] + top[1:-1] + [corner(*top[-1]), corner(BG_HALF_W, y1), corner(-BG_HALF_W, y1)]
    return Shape(points, fill=fill, stroke=None, shade=shade, solid=solid)


def cloud(cx, cy, size, tint=WHITE, opacity=0.9):
    shapes = []
    for dx, dy, r in ((-0.6, 0.1, 0.45), (-0.2, -0.2, 0.6), (0.3, -0.1, 0.5), (0.7, 0.15, 0.35), (0.05, 0.2, 0.5)):
        shapes.append(ellipse(cx + dx * size, cy + dy * size, r * size, r * size * 0.85, tint, stroke=None, shade=False,
                              opacity=opacity))
    return shapes


def sparkle_dots(points, tint=WHITE, r=6.0):
    return [ellipse(x, y, r, r, tint, stroke=None, shade=False, opacity=0.85) for x, y in points]


def style_bg_room(item):
    wall = colour(item, 0, "#ffd6ec")
    floor = colour(item, 1, "#f5c6a5")
    shapes = [full_rect(wall, 0.15), detail(Shape([corner(-720, -1080), corner(720, -1080), corner(720, 140), corner(-720, 140)],
                                                  fill=wall, stroke=None, smooth=False,
                                                  pattern=Pattern("hearts", lighten(wall, 0.45), 26, 120)))]
    shapes.append(band(140, 1080, floor, shade=0.1))
    for x in range(-720, 721, 160):
        shapes.append(line([(x, 150), (x * 1.4, 1080)], darken(floor, 0.15), 4))
    shapes.append(Shape([corner(-720, 120), corner(720, 120), corner(720, 150), corner(-720, 150)], fill=WHITE, smooth=False,
                        width=4))
    shapes.append(rounded_rect(-330, -520, 300, 400, 40, "#bfe6ff", stroke="#ffffff", width=22))
    shapes += cloud(-360, -580, 80)
    shapes.append(line([(-330, -720), (-330, -320)], WHITE, 14))
    shapes.append(line([(-480, -520), (-180, -520)], WHITE, 14))
    shapes.append(line([(-540, -776), (-120, -776)], "#e0a96d", 10, smooth=False))
    for side in (-1, 1):
        edge = -330 + side * 150
        drape = [corner(edge + side * 30, -772), corner(edge - side * 60, -772), (edge - side * 40, -640),
                 (edge - side * 8, -520), (edge - side * 36, -400), corner(edge - side * 60, -290),
                 corner(edge + side * 40, -290), (edge + side * 26, -420), (edge + side * 14, -520), (edge + side * 30, -640)]
        shapes.append(Shape(drape, fill="#ff9ec7", shade=0.25))
        shapes.append(detail(ellipse(edge - side * 2, -520, 20, 12, "#ffd54f", width=4)))
        shapes.append(ellipse(-330 + side * 210, -776, 14, 14, "#e0a96d", stroke=None))
    shapes.append(rounded_rect(360, -600, 200, 160, 20, "#fff3c4", stroke="#e0a96d", width=14))
    shapes.append(Shape(heart_points(360, -600, 90), fill="#ff6f91"))
    shapes.append(ellipse(0, 310, 420, 80, "#c7a8ff", opacity=0.9))
    shapes.append(ellipse(0, 310, 330, 56, "#ddd0ff", stroke=None))
    shapes.append(Shape(bumpy_circle(430, -150, 90, 7, 16), fill="#7ed99a"))
    shapes.append(rounded_rect(430, 20, 160, 220, 30, "#8fd3ff"))
    return {"front": shapes}


def style_bg_garden(item):
    sky = colour(item, 0, "#bfe9ff")
    grass = colour(item, 1, "#9be39b")
    shapes = [full_rect(sky, 0.3), ellipse(370, -760, 110, 110, "#ffe66d", stroke="#ffc94d", width=10)]
    shapes += cloud(-380, -720, 120) + cloud(200, -520, 80)
    shapes.append(Shape([corner(-720, 200), (-400, -60), (-100, 120), (260, -80), (720, 100), corner(720, 1080),
                         corner(-720, 1080)], fill=darken(grass, 0.08), stroke=None))
    shapes.append(band(200, 1080, grass, wave=14, bumps=8, shade=0.15))
    shapes.append(rounded_rect(-430, -40, 60, 300, 20, "#b07a4a"))
    shapes.append(Shape(bumpy_circle(-430, -240, 170, 9, 18), fill="#6ccf7f"))
    for x, y, tint in ((-560, 520, "#ff6f91"), (-300, 700, "#ffe66d"), (380, 560, "#c7a8ff"), (560, 820, "#ff9ec7"),
                       (-80, 900, "#8fd3ff"), (200, 760, "#ff6f91"), (-620, 900, "#c7a8ff"), (600, 400, "#ffe66d")):
        shapes.append(line([(x, y), (x, y + 70)], "#3f9e4f", 6))
        for k in range(5):
            b = 2 * math.pi * k / 5
            shapes.append(ellipse(x + 22 * math.cos(b), y + 22 * math.sin(b), 18, 18, tint, width=3))
        shapes.append(ellipse(x, y, 12, 12, WHITE, width=2.5))
    return {"front": shapes}


def style_bg_beach(item):
    sky = colour(item, 0, "#aee6ff")
    sea = colour(item, 1, "#4fc3f7")
    sand = colour(item, 2, "#ffe3a3")
    shapes = [full_rect(sky, 0.35), ellipse(-330, -720, 120, 120, "#ffe66d", stroke="#ffc94d", width=10)]
    shapes += cloud(330, -760, 100)
    shapes.append(band(-120, 1080, sea, wave=10, bumps=10, shade=0.2))
    for y in (-40, 40):
        shapes.append(line([(-700 + k * 70, y + (10 if k % 2 else -10)) for k in range(21)], WHITE, 6))
    shapes.append(band(140, 1080, sand, wave=20, bumps=5, shade=0.1))
    shapes.append(Shape([(380, 200), (400, -100), (440, -380), (420, -400), (370, -110), corner(340, 200)], fill="#c08a5a"))
    for angle in (-160, -120, -60, -20, 30):
        leaf = rotate([(440, -390), (550, -450), (660, -400), (550, -420)], angle + 90, 440, -390)
        shapes.append(Shape(leaf, fill="#5ccf7a"))
    for x, y, tint in ((-500, 600, "#ff9ec7"), (-200, 820, "#ffb26b"), (300, 700, "#c7a8ff")):
        shapes.append(Shape([corner(x, y + 30), (x - 36, y), (x - 20, y - 28), (x, y - 34), (x + 20, y - 28), (x + 36, y)],
                            fill=tint))
    shapes.append(Shape(star_points(560, 860, 44, 20), fill="#ffb26b"))
    return {"front": shapes}


def style_bg_castle(item):
    sky = colour(item, 0, "#ffe0f0")
    castle = colour(item, 1, "#ffc1dc")
    shapes = [full_rect(sky, 0.25)]
    shapes += cloud(-450, -820, 90, opacity=0.8) + cloud(420, -700, 110, opacity=0.8)
    for x, w, top in ((-300, 120, -560), (300, 120, -560), (0, 180, -700), (-150, 110, -420), (150, 110, -420)):
        shapes.append(rounded_rect(x, (top + 140) / 2, w, 140 - top, 8, castle))
        shapes.append(Shape([corner(x - w / 2 - 20, top), corner(x, top - 170), corner(x + w / 2 + 20, top)],
                            fill="#c7a8ff", smooth=False))
        shapes.append(rounded_rect(x, top + 90, 36, 60, 18, "#fff3c4"))
        shapes.append(line([(x, top - 170), (x, top - 240)], "#9b7fe0", 5))
        shapes.append(Shape([corner(x, top - 240), corner(x + 50, top - 222), corner(x, top - 204)], fill="#ff6f91",
                            smooth=False, width=3))
    shapes.append(rounded_rect(0, 60, 120, 170, 60, "#b07a4a"))
    shapes.append(Shape([corner(-720, 200), (-300, 100), (300, 110), corner(720, 200), corner(720, 1080),
                         corner(-720, 1080)], fill="#a8e6a1", stroke=None, shade=0.1))
    shapes.append(Shape([corner(-60, 150), corner(60, 150), corner(300, 1080), corner(-300, 1080)], fill="#fff3c4",
                        stroke=None, smooth=False))
    shapes += sparkle_dots([(-600, -300), (560, -320), (-380, -120), (430, -60), (0, -940)], "#ffffff", 8)
    return {"front": shapes}


def crescent(cx, cy, r, dx, dy, r2, count=64):
    """The part of one circle outside another, walked round: the lit edge, then the shadow's edge."""
    lit = [(cx + r * math.cos(2 * math.pi * i / count), cy + r * math.sin(2 * math.pi * i / count)) for i in range(count)]
    lit = [p for p in lit if math.dist(p, (cx + dx, cy + dy)) > r2]
    start = math.atan2(lit[0][1] - cy - dy, lit[0][0] - cx - dx)
    end = math.atan2(lit[-1][1] - cy - dy, lit[-1][0] - cx - dx)
    if end < start:
        end += 2 * math.pi
    shadow = [(cx + dx + r2 * math.cos(end - (end - start) * i / 24), cy + dy + r2 * math.sin(end - (end - start) * i / 24))
              for i in range(1, 24)]
    return lit + shadow


def style_bg_night(item):
    sky = colour(item, 0, "#3a3f8f")
    shapes = [full_rect(sky, 0.25)]
    shapes.append(Shape(crescent(340, -740, 120, 52, -44, 110), fill="#fff6c8", stroke=None))
    rng = random.Random(7)
    for _ in range(40):
        x, y = rng.uniform(-700, 700), rng.uniform(-1060, 80)
        shapes.append(Shape(star_points(x, y, rng.uniform(8, 18), 4), fill="#fff6c8", stroke=None, shade=False))
    shapes.append(Shape([corner(-720, 160), (-300, 40), (200, 140), (720, 20), corner(720, 1080), corner(-720, 1080)],
                        fill="#5c5fb0", stroke=None))
    shapes.append(band(220, 1080, "#7b7fd0", wave=12, bumps=6, shade=0.1))
    for x in (-430, 430):
        shapes.append(rounded_rect(x, 60, 20, 300, 8, "#4a4d9a"))
        shapes.append(ellipse(x, -100, 40, 40, "#fff3a0", stroke="#ffe066", width=6, opacity=0.95))
    for x, y, r in ((-300, 330, 110), (330, 360, 130), (-520, 420, 90), (560, 470, 100)):
        shapes.append(Shape(bumpy_circle(x, y, r, 8, 12), fill="#5a5eb8", stroke="#4a4d9a", width=6))
    for _ in range(18):
        x, y = rng.uniform(-640, 640), rng.uniform(260, 1000)
        shapes.append(ellipse(x, y, 16, 16, "#fff6a8", stroke=None, shade=False, opacity=0.25))
        shapes.append(ellipse(x, y, 6, 6, "#fff6a8", stroke=None, shade=False))
    return {"front": shapes}


def style_bg_candy(item):
    sky = colour(item, 0, "#ffd1ec")
    shapes = [full_rect(sky, 0.3)]
    shapes += cloud(-380, -760, 110, "#ffffff") + cloud(360, -560, 90, "#fff3fa")
    shapes.append(band(180, 1080, "#c8f5e0", wave=24, bumps=7, shade=0.1))
    for x, y, r, tint in ((-400, -120, 110, "#ff6f91"), (420, -60, 100, "#8fd3ff"), (-250, 40, 64, "#ffe66d")):
        shapes.append(rounded_rect(x, y + r + 150, 22, 300, 10, WHITE))
        shapes.append(ellipse(x, y, r, r, tint))
        spiral = []
        for i in range(36):
            a = i * 0.5
            rr = 4 + i * r / 40
            spiral.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        shapes.append(line(spiral, WHITE, 10))
    for x, y, tint in ((-560, 700, "#ff9ec7"), (-100, 880, "#c7a8ff"), (420, 760, "#ffb26b"), (600, 980, "#8fd3ff")):
        shapes.append(rounded_rect(x, y, 110, 56, 28, tint))
        shapes.append(Shape([corner(x - 55, y), corner(x - 90, y - 28), corner(x - 90, y + 28)], fill=tint, smooth=False))
        shapes.append(Shape([corner(x + 55, y), corner(x + 90, y - 28), corner(x + 90, y + 28)], fill=tint, smooth=False))
    return {"front": shapes}


def style_bg_winter(item):
    sky = colour(item, 0, "#cfe8ff")
    shapes = [full_rect(sky, 0.3)]
    shapes.append(Shape([corner(-720, 160), (-420, -200), (-160, 100), (200, -160), (720, 120), corner(720, 1080),
                         corner(-720, 1080)], fill="#e8f4ff", stroke=None))
    shapes.append(band(220, 1080, WHITE, wave=16, bumps=6, shade=0.05))
    for x in (-440, 440):
        for k in range(3):
            w = 200 - k * 50
            y = -20 - k * 110
            shapes.append(Shape([corner(x - w / 2, y + 60), corner(x, y - 100), corner(x + w / 2, y + 60)], fill="#5cb88a",
                                smooth=False))
        shapes.append(detail(rounded_rect(x, 70, 30, 50, 6, "#9b6a45")))
    shapes.append(ellipse(360, 560, 90, 90, WHITE))
    shapes.append(ellipse(360, 410, 64, 64, WHITE))
    shapes.append(Shape([corner(360, 410), corner(420, 424), corner(360, 434)], fill="#ffa040", smooth=False, width=3))
    rng = random.Random(11)
    for _ in range(46):
        shapes.append(ellipse(rng.uniform(-700, 700), rng.uniform(-1060, 1000), 8, 8, WHITE, stroke=None, shade=False,
                              opacity=0.85))
    return {"front": shapes}


STYLES = {name[len("style_"):]: fn for name, fn in globals().items() if name.startswith("style_")}
