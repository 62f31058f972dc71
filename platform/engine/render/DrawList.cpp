#include "platform/engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace {


Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Corners bottom-left, bottom-right, top-right, top-left on screen, texture coordinates running
// along the edges (as sprites and interface pictures are laid out).
bool IsUprightQuad(const DrawCommand& command) {
    static const std::vector<int> QUAD_INDICES = {0, 1, 2, 0, 2, 3};
    if (command.vertices.size() != 4 || command.indices != QUAD_INDICES) {
        return false;
    }
    const auto& v = command.vertices;
    return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
           v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
           v[1].position.x > v[0].position.x && v[3].position.y > v[0].position.y && v[0].uv.y == v[1].uv.y &&
           v[2].uv.y == v[3].uv.y && v[0].uv.x == v[3].uv.x && v[1].uv.x == v[2].uv.x;
}

// The part [from, to] (0..1 along an edge whose texture coordinate runs from `start` to `end`)
// widened to whole texels, so the cut edge falls on a texel border and the picture keeps its scale.
void SnapToTexels(float& from, float& to, float start, float end, int texels) {
    if (texels <= 0 || start == end) {
        return;
    }
    float a = start + (end - start) * from;
    float b = start + (end - start) * to;
    float low = std::floor(std::min(a, b) * static_cast<float>(texels)) / static_cast<float>(texels);
    float high = std::ceil(std::max(a, b) * static_cast<float>(texels)) / static_cast<float>(texels);
    float first = (low - start) / (end - start);
    float second = (high - start) / (end - start);
    from = std::clamp(std::min(first, second), 0.0f, 1.0f);
    to = std::clamp(std::max(first, second), 0.0f, 1.0f);
}

}  // namespace

std::optional<DrawCommand> DrawList::CroppedQuad(const DrawCommand& command, const Rect& bounds) {
    if (!IsUprightQuad(command)) {
        return std::nullopt;
    }
    const std::vector<DrawVertex>& corners = command.vertices;
    float x0 = corners[0].position.x, x1 = corners[1].position.x;
    float y0 = corners[0].position.y, y1 = corners[3].position.y;
    float left = std::max(x0, bounds.x), right = std::min(x1, bounds.XMax());
    float bottom = std::max(y0, bounds.y), top = std::min(y1, bounds.YMax());
    if (left == x0 && right == x1 && bottom == y0 && top == y1) {
        return std::nullopt;
    }
    DrawCommand cut = command;
    if (left >= right || bottom >= top) {
        cut.vertices.clear();
        cut.indices.clear();
        return cut;
    }
    float s0 = (left - x0) / (x1 - x0), s1 = (right - x0) / (x1 - x0);
    float t0 = (bottom - y0) / (y1 - y0), t1 = (top - y0) / (y1 - y0);
    if (command.texture != nullptr) {
        SnapToTexels(s0, s1, corners[0].uv.x, corners[1].uv.x, command.texture->Width());
        SnapToTexels(t0, t1, corners[0].uv.y, corners[3].uv.y, command.texture->Height());
    }
    auto at = [&corners, x0, x1, y0, y1](float s, float t) {
        DrawVertex vertex;
        vertex.position = Vector2(x0 + (x1 - x0) * s, y0 + (y1 - y0) * t);
        vertex.uv = Vector2(corners[0].uv.x + (corners[1].uv.x - corners[0].uv.x) * s,
                            corners[0].uv.y + (corners[3].uv.y - corners[0].uv.y) * t);
        vertex.color = Lerp(Lerp(corners[0].color, corners[1].color, s), Lerp(corners[3].color, corners[2].color, s), t);
        return vertex;
    };
    cut.vertices = {at(s0, t0), at(s1, t0), at(s1, t1), at(s0, t1)};
    return cut;
}
