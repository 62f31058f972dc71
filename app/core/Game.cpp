#include "app/core/Game.h"

#include "platform/engine/core/Time.h"

void Game::OnAwake() { timestampAtGameCreated = GetTime().RealtimeSinceStartup(); }

void Game::Reflect(FieldVisitor& fields) {
    // Set at run time, so neither saved nor checked.
    fields.Field("timestampAtGameCreated", timestampAtGameCreated, FieldFlags::Hidden | FieldFlags::NotSaved);
}
