#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/ui/TextChangeAnimation.h"

/// A pay-out target with a +N pop-up, and a one-use extra-reward button.
class RewardMoneyScript : public engine::Behaviour {
public:
    engine::Ref<engine::Text> showMoney;
    int rewardcoinnum = 0;
    engine::Ref<TextChangeAnimation> Oextrat;
    engine::Ref<TextChangeAnimation> Totaltext;

    /// Credits `num` and shows "+num".
    void RewardMoney(int num);
    /// Counts both displays up by rewardcoinnum, credits it and hides its own button (scale 0).
    /// Pays once per component: later calls only log.
    void LevelRewardMultiply();

    static void Reflect(engine::TypeBuilder<RewardMoneyScript>& t);

private:
    bool multiplied_ = false;
};
