#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/promotion/PromotMoregamesTap.h"

namespace PromotSystem {

/// The more-games window: tabs whose windows slide in from the side when their buttons are pressed,
/// each holding a scroll list of game cards.
class PromotMoregames : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "PromotMoregames";

    bool destroyToClose = true;
    engine::Ease hideTweenType = engine::Ease::OutQuad;
    engine::Ease showTweenType = engine::Ease::OutQuad;
    float tweenDuration = 0.3f;
    engine::Ref<engine::RectTransform> leftSideHideTransform;
    engine::Ref<engine::RectTransform> centerShowTransform;
    engine::Ref<engine::RectTransform> rightSideHideTransform;
    std::vector<engine::Tween> inTweeningTweens;
    /// The tab shown; matched to the entry of `taps` with the same button.
    PromotMoregamesTap currentTap;
    std::vector<PromotMoregamesTap> taps;

    engine::Vector2 leftSideHidePosition() const;
    engine::Vector2 centerShowPosition() const;
    engine::Vector2 rightSideHidePosition() const;

    void InitTapWindows();
    void InitTapWindows(PromotMoregamesTap* initTap);
    /// Meant for the tab buttons' click events.
    void OnTapClick(PromotMoregameTapButton* button);
    void ChangeToTap(PromotMoregamesTap* nextTap, bool withoutTween);
    void Close();
    void CaculateScrollContentSize();

    /// Ties every tab button's click to OnTapClick.
    void Awake() override;
    void Start() override { InitTapWindows(); }
    static void Reflect(engine::TypeBuilder<PromotMoregames>& t);

private:
    engine::Tween Slide(engine::RectTransform* window, engine::Vector2 from, engine::Vector2 to, engine::Ease ease,
                        bool deactivateAtEnd);
};

}  // namespace PromotSystem
