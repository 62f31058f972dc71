/*
 * Fills a frame's list of draw commands in storage that outlives the frame, and measures, compares
 * and crops single commands. Slots of `_commands` at or past `_count` are spares: Clear only moves
 * the count back, and Append hands the old slots out again with their vector capacity. SetQuad
 * fixes one corner and index order, IsUprightQuad recognises it, and CropQuad depends on that
 * recognition before it reads corners by number. The geometry helpers are static and touch no
 * list.
 */
#include "platform/engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace {

// Both triangles share the diagonal from corner 0 to corner 2. SetQuad writes this order and
// IsUprightQuad compares against it, so the same four corners indexed in another order do not
// count as a quad and are not cropped.
constexpr int QUAD_INDICES[] = {0, 1, 2, 0, 2, 3};

Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// The part [from, to] (0..1 along an edge whose texture coordinate runs from `start` to `end`)
// widened to whole texels, so the cut edge falls on a texel border and the picture keeps its scale.
void SnapToTexels(float& from, float& to, float start, float end, int texels) {
    // An edge with one texture coordinate along its whole length has no texel borders to snap to,
    // and would divide by zero below.
    if (texels <= 0 || start == end) {
        return;
    }
    float a = start + (end - start) * from;
    float b = start + (end - start) * to;
    // With 10 texels and a coordinate from 0 to 1, the part 0.25..0.5 becomes floor(2.5)/10 = 0.2
    // to ceil(5)/10 = 0.5. The part only grows, never shrinks.
    float low = std::floor(std::min(a, b) * static_cast<float>(texels)) / static_cast<float>(texels);
    float high = std::ceil(std::max(a, b) * static_cast<float>(texels)) / static_cast<float>(texels);
    // Where the coordinate falls along the edge (start 1, end 0), `low` gives the larger fraction,
    // so the two are put back in order. The clamp matters when the edge itself begins or ends
    // inside a texel, since widening then leaves the quad.
    float first = (low - start) / (end - start);
    float second = (high - start) / (end - start);
    from = std::clamp(std::min(first, second), 0.0f, 1.0f);
    to = std::clamp(std::max(first, second), 0.0f, 1.0f);
}

}  // namespace

// The reference holds only until the next Append, which may grow the vector and move its commands.
DrawCommand& DrawList::Append() {
    if (_count == _commands.size()) {
        _commands.emplace_back();
    }
    DrawCommand& command = _commands[_count++];
    // A reused slot still carries the triangles and clip of an earlier frame. clear() drops the
    // elements but keeps the capacity, which spares the next frame its allocations.
    command.texture.reset();
    command.vertices.clear();
    command.indices.clear();
    command.clip.reset();
    return command;
}

DrawCommand& DrawList::AddQuad(std::shared_ptr<const Texture> texture, const Rect& rect, const Color& color, const Rect& uv) {
    DrawCommand& command = Append();
    SetQuad(command, std::move(texture), rect, color, uv);
    return command;
}

void DrawList::Clear() {
    // Only textures are released here; stale vertices, indices and clips stay in the spare slots
    // until Append wipes them.
    for (std::size_t i = 0; i < _count; ++i) {
        _commands[i].texture.reset();
    }
    _count = 0;
}

// `other` must be a different list: Clear runs before it is read, so a list copied onto itself
// would end up empty.
void DrawList::CopyFrom(const DrawList& other) {
    Clear();
    for (const DrawCommand& command : other.Commands()) {
        DrawCommand& copy = Append();
        copy.texture = command.texture;
        copy.vertices.assign(command.vertices.begin(), command.vertices.end());
        copy.indices.assign(command.indices.begin(), command.indices.end());
        copy.clip = command.clip;
    }
}

void DrawList::SetQuad(DrawCommand& command, std::shared_ptr<const Texture> texture, const Rect& rect, const Color& color,
                       const Rect& uv) {
    command.texture = std::move(texture);
    command.vertices.clear();
    // Screen y grows upwards while v grows downwards, so the bottom corners take uv.YMax() and the
    // top corners take uv.y.
    command.vertices.push_back({{rect.x, rect.y}, {uv.x, uv.YMax()}, color});
    command.vertices.push_back({{rect.XMax(), rect.y}, {uv.XMax(), uv.YMax()}, color});
    command.vertices.push_back({{rect.XMax(), rect.YMax()}, {uv.XMax(), uv.y}, color});
    command.vertices.push_back({{rect.x, rect.YMax()}, {uv.x, uv.y}, color});
    command.indices.clear();
    for (int index : QUAD_INDICES) {
        command.indices.push_back(index);
    }
}

// Comparisons are exact, so a quad rotated even slightly fails. Positions must run left to right
// and bottom to top, but texture coordinates need only agree along each edge, which lets mirrored
// pictures pass. Corner colours are not looked at and may differ.
bool DrawList::IsUprightQuad(const DrawCommand& command) {
    if (command.vertices.size() != 4 ||
        !std::equal(command.indices.begin(), command.indices.end(), std::begin(QUAD_INDICES), std::end(QUAD_INDICES))) {
        return false;
    }
    const auto& v = command.vertices;
    return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y && v[0].position.x == v[3].position.x &&
           v[1].position.x == v[2].position.x && v[1].position.x > v[0].position.x && v[3].position.y > v[0].position.y &&
           v[0].uv.y == v[1].uv.y && v[2].uv.y == v[3].uv.y && v[0].uv.x == v[3].uv.x && v[1].uv.x == v[2].uv.x;
}

// Every vertex counts, whether or not an index uses it. Corners spanning x 10..30 with a clip
// starting at x 20 and ending at 70 give 20..30; a box that merely touches its clip has no width
// or height left and comes back empty.
Rect DrawList::Bounds(const DrawCommand& command) {
    if (command.vertices.empty() || command.indices.empty()) {
        return Rect();
    }
    float x0 = command.vertices[0].position.x, x1 = x0;
    float y0 = command.vertices[0].position.y, y1 = y0;
    for (const DrawVertex& vertex : command.vertices) {
        x0 = std::min(x0, vertex.position.x);
        x1 = std::max(x1, vertex.position.x);
        y0 = std::min(y0, vertex.position.y);
        y1 = std::max(y1, vertex.position.y);
    }
    if (command.clip) {
        x0 = std::max(x0, command.clip->x);
        y0 = std::max(y0, command.clip->y);
        x1 = std::min(x1, command.clip->XMax());
        y1 = std::min(y1, command.clip->YMax());
    }
    return x1 > x0 && y1 > y0 ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

bool DrawList::NearlySameCommand(const DrawCommand& a, const DrawCommand& b, float tolerance) {
    auto nearVertex = [tolerance](const DrawVertex& p, const DrawVertex& q) {
        return std::fabs(p.position.x - q.position.x) <= tolerance && std::fabs(p.position.y - q.position.y) <= tolerance &&
               p.uv == q.uv && p.color == q.color;
    };
    // Textures are compared by pointer, so two separate textures with equal pixels count as
    // different. The tolerance applies to positions alone; the clip, texture coordinates and
    // colours must match exactly.
    return a.texture == b.texture && a.indices == b.indices && a.clip == b.clip &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), nearVertex);
}

bool DrawList::SameCommand(const DrawCommand& a, const DrawCommand& b) {
    auto sameVertex = [](const DrawVertex& p, const DrawVertex& q) {
        return p.position == q.position && p.uv == q.uv && p.color == q.color;
    };
    return a.texture == b.texture && a.indices == b.indices && a.clip == b.clip &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), sameVertex);
}

std::optional<DrawCommand> DrawList::CroppedQuad(const DrawCommand& command, const Rect& bounds) {
    DrawCommand cut;
    if (!CropQuad(command, bounds, cut)) {
        return std::nullopt;
    }
    return cut;
}

// False means the caller can go on using `command` as it is, and `cut` is then untouched. `cut`
// must be another object than `command`, because its vertices are emptied while `corners` still
// refers to the source.
bool DrawList::CropQuad(const DrawCommand& command, const Rect& bounds, DrawCommand& cut) {
    if (!IsUprightQuad(command)) {
        return false;
    }
    const std::vector<DrawVertex>& corners = command.vertices;
    float x0 = corners[0].position.x, x1 = corners[1].position.x;
    float y0 = corners[0].position.y, y1 = corners[3].position.y;
    float left = std::max(x0, bounds.x), right = std::min(x1, bounds.XMax());
    float bottom = std::max(y0, bounds.y), top = std::min(y1, bounds.YMax());
    if (left == x0 && right == x1 && bottom == y0 && top == y1) {
        return false;
    }
    cut.texture = command.texture;
    cut.clip = command.clip;
    cut.indices.assign(command.indices.begin(), command.indices.end());
    cut.vertices.clear();
    // Nothing of the quad is inside. The answer is still true, with no indices, because false
    // would tell the caller to use the uncut quad.
    if (left >= right || bottom >= top) {
        cut.indices.clear();
        return true;
    }
    // Fractions of the quad's width and height: a quad over x 100..200 cut to 120..150 gives 0.2
    // and 0.5. IsUprightQuad has made sure that neither divisor is zero.
    float s0 = (left - x0) / (x1 - x0), s1 = (right - x0) / (x1 - x0);
    float t0 = (bottom - y0) / (y1 - y0), t1 = (top - y0) / (y1 - y0);
    // Snapping may push the cut edges a part of a texel beyond `bounds`, though never beyond the
    // original quad, so the result is not an exact clip.
    if (command.texture != nullptr) {
        SnapToTexels(s0, s1, corners[0].uv.x, corners[1].uv.x, command.texture->Width());
        SnapToTexels(t0, t1, corners[0].uv.y, corners[3].uv.y, command.texture->Height());
    }
    // Colour is blended along the bottom edge (corners 0 to 1) and the top edge (3 to 2) by `s`,
    // then between those two by `t`. Position and texture coordinates need one blend per axis, as
    // the quad is upright.
    auto at = [&corners, x0, x1, y0, y1](float s, float t) {
        DrawVertex vertex;
        vertex.position = Vector2(x0 + (x1 - x0) * s, y0 + (y1 - y0) * t);
        vertex.uv = Vector2(corners[0].uv.x + (corners[1].uv.x - corners[0].uv.x) * s,
                            corners[0].uv.y + (corners[3].uv.y - corners[0].uv.y) * t);
        vertex.color = Lerp(Lerp(corners[0].color, corners[1].color, s), Lerp(corners[3].color, corners[2].color, s), t);
        return vertex;
    };
    // The corners go in the same order as the source, which is what the copied indices expect.
    cut.vertices.push_back(at(s0, t0));
    cut.vertices.push_back(at(s1, t0));
    cut.vertices.push_back(at(s1, t1));
    cut.vertices.push_back(at(s0, t1));
    return true;
}
