"""Shapes that draw themselves as SVG and sample themselves as polygons, so one definition gives
both the picture and the outline a collider is traced from."""
import math

OUTLINE_DARK = "#4a2a4f"
SAMPLES_PER_SEGMENT = 8
ELLIPSE_SAMPLES = 48


def fmt(value):
    text = f"{value:.1f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def hexc(red, green, blue):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in (red, green, blue))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(*(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def lighten(colour, t):
    return mix(colour, "#ffffff", t)


def darken(colour, t):
    return mix(colour, OUTLINE_DARK, t)


def outline_of(colour):
    """The soft outline drawn around a fill: the fill pulled towards a warm plum."""
    return darken(colour, 0.45)


# ---------------------------------------------------------------- point helpers

def corner(x, y):
    """A point the smooth outline passes through with a sharp corner."""
    return (x, y, "c")


def mirror_x(points):
    return [(-p[0], p[1]) + tuple(p[2:]) for p in points]


def symmetric(right_half):
    """A closed outline from its right half, listed from the top centre clockwise to the bottom
    centre; the left half is the mirror image walked back up."""
    left = [(-p[0], p[1]) + tuple(p[2:]) for p in reversed(right_half)]
    if abs(right_half[0][0]) < 1e-9:
        left = left[:-1]
    if abs(right_half[-1][0]) < 1e-9:
        left = left[1:]
    return list(right_half) + left


def translate(points, dx, dy):
    return [(p[0] + dx, p[1] + dy) + tuple(p[2:]) for p in points]


def rotate(points, degrees, cx=0.0, cy=0.0):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    out = []
    for p in points:
        x, y = p[0] - cx, p[1] - cy
        out.append((cx + x * ca - y * sa, cy + x * sa + y * ca) + tuple(p[2:]))
    return out


def ellipse_points(cx, cy, rx, ry, count=12, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / count), cy + ry * math.sin(start + 2 * math.pi * i / count))
            for i in range(count)]


def star_points(cx, cy, outer, inner, count=5, degrees=-90.0):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(degrees + 180.0 * i / count)
        points.append(corner(cx + r * math.cos(a), cy + r * math.sin(a)) if i % 2 == 0 else
                      (cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def heart_points(cx, cy, size):
    s = size / 100.0
    raw = [corner(0, -26), (22, -50), (50, -46), (56, -16), (36, 18), corner(0, 52),
           (-36, 18), (-56, -16), (-50, -46), (-22, -50)]
    return [(cx + p[0] * s, cy + p[1] * s) + tuple(p[2:]) for p in raw]


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def polyline_at(points, t):
    """The point at fraction t of the way along a polyline, by length."""
    lengths = [math.dist(points[i], points[i + 1]) for i in range(len(points) - 1)]
    target = max(0.0, min(1.0, t)) * sum(lengths)
    for i, length in enumerate(lengths):
        if target <= length or i == len(lengths) - 1:
            return lerp(points[i], points[i + 1], target / length if length > 0 else 0.0)
        target -= length
    return points[-1]


def polyline_part(points, t0, t1, steps=6):
    return [polyline_at(points, t0 + (t1 - t0) * i / steps) for i in range(steps + 1)]


def offset_polyline(points, distance):
    """The polyline moved sideways by `distance` (positive to the right of the walking
    direction on screen, where y points down)."""
    out = []
    for i, p in enumerate(points):
        a = points[max(0, i - 1)]
        b = points[min(len(points) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy) or 1.0
        out.append((p[0] - dy / length * distance, p[1] + dx / length * distance))
    return out


# ---------------------------------------------------------------- smooth outlines

def _catmull_segments(points, closed):
    """Cubic Bezier segments (p0, c1, c2, p1) through the points; corners stop the tangent."""
    count = len(points)
    segments = []
    last = count if closed else count - 1
    for i in range(last):
        p0, p1 = points[i], points[(i + 1) % count]
        prev = points[(i - 1) % count] if closed or i > 0 else p0
        after = points[(i + 2) % count] if closed or i + 2 < count else p1
        sharp0 = len(p0) > 2 or (not closed and i == 0)
        sharp1 = len(p1) > 2 or (not closed and i + 1 == count - 1)
        c1 = p0[:2] if sharp0 else (p0[0] + (p1[0] - prev[0]) / 6.0, p0[1] + (p1[1] - prev[1]) / 6.0)
        c2 = p1[:2] if sharp1 else (p1[0] - (after[0] - p0[0]) / 6.0, p1[1] - (after[1] - p0[1]) / 6.0)
        segments.append((p0[:2], c1, c2, p1[:2]))
    return segments


def _bezier(p0, c1, c2, p1, t):
    u = 1.0 - t
    return (u * u * u * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t * t * t * p1[0],
            u * u * u * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t * t * t * p1[1])


class Shape:
    """One filled (or stroked) element. `solid` shapes make up the item's tappable outline."""

    def __init__(self, points=None, fill="#ffffff", stroke="auto", width=5.0, smooth=True, closed=True,
                 shade=True, opacity=1.0, solid=True, pattern=None, kind="path", cx=0.0, cy=0.0, rx=0.0, ry=0.0,
                 radius=0.0, cap="round", dash=None, fill_opacity=1.0):
        self.points = points or []
        self.fill = fill
        self.stroke = outline_of(fill) if stroke == "auto" and fill not in (None, "none") else stroke
        self.width = width
        self.smooth = smooth
        self.closed = closed
        # A lighter top blending into the fill; a number sets how much lighter.
        self.shade = (0.32 if shade is True else float(shade)) if shade and fill not in (None, "none") else 0.0
        self.opacity = opacity
        self.solid = solid and closed and fill not in (None, "none")
        self.pattern = pattern
        self.kind = kind
        self.cx, self.cy, self.rx, self.ry, self.radius = cx, cy, rx, ry, radius
        self.cap = cap
        self.dash = dash
        self.fill_opacity = fill_opacity
        self.holes = []  # shapes cut out of this one (even-odd); they do not change its outline
        self.tap_line = False  # an open stroke that still belongs to the tap outline

    # -- geometry

    def sample(self):
        """The outline as a polygon (or polyline for open strokes), in drawing units."""
        if self.kind == "ellipse":
            return [(self.cx + self.rx * math.cos(2 * math.pi * i / ELLIPSE_SAMPLES),
                     self.cy + self.ry * math.sin(2 * math.pi * i / ELLIPSE_SAMPLES)) for i in range(ELLIPSE_SAMPLES)]
        if self.kind == "rect":
            return self._rect_outline()
        if not self.smooth:
            return [p[:2] for p in self.points]
        out = []
        for p0, c1, c2, p1 in _catmull_segments(self.points, self.closed):
            for step in range(SAMPLES_PER_SEGMENT):
                out.append(_bezier(p0, c1, c2, p1, step / SAMPLES_PER_SEGMENT))
        if not self.closed:
            out.append(self.points[-1][:2])
        return out

    def _rect_outline(self):
        x0, y0 = self.cx - self.rx, self.cy - self.ry
        x1, y1 = self.cx + self.rx, self.cy + self.ry
        r = min(self.radius, self.rx, self.ry)
        if r <= 0:
            return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
        out = []
        for (ccx, ccy, a0) in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
            for step in range(7):
                a = math.radians(a0 + 90 * step / 6)
                out.append((ccx + r * math.cos(a), ccy + r * math.sin(a)))
        return out

    def tap_polygon(self):
        """The polygon this shape adds to the tap outline, or None."""
        if self.tap_line:
            points = self.sample()
            half = self.width / 2.0
            return offset_polyline(points, half) + list(reversed(offset_polyline(points, -half)))
        return [p[:2] for p in self.sample()] if self.solid else None

    def extent(self):
        pad = (self.width / 2.0 if self.stroke not in (None, "none") else 0.0) + 1.0
        pts = self.sample()
        return (min(p[0] for p in pts) - pad, min(p[1] for p in pts) - pad,
                max(p[0] for p in pts) + pad, max(p[1] for p in pts) + pad)

    # -- drawing

    def geometry_svg(self):
        """The element without paint, for clip paths as well as drawing."""
        if self.kind == "ellipse":
            return f'<ellipse cx="{fmt(self.cx)}" cy="{fmt(self.cy)}" rx="{fmt(self.rx)}" ry="{fmt(self.ry)}"'
        if self.kind == "rect":
            return (f'<rect x="{fmt(self.cx - self.rx)}" y="{fmt(self.cy - self.ry)}" width="{fmt(2 * self.rx)}" '
                    f'height="{fmt(2 * self.ry)}" rx="{fmt(self.radius)}"')
        data = " ".join([self.path_data()] + [hole.path_data() for hole in self.holes])
        rule = ' fill-rule="evenodd"' if self.holes else ""
        return f'<path d="{data}"{rule}'

    def path_data(self):
        if not self.smooth:
            body = " L".join(f"{fmt(p[0])} {fmt(p[1])}" for p in self.points)
            return "M" + body + (" Z" if self.closed else "")
        segments = _catmull_segments(self.points, self.closed)
        parts = [f"M{fmt(segments[0][0][0])} {fmt(segments[0][0][1])}"]
        for _, c1, c2, p1 in segments:
            parts.append(f"C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} {fmt(p1[0])} {fmt(p1[1])}")
        return " ".join(parts) + (" Z" if self.closed else "")

    def draw(self, doc):
        paint = []
        if self.fill in (None, "none"):
            paint.append('fill="none"')
        elif self.shade:
            paint.append(f'fill="url(#{doc.gradient(self.fill, self.shade)})"')
        else:
            paint.append(f'fill="{self.fill}"')
        if self.fill_opacity < 1.0:
            paint.append(f'fill-opacity="{self.fill_opacity:.2f}"')
        if self.stroke not in (None, "none"):
            paint.append(f'stroke="{self.stroke}" stroke-width="{fmt(self.width)}" stroke-linejoin="round" '
                         f'stroke-linecap="{self.cap}"')
            if self.dash:
                paint.append(f'stroke-dasharray="{self.dash}"')
        if self.opacity < 1.0:
            paint.append(f'opacity="{self.opacity:.2f}"')
        element = self.geometry_svg() + " " + " ".join(paint) + "/>"
        if self.pattern is None:
            doc.body.append(element)
            return
        # Fill first, then the pattern clipped to the shape, then the outline on top of both.
        fill_only = self.geometry_svg() + " " + " ".join(p for p in paint if not p.startswith("stroke")) + "/>"
        doc.body.append(fill_only)
        clip = doc.new_id("clip")
        doc.defs.append(f'<clipPath id="{clip}">{self.geometry_svg()}/></clipPath>')
        doc.body.append(f'<g clip-path="url(#{clip})">' + "".join(self.pattern.elements(self.extent())) + "</g>")
        if self.stroke not in (None, "none"):
            doc.body.append(self.geometry_svg() + f' fill="none" stroke="{self.stroke}" stroke-width="{fmt(self.width)}" '
                            f'stroke-linejoin="round"/>')


def ellipse(cx, cy, rx, ry, fill, **options):
    return Shape(kind="ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **options)


def rounded_rect(cx, cy, w, h, radius, fill, **options):
    return Shape(kind="rect", cx=cx, cy=cy, rx=w / 2.0, ry=h / 2.0, radius=radius, fill=fill, **options)


def line(points, colour, width=5.0, smooth=True, cap="round", dash=None):
    """An open stroke: details such as seams, laces and smiles. Never part of the tap outline."""
    return Shape(points=points, fill="none", stroke=colour, width=width, smooth=smooth, closed=False,
                 shade=False, solid=False, cap=cap, dash=dash)


def solid_line(points, colour, width=5.0, smooth=True, cap="round"):
    """An open stroke that is part of the tap outline, such as a chain or the arm of glasses."""
    shape = line(points, colour, width, smooth, cap)
    shape.tap_line = True
    return shape


def detail(shape):
    """Marks a closed shape as decoration only: drawn, but not part of the tap outline."""
    shape.solid = False
    return shape


class Pattern:
    """Small repeated motifs laid on a grid over a shape and clipped to it."""

    def __init__(self, kind, colour, size=18.0, gap=44.0, opacity=1.0):
        self.kind, self.colour, self.size, self.gap, self.opacity = kind, colour, size, gap, opacity

    def elements(self, box):
        x0, y0, x1, y1 = box
        out = []
        alpha = f' opacity="{self.opacity:.2f}"' if self.opacity < 1.0 else ""
        if self.kind in ("stripes", "vstripes"):
            span = (y0, y1) if self.kind == "stripes" else (x0, x1)
            position = span[0] + self.gap / 2.0
            while position < span[1]:
                if self.kind == "stripes":
                    out.append(f'<rect x="{fmt(x0)}" y="{fmt(position)}" width="{fmt(x1 - x0)}" height="{fmt(self.size)}" '
                               f'fill="{self.colour}"{alpha}/>')
                else:
                    out.append(f'<rect x="{fmt(position)}" y="{fmt(y0)}" width="{fmt(self.size)}" height="{fmt(y1 - y0)}" '
                               f'fill="{self.colour}"{alpha}/>')
                position += self.gap
            return out
        if self.kind == "checks":
            row = 0
            y = y0
            while y < y1:
                x = x0 + (self.gap if row % 2 else 0.0)
                while x < x1:
                    out.append(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(self.gap)}" height="{fmt(self.gap)}" '
                               f'fill="{self.colour}"{alpha}/>')
                    x += self.gap * 2
                y += self.gap
                row += 1
            return out
        row = 0
        y = y0 + self.gap / 2.0
        while y < y1 + self.gap:
            x = x0 + (self.gap / 2.0 if row % 2 else 0.0)
            while x < x1 + self.gap:
                out.append(self._motif(x, y, alpha))
                x += self.gap
            y += self.gap * 0.866
            row += 1
        return out

    def _motif(self, x, y, alpha):
        s = self.size
        if self.kind == "dots":
            return f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(s / 2)}" fill="{self.colour}"{alpha}/>'
        if self.kind == "stars":
            shape = Shape(star_points(x, y, s / 2, s / 4.4), fill=self.colour, stroke=None, shade=False)
        elif self.kind == "hearts":
            shape = Shape(heart_points(x, y, s), fill=self.colour, stroke=None, shade=False)
        elif self.kind == "flowers":
            petals = "".join(f'<circle cx="{fmt(x + s * 0.32 * math.cos(a * math.pi / 2.5))}" '
                             f'cy="{fmt(y + s * 0.32 * math.sin(a * math.pi / 2.5))}" r="{fmt(s * 0.26)}" '
                             f'fill="{self.colour}"/>' for a in range(5))
            return f'<g{alpha}>{petals}<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(s * 0.2)}" fill="#ffe66d"/></g>'
        else:
            raise ValueError("unknown pattern " + self.kind)
        return f'<path d="{shape.path_data()}" fill="{self.colour}"{alpha}/>'


class Doc:
    """The elements of one SVG file; ids are numbered per file so output stays deterministic."""

    def __init__(self):
        self.defs = []
        self.body = []
        self._ids = {}
        self._gradients = {}

    def new_id(self, prefix):
        self._ids[prefix] = self._ids.get(prefix, 0) + 1
        return f"{prefix}{self._ids[prefix]}"

    def gradient(self, fill, amount=0.32):
        key = (fill, round(amount, 3))
        if key not in self._gradients:
            gid = self.new_id("g")
            self._gradients[key] = gid
            self.defs.append(f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
                             f'<stop offset="0" stop-color="{lighten(fill, amount)}"/>'
                             f'<stop offset="1" stop-color="{fill}"/></linearGradient>')
        return self._gradients[key]

    def add(self, shapes):
        for shape in shapes:
            if isinstance(shape, str):
                self.body.append(shape)
            else:
                shape.draw(self)

    def render(self, box, width, height):
        x0, y0, x1, y1 = box
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="{fmt(x0)} {fmt(y0)} {fmt(x1 - x0)} {fmt(y1 - y0)}">\n{defs}\n' + "\n".join(self.body) + "\n</svg>\n")


def extent_of(shapes):
    boxes = [s.extent() for s in shapes if not isinstance(s, str)]
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
