/*
 * Puts the virtual ScriptName() before each message, so an override applies.
 */
#include "util/BaseLogScript.h"

#include "platform/engine/core/Log.h"

void BaseLogScript::ScriptLog(std::string_view message) const { Log::Info(ScriptName() + " - " + std::string(message)); }
