/*
 * Runs a countdown that a touch or held mouse button refills, and when it falls below zero
 * advances a page selector, a scroll view or both, then raises an event. Start sets the first
 * wait, Update counts it down, and AutoAction sets the next wait before it moves anything. Both
 * targets share moveDirection, so a turn made for the page selector also holds for the scroll step
 * that follows in the same call.
 */
#include "game/promotion/EmptyTouchAutoActionDeal.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/ui/ScrollRectAdjust.h"

int EmptyTouchAutoActionDeal::TouchCount()
{
    const int touches = engine::Input::TouchCount();
    // Touches take precedence: the mouse buttons are read only when no touch is reported, and then
    // give 0, 1 or 2.
    if (touches > 0) return touches;
    return (engine::Input::GetMouseButton(0) ? 1 : 0) + (engine::Input::GetMouseButton(1) ? 1 : 0);
}

void EmptyTouchAutoActionDeal::Start()
{
    detectTouchDelayLeft = detectTouchDelay;
    nextActionTimeLeft = IdleWait();
}

void EmptyTouchAutoActionDeal::Update()
{
    const float dt = ignoreTimeScale ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    if (detectTouchDelayLeft > 0) detectTouchDelayLeft -= dt;
    const int touches = TouchCount();
    if (touches == 0) {
        // With the default intervals the first action comes about 2 seconds after the last touch,
        // and later ones about 1 second apart.
        nextActionTimeLeft -= dt;
        if (nextActionTimeLeft < 0) AutoAction();
    } else {
        nextActionTimeLeft = IdleWait();
    }
    if (testInfo) {
        char buffer[256];
        // snprintf stops at the buffer's size, so a long object name shortens the text instead of
        // writing past the end.
        std::snprintf(buffer, sizeof buffer,
                      "%s -> TouchDelay %g -> DelayLeft %.1f -> AfterPointUp %g\n-> actionInterval %g -> nextTimeLeft "
                      "%.1f, Count1 %d",
                      GetGameObject()->GetName().c_str(), double(detectTouchDelay), double(detectTouchDelayLeft),
                      double(actionIntervalAfterPointUp), double(actionIntervalAfterPreAction),
                      double(nextActionTimeLeft), touches);
        testInfo->SetText(buffer);
    }
}

void EmptyTouchAutoActionDeal::AutoAction()
{
    // Must come before the scroll step, which caps its tween duration with this value; when Update
    // calls, the old countdown is below zero and would make the duration negative.
    nextActionTimeLeft = actionIntervalAfterPreAction;
    if (PromotSystem::PromotScrollListPageSelect* select = pageSelect.Get()) {
        // With maxPage() 5 the end is page 4 when moving forward and page 0 when moving back.
        const int last = select->maxPage() - 1;
        const bool atEnd = moveDirection > 0 ? select->nowPage() >= last : select->nowPage() <= 0;
        if (atEnd && moveLoopType == LoopType::Yoyo) {
            moveDirection = -moveDirection;
            select->PageStep(moveDirection);
        } else if (atEnd) {
            // Restart jumps to the opposite end: from the last page to page 0, and from page 0 to
            // the last.
            select->SetAndClampNowPageIndex(select->nowPage() != 0 ? 0 : last);
        } else {
            select->PageStep(moveDirection);
        }
    }
    if (engine::ScrollRect* view = scrollRect.Get(); view && view->content) {
        // The range is worked out once and then kept, with (0, 0) standing for not yet known.
        // Content whose range really is (0, 0) is measured again on each action. Set
        // alwayCaculatePositionRange when the content can change size, or the old ends stay in
        // use.
        if (alwayCaculatePositionRange || contentPositionRange == engine::Vector2()) {
            scrollAxis = ScrollRectAdjust::GetScrollRectDirectionAxis(view);
            ScrollRectAdjust::GetPositionRange(contentPositionRange, engine::RectTransform::Of(view),
                                               view->content.Get(), scrollAxis);
        }
        // Ends the previous scroll before the position is read below, so two tweens do not move
        // the content at once.
        if (preTweener.IsActive()) preTweener.Complete();
        engine::RectTransform* content = view->content.Get();
        const float p = scrollAxis == 0 ? content->GetAnchoredPosition().x : content->GetAnchoredPosition().y;
        const float lo = contentPositionRange.x;
        const float hi = contentPositionRange.y;
        const bool atEnd = moveDirection < 0 ? p <= lo : p >= hi;
        float aim;
        if (atEnd && moveLoopType == LoopType::Yoyo) {
            moveDirection = -moveDirection;
            // At position 300 with the upper end at 300 and an elementOffset of 100, the direction
            // turns to -1 and the aim is 200.
            aim = p + float(moveDirection * elementOffset);
        } else if (atEnd) {
            // Picks the opposite end: in a range of 0 to 300, position 300 aims at 0 and position
            // 0 aims at 300.
            aim = p > lo ? lo : hi;
        } else {
            aim = p + float(moveDirection * elementOffset);
        }
        // Cuts a step that would pass the end: from 250 in a range of 0 to 300 the aim of 350
        // becomes 300. std::clamp needs its bounds in order, hence min and max.
        aim = std::clamp(aim, std::min(lo, hi), std::max(lo, hi));
        // The tween's callbacks outlive this call, so they hold a Ref and test it each time in
        // case the content is gone. The axis is copied too, so a later change of scrollAxis does
        // not affect a running tween.
        engine::Ref<engine::RectTransform> ref(content);
        const int axis = scrollAxis;
        preTweener = engine::Tween::To(
                         content,
                         [ref, axis] {
                             if (!ref) return 0.0f;
                             return axis == 0 ? ref->GetAnchoredPosition().x : ref->GetAnchoredPosition().y;
                         },
                         [ref, axis](float v) {
                             if (!ref) return;
                             // Reads the whole position afresh and replaces one coordinate, which
                             // keeps movement on the other axis.
                             engine::Vector2 at = ref->GetAnchoredPosition();
                             (axis == 0 ? at.x : at.y) = v;
                             ref->SetAnchoredPosition(at);
                         },
                         aim, std::min(scrollContentTweenDuration, nextActionTimeLeft))
                         .SetUpdate(ignoreTimeScale);
    }
    addtionActionAfterAutoAction.Invoke();
}

void EmptyTouchAutoActionDeal::Reflect(engine::TypeBuilder<EmptyTouchAutoActionDeal>& t)
{
    t.Field("testInfo", &EmptyTouchAutoActionDeal::testInfo)
        .Field("ignoreTimeScale", &EmptyTouchAutoActionDeal::ignoreTimeScale)
        .Field("detectTouchDelay", &EmptyTouchAutoActionDeal::detectTouchDelay)
        .Field("actionIntervalAfterPointUp", &EmptyTouchAutoActionDeal::actionIntervalAfterPointUp)
        .Field("actionIntervalAfterPreAction", &EmptyTouchAutoActionDeal::actionIntervalAfterPreAction)
        .Field("addtionActionAfterAutoAction", &EmptyTouchAutoActionDeal::addtionActionAfterAutoAction)
        .Field("moveDirection", &EmptyTouchAutoActionDeal::moveDirection)
        .Field("moveLoopType", &EmptyTouchAutoActionDeal::moveLoopType)
        .Field("pageSelect", &EmptyTouchAutoActionDeal::pageSelect)
        .Field("scrollRect", &EmptyTouchAutoActionDeal::scrollRect)
        .Field("elementOffset", &EmptyTouchAutoActionDeal::elementOffset)
        .Field("scrollContentTweenDuration", &EmptyTouchAutoActionDeal::scrollContentTweenDuration)
        .Field("alwayCaculatePositionRange", &EmptyTouchAutoActionDeal::alwayCaculatePositionRange)
        .Field("scrollAxis", &EmptyTouchAutoActionDeal::scrollAxis)
        .Method("AutoAction", &EmptyTouchAutoActionDeal::AutoAction);
}
