#pragma once
#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/platform/AdNetworkClient.h"
#include "game/promotion/PromotBannerShowOptions.h"

/// A banner request: the network's position and the banner size.
struct BannerShowOptions {
    engine::AdBannerPosition Position = engine::AdBannerPosition::Top;
    PromotSystem::PromotBannerType Size = PromotSystem::PromotBannerType::SmartBanner;

    friend bool operator==(const BannerShowOptions&, const BannerShowOptions&) = default;

    /// Content sets a slot's request as {"Position": "Top"|"Bottom", "Size": "SmartBanner"|"Banner"}.
    static void Reflect(engine::TypeBuilder<BannerShowOptions>& t)
    {
        t.Field("Position", &BannerShowOptions::Position).Field("Size", &BannerShowOptions::Size);
    }
};

/// The position's name as log lines write it ("TOP", "BOTTOM").
inline const char* BannerPositionName(engine::AdBannerPosition position)
{
    return position == engine::AdBannerPosition::Top ? "TOP" : "BOTTOM";
}

/// The size's name as log lines write it ("SmartBanner", "Banner").
inline const char* BannerSizeName(PromotSystem::PromotBannerType size)
{
    return size == PromotSystem::PromotBannerType::SmartBanner ? "SmartBanner" : "Banner";
}
