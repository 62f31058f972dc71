#include "debug/BaseCheatPanel.h"

#include "platform/engine/core/SceneObject.h"

void BaseCheatPanel::Open() { GetSceneObject().SetActive(true); }

void BaseCheatPanel::Close() { GetSceneObject().SetActive(false); }

bool BaseCheatPanel::InvokeOperation(std::string_view name, SceneObject* argument) {
    (void)argument;
    if (name == "Open") {
        Open();
    } else if (name == "Close") {
        Close();
    } else {
        return false;
    }
    return true;
}
