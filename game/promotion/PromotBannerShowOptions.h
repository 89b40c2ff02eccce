#pragma once

namespace PromotSystem {

/// Banner sizes shared by the network banner and the house banner.
enum class PromotBannerType { SmartBanner = 0, Banner = 1 };

/// Where the house banner sits.
enum class PromotBannerPosition { Top = 0, Botton = 1 };

/// The placement of the house banner.
struct PromotBannerShowOptions {
    PromotBannerPosition Position = PromotBannerPosition::Top;
    PromotBannerType Size = PromotBannerType::Banner;
    bool operator==(const PromotBannerShowOptions&) const = default;
};

}  // namespace PromotSystem
