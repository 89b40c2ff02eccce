/*
 * Sizes the banner's card from a preset and pins it to the top or bottom edge, while the game it
 * shows comes from PromotSystemManagers. Load displays an instance and hands it the type and
 * position; SetToTargetLayout stores them and calls FreshLayout, which reads them back to pick the
 * preset and place the card.
 */
#include "game/promotion/PromotBanner.h"

#include <cmath>

#include "game/promotion/PromotCanvasOrientation.h"

namespace PromotSystem {

namespace {

const char* TypeName(PromotBannerType type)
{
    return type == PromotBannerType::SmartBanner ? "SmartBanner" : "Banner";
}

const char* PositionName(PromotBannerPosition position)
{
    return position == PromotBannerPosition::Top ? "Top" : "Botton";
}

std::string Number(float v)
{
    // std::to_string writes six decimals; the trailing zeros go first and then a bare point, so
    // 768.000000 becomes 768 and 0.500000 becomes 0.5. The point stops the erasing, which keeps
    // the zeros of 100.
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

const PromotBanner::PromotBannerSizePreset* PromotBanner::PromotBannerSizePreset::GetSizePreset(
    const std::vector<PromotBannerSizePreset>& list, PromotBannerType type)
{
    // The result points into the list, so it holds only as long as that vector is not changed.
    for (const PromotBannerSizePreset& preset : list)
        if (preset.type == type) return &preset;
    return nullptr;
}

// With lengthRation 0.6 and a canvas width of 1280.5 the banner is 0.6 × 1280 = 768 wide; the
// height does not depend on the canvas.
engine::Vector2 PromotBanner::PromotBannerSizePreset::GetBannerSize(float canvasWidth) const
{
    // The canvas width is cut to whole units before the share is taken, as the layout always did.
    return engine::Vector2(lengthRation * std::trunc(canvasWidth), heightPreset);
}

engine::CanvasScaler* PromotBanner::canvasScaler()
{
    // Searched for on first use, and again whenever the kept Ref is empty.
    if (!_canvasScaler) _canvasScaler = GetGameObject()->GetComponentInParent<engine::CanvasScaler>(true);
    return _canvasScaler.Get();
}

void PromotBanner::SetToTargetLayout(PromotBannerType type, PromotBannerPosition position)
{
    nowType = type;
    nowPosition = position;
    FreshLayout();
}

PromotBanner* PromotBanner::Load(engine::Ref<PromotBanner>& banner, PromotBannerType type,
                                 PromotBannerPosition position)
{
    PromotBanner* shown = Display(banner);
    // The layout is applied on each call, so loading a banner that already exists can move or
    // resize it.
    if (shown) shown->SetToTargetLayout(type, position);
    return shown;
}

void PromotBanner::FreshLayout()
{
    // The orientation is read only here, so FreshLayout has to run again after the screen turns.
    const auto& list = PromotCanvasOrientation::IsLandscape() ? bannerSizeLandscapePreset : bannerSizePortraitPreset;
    const PromotBannerSizePreset* preset = PromotBannerSizePreset::GetSizePreset(list, nowType);
    PromotDebug::Log(std::string("Type ") + TypeName(nowType) + ", Position " + PositionName(nowPosition));
    if (!preset) {
        PromotDebug::Log(std::string("Not Such Type Banner:") + TypeName(nowType));
        return;
    }
    engine::CanvasScaler* scaler = canvasScaler();
    PromotDetailFillItem* card = detailItem.Get();
    engine::RectTransform* rect = card ? card->rectTransform() : nullptr;
    // Everything needed is tested before the first change, so a missing part leaves the card as it
    // was.
    if (!scaler || !rect) return;
    const engine::Vector2 size = preset->GetBannerSize(scaler->referenceResolution.x);
    rect->SetPivot(engine::Vector2(0.5f, 0.5f));
    PromotDebug::Log(GetGameObject()->GetName() + " -> banner size :(" + Number(size.x) + ", " + Number(size.y) + ")");
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, size.y);
    const bool top = nowPosition == PromotBannerPosition::Top;
    rect->SetAnchorMin(engine::Vector2(0.5f, top ? 1.0f : 0.0f));
    rect->SetAnchorMax(engine::Vector2(0.5f, top ? 1.0f : 0.0f));
    // The pivot is the card's centre, so an offset of half the height puts its edge on the anchor
    // line: a height of 100 gives -50 at the top and 50 at the bottom.
    rect->SetAnchoredPosition(engine::Vector2(0, top ? -size.y / 2 : size.y / 2));
}

bool PromotBanner::IsPromotInfoReady()
{
    // No manager counts as not ready, and GetPromotInfo likewise returns null then.
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    return manager && manager->IsPromotBannerReady();
}

std::shared_ptr<PromotGame> PromotBanner::GetPromotInfo(const PromotGame* cullItem)
{
    PromotSystemManagers* manager = PromotSystemManagers::Instance();
    return manager ? manager->GetPromotBannerInfo(true, cullItem) : nullptr;
}

void PromotBanner::PromotBannerSizePreset::Reflect(engine::TypeBuilder<PromotBannerSizePreset>& t)
{
    t.Field("type", &PromotBannerSizePreset::type)
        .Field("lengthRation", &PromotBannerSizePreset::lengthRation)
        .Field("heightPreset", &PromotBannerSizePreset::heightPreset);
}

void PromotBanner::Reflect(engine::TypeBuilder<PromotBanner>& t)
{
    t.Field("bannerSizeLandscapePreset", &PromotBanner::bannerSizeLandscapePreset)
        .Field("bannerSizePortraitPreset", &PromotBanner::bannerSizePortraitPreset);
}

}  // namespace PromotSystem
