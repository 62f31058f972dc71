#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/render/RgbaImage.h"

// A picture kept on the CPU side; backends upload it on first use and cache it by Id, so a
// texture is shared by every sprite and interface element that shows it.
class Texture {
public:
    Texture(RgbaImage image, std::string name) : _image(std::move(image)), _name(std::move(name)), _id(NextId()) {}

    int Width() const { return _image.width; }
    int Height() const { return _image.height; }
    const RgbaImage& Image() const { return _image; }
    const std::string& Name() const { return _name; }
    std::uint64_t Id() const { return _id; }

private:
    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1);
    }

    RgbaImage _image;
    std::string _name;
    std::uint64_t _id;
};
