/*
 * Turns lists of tween groups into timed sequences. A show or hide starts directly or after a
 * countdown that Update runs down, and both routes meet in PlaySequence. That method works out a
 * start offset for each group it does not skip, then plays the group on the spot or hands it to a
 * delayed call that ends in PlayElement. A delayed call carries only a direction and an index, so
 * list edits made in the meantime affect what it plays. The handles of waiting calls collect in
 * pending_ until OnDestroy kills them.
 */
#include "game/ui/widget/UITweenList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "game/ui/widget/UITween.h"

namespace Druvex::Widget {

// An empty group, or one whose references are all null, counts as inactive, so a group meant
// purely as a pause is skipped while ignoreInactiveItemDelay is set.
bool UITweenList::TweenElement::CheckIfActiveItems() const
{
    return std::any_of(items.begin(), items.end(), [](const engine::Ref<UITween>& ref) {
        const UITween* item = ref.Get();
        if (!item) return false;
        const engine::GameObject* go = item->GetGameObject();
        return go->ActiveSelf() && go->ActiveInHierarchy();
    });
}

void UITweenList::TweenElement::Reflect(engine::TypeBuilder<TweenElement>& t)
{
    t.Field("delayTime", &TweenElement::delayTime).Field("items", &TweenElement::items);
}

void UITweenList::Reflect(engine::TypeBuilder<UITweenList>& t)
{
    // ShowTweens and HideTweens are overloaded, so the casts are needed to pick the versions that
    // take a delay.
    t.Field("isAutoPlay", &UITweenList::isAutoPlay)
        .Field("ignoreInactiveItemDelay", &UITweenList::ignoreInactiveItemDelay)
        .Field("ignoreTimeScale", &UITweenList::ignoreTimeScale)
        .Field("showInterval", &UITweenList::showInterval)
        .Field("hideInterval", &UITweenList::hideInterval)
        .Field("hideElemntWithReverOrder", &UITweenList::hideElemntWithReverOrder)
        .Field("elementList", &UITweenList::elementList)
        .Field("elementHideList", &UITweenList::elementHideList)
        .Field("delayToShow", &UITweenList::delayToShow)
        .Field("delayToHide", &UITweenList::delayToHide)
        .Field("delayLeft", &UITweenList::delayLeft)
        .Method("StartShowTweens", &UITweenList::StartShowTweens)
        .Method("StartHideTweens", &UITweenList::StartHideTweens)
        .Method("SetTweensInitShow", &UITweenList::SetTweensInitShow)
        .Method("SetTweenInitHide", &UITweenList::SetTweenInitHide)
        .Method("ShowTweens", static_cast<void (UITweenList::*)(float)>(&UITweenList::ShowTweens))
        .Method("HideTweens", static_cast<void (UITweenList::*)(float)>(&UITweenList::HideTweens));
}

void UITweenList::Start()
{
    if (isAutoPlay) ShowTweens();
}

void UITweenList::Update()
{
    if (!delayToShow && !delayToHide) return;
    // Real time, whatever ignoreTimeScale says.
    delayLeft -= engine::Time::UnscaledDeltaTime();
    // With a delay of 0.5 and frames of 0.2 seconds, delayLeft goes 0.3, 0.1, -0.1 and the
    // sequence starts on the third update.
    if (delayLeft > 0.0f) return;
    delayLeft = -1.0f;
    if (delayToShow) {
        // The flag and delayLeft are reset before the call, so a new delay requested by code
        // running inside ShowTweens is not wiped out afterwards.
        delayToShow = false;
        ShowTweens();
    } else {
        delayToHide = false;
        HideTweens();
    }
}

void UITweenList::OnDestroy()
{
    for (auto& handle : pending_) handle.Kill(false);
    pending_.clear();
}

float UITweenList::ShowTweens()
{
    // Every group goes to its start state up front, including those whose turn comes later in the
    // sequence.
    SetTweensInitShow();
    return PlaySequence(true);
}

float UITweenList::HideTweens()
{
    // Must come first, because PlaySequence(false) reads elementHideList.
    CheckElementHideList();
    return PlaySequence(false);
}

void UITweenList::StartShowTweens()
{
    ShowTweens();
}
void UITweenList::StartHideTweens()
{
    HideTweens();
}

void UITweenList::ShowTweens(float delay)
{
    // At most one of the two flags is left set, which lets Update treat "not show" as hide.
    delayToShow = true;
    delayToHide = false;
    delayLeft = delay;
}

void UITweenList::HideTweens(float delay)
{
    delayToHide = true;
    delayToShow = false;
    delayLeft = delay;
}

void UITweenList::SetTweensInitShow()
{
    // Iterates over a copy, so the loop stays valid if setting a group's tweens leads to a change
    // of elementList.
    const std::vector<TweenElement> elements = elementList;
    for (const auto& element : elements) UITween::SetTweenShow(element.items);
}

void UITweenList::SetTweenInitHide()
{
    CheckElementHideList();
    const std::vector<TweenElement> elements = elementHideList;
    for (const auto& element : elements) UITween::SetTweenTarget(element.items);
}

void UITweenList::CheckElementHideList()
{
    if (!hideElemntWithReverOrder) return;
    elementHideList.assign(elementList.rbegin(), elementList.rend());
}

float UITweenList::PlaySequence(bool show)
{
    const float interval = show ? showInterval : hideInterval;
    // A negative interval counts as zero, leaving the groups spaced by their own delays alone.
    const float step = interval > 0.0f ? interval : 0.0f;
    float sum = 0.0f;
    int n = 0;
    // Plays at offset 0 run inside this loop and may touch the lists: read them anew at each step.
    auto elements = [this, show]() -> const std::vector<TweenElement>& { return show ? elementList : elementHideList; };
    for (size_t i = 0; i < elements().size(); ++i) {
        const TweenElement& element = elements()[i];
        // A skipped group adds neither its delayTime nor an interval, so later groups move up.
        // Activity is judged now, at scheduling time, not when the group would have played.
        if (ignoreInactiveItemDelay && !element.CheckIfActiveItems()) continue;
        sum += element.delayTime;
        // With an interval of 0.3 and delays 0, 0.2 and 0, the groups start at 0, 0.5 and 0.8, and
        // the returned length is 0.9 + 0.2 = 1.1.
        const float offset = step * float(n) + sum;
        if (offset > 0.0f) {
            engine::Ref<UITweenList> self(this);
            // Drops handles of calls that are no longer active, so repeated shows and hides do not
            // make pending_ grow without end.
            std::erase_if(pending_, [](const engine::Tween& t) { return !t.IsActive(); });
            // The element's live items are read when the call runs.
            engine::Tween call = engine::Tweens::DelayedCall(
                offset,
                [self, show, i] {
                    if (UITweenList* list = self.Get()) list->PlayElement(show, i);
                },
                ignoreTimeScale);
            call.SetTarget(this);
            if (call.IsActive()) pending_.push_back(call);
        } else {
            PlayElement(show, i);
        }
        ++n;
    }
    return step * float(n) + sum;
}

void UITweenList::PlayElement(bool show, size_t index)
{
    const std::vector<TweenElement>& elements = show ? elementList : elementHideList;
    // The index was fixed when the call was scheduled, and the list may have become shorter since.
    if (index >= elements.size()) return;
    // Copied because starting tweens may run code that edits the lists, which would invalidate a
    // reference into them.
    const std::vector<engine::Ref<UITween>> items = elements[index].items;
    if (show)
        UITween::ShowTween(items, true);
    else
        UITween::HideTween(items, true);
}

}  // namespace Druvex::Widget
