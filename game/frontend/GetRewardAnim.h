#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Ease.h"

/// The +N pop-up of a pay-out: a copy of `targetText` rises, flies to the money anchor and fades out,
/// on unscaled time. It only shows a pay-out; the coins are credited by the caller.
class GetRewardAnim : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> targetText;
    float animTime = 2.0f;
    float moveUpDistance = 40.0f;
    float moveUpTimePecent = 0.5f;
    float disappearTimepesent = 0.1f;
    engine::Ease loopType = engine::Ease::OutExpo;
    bool isMoneyReward = true;

    /// Starts a fresh copy's rise; nothing without targetText.
    void PlayAnim();
    /// Second stage: the flight to the money anchor (none: straight to the fade).
    void Anim2(engine::GameObject* copy);
    /// Third stage: fades the copy out and destroys it.
    void Anim3(engine::GameObject* copy);

    static void Reflect(engine::TypeBuilder<GetRewardAnim>& t);
};
