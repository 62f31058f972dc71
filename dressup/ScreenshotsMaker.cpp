/*
 * Saves the screen to a time-stamped PNG when a key is pressed in a developer build. OnAwake keeps
 * one instance alive across scene loads; Update watches the key, and MakeScreenshot builds the
 * name, asks for the capture and, if that is accepted, plays the shutter. The services come
 * through Construct, and each is checked for null before use.
 */
#include "dressup/ScreenshotsMaker.h"

#include "dressup/AudioUtils.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/core/BuildFlavour.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/World.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/ScreenCapture.h"
#include "platform/engine/services/ApplicationInfo.h"

void ScreenshotsMaker::Reflect(FieldVisitor& fields) {
    fields.Field("superSize", superSize);
    fields.Field("audioMakeScreenshot", audioMakeScreenshot, FieldFlags::CanBeEmpty);
}

void ScreenshotsMaker::OnAwake() {
    if (ScreenshotsMaker* existing = instance.Get(); existing != nullptr && existing != this) {
        // The newcomer removes its own object and leaves the handle alone, so its OnDestroy finds
        // the first instance there and does not reset it.
        GetWorld().Destroy(GetSceneObject());
        return;
    }
    instance = this;
    GetWorld().DontDestroyOnLoad(GetSceneObject());
}

void ScreenshotsMaker::OnDestroy() {
    // This object already reads as destroyed; a handle left behind would outlive its world.
    if (instance.IsEmpty() || instance.Get() == this) {
        instance.Reset();
    }
}

void ScreenshotsMaker::Update() {
    if constexpr (DEVELOPER_BUILD) {
        if (_input != nullptr && _input->GetKeyDown(KeyCode::P)) {
            MakeScreenshot();
        }
    }
}

std::string ScreenshotsMaker::FileNameAt(std::time_t when) const {
    std::tm local{};
    localtime_r(&when, &local);
    // The stamp needs 14 digits and a terminator for a four-digit year, well within 32 bytes.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    std::string folder = _applicationInfo != nullptr ? _applicationInfo->PersistentDataPath().string() : std::string();
    int width = _screen != nullptr ? _screen->Width() : 0;
    int height = _screen != nullptr ? _screen->Height() : 0;
    // A 1080 by 1920 screen gives a name starting with 1080_1920_, whatever superSize is. The
    // stamp counts whole seconds, so two shots within one second share a name.
    return folder + "/" + std::to_string(width) + "_" + std::to_string(height) + "_" + stamp + ".png";
}

void ScreenshotsMaker::MakeScreenshot() {
    if (_capture == nullptr) {
        Log::Error(PrintScriptLocation() + ": no screen capture was given; no screenshot taken");
        return;
    }
    std::string name = FileNameAt(std::time(nullptr));
    // Written once this frame is drawn; a bad multiplier is logged by the capture itself.
    if (!_capture->CaptureScreenshot(name, superSize)) {
        return;
    }
    Log::Info("Screenshot saved to " + name);
    PlayShutter();
}

void ScreenshotsMaker::PlayShutter() {
    if (_audio == nullptr || audioMakeScreenshot.empty()) {
        return;
    }
    // The source is looked up for each shot, because this object outlives scene changes and a
    // source found in a scene may not.
    AudioUtils::PlaySound(GetWorld().FindObjectOfType<AudioSource>(), _audio->LoadClip(audioMakeScreenshot));
}
