"""Traces the tappable outline of a picture from the same polygons that draw it.

The solid shapes of a part are filled into a coarse grid (their union), the grid's outer borders
are followed into loops, the loops are simplified, and separate loops are joined by zero-width
bridges into one outline, which an even-odd point test reads as the union of the pieces.
"""
import math

CELL = 4.0
FINE_CELL = 2.0  # for small pieces, where one coarse cell would be a large share
FINE_BELOW = 240.0
MIN_LOOP_CELLS = 6


def _row_spans(polygon, y):
    """The x intervals where a horizontal line at y is inside the polygon (even-odd)."""
    crossings = []
    count = len(polygon)
    for i in range(count):
        (ax, ay), (bx, by) = polygon[i], polygon[(i + 1) % count]
        if (ay > y) != (by > y):
            crossings.append(ax + (y - ay) * (bx - ax) / (by - ay))
    crossings.sort()
    return [(crossings[i], crossings[i + 1]) for i in range(0, len(crossings) - 1, 2)]


def fill_grid(polygons, box, frame=None, cell=CELL):
    """Cells (rows of booleans) whose centres lie inside any polygon; `frame` reuses another
    grid's origin and size."""
    x0, y0, x1, y1 = box
    if frame is None:
        cols = int(math.ceil((x1 - x0) / cell)) + 2
        rows = int(math.ceil((y1 - y0) / cell)) + 2
        ox, oy = x0 - cell, y0 - cell
    else:
        ox, oy, rows, cols = frame
    grid = [[False] * cols for _ in range(rows)]
    for r in range(rows):
        y = oy + (r + 0.5) * cell
        for polygon in polygons:
            for a, b in _row_spans(polygon, y):
                first = max(0, int(math.ceil((a - ox) / cell - 0.5)))
                last = min(cols - 1, int(math.floor((b - ox) / cell - 0.5)))
                for c in range(first, last + 1):
                    grid[r][c] = True
    return grid, ox, oy


def _boundary_loops(grid):
    """Closed loops along cell borders, walked with the filled side on the right (y down)."""
    rows, cols = len(grid), len(grid[0])

    def filled(r, c):
        return 0 <= r < rows and 0 <= c < cols and grid[r][c]

    outgoing = {}
    for r in range(rows):
        for c in range(cols):
            if not grid[r][c]:
                continue
            if not filled(r - 1, c):
                outgoing.setdefault((c, r), []).append((c + 1, r))
            if not filled(r, c + 1):
                outgoing.setdefault((c + 1, r), []).append((c + 1, r + 1))
            if not filled(r + 1, c):
                outgoing.setdefault((c + 1, r + 1), []).append((c, r + 1))
            if not filled(r, c - 1):
                outgoing.setdefault((c, r + 1), []).append((c, r))
    loops = []
    for start in sorted(outgoing):
        while outgoing.get(start):
            loop = [start]
            previous, current = start, outgoing[start].pop(0)
            while current != start:
                loop.append(current)
                choices = outgoing[current]
                direction = (current[0] - previous[0], current[1] - previous[1])
                # At a pinch, turn right first, which keeps diagonal neighbours apart.
                preferred = [(-direction[1], direction[0]), direction, (direction[1], -direction[0])]
                pick = next(i for d in preferred for i, n in enumerate(choices)
                            if (n[0] - current[0], n[1] - current[1]) == d)
                previous, current = current, choices.pop(pick)
            loops.append(loop)
    return loops


def signed_area(loop):
    total = 0.0
    for i in range(len(loop)):
        (ax, ay), (bx, by) = loop[i], loop[(i + 1) % len(loop)]
        total += ax * by - bx * ay
    return total / 2.0


def _drop_collinear(loop):
    out = []
    count = len(loop)
    for i in range(count):
        a, b, c = loop[i - 1], loop[i], loop[(i + 1) % count]
        if (b[0] - a[0]) * (c[1] - b[1]) != (b[1] - a[1]) * (c[0] - b[0]):
            out.append(b)
    return out


def _rdp(points, tolerance):
    if len(points) < 3:
        return points
    (ax, ay), (bx, by) = points[0], points[-1]
    length = math.hypot(bx - ax, by - ay)
    worst, index = -1.0, 0
    for i in range(1, len(points) - 1):
        px, py = points[i]
        if length == 0:
            distance = math.hypot(px - ax, py - ay)
        else:
            distance = abs((bx - ax) * (ay - py) - (ax - px) * (by - ay)) / length
        if distance > worst:
            worst, index = distance, i
    if worst <= tolerance:
        return [points[0], points[-1]]
    return _rdp(points[:index + 1], tolerance)[:-1] + _rdp(points[index:], tolerance)


def simplify_loop(loop, tolerance):
    # Split the closed loop at its two farthest-apart points and simplify each half.
    first = loop[0]
    far = max(range(len(loop)), key=lambda i: (loop[i][0] - first[0]) ** 2 + (loop[i][1] - first[1]) ** 2)
    a = _rdp(loop[:far + 1], tolerance)
    b = _rdp(loop[far:] + [first], tolerance)
    return a[:-1] + b[:-1]


def bridge(loops):
    """One outline from several: every further loop is reached from the first loop's start point
    and left the same way, so each bridge is walked twice and cancels under the even-odd rule."""
    if not loops:
        return []
    main = loops[0]
    anchor = main[0]
    out = list(main)
    for loop in loops[1:]:
        nearest = min(range(len(loop)), key=lambda i: math.dist(loop[i], anchor))
        turned = loop[nearest:] + loop[:nearest]
        out.append(anchor)
        out.extend(turned)
        out.append(turned[0])
    return out


def dilate(grid):
    """Grows the filled cells by one, so outlines drawn half outside a shape's edge count too."""
    rows, cols = len(grid), len(grid[0])
    out = [row[:] for row in grid]
    for r in range(rows):
        for c in range(cols):
            if grid[r][c]:
                for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                    if 0 <= r + dr < rows and 0 <= c + dc < cols:
                        out[r + dr][c + dc] = True
    return out


def trace(polygons, hidden=(), grow=0.0):
    """The union outline of the polygons, simplified, in the polygons' units, with its holes.
    Where `hidden` polygons cover them (something drawn in front, or a cut-out), they are left
    out; then the outline grows by `grow` (half the width of the strokes drawn on its edges)."""
    xs = [p[0] for poly in polygons for p in poly]
    ys = [p[1] for poly in polygons for p in poly]
    largest = max(max(max(p[0] for p in poly) - min(p[0] for p in poly), max(p[1] for p in poly) - min(p[1] for p in poly))
                  for poly in polygons)
    cell = FINE_CELL if largest < FINE_BELOW else CELL
    steps = max(1, int(math.ceil(grow / cell)))
    margin = cell * (steps + 1)
    box = (min(xs) - margin, min(ys) - margin, max(xs) + margin, max(ys) + margin)
    grid, ox, oy = fill_grid(polygons, box, cell=cell)
    if hidden:
        cover, _, _ = fill_grid(list(hidden), box, (ox, oy, len(grid), len(grid[0])), cell)
        grid = [[cell_ and not covered for cell_, covered in zip(row, mask)] for row, mask in zip(grid, cover)]
    for _ in range(steps):
        grid = dilate(grid)
    loops = []
    for loop in _boundary_loops(grid):
        area = signed_area(loop)
        if abs(area) < MIN_LOOP_CELLS:
            continue  # a speck, or a pinhole nobody could tap
        corners = _drop_collinear(loop)
        points = [(ox + c * cell, oy + r * cell) for c, r in corners]
        simplified = simplify_loop(points, cell)
        if len(simplified) >= 3:
            loops.append((area, simplified))
    # Outer borders first, largest first; holes join the outline the same way and, under the
    # even-odd rule, cut themselves out of it.
    loops.sort(key=lambda entry: -entry[0])
    return bridge([loop for _, loop in loops])
