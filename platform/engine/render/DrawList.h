#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/core/Color.h"
#include "platform/engine/core/Rect.h"
#include "platform/engine/core/Vector2.h"
#include "platform/engine/render/Texture.h"

// One corner of a triangle in screen pixels, origin at the bottom-left of the window.
struct DrawVertex {
    Vector2 position;
    Vector2 uv;  // 0..1 across the texture, v = 0 at its top row
    Color color = Color::White();
};

// Triangles to draw with one texture (or a plain colour when it has none), clipped to a
// screen rectangle when one is given.
struct DrawCommand {
    std::shared_ptr<const Texture> texture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::optional<Rect> clip;
};

// Everything one frame draws, back to front: world sprites first, then canvases.
class DrawList {
public:
    void Add(DrawCommand command) { _commands.push_back(std::move(command)); }
    const std::vector<DrawCommand>& Commands() const { return _commands; }
    void Clear() { _commands.clear(); }

    // Two triangles covering `rect`, with the whole texture or `uv` of it.
    static DrawCommand Quad(std::shared_ptr<const Texture> texture, const Rect& rect, const Color& color,
                            const Rect& uv = Rect(0.0f, 0.0f, 1.0f, 1.0f)) {
        DrawCommand command;
        command.texture = std::move(texture);
        command.vertices = {
            {{rect.x, rect.y}, {uv.x, uv.YMax()}, color},
            {{rect.XMax(), rect.y}, {uv.XMax(), uv.YMax()}, color},
            {{rect.XMax(), rect.YMax()}, {uv.XMax(), uv.y}, color},
            {{rect.x, rect.YMax()}, {uv.x, uv.y}, color},
        };
        command.indices = {0, 1, 2, 0, 2, 3};
        return command;
    }

    // An upright quad laid out as Quad lays it out, cut to `bounds` with its texture coordinates
    // and colours cut in proportion; a quad wholly outside comes back without triangles. Nothing
    // when the command is no such quad or already lies inside.
    static std::optional<DrawCommand> CroppedQuad(const DrawCommand& command, const Rect& bounds);

private:
    std::vector<DrawCommand> _commands;
};
