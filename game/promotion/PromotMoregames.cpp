/*
 * Switches between the tab windows of one panel by sliding them between a left, a centre and a
 * right marker. Awake subscribes to the tab buttons, InitTapWindows lays out the first view
 * without motion, and clicks go through OnTapClick to ChangeToTap. currentTap is a copy of the
 * chosen entry, so the live entry is found again in taps through its button. inTweeningTweens
 * holds the slides still running, which are completed before a new change starts.
 */
#include "game/promotion/PromotMoregames.h"

#include "engine/core/GameObject.h"
#include "game/promotion/PromotDebug.h"
#include "game/promotion/PromotDetailFillItem.h"

namespace PromotSystem {

namespace {

engine::Vector2 Marker(const engine::Ref<engine::RectTransform>& marker)
{
    // A marker that is not set gives a default vector instead of stopping the layout.
    return marker ? marker->GetAnchoredPosition() : engine::Vector2();
}

void Place(const PromotMoregamesTap& tap, engine::Vector2 at, bool deactivate)
{
    if (!tap.tapWindow) return;
    tap.tapWindow->SetAnchoredPosition(at);
    if (deactivate) PromotDetailFillItem::SetActive(tap.tapWindow->GetGameObject(), false);
}

}  // namespace

engine::Vector2 PromotMoregames::leftSideHidePosition() const
{
    return Marker(leftSideHideTransform);
}
engine::Vector2 PromotMoregames::centerShowPosition() const
{
    return Marker(centerShowTransform);
}
engine::Vector2 PromotMoregames::rightSideHidePosition() const
{
    return Marker(rightSideHideTransform);
}

void PromotMoregames::Awake()
{
    for (PromotMoregamesTap& tap : taps)
        if (tap.tapButton) tap.tapButton->onClickEvent.AddListener(this, &PromotMoregames::OnTapClick);
}

void PromotMoregames::InitTapWindows()
{
    if (taps.empty()) {
        PromotDebug::LogError("Error Tap Window Count");
        return;
    }
    // A current tab set beforehand is kept if its button is found in taps; otherwise the first
    // entry opens.
    PromotMoregamesTap* initTap =
        currentTap.tapButton ? PromotMoregamesTap::GetTapByButton(taps, currentTap.tapButton.Get()) : nullptr;
    InitTapWindows(initTap ? initTap : &taps.front());
}

void PromotMoregames::InitTapWindows(PromotMoregamesTap* initTap)
{
    // The pointer must refer to an element of taps, because entries are compared by address; a
    // copy would match none and turn all the buttons off.
    if (!initTap) return;
    for (PromotMoregamesTap& tap : taps)
        if (&tap != initTap) Place(tap, leftSideHidePosition(), tap.disactiveInHide);
    // The first tab is shown as it is chosen, also when it was already the current one.
    for (PromotMoregamesTap& tap : taps) tap.SetButtonStateView(&tap == initTap);
    // The window is placed here because ChangeToTap returns early when this tab is already the
    // current one.
    if (initTap->tapWindow) {
        initTap->tapWindow->SetAsLastSibling();
        PromotDetailFillItem::SetActive(initTap->tapWindow->GetGameObject(), true);
        initTap->tapWindow->SetAnchoredPosition(centerShowPosition());
    }
    ChangeToTap(initTap, true);
}

void PromotMoregames::OnTapClick(PromotMoregameTapButton* button)
{
    PromotMoregamesTap* tap = PromotMoregamesTap::GetTapByButton(taps, button);
    if (!tap) {
        PromotDebug::LogError("Cann't Find Target TapWindow");
        return;
    }
    ChangeToTap(tap, false);
}

void PromotMoregames::ChangeToTap(PromotMoregamesTap* nextTap, bool withoutTween)
{
    if (!nextTap) return;
    // This comes before the early return, so choosing the current tab again still updates its
    // scroll content.
    nextTap->CaculateScrollContentSize();
    // The previous tab has to be looked up before currentTap is overwritten on the next line.
    PromotMoregamesTap* previous = PromotMoregamesTap::GetTapByButton(taps, currentTap.tapButton.Get());
    currentTap = *nextTap;
    if (previous == nextTap) return;
    for (PromotMoregamesTap& tap : taps) tap.SetButtonStateView(&tap == nextTap);
    // The loop works on a copy because the completion handler set in Slide erases from
    // inTweeningTweens.
    const std::vector<engine::Tween> running = inTweeningTweens;
    for (engine::Tween tween : running)
        if (tween.IsActive()) tween.Complete();
    inTweeningTweens.clear();
    engine::RectTransform* next = nextTap->tapWindow.Get();
    // Activation must follow the completed slides: if this window was still sliding out, its
    // completion handler may just have deactivated it.
    if (next) {
        next->SetAsLastSibling();
        PromotDetailFillItem::SetActive(next->GetGameObject(), true);
    }
    engine::RectTransform* prev = previous ? previous->tapWindow.Get() : nullptr;
    const bool hidePrev = previous && previous->disactiveInHide;
    if (withoutTween) {
        if (previous) Place(*previous, leftSideHidePosition(), hidePrev);
        if (next) next->SetAnchoredPosition(centerShowPosition());
        return;
    }
    // Going from index 0 to 2 sends the old window left and brings the new one in from the right;
    // going from 2 to 0 mirrors this. Without a previous tab the move counts as forward.
    const bool forward = !previous || nextTap->tapIndex >= previous->tapIndex;
    if (prev)
        Slide(prev, centerShowPosition(), forward ? leftSideHidePosition() : rightSideHidePosition(), hideTweenType,
              hidePrev);
    if (next)
        Slide(next, forward ? rightSideHidePosition() : leftSideHidePosition(), centerShowPosition(), showTweenType,
              false);
}

engine::Tween PromotMoregames::Slide(engine::RectTransform* window, engine::Vector2 from, engine::Vector2 to,
                                     engine::Ease ease, bool deactivateAtEnd)
{
    // The window jumps to its starting side first, since a hidden one may be resting on the other
    // side.
    window->SetAnchoredPosition(from);
    // The tween's functions keep Refs and test them before use, so a slide does not rely on the
    // window or this panel still being there.
    engine::Ref<engine::RectTransform> ref(window);
    engine::Ref<PromotMoregames> self(this);
    engine::Tween tween = engine::Tween::To(
        window, [ref] { return ref ? ref->GetAnchoredPosition() : engine::Vector2(); },
        [ref](engine::Vector2 v) {
            if (ref) ref->SetAnchoredPosition(v);
        },
        to, tweenDuration);
    tween.SetEase(ease).SetUpdate(true);
    tween.OnComplete([ref, self, tween, deactivateAtEnd] {
        // Only an outgoing window with disactiveInHide set is switched off, and not before its
        // slide has ended, so it stays visible on the way out.
        if (deactivateAtEnd && ref) PromotDetailFillItem::SetActive(ref->GetGameObject(), false);
        if (self) std::erase(self->inTweeningTweens, tween);
    });
    inTweeningTweens.push_back(tween);
    return tween;
}

void PromotMoregames::Close()
{
    // Without destroyToClose the panel keeps its tabs and current choice and can be activated
    // again.
    if (destroyToClose)
        engine::Destroy(GetGameObject());
    else
        GetGameObject()->SetActive(false);
}

void PromotMoregames::CaculateScrollContentSize()
{
    for (const PromotMoregamesTap& tap : taps) tap.CaculateScrollContentSize();
}

void PromotMoregames::Reflect(engine::TypeBuilder<PromotMoregames>& t)
{
    t.Field("destroyToClose", &PromotMoregames::destroyToClose)
        .Field("hideTweenType", &PromotMoregames::hideTweenType)
        .Field("showTweenType", &PromotMoregames::showTweenType)
        .Field("tweenDuration", &PromotMoregames::tweenDuration)
        .Field("leftSideHideTransform", &PromotMoregames::leftSideHideTransform)
        .Field("centerShowTransform", &PromotMoregames::centerShowTransform)
        .Field("rightSideHideTransform", &PromotMoregames::rightSideHideTransform)
        .Field("currentTap", &PromotMoregames::currentTap)
        .Field("taps", &PromotMoregames::taps)
        .Method("Close", &PromotMoregames::Close)
        .Method("InitTapWindows", static_cast<void (PromotMoregames::*)()>(&PromotMoregames::InitTapWindows))
        .Method("CaculateScrollContentSize", &PromotMoregames::CaculateScrollContentSize);
}

}  // namespace PromotSystem
