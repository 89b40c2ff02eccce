#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/ui/UiCallback.h"

/// A pay-out target for scene events: adds coins to the balance at once and shows them with the
/// +N pop-up; also the doubling of a shown reward after a rewarded video.
class RewardResponses : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> cashAnim;
    engine::Ref<engine::Text> cashAnimText;
    engine::Ref<engine::Text> TargetText;
    engine::Ref<engine::Text> TargetTotalText;
    engine::Ref<engine::Text> TargetMultiText;
    /// Deactivated when the doubling's count ends (the video button on this object, when set).
    engine::Ref<engine::GameObject> watchAdButton;

    /// Credits `coin` now; the pop-up (when set) only shows it.
    void CoinReward(int coin);
    /// Credits the share `pesent` of the shown reward now (the amount the displays add), then
    /// counts the displays up after the pop-up.
    void CoinRewardWithAnim(float pesent);

    /// Counts `numberText` from `from` to `to` over `time` s (game time, real time while frozen), then
    /// shows `to` and runs `callback`.
    engine::Routine DoAnim(engine::Ref<engine::Text> numberText, int from, int to, float time, UiCallback callback);

    /// A plain decimal integer, sign allowed; false (and `out` unchanged) for anything else.
    static bool TryParseInt(const std::string& text, int& out);
    /// The balance, or 0 without a user record.
    static int Balance();
    /// Adds `coins` to the balance.
    static void Credit(int coins);

    void Start() override;
    static void Reflect(engine::TypeBuilder<RewardResponses>& t);

private:
    float AnimTime() const;
};
