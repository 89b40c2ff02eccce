/*
 * Fits a picture's rect to a limiting area by the source's aspect. Each refresh measures the area
 * and the source texture, derives one ratio per axis, lets the chosen rule combine them and writes
 * the size to the rect. Measured sizes stay in fields, so a missing area rect or texture leaves
 * the last or configured value in use.
 */
#include "game/promotion/PromotVideoAspectAdjust.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

// A set video player decides alone: while it has no texture the result is null, and the images are
// not tried.
std::shared_ptr<engine::Texture> PromotVideoAspectAdjust::sourceTexture() const
{
    if (videoPlayer) return videoPlayer->GetTexture();
    if (videoImage) return std::dynamic_pointer_cast<engine::Texture>(videoImage->GetTexture());
    if (spriteImage && spriteImage->GetSprite()) return spriteImage->GetSprite()->GetTexture();
    return nullptr;
}

// The raw image wins over the sprite image. The rect is cached and looked up again only when the
// picture sits on another game object; with no picture the cache is dropped.
engine::RectTransform* PromotVideoAspectAdjust::adjustTargetRect()
{
    engine::Component* picture = videoImage ? static_cast<engine::Component*>(videoImage.Get())
                                            : static_cast<engine::Component*>(spriteImage.Get());
    if (!picture) {
        _adjustTargetRect = nullptr;
        return nullptr;
    }
    if (!_adjustTargetRect || _adjustTargetRect->GetGameObject() != picture->GetGameObject())
        _adjustTargetRect = engine::RectTransform::Of(picture);
    return _adjustTargetRect.Get();
}

void PromotVideoAspectAdjust::FreshImageSize()
{
    if (limitAreaRect) {
        const engine::Rect area = limitAreaRect->GetRect();
        limitAreaSize = engine::Vector2(area.width, area.height);
    }
    if (auto texture = sourceTexture(); texture && texture->GetWidth() > 0 && texture->GetHeight() > 0)
        videoSourceSize = engine::Vector2(float(texture->GetWidth()), float(texture->GetHeight()));
    // A source without size keeps the last known one, so nothing divides by zero.
    if (videoSourceSize.x <= 0 || videoSourceSize.y <= 0) return;
    // Area 100x100 and source 200x50 give sx 0.5 and sy 2. FitInside takes 0.5 for 100x25,
    // FitOutside takes 2 for 400x100, and the average 1.25 gives 250x62.5, rounded up to 250x63.
    const float sx = limitAreaSize.x / videoSourceSize.x;
    const float sy = limitAreaSize.y / videoSourceSize.y;
    float w, h;
    switch (adjustType) {
        case AspectAdjustType::NoScaling:
            w = sx, h = sy;
            break;
        case AspectAdjustType::FitVertically:
            w = h = sy;
            break;
        case AspectAdjustType::FitHorizontally:
            w = h = sx;
            break;
        case AspectAdjustType::FitInside:
            w = h = std::min(sx, sy);
            break;
        case AspectAdjustType::FitOutside:
            w = h = std::max(sx, sy);
            break;
        default:
            w = h = (sx + sy) / 2;
            break;
    }
    sizeScale = engine::Vector3(sx, sy, h);
    targetSize = engine::Vector2(std::ceil(videoSourceSize.x * w), std::ceil(videoSourceSize.y * h));
    if (engine::RectTransform* rect = adjustTargetRect()) {
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, targetSize.x);
        rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, targetSize.y);
    }
}

void PromotVideoAspectAdjust::Reflect(engine::TypeBuilder<PromotVideoAspectAdjust>& t)
{
    t.Field("adjustType", &PromotVideoAspectAdjust::adjustType)
        .Field("limitAreaSize", &PromotVideoAspectAdjust::limitAreaSize)
        .Field("videoSourceSize", &PromotVideoAspectAdjust::videoSourceSize)
        .Field("limitAreaRect", &PromotVideoAspectAdjust::limitAreaRect)
        .Field("videoPlayer", &PromotVideoAspectAdjust::videoPlayer)
        .Field("videoImage", &PromotVideoAspectAdjust::videoImage)
        .Field("spriteImage", &PromotVideoAspectAdjust::spriteImage);
}
