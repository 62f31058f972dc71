/*
 * Draws a texture or plain colour in a rectangle, whole or cut down to its fill. DrawRect places
 * it, then AppendDrawCommands adds a single quad for unfilled, horizontal and vertical images, or
 * triangle fans made from FillPolygons for radial ones. Polygons are built in a unit square with y
 * upward, then scaled to both the screen rectangle and the texture area. Drawing reads only the
 * texture and its UV rectangle, which Awake and SetSprite take from the sprite.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/core/SceneObject.h"

#include <cmath>
#include <numbers>

#include "platform/engine/ui/RectTransform.h"

namespace {

// Serves as tolerance for direction components, unit square distances and degrees alike.
constexpr float EPSILON = 1e-5f;

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Where a ray from `center` (inside the unit square) leaves it.
Vector2 ExitPoint(Vector2 center, float degrees) {
    Vector2 direction(std::cos(Radians(degrees)), std::sin(Radians(degrees)));
    // Each side the ray heads for gives a travel length, and the shortest is the exit. From (0.5,
    // 0.5) at 0 degrees only the right side counts: t is 0.5 and the exit (1, 0.5).
    float t = 1e9f;
    if (direction.x > EPSILON) t = std::min(t, (1.0f - center.x) / direction.x);
    // Near-zero components are skipped because rounding gives them a stray sign: from (0, 0) at 90
    // degrees, a tiny negative x would make t zero and end the ray where it began.
    if (direction.x < -EPSILON) t = std::min(t, -center.x / direction.x);
    if (direction.y > EPSILON) t = std::min(t, (1.0f - center.y) / direction.y);
    if (direction.y < -EPSILON) t = std::min(t, -center.y / direction.y);
    return center + direction * t;
}

// The part of the unit square swept from `start` by `sweep` degrees about `center`, counter-clockwise
// when `sign` is 1 and clockwise when it is -1.
std::vector<Vector2> Pie(Vector2 center, float start, float sweep, float sign) {
    std::vector<std::pair<float, Vector2>> boundary;
    for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
        // A corner lying on the center has no angle of its own; Radial90 sweeps about such a
        // corner.
        if (Vector2::Distance(corner, center) < EPSILON) {
            continue;
        }
        float angle = std::atan2(corner.y - center.y, corner.x - center.x) * 180.0f / std::numbers::pi_v<float>;
        // Degrees travelled from the start to this corner in the sweep's direction. Adding 720
        // keeps fmod's argument positive for the starts used here. Clockwise from 90, a corner at
        // 45 gives (45 - 90) * -1 = 45.
        float along = std::fmod((angle - start) * sign + 720.0f, 360.0f);
        // Corners at either end of the sweep are left out, as ExitPoint supplies those points and
        // they would appear twice.
        if (along > EPSILON && along < sweep - EPSILON) {
            boundary.emplace_back(along, corner);
        }
    }
    // The outline must follow the sweep, or its edges would cross.
    std::sort(boundary.begin(), boundary.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> polygon{center, ExitPoint(center, start)};
    for (const auto& [along, corner] : boundary) {
        polygon.push_back(corner);
    }
    polygon.push_back(ExitPoint(center, start + sign * sweep));
    if (sign < 0.0f) {
        // The center stays first, because the triangles fan out from it.
        std::reverse(polygon.begin() + 1, polygon.end());  // keep the winding counter-clockwise
    }
    return polygon;
}

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

}  // namespace

void Image::Reflect(FieldVisitor& fields) {
    fields.Field("sprite", _sprite, FieldFlags::CanBeNull);
    fields.Field("imageType", _type, FieldFlags::CanBeZero);
    fields.Field("fillMethod", _fillMethod, FieldFlags::CanBeZero);
    fields.Field("fillAmount", _fillAmount, FieldFlags::CanBeZero);
    fields.Field("fillOrigin", _fillOrigin, FieldFlags::CanBeZero);
    fields.Field("fillClockwise", _fillClockwise);
    fields.Field("preserveAspect", _preserveAspect);
}

void Image::SetTexture(std::shared_ptr<const Texture> texture, const Rect& uv) {
    _texture = std::move(texture);
    _uv = uv;
}

std::vector<std::vector<Vector2>> Image::FillPolygons() const {
    if (_type != ImageType::Filled) {
        return {Box(0, 0, 1, 1)};
    }
    float amount = _fillAmount;
    if (amount <= 0.0f) {
        return {};
    }
    // Keeps the origin a valid index into the four-entry tables below.
    int origin = std::clamp(_fillOrigin, 0, 3);
    float sign = _fillClockwise ? -1.0f : 1.0f;
    switch (_fillMethod) {
        // For the two bar fills, an origin other than 1 acts as 0.
        case FillMethod::Horizontal: return {origin == 1 ? Box(1.0f - amount, 0, 1, 1) : Box(0, 0, amount, 1)};
        case FillMethod::Vertical: return {origin == 1 ? Box(0, 1.0f - amount, 1, 1) : Box(0, 0, 1, amount)};
        case FillMethod::Radial90: {
            static constexpr Vector2 CORNERS[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The angle where a clockwise sweep about this corner begins; a counter-clockwise one
            // begins at the other end of the same quarter. For origin 0, clockwise runs from 90
            // down to 0 and counter-clockwise from 0 up to 90.
            float clockwiseStart = 90.0f - 90.0f * static_cast<float>(origin);
            float start = _fillClockwise ? clockwiseStart : clockwiseStart - 90.0f;
            return {Pie(CORNERS[origin], start, 90.0f * amount, sign)};
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 EDGES[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            // The same scheme over a half turn. Origin 0, clockwise, at amount 0.5 sweeps from 180
            // to 90 degrees about (0.5, 0), which is the left half of the picture.
            float clockwiseStart = 180.0f - 90.0f * static_cast<float>(origin);
            float start = _fillClockwise ? clockwiseStart : clockwiseStart - 180.0f;
            return {Pie(EDGES[origin], start, 180.0f * amount, sign)};
        }
        case FillMethod::Radial360: {
            if (amount >= 1.0f) {
                return {Box(0, 0, 1, 1)};
            }
            // Origins 0 to 3 start at -90, 0, 90 and 180 degrees, whichever way the fill turns.
            float start = -90.0f + 90.0f * static_cast<float>(origin);
            // Two halves, so each piece stays convex for a fan.
            std::vector<std::vector<Vector2>> pieces;
            float first = std::min(amount, 0.5f) * 360.0f;
            pieces.push_back(Pie({0.5f, 0.5f}, start, first, sign));
            if (amount > 0.5f) {
                // The second piece starts opposite the first: amount 0.75 gives a sweep of 180
                // degrees, then one of 90.
                pieces.push_back(Pie({0.5f, 0.5f}, start + sign * 180.0f, (amount - 0.5f) * 360.0f, sign));
            }
            return pieces;
        }
    }
    return {};
}

Rect Image::DrawRect() const {
    const RectTransform* rectTransform = GetRectTransform();
    if (rectTransform == nullptr) {
        return Rect();
    }
    Rect rect = rectTransform->ScreenRect();
    if (!_preserveAspect || !_texture || _texture->Height() <= 0 || _uv.height <= 0.0f) {
        return rect;
    }
    // Uses the pixel size of the shown UV area, not of the whole texture, so a sprite cut from a
    // larger sheet keeps its own shape.
    float pictureAspect = (_texture->Width() * _uv.width) / (_texture->Height() * _uv.height);
    if (rect.height <= 0.0f || pictureAspect <= 0.0f) {
        return rect;
    }
    Vector2 pivot = rectTransform->Pivot();
    // The pivot shares out the spare room. A square picture in a 200x100 rectangle is drawn 100
    // wide, and a pivot x of 0.5 moves it 50 to the right.
    if (rect.width / rect.height > pictureAspect) {
        float width = rect.height * pictureAspect;
        return Rect(rect.x + (rect.width - width) * pivot.x, rect.y, width, rect.height);
    }
    float height = rect.width / pictureAspect;
    return Rect(rect.x, rect.y + (rect.height - height) * pivot.y, rect.width, height);
}

void Image::AppendDrawCommands(DrawList& list, const std::optional<Rect>& clip) {
    Rect rect = DrawRect();
    Color color = DrawColor();
    if (rect.width <= 0.0f || rect.height <= 0.0f || color.a <= 0.0f) {
        return;
    }
    // Plain and bar-filled pictures are one box: drawn without building polygons.
    if (_type != ImageType::Filled || _fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        float amount = _type == ImageType::Filled ? _fillAmount : 1.0f;
        if (amount <= 0.0f) {
            return;
        }
        bool fromEnd = _type == ImageType::Filled && std::clamp(_fillOrigin, 0, 3) == 1;
        bool vertical = _type == ImageType::Filled && _fillMethod == FillMethod::Vertical;
        float s0 = 0.0f, s1 = 1.0f, t0 = 0.0f, t1 = 1.0f;  // the shown part, 0..1 of the drawn rectangle
        // These references pick the axis that the fill shortens; the other axis keeps its full
        // 0..1.
        float& low = vertical ? t0 : s0;
        float& high = vertical ? t1 : s1;
        if (fromEnd) {
            low = 1.0f - amount;
        } else {
            high = amount;
        }
        Rect shown(rect.x + s0 * rect.width, rect.y + t0 * rect.height, (s1 - s0) * rect.width, (t1 - t0) * rect.height);
        // t grows upward but v starts at the top row, so the upper edge t1 sets the first v. With
        // the full UV area, a vertical fill of 0.25 from the bottom shows v from 0.75 to 1.
        Rect uv(_uv.x + s0 * _uv.width, _uv.y + (1.0f - t1) * _uv.height, (s1 - s0) * _uv.width, (t1 - t0) * _uv.height);
        DrawCommand& command = list.AddQuad(_texture, shown, color, uv);
        command.clip = clip;
        return;
    }
    DrawCommand command;
    command.texture = _texture;
    command.clip = clip;
    for (const auto& polygon : FillPolygons()) {
        // All pieces share one vertex list, so each piece's indices are offset by the vertices
        // already there.
        int first = static_cast<int>(command.vertices.size());
        for (Vector2 point : polygon) {
            Vector2 position(rect.x + point.x * rect.width, rect.y + point.y * rect.height);
            Vector2 uv(_uv.x + point.x * _uv.width, _uv.y + (1.0f - point.y) * _uv.height);
            command.vertices.push_back(DrawVertex{position, uv, color});
        }
        // Fans n points into n - 2 triangles: four points give 0, 1, 2 and 0, 2, 3.
        for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
            command.indices.insert(command.indices.end(), {first, first + i, first + i + 1});
        }
    }
    if (!command.indices.empty()) {
        list.Add(std::move(command));
    }
}

void Image::Awake() {
    // A value written through Reflect goes straight to the field, so it gets the setter's clamp
    // here.
    SetFillAmount(_fillAmount);
    // A texture set before Awake takes precedence over the sprite.
    if (_sprite != nullptr && _texture == nullptr) {
        SetTexture(_sprite->GetTexture(), _sprite->UvRect());
    }
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    _sprite = std::move(sprite);
    if (_sprite != nullptr) {
        SetTexture(_sprite->GetTexture(), _sprite->UvRect());
    } else {
        // The default argument also resets the UV area to the whole picture.
        SetTexture(nullptr);
    }
}
