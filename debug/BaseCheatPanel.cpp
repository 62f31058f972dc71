/*
 * Shows and hides a debug panel by switching its scene object's active state, and offers both as
 * named operations.
 */
#include "debug/BaseCheatPanel.h"

#include "platform/engine/core/SceneObject.h"

void BaseCheatPanel::Open() { GetSceneObject().SetActive(true); }

void BaseCheatPanel::Close() { GetSceneObject().SetActive(false); }

void BaseCheatPanel::Reflect(FieldVisitor& fields) {
    fields.Operation("Open", &BaseCheatPanel::Open);
    fields.Operation("Close", &BaseCheatPanel::Close);
}
