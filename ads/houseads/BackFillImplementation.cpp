/*
 * Logs the current language code of the cross-promo localizator after Init, as empty text when
 * there is none.
 */
#include "ads/houseads/BackFillImplementation.h"

#include "ads/houseads/CrossPromoLocalizator.h"
#include "platform/engine/core/Log.h"
#include "platform/json/Utf8.h"

void BackFillImplementation::OnInited() {
    CrossPromoLocalizator localizator(_androidBridge);
    Log::Info("CrossPromo lang - " + Utf8::Bounded(localizator.CurrentLangCode().value_or("")));
}
