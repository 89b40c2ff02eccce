#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/CanvasScaler.h"
#include "game/promotion/PromotBannerShowOptions.h"
#include "game/promotion/PromotItem.h"
#include "game/promotion/PromotSystemManagers.h"

namespace PromotSystem {

/// The house banner: a display item that sizes its card from a preset of the current orientation
/// and sits centred against the top or bottom edge of its canvas.
class PromotBanner : public PromotItem {
public:
    static constexpr const char* kTemplateName = "PromotBanner";

    struct PromotBannerSizePreset {
        PromotBannerType type = PromotBannerType::Banner;
        /// The width as a share of the canvas reference width.
        float lengthRation = 0.6f;
        float heightPreset = 100;
        /// The first preset of `type`, or null.
        static const PromotBannerSizePreset* GetSizePreset(const std::vector<PromotBannerSizePreset>& list,
                                                           PromotBannerType type);
        /// (lengthRation × canvasWidth cut toward zero, heightPreset).
        engine::Vector2 GetBannerSize(float canvasWidth) const;
        static void Reflect(engine::TypeBuilder<PromotBannerSizePreset>& t);
    };

    std::vector<PromotBannerSizePreset> bannerSizeLandscapePreset;
    std::vector<PromotBannerSizePreset> bannerSizePortraitPreset;

    engine::CanvasScaler* canvasScaler();
    PromotBannerType type() const { return nowType; }
    PromotBannerPosition position() const { return nowPosition; }
    void SetToTargetLayout(PromotBannerType type, PromotBannerPosition position);
    /// Displays the banner in `banner` (made when needed) with the given layout.
    static PromotBanner* Load(engine::Ref<PromotBanner>& banner, PromotBannerType type, PromotBannerPosition position);
    void FreshLayout();

    bool IsPromotInfoReady() override;
    std::shared_ptr<PromotGame> GetPromotInfo(const PromotGame* cullItem) override;
    static void Reflect(engine::TypeBuilder<PromotBanner>& t);

private:
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    PromotBannerType nowType = PromotBannerType::Banner;
    PromotBannerPosition nowPosition = PromotBannerPosition::Top;
};

}  // namespace PromotSystem
