#include "ads/houseads/BackFillImplementation.h"

#include "ads/houseads/CrossPromoLocalizator.h"
#include "platform/engine/core/Log.h"

void BackFillImplementation::OnInited() {
    CrossPromoLocalizator localizator(_androidBridge);
    Log::Info("CrossPromo lang - " + localizator.CurrentLangCode().value_or(""));
}
