/*
 * Plays a pop-up in three stages chained by completion callbacks: PlayAnim raises a copy, Anim2
 * flies it to an anchor, Anim3 fades and destroys it. The copy is handed from stage to stage and
 * not stored in the component, so several pop-ups can run at once. The callbacks hold Refs instead
 * of raw pointers, because the copy or the component may be gone when a tween ends.
 */
#include "game/frontend/GetRewardAnim.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/FinalPosition.h"

void GetRewardAnim::PlayAnim()
{
    engine::GameObject* original = targetText.Get();
    if (!original) return;
    engine::Transform* from = original->GetTransform();
    engine::GameObject* copy = engine::Instantiate(original, from->GetParent(), true);
    if (!copy) return;
    // Activated so that a hidden template still gives a visible pop-up; the template itself is
    // left as it is.
    copy->SetActive(true);
    copy->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Ref<engine::GameObject> copyRef(copy);
    engine::Ref<GetRewardAnim> self(this);
    // An absolute height, fixed at the call: a copy at y 100 with the default distance rises to
    // 140.
    const float top = copy->GetTransform()->GetPosition().y + moveUpDistance;
    engine::TransformTween::MoveY(copy->GetTransform(), top, animTime * moveUpTimePecent)
        .SetUpdate(true)
        .SetTarget(copy)
        .OnComplete([self, copyRef] {
            GetRewardAnim* live = self.Get();
            engine::GameObject* c = copyRef.Get();
            // A lost copy ends the chain. A lost component leaves nobody to run the next stage, so
            // the copy is destroyed here.
            if (!c) return;
            if (live)
                live->Anim2(c);
            else
                engine::Destroy(c);
        });
}

void GetRewardAnim::Anim2(engine::GameObject* copy)
{
    // Without a money flight the copy fades where it rose rather than staying on screen.
    FinalPosition* anchor =
        isMoneyReward ? FinalPosition::GetFinalPosition(FinalPosition::PositionType::Money) : nullptr;
    // The flight's share of the time is dropped too: with the defaults the copy fades right after
    // its 1.0 s rise.
    if (!anchor) {
        Anim3(copy);
        return;
    }
    engine::Log::Info("//////finalPosition:" + anchor->GetGameObject()->GetName());
    copy->GetTransform()->SetParent(anchor->GetGameObject()->GetTransform(), true);
    engine::Ref<engine::GameObject> copyRef(copy);
    engine::Ref<GetRewardAnim> self(this);
    // The flight gets what the rise and the fade leave: 2.0 * (1 - 0.5 - 0.1) = 0.8 s by default.
    // The two shares must add up to less than 1 for a positive duration.
    const float duration = animTime * (1.0f - moveUpTimePecent - disappearTimepesent);
    engine::TransformTween::Move(copy->GetTransform(), anchor->GetGameObject()->GetTransform()->GetPosition(), duration)
        .SetEase(loopType)
        .SetUpdate(true)
        .SetTarget(copy)
        .OnComplete([self, copyRef] {
            engine::GameObject* c = copyRef.Get();
            if (!c) return;
            if (GetRewardAnim* live = self.Get())
                live->Anim3(c);
            else
                engine::Destroy(c);
        });
}

void GetRewardAnim::Anim3(engine::GameObject* copy)
{
    // The fade drives a group's alpha, so a copy without a CanvasGroup is given one first.
    engine::CanvasGroup* group = copy->GetComponent<engine::CanvasGroup>();
    if (!group) group = copy->AddComponent<engine::CanvasGroup>();
    engine::Ref<engine::GameObject> copyRef(copy);
    engine::Ref<engine::CanvasGroup> groupRef(group);
    // Needs only the copy and its group, not this component, so the copy is still destroyed if the
    // component goes during the fade.
    engine::Tween::To(
        copy, [groupRef] { return groupRef ? groupRef->GetAlpha() : 0.0f; },
        [groupRef](float a) {
            if (engine::CanvasGroup* g = groupRef.Get()) g->SetAlpha(a);
        },
        0.0f, animTime * disappearTimepesent)
        .SetUpdate(true)
        .OnComplete([copyRef] {
            if (engine::GameObject* c = copyRef.Get()) engine::Destroy(c);
        });
}

void GetRewardAnim::Reflect(engine::TypeBuilder<GetRewardAnim>& t)
{
    t.Field("targetText", &GetRewardAnim::targetText)
        .Field("animTime", &GetRewardAnim::animTime)
        .Field("moveUpDistance", &GetRewardAnim::moveUpDistance)
        .Field("moveUpTimePecent", &GetRewardAnim::moveUpTimePecent)
        .Field("disappearTimepesent", &GetRewardAnim::disappearTimepesent)
        .Field("loopType", &GetRewardAnim::loopType)
        .Field("isMoneyReward", &GetRewardAnim::isMoneyReward)
        .Method("PlayAnim", &GetRewardAnim::PlayAnim);
}
