#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/anim/AnimationClip.h"
#include "platform/engine/anim/AnimatorController.h"

class Resources;

// Reads animation clip and animator controller files. Never throws: a bad file gives nothing and
// one error line naming the file and the key that was wrong.
//
// Clip:       {"duration": 0.5, "loop": false, "curves": [{"path": "Star", "property": "alpha",
//              "keys": [{"time": 0, "value": 1, "interpolation": "easeOut"}, ...]}]}
//             property: position, scale (2 or 3 numbers), rotation, alpha (1), color (3 or 4);
//             interpolation: linear (default), easeIn, easeOut, easeInOut, step.
// Controller: {"parameters": {"camSize": false}, "entry": "Idle",
//              "states": [{"name": "Idle", "clip": "Animations/Camera/Idle"}],
//              "transitions": [{"from": "Idle", "to": "Zoom", "parameter": "camSize", "value": true}]}
//             "from" absent or "*" means any state; a state without "clip" holds what it has.
class AnimationFileReader final {
public:
    static constexpr std::size_t MAX_CURVES = 256;
    static constexpr std::size_t MAX_KEYS = 4096;
    static constexpr std::size_t MAX_STATES = 256;

    struct ClipResult {
        std::optional<AnimationClip> clip;
        std::string error;
    };
    struct ControllerResult {
        std::optional<AnimatorController> controller;
        std::string error;
    };

    static ClipResult ParseClip(std::string_view text, std::string_view source);
    // Clip files are read through `loadClip`, which answers their text or nothing.
    template <class LoadText>
    static ControllerResult ParseController(std::string_view text, std::string_view source, LoadText loadClip);

    // Loads a controller and its clips from the resource folder; logs the one error and answers
    // null when anything is wrong, so an animator on it does nothing.
    static std::shared_ptr<const AnimatorController> LoadController(const Resources& resources, const std::string& path);

private:
    struct Draft {
        std::optional<AnimatorController> controller;
        std::vector<std::string> clipPaths;  // per state; empty for a state without a clip
        std::string error;
    };
    static Draft ParseControllerDraft(std::string_view text, std::string_view source);
};

template <class LoadText>
AnimationFileReader::ControllerResult AnimationFileReader::ParseController(std::string_view text, std::string_view source,
                                                                           LoadText loadClip) {
    Draft draft = ParseControllerDraft(text, source);
    if (!draft.controller) {
        return {std::nullopt, draft.error};
    }
    for (std::size_t i = 0; i < draft.clipPaths.size(); ++i) {
        const std::string& clipPath = draft.clipPaths[i];
        if (clipPath.empty()) {
            continue;
        }
        std::optional<std::string> clipText = loadClip(clipPath);
        if (!clipText) {
            return {std::nullopt, "Animation clip '" + clipPath + "' of controller '" + std::string(source) + "' (states[" +
                                      std::to_string(i) + "].clip) was not found"};
        }
        ClipResult clip = ParseClip(*clipText, clipPath);
        if (!clip.clip) {
            return {std::nullopt, clip.error};
        }
        draft.controller->states[i].clip = std::make_shared<const AnimationClip>(std::move(*clip.clip));
    }
    return {std::move(draft.controller), ""};
}
