#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/render/RgbaImage.h"

// A picture kept on the CPU side; backends upload it on first use and cache it by Id, so a
// texture is shared by every sprite and interface element that shows it. A picture from a file
// knows its size from the file's header and is decoded when first drawn (or on a decoder thread
// before that), so pictures nobody shows take no memory; its pixels may be let go again once it
// is no longer shown (DropPixels) and are decoded anew when next drawn.
class Texture {
public:
    // Must be safe to run on any thread, more than once; nothing (after logging why) when the
    // picture is bad.
    using Decoder = std::function<std::optional<RgbaImage>()>;
    // Decoded pixels, held for as long as the holder needs them: letting the texture's pixels go
    // never pulls them from under a draw or an upload in progress.
    using Pixels = std::shared_ptr<const RgbaImage>;

    Texture(RgbaImage image, std::string name)
        : _width(image.width),
          _height(image.height),
          _name(std::move(name)),
          _id(NextId()),
          _image(std::make_shared<const RgbaImage>(std::move(image))) {
        _decoded.store(true, std::memory_order_release);
    }
    Texture(int width, int height, std::string name, Decoder decoder)
        : _width(width), _height(height), _name(std::move(name)), _id(NextId()), _decoder(std::move(decoder)) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The pixels (never null), decoded now when they are not (or once the thread decoding them is
    // done); an empty image when the picture could not be decoded, which is tried only once.
    Pixels Image() const;
    bool IsDecoded() const { return _decoded.load(std::memory_order_acquire); }
    // Bytes of decoded pixels the texture holds now.
    std::size_t DecodedBytes() const;
    // Lets the decoded pixels go, unless the picture cannot be decoded again (made from pixels, or
    // failed) or a thread is decoding it right now; answers the bytes let go. Holders of Pixels
    // keep theirs.
    std::size_t DropPixels() const;
    // The last frame whose draw list showed it (the renderer's count; 0: never).
    void MarkShown(std::uint64_t frame) const { _lastShown.store(frame, std::memory_order_relaxed); }
    std::uint64_t LastShown() const { return _lastShown.load(std::memory_order_relaxed); }
    const std::string& Name() const { return _name; }
    std::uint64_t Id() const { return _id; }

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1);
    }
    Pixels Held() const;

    int _width;
    int _height;
    std::string _name;
    std::uint64_t _id;
    Decoder _decoder;
    mutable std::mutex _decoding;  // one decode at a time; a second reader waits for the first
    mutable std::mutex _state;     // guards _image only, held briefly
    mutable Pixels _image;         // null: not decoded (yet, or let go)
    mutable std::atomic<bool> _decoded{false};
    mutable std::atomic<std::uint64_t> _lastShown{0};
};
