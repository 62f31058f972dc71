/*
 * Only scopes compile-time values, so they can be used in constant expressions, and changing one
 * needs a rebuild.
 */
#pragma once
#include "ads/core/BannerPos.h"
#include "ads/core/GameTypeId.h"

// Build-time constants of the ads framework.
class AdServiceConfig final {
public:
    static constexpr bool GooglePlay_Use_RemovePermission_AD_ID = true;
    static constexpr BannerPos BANNER_ORIENTATION = BannerPos::BOTTOM_CENTER;
    static constexpr GameTypeId GameType = GameTypeId::DressUp;
};
