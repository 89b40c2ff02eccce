/*
 * Shows one of two objects depending on whether the splash list is ready, and plays an animation
 * at intervals while it is. Update starts a run and sets isPlaying; EndPlayAnimation clears it,
 * restarts the timer and shows the named tween. The wait is therefore measured from the end of one
 * run to the start of the next.
 */
#include "game/promotion/MoreGameAnimation.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/ui/UITween.h"

namespace {

void ToggleActive(engine::GameObject* item, bool flag)
{
    if (item && !item->IsDestroyed() && item->ActiveSelf() != flag) item->SetActive(flag);
}

}  // namespace

void MoreGameAnimation::Update()
{
    // Only asks: a menu button must not make the splash list, whose canvas lies over the dialogs.
    PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Existing();
    const bool ready = list && list->readyToShow();
    ToggleActive(hasObject.Get(), ready);
    ToggleActive(noObject.Get(), !ready);
    if (!hasObject || (!hasObject->ActiveInHierarchy() && !hasObject->ActiveSelf())) return;
    // Start fills the timer with timeDuration, so the first run begins as soon as the object is
    // shown and some time has passed.
    timer += engine::Time::UnscaledDeltaTime();
    if (isPlaying || timer <= timeDuration) return;
    isPlaying = true;
    engine::Ref<MoreGameAnimation> self(this);
    UiAnimation* animation = yoAnimation.Get();
    if (!animation) {
        EndPlayAnimation();
        return;
    }
    // With loop 0 the run ends from PlayOnce's callback. Otherwise no callback is given and a
    // delayed call ends it after 0.5 seconds. Both test self, as the component may be gone by
    // then.
    if (animation->loop == 0) {
        animation->PlayOnce(
            [self] {
                if (self) self->EndPlayAnimation();
            },
            true);
    } else {
        animation->PlayOnce(nullptr, true);
        engine::Tweens::DelayedCall(0.5f, [self] {
            if (self) self->EndPlayAnimation();
        }).SetTarget(this);
    }
}

void MoreGameAnimation::EndPlayAnimation()
{
    timer = 0;
    isPlaying = false;
    UITween::ShowTween(uitweenname);
}

void MoreGameAnimation::Reflect(engine::TypeBuilder<MoreGameAnimation>& t)
{
    t.Field("hasObject", &MoreGameAnimation::hasObject)
        .Field("noObject", &MoreGameAnimation::noObject)
        .Field("timeDuration", &MoreGameAnimation::timeDuration)
        .Field("yoAnimation", &MoreGameAnimation::yoAnimation)
        .Field("uitweenname", &MoreGameAnimation::uitweenname)
        .Method("EndPlayAnimation", &MoreGameAnimation::EndPlayAnimation);
}
