#include "platform/engine/render/Texture.h"

Texture::Pixels Texture::Held() const {
    std::lock_guard lock(_state);
    return _image;
}

Texture::Pixels Texture::Image() const {
    if (Pixels held = Held()) {
        return held;
    }
    std::lock_guard decoding(_decoding);
    if (Pixels held = Held()) {
        return held;  // decoded by another thread while this one waited
    }
    RgbaImage image;
    if (_decoder) {
        if (std::optional<RgbaImage> decoded = _decoder(); decoded && decoded->width == _width && decoded->height == _height) {
            image = std::move(*decoded);
        }
    }
    auto pixels = std::make_shared<const RgbaImage>(std::move(image));
    std::lock_guard lock(_state);
    _image = pixels;
    _decoded.store(true, std::memory_order_release);
    return pixels;
}

std::size_t Texture::DecodedBytes() const {
    std::lock_guard lock(_state);
    return _image != nullptr ? _image->pixels.size() : 0;
}

std::size_t Texture::DropPixels() const {
    if (!_decoder) {
        return 0;
    }
    std::unique_lock decoding(_decoding, std::try_to_lock);
    if (!decoding.owns_lock()) {
        return 0;
    }
    Pixels dropped;
    {
        std::lock_guard lock(_state);
        if (_image == nullptr || _image->IsEmpty()) {
            return 0;  // not decoded, or failed: a failure is reported once, not at every draw
        }
        dropped.swap(_image);
        _decoded.store(false, std::memory_order_release);
    }
    return dropped->pixels.size();  // freed here unless a draw still holds them
}
