#pragma once
#include <atomic>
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
// before that), so pictures nobody shows take no memory.
class Texture {
public:
    // Must be safe to run on any thread; nothing (after logging why) when the picture is bad.
    using Decoder = std::function<std::optional<RgbaImage>()>;

    Texture(RgbaImage image, std::string name)
        : _width(image.width), _height(image.height), _image(std::move(image)), _name(std::move(name)), _id(NextId()) {
        _decoded.store(true, std::memory_order_release);
    }
    Texture(int width, int height, std::string name, Decoder decoder)
        : _width(width), _height(height), _name(std::move(name)), _id(NextId()), _decoder(std::move(decoder)) {}
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The pixels, decoded now when they are not yet (or once the thread decoding them is done);
    // empty when the picture could not be decoded.
    const RgbaImage& Image() const {
        if (!_decoded.load(std::memory_order_acquire)) {
            std::call_once(_once, [this] {
                if (_decoder) {
                    if (std::optional<RgbaImage> image = _decoder(); image && image->width == _width && image->height == _height) {
                        _image = std::move(*image);
                    }
                }
                _decoded.store(true, std::memory_order_release);
            });
        }
        return _image;
    }
    bool IsDecoded() const { return _decoded.load(std::memory_order_acquire); }
    const std::string& Name() const { return _name; }
    std::uint64_t Id() const { return _id; }

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1);
    }

    int _width;
    int _height;
    mutable std::once_flag _once;
    mutable std::atomic<bool> _decoded{false};
    mutable RgbaImage _image;
    std::string _name;
    std::uint64_t _id;
    Decoder _decoder;
};
