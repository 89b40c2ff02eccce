#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Event.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/promotion/PromotScrollListPageSelect.h"

/// Advances a carousel by itself while nobody touches the screen: steps a page selector, or scrolls
/// the content by one element, going back to the start or turning round at the ends.
class EmptyTouchAutoActionDeal : public engine::Behaviour {
public:
    enum class LoopType { Restart = 0, Yoyo = 1 };

    engine::Ref<engine::Text> testInfo;
    bool ignoreTimeScale = true;
    float detectTouchDelay = 0;
    float detectTouchDelayLeft = 0;
    float actionIntervalAfterPointUp = 2;
    float actionIntervalAfterPreAction = 1;
    float nextActionTimeLeft = -1;
    engine::Event<> addtionActionAfterAutoAction;
    int moveDirection = 1;
    LoopType moveLoopType = LoopType::Restart;
    engine::Ref<PromotSystem::PromotScrollListPageSelect> pageSelect;
    engine::Ref<engine::ScrollRect> scrollRect;
    int elementOffset = 100;
    float scrollContentTweenDuration = 0.5f;
    bool alwayCaculatePositionRange = false;
    int scrollAxis = 0;
    engine::Vector2 contentPositionRange;
    engine::Tween preTweener;

    /// Touches on the device; with a mouse, the number of the two main buttons held.
    static int TouchCount();
    void AutoAction();
    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<EmptyTouchAutoActionDeal>& t);

private:
    float IdleWait() const
    {
        return actionIntervalAfterPointUp > 0 ? actionIntervalAfterPointUp : actionIntervalAfterPreAction;
    }
};
