#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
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

// Everything one frame draws, back to front: world sprites first, then canvases. Clearing keeps
// the commands' storage, so a steady frame refills it without allocating.
class DrawList {
public:
    // A cleared command at the end (no texture, no triangles, no clip), in reused storage.
    DrawCommand& Append();
    void Add(DrawCommand command) { Append() = std::move(command); }
    // Appends an upright quad as Quad lays it out, without allocating once storage is warm.
    DrawCommand& AddQuad(std::shared_ptr<const Texture> texture, const Rect& rect, const Color& color,
                         const Rect& uv = Rect(0.0f, 0.0f, 1.0f, 1.0f));
    std::span<const DrawCommand> Commands() const { return {_commands.data(), _count}; }
    std::span<DrawCommand> MutableCommands() { return {_commands.data(), _count}; }
    // Lets go of the textures (so unused pictures can be freed) but keeps the storage.
    void Clear();
    // The same content as `other`, reusing this list's storage.
    void CopyFrom(const DrawList& other);

    // Two triangles covering `rect`, with the whole texture or `uv` of it.
    static DrawCommand Quad(std::shared_ptr<const Texture> texture, const Rect& rect, const Color& color,
                            const Rect& uv = Rect(0.0f, 0.0f, 1.0f, 1.0f)) {
        DrawCommand command;
        SetQuad(command, std::move(texture), rect, color, uv);
        return command;
    }
    static void SetQuad(DrawCommand& command, std::shared_ptr<const Texture> texture, const Rect& rect, const Color& color,
                        const Rect& uv = Rect(0.0f, 0.0f, 1.0f, 1.0f));

    // Corners bottom-left, bottom-right, top-right, top-left with texture coordinates running along
    // the edges, as Quad lays them out (sprites and interface pictures are such quads).
    static bool IsUprightQuad(const DrawCommand& command);
    // An upright quad laid out as Quad lays it out, cut to `bounds` with its texture coordinates
    // and colours cut in proportion; a quad wholly outside comes back without triangles. Nothing
    // when the command is no such quad or already lies inside.
    static std::optional<DrawCommand> CroppedQuad(const DrawCommand& command, const Rect& bounds);
    // As CroppedQuad, into `cut` (reusing its storage); false where CroppedQuad answers nothing.
    static bool CropQuad(const DrawCommand& command, const Rect& bounds, DrawCommand& cut);
    // The screen box the command's triangles cover (within its clip); empty for no triangles.
    static Rect Bounds(const DrawCommand& command);
    // Same texture, triangles, colours and clip.
    static bool SameCommand(const DrawCommand& a, const DrawCommand& b);
    // As SameCommand, but corners may lie up to `tolerance` pixels apart on each axis.
    static bool NearlySameCommand(const DrawCommand& a, const DrawCommand& b, float tolerance);

private:
    std::vector<DrawCommand> _commands;
    std::size_t _count = 0;
};
