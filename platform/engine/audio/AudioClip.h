#pragma once
#include <memory>
#include <string>
#include <utility>

// What a backend keeps of a decoded sound (for SDL_mixer, its chunk).
class IAudioClipData {
public:
    virtual ~IAudioClipData() = default;
};

// A decoded sound, named by its resource path. Made by the audio system, which owns it for its
// whole life, so sources may hold plain pointers to clips.
class AudioClip final {
public:
    AudioClip(std::string name, float lengthSeconds, std::unique_ptr<IAudioClipData> data)
        : _name(std::move(name)), _length(lengthSeconds), _data(std::move(data)) {}

    const std::string& Name() const { return _name; }
    // Seconds; 0 when the format does not say (Ogg Vorbis read without a device).
    float Length() const { return _length; }
    IAudioClipData* Data() const { return _data.get(); }

private:
    std::string _name;
    float _length;
    std::unique_ptr<IAudioClipData> _data;
};
