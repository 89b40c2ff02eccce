/*
 * Pays coins and shows the sum as a "+N" pop-up. RewardMoney does the paying through
 * RewardResponses::Credit; LevelRewardMultiply is a one-time wrapper that first raises the two
 * result displays and then calls it with rewardcoinnum.
 */
#include "game/frontend/RewardMoneyScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/Main.h"
#include "game/frontend/RewardResponses.h"
#include "game/ui/UITween.h"

void RewardMoneyScript::RewardMoney(int num)
{
    Main::PlaySoundEffect("Buy");
    // Credited before the label is looked up, so a missing label costs only the pop-up.
    RewardResponses::Credit(num);
    engine::Text* label = showMoney.Get();
    if (!label) return;
    label->SetText("+" + std::to_string(num));
    engine::GameObject* go = label->GetGameObject();
    go->SetActive(true);
    for (UITween* tween : go->GetComponents<UITween>()) {
        tween->SetShow();
        // Each tween is started 0.1 later, once the label is active; the Ref covers a tween
        // destroyed in between.
        engine::Ref<UITween> ref(tween);
        engine::Tweens::DelayedCall(
            0.1f,
            [ref] {
                if (UITween* live = ref.Get()) live->Show();
            },
            true)
            .SetTarget(tween);
    }
}

void RewardMoneyScript::LevelRewardMultiply()
{
    // Shrinking the button keeps taps off it, not a call by name or a second bound event.
    if (multiplied_) {
        engine::Log::Info("RewardMoneyScript: extra reward already paid", this);
        return;
    }
    // Set before any paying, so a repeated call stops at the check above.
    multiplied_ = true;
    const int n = rewardcoinnum;
    if (TextChangeAnimation* extra = Oextrat.Get()) {
        // The target builds on the number shown: 200 on display and n = 50 count up to 250.
        const int target = n + extra->GetNume();
        extra->ChangeNum(target, {}, false, -1.0f);
        engine::Log::Info("额外奖励1：" + std::to_string(target));
    }
    if (TextChangeAnimation* total = Totaltext.Get()) {
        const int target = n + total->GetNume();
        total->ChangeNum(target, {}, false, -1.0f);
        engine::Log::Info("额外奖励2：" + std::to_string(target));
    }
    // Both displays rise by n, but the coins are credited once.
    RewardMoney(n);
    // Scaling to zero hides the button while its object stays active.
    GetGameObject()->GetTransform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

void RewardMoneyScript::Reflect(engine::TypeBuilder<RewardMoneyScript>& t)
{
    t.Field("showMoney", &RewardMoneyScript::showMoney)
        .Field("rewardcoinnum", &RewardMoneyScript::rewardcoinnum)
        .Field("Oextrat", &RewardMoneyScript::Oextrat)
        .Field("Totaltext", &RewardMoneyScript::Totaltext)
        .Method("RewardMoney", &RewardMoneyScript::RewardMoney)
        .Method("LevelRewardMultiply", &RewardMoneyScript::LevelRewardMultiply);
}
