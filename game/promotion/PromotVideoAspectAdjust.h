/*
 * Declares the component that resizes a picture on every update. The limits and sources are
 * reflected settings, while the scale and target size are results that each refresh overwrites.
 */
#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

/// Sizes a video (or picture) inside a limiting area to the source's aspect by one of six rules.
class PromotVideoAspectAdjust : public engine::Behaviour {
public:
    enum class AspectAdjustType {
        // Stretches each axis on its own, so the source's aspect is lost and the area is filled
        // exactly.
        NoScaling = 0,
        FitVertically = 1,
        FitHorizontally = 2,
        FitInside = 3,
        // Covers the whole area; the longer axis may reach beyond it.
        FitOutside = 4,
        FitBetweenInsideAndOutSide = 5
    };

    AspectAdjustType adjustType = AspectAdjustType::NoScaling;
    // Overwritten from limitAreaRect when that is set; otherwise this value is the limit.
    engine::Vector2 limitAreaSize{96, 96};
    /// Kept when there is no source.
    engine::Vector2 videoSourceSize{100, 100};
    // x and y hold the raw axis ratios, z the vertical factor actually applied.
    engine::Vector3 sizeScale{1, 1, 1};
    engine::Vector2 targetSize{100, 100};
    engine::Ref<engine::RectTransform> limitAreaRect;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::RawImage> videoImage;
    engine::Ref<engine::Image> spriteImage;

    std::shared_ptr<engine::Texture> sourceTexture() const;
    engine::RectTransform* adjustTargetRect();
    void FreshImageSize();
    void Update() override { FreshImageSize(); }
    static void Reflect(engine::TypeBuilder<PromotVideoAspectAdjust>& t);

private:
    engine::Ref<engine::RectTransform> _adjustTargetRect;
};
