#pragma once
#include <ctime>
#include <string>

#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/services/ApplicationInfo.h"
#include "util/CheckedBehaviour.h"

// Developer key: P saves the whole screen, interface included, into the per-app data folder, at
// superSize times the screen's resolution, with a shutter sound. Only one lives, across scenes.
class ScreenshotsMaker final : public CheckedBehaviour {
    COMPONENT(ScreenshotsMaker, CheckedBehaviour)

public:
    static inline Ref<ScreenshotsMaker> instance;

    void Construct(Input& input, Screen& screen, ScreenCapture& capture, ApplicationInfo& applicationInfo, AudioSystem& audio) {
        _input = &input;
        _screen = &screen;
        _capture = &capture;
        _applicationInfo = &applicationInfo;
        _audio = &audio;
    }

    int superSize = 1;
    std::string audioMakeScreenshot;  // resource path of the shutter sound

    // persistentDataPath/W_H_yyyyMMddHHmmss.png with the screen's size and the local time.
    std::string FileNameAt(std::time_t when) const;

protected:
    void OnAwake() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(FieldVisitor& fields);

private:
    void MakeScreenshot();
    void PlayShutter();

    Input* _input = nullptr;                      // owned by the platform layer, which outlives scenes
    Screen* _screen = nullptr;                    // likewise
    ScreenCapture* _capture = nullptr;            // likewise
    ApplicationInfo* _applicationInfo = nullptr;  // owned by the app, likewise
    AudioSystem* _audio = nullptr;                // owned by the container, likewise
};
