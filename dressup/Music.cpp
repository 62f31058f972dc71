#include "dressup/Music.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/services/PreferenceStore.h"

void Music::Reflect(FieldVisitor& fields) { fields.Field("on", on); }

void Music::Start() {
    if (_preferences != nullptr) {
        on = _preferences->GetInt(MUZ_KEY, 1) != 0;
    }
}

void Music::BtnSound() {
    on = !on;
    if (_preferences == nullptr) {
        Log::Error("Music - no preference store to keep 'muz' in");
        return;
    }
    _preferences->SetInt(MUZ_KEY, on ? 1 : 0);
}

bool Music::InvokeOperation(std::string_view name, SceneObject* argument) {
    (void)argument;
    if (name != "BtnSound") {
        return false;
    }
    BtnSound();
    return true;
}
