"""Everything the generator writes, as a map from repository path to file text."""
import math

from . import anims, doll, items, outline, scene, slots, ui
from .jsonout import document
from .svg import Doc, Shape, ellipse, extent_of

ART = "art/Sprites"
PIXELS_PER_UNIT = 100.0
ICON_SIZE = 160
PART_PADDING = 3
BACKGROUND_SCALE = 2
CARD_SIZE = (320, 560)

# Folders the generator owns: anything in them that it did not write this time is stale.
OWNED = ["art/Sprites/Items", "art/Sprites/Icons", "art/Sprites/Dolls", "art/Sprites/UI", "art/Sprites/Effects",
         "resources/Sprites/Items", "resources/Sprites/Icons", "resources/Sprites/Dolls", "resources/Sprites/UI",
         "resources/Sprites/Effects", "resources/Prefabs/Items", "resources/Prefabs/Dolls", "resources/Prefabs/Effects",
         "resources/Animations"]
SPARKLE = "Prefabs/Effects/Sparkle"
SPARKLE_ORDER = 95


def item_path(group, name):
    return f"{group}/{name}"


def sprite_ref(path):
    return {"sprite": "Sprites/" + path}


def world(x, y):
    return [round(x / PIXELS_PER_UNIT, 4), round(-y / PIXELS_PER_UNIT, 4), 0]


class Part:
    """One picture of an item: its shapes, its pixel box and its outline around its centre."""

    def __init__(self, shapes, box=None, out_size=None, hidden=()):
        self.shapes = shapes
        if box is None:
            x0, y0, x1, y1 = extent_of(shapes)
            x0, y0 = math.floor(x0) - PART_PADDING, math.floor(y0) - PART_PADDING
            x1, y1 = math.ceil(x1) + PART_PADDING, math.ceil(y1) + PART_PADDING
            box = (x0, y0, x1, y1)
        self.box = box
        self.out_size = out_size or (int(box[2] - box[0]), int(box[3] - box[1]))
        self.centre = ((box[0] + box[2]) / 2.0, (box[1] + box[3]) / 2.0)
        self.hidden = hidden

    def svg(self):
        doc = Doc()
        doc.add(self.shapes)
        return doc.render(self.box, self.out_size[0], self.out_size[1])

    def outline_points(self, scale=1.0):
        drawn = [s for s in self.shapes if not isinstance(s, str)]
        solids = [p for p in (s.tap_polygon() for s in drawn) if p]
        if not solids:
            raise ValueError("a part without solid shapes has nothing to tap")
        # Holes of solid shapes (a hoop's middle) are left out like anything drawn in front.
        holes = [[q[:2] for q in h.sample()] for s in drawn if s.solid for h in s.holes]
        grow = max((s.width / 2.0 for s in drawn if (s.solid or s.tap_line) and s.stroke not in (None, "none")),
                   default=0.0)
        traced = outline.trace(solids, list(self.hidden) + holes, grow)
        cx, cy = self.centre
        return [[round((x - cx) / PIXELS_PER_UNIT / scale, 4), round(-(y - cy) / PIXELS_PER_UNIT / scale, 4)]
                for x, y in traced]


def body_cover():
    """What the bare doll covers in front of a hair style's back part."""
    return [doll.head_points(), doll.torso_points(), doll.arm_points(1), doll.arm_points(-1)]


def item_parts(item, background):
    drawn = items.STYLES[item["style"]](item)
    if background:
        box = (-items.BG_HALF_W, -items.BG_HALF_H, items.BG_HALF_W, items.BG_HALF_H)
        size = (int(2 * items.BG_HALF_W / BACKGROUND_SCALE), int(2 * items.BG_HALF_H / BACKGROUND_SCALE))
        return Part(drawn["front"], box, size), None
    back = Part(drawn["back"], hidden=[[p[:2] for p in poly] for poly in body_cover()]) if "back" in drawn else None
    return Part(drawn["front"]), back


CONTEXT_SLOTS = {"Cheeks", "EarRings"}


def ghost_head():
    skin, line_colour = "#fdeadf", "#f1cdb9"
    return [Shape(doll.ellipse_points_ear(1), fill=skin, stroke=line_colour, shade=False),
            Shape(doll.ellipse_points_ear(-1), fill=skin, stroke=line_colour, shade=False),
            Shape([(-34, -460), (34, -460), (36, -280), (-36, -280)], fill=skin, stroke=line_colour, shade=False),
            Shape(doll.head_points(), fill=skin, stroke=line_colour, shade=False),
            ellipse(-doll.EYE[0], doll.EYE[1], 22, 28, "#d9b8c8", stroke=None, shade=False),
            ellipse(doll.EYE[0], doll.EYE[1], 22, 28, "#d9b8c8", stroke=None, shade=False)]


def icon_svg(part, back, background, slots_of=()):
    doc = Doc()
    if background:
        doc.defs.append('<clipPath id="round"><rect x="-540" y="-720" width="1080" height="1080" rx="150"/></clipPath>')
        doc.body.append('<g clip-path="url(#round)">')
        doc.add(part.shapes)
        doc.body.append("</g>")
        return doc.render((-540, -720, 540, 360), ICON_SIZE, ICON_SIZE)
    shapes = (back.shapes if back else []) + part.shapes
    if set(slots_of) & CONTEXT_SLOTS:
        # Small pieces far apart read better on a faint head than alone.
        doc.add(ghost_head())
        doc.add(shapes)
        return doc.render((-250, -790, 250, -290), ICON_SIZE, ICON_SIZE)
    doc.add(shapes)
    x0, y0, x1, y1 = extent_of(shapes)
    side = max(x1 - x0, y1 - y0) * 1.08
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return doc.render((cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2), ICON_SIZE, ICON_SIZE)


def renderer(sprite, order):
    return {"type": "SpriteRenderer", "sprite": sprite_ref(sprite), "sortingOrder": order}


def build_item(files, group, item):
    background = group["background"]
    path = item_path(group["name"], item["name"])
    front, back = item_parts(item, background)
    order = slots.sorting_order(item["slots"])
    files[f"{ART}/Items/{path}.svg"] = front.svg()
    files[f"{ART}/Icons/{path}.svg"] = icon_svg(front, back, background, item["slots"])
    scale = BACKGROUND_SCALE if background else 1
    transform = {"position": world(*front.centre)}
    if background:
        transform["scale"] = [scale, scale, 1]
    template = {
        "name": item["name"],
        "transform": transform,
        "components": [
            {"type": "EquippableItem", "neededSlots": list(item["slots"]), "iconSprite": sprite_ref(f"Icons/{path}"),
             "iconColor": "#FFFFFF", "locking": item["locking"]},
            renderer(f"Items/{path}", order),
            {"type": "PolygonCollider2D", "points": front.outline_points(scale) if not background else
             background_outline(scale)},
        ],
    }
    if back is not None:
        files[f"{ART}/Items/{path}_back.svg"] = back.svg()
        offset = world(back.centre[0] - front.centre[0], back.centre[1] - front.centre[1])
        template["children"] = [{
            "name": "Back",
            "transform": {"position": offset},
            "components": [renderer(f"Items/{path}_back", slots.HAIR_BACK_ORDER),
                           {"type": "PolygonCollider2D", "points": back.outline_points()}],
        }]
    if background:
        template["children"] = background_sides(f"Items/{path}", order, scale)
    files[f"resources/Prefabs/Items/{path}.json"] = document(template)


def background_sides(sprite, order, scale):
    """Copies of the picture beside it, mirrored next to it so the edges meet, fill a window wider
    than the phone's: the room goes on to the sides instead of ending in a flat colour."""
    width = 2 * background_outline(scale)[1][0]
    sides = []
    for name, step in (("SideLeft", -1), ("SideRight", 1), ("FarLeft", -2), ("FarRight", 2)):
        mirrored = step % 2 != 0
        sides.append({"name": name,
                      "transform": {"position": [round(step * width, 4), 0, 0], "scale": [-1 if mirrored else 1, 1, 1]},
                      # Tappable like the picture itself, which never comes off.
                      "components": [renderer(sprite, order),
                                     {"type": "PolygonCollider2D", "points": background_outline(scale)}]})
    return sides


def background_outline(scale):
    hw = items.BG_HALF_W / PIXELS_PER_UNIT / scale
    hh = items.BG_HALF_H / PIXELS_PER_UNIT / scale
    return [[-hw, -hh], [hw, -hh], [hw, hh], [-hw, hh]]


def doll_parts(look):
    return {"Body": (Part(doll.body_shapes(look)), slots.BODY_ORDER, True),
            "Mouth": (Part(doll.mouth_shapes(look)), slots.MOUTH_ORDER, True),
            "MouthSmile": (Part(doll.smile_shapes(look)), slots.MOUTH_ORDER, False),
            "EyesClosed": (Part(doll.eyes_closed_shapes(look)), slots.MOUTH_ORDER, False)}


def build_doll(files, catalogue, look):
    name = look["name"]
    children = []
    for part_name, (part, order, active) in doll_parts(look).items():
        sprite = f"Dolls/{name}/{part_name}"
        files[f"{ART}/{sprite}.svg"] = part.svg()
        child = {"name": part_name, "transform": {"position": world(*part.centre)},
                 "components": [renderer(sprite, order)]}
        if not active:
            child = {"name": part_name, "active": False, "transform": child["transform"], "components": child["components"]}
        children.append(child)
    template = {
        "name": f"Doll_{name}",
        "components": [{"type": "Doll",
                        "defaultDollSpecificItems": [{"prefab": f"Prefabs/Items/{ref}"} for ref in look["items"]],
                        "itemTemplatesForSlots": [None] * slots.SLOT_COUNT},
                       # No body: the whole doll hops, so her clothes hop with her.
                       {"type": "DollReaction", "smile": {"ref": f"Doll_{name}/MouthSmile"}, "body": None,
                        "reactionSeconds": 0.6, "bounceHeight": 0.15,
                        "breathDepth": 0.008, "breathSeconds": 4.2, "breathSteps": 4},
                       {"type": "DollBlink", "eyesClosed": {"ref": f"Doll_{name}/EyesClosed"}, "closedSeconds": 0.14,
                        "minOpenSeconds": 2.0, "maxOpenSeconds": 5.0}],
        "children": children,
    }
    files[f"resources/Prefabs/Dolls/Doll_{name}.json"] = document(template)
    files[f"{ART}/UI/Cards/{name}.svg"] = card_svg(catalogue, look)


def card_svg(catalogue, look):
    """The doll-selection card: the doll in her own hair, smiling, on a rounded card."""
    width, height = CARD_SIZE
    doc = Doc()
    doc.add(ui.panel(width, height, 46, "#fffafd", ui.lighten(ui.LILAC, 0.25), 1.0))
    doc.add([ui.sparkle_shape(40, 44, 16, ui.SUN), ui.sparkle_shape(width - 44, 90, 12, ui.PINK)])
    layers = [(slots.BODY_ORDER, doll.body_shapes(look)), (slots.MOUTH_ORDER, doll.smile_shapes(look))]
    for ref in look["items"]:
        item = catalogue.items[ref]
        drawn = items.STYLES[item["style"]](item)
        layers.append((slots.sorting_order(item["slots"]), drawn["front"]))
        if "back" in drawn:
            layers.append((slots.HAIR_BACK_ORDER, drawn["back"]))
    layers.sort(key=lambda layer: layer[0])
    shapes = [s for _, layer in layers for s in layer]
    x0, y0, x1, y1 = extent_of(shapes)
    fit = min((width - 50) / (x1 - x0), (height - 50) / (y1 - y0))
    dx = width / 2 - (x0 + x1) / 2 * fit
    dy = height / 2 - (y0 + y1) / 2 * fit
    doc.body.append(f'<g transform="translate({dx:.1f} {dy:.1f}) scale({fit:.4f})">')
    doc.add(shapes)
    doc.body.append("</g>")
    return doc.render((0, 0, width, height), width, height)


def build_sparkle(files):
    """The burst shown where an item goes on: a turning star and four small ones flying out."""
    files[f"{ART}/Effects/sparkle.svg"] = ui.picture(160, 160, [ui.sparkle_shape(80, 80, 74, "#ffffff", "#ffd54f"),
                                                              ui.sparkle_shape(80, 80, 30, "#fff3a0")])
    children = [{"name": name, "transform": {"position": [0, 0, 0], "scale": [0.45, 0.45, 1]},
                 "components": [renderer("Effects/sparkle", SPARKLE_ORDER)]} for name in anims.SPARKLE_CHILDREN]
    template = {"name": "Sparkle", "components": [renderer("Effects/sparkle", SPARKLE_ORDER),
                                                  {"type": "Animator", "controller": anims.SPARKLE}],
                "children": children}
    files[f"resources/{SPARKLE}.json"] = document(template)


def painted_extent(group):
    """The world-unit height (bottom, top) and width (left, right) that the group's items cover on the doll."""
    bottom, top, left, right = float("inf"), float("-inf"), float("inf"), float("-inf")
    for item in group["items"]:
        front, back = item_parts(item, group["background"])
        shapes = front.shapes + (back.shapes if back else [])
        x0, y0, x1, y1 = extent_of(shapes)
        bottom, top = min(bottom, -y1 / PIXELS_PER_UNIT), max(top, -y0 / PIXELS_PER_UNIT)
        left, right = min(left, x0 / PIXELS_PER_UNIT), max(right, x1 / PIXELS_PER_UNIT)
    return bottom, top, left, right


def build(catalogue):
    files = {}
    build_sparkle(files)
    extents = {}
    for group in catalogue.groups:
        for item in group["items"]:
            build_item(files, group, item)
        if not group["background"]:
            extents[group["name"]] = painted_extent(group)
    for look in catalogue.dolls:
        build_doll(files, catalogue, look)
    for name, svg in ui.all_pictures().items():
        files[f"{ART}/UI/{name}.svg"] = svg
    for path, value in anims.all_files().items():
        files[f"resources/{path}.json"] = document(value)
    files["resources/Scenes/GameDressUp.json"] = document(scene.build(catalogue, extents))
    return files
