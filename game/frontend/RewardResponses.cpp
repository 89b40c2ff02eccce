/*
 * Pays coin rewards and plays the cash show for them. Static helpers parse displayed numbers and
 * read or raise the user's money; CoinReward pays a given sum, while CoinRewardWithAnim works out
 * its sum from the number in TargetText. Both credit first and use the tween delay only for sound
 * and display, so the delayed part never changes the balance.
 */
#include "game/frontend/RewardResponses.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/GDERecordIO.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/GetRewardAnim.h"
#include "game/ui/NumberShowWithAnim.h"

bool RewardResponses::TryParseInt(const std::string& text, int& out)
{
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Rejects text without digits, trailing characters such as "12a", and values outside int,
    // which a wider long could still hold. `out` is untouched on failure. A leading sign or blanks
    // pass, so "+50" gives 50.
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

int RewardResponses::Balance()
{
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    // A missing user record and an empty purse both read as 0.
    return user ? user->money() : 0;
}

void RewardResponses::Credit(int coins)
{
    Main* main = Main::Sington();
    // Without a user record nothing is paid, and the caller is not told.
    if (std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr)
        user->Set_money(GDERecordIO::SaturatingAdd(user->money(), coins));
}

engine::Routine RewardResponses::DoAnim(engine::Ref<engine::Text> numberText, int from, int to, float time,
                                        UiCallback callback)
{
    return NumberShowWithAnim::DoAnim(std::move(numberText), from, to, time, std::move(callback));
}

void RewardResponses::Start()
{
    if (engine::GameObject* anim = cashAnim.Get()) anim->SetActive(false);
}

float RewardResponses::AnimTime() const
{
    engine::GameObject* anim = cashAnim.Get();
    GetRewardAnim* player = anim ? anim->GetComponent<GetRewardAnim>() : nullptr;
    // With no animation to wait for, the delay is 0.
    return player ? player->animTime : 0.0f;
}

void RewardResponses::CoinReward(int coin)
{
    // Credited before the show: leaving the scene during it loses nothing.
    Credit(coin);
    engine::GameObject* anim = cashAnim.Get();
    engine::Text* label = cashAnimText.Get();
    // The show needs both the object and the label; with either missing, only the sound is played,
    // at once.
    if (!anim || !label) {
        Main::PlaySoundEffect("Buy");
        return;
    }
    label->SetText("+" + std::to_string(coin));
    if (GetRewardAnim* player = anim->GetComponent<GetRewardAnim>()) player->PlayAnim();
    engine::Tweens::DelayedCall(
        AnimTime(), [] { Main::PlaySoundEffect("Buy"); }, true)
        .SetTarget(this);
}

void RewardResponses::CoinRewardWithAnim(float pesent)
{
    int reward = 0;
    engine::Text* target = TargetText.Get();
    // Unreadable text stops the pay-out, but an unbound TargetText does not: reward stays 0, so
    // nothing is added and the show still runs.
    if (target && !TryParseInt(target->GetText(), reward)) {
        engine::Log::Warning("RewardResponses: reward text \"" + target->GetText() + "\" is not a number; nothing paid",
                             this);
        return;
    }
    // A fraction of the shown reward, cut toward zero: 0.5 of 75 gives 37.
    const int added = static_cast<int>(pesent * static_cast<float>(reward));
    Credit(added);
    if (engine::Text* label = cashAnimText.Get()) label->SetText("+" + std::to_string(added));
    engine::GameObject* anim = cashAnim.Get();
    if (!anim) return;
    if (GetRewardAnim* player = anim->GetComponent<GetRewardAnim>()) player->PlayAnim();
    // The delayed lambda may outlive the component, so it goes through a Ref and carries reward
    // and added by value.
    engine::Ref<RewardResponses> self(this);
    engine::Tweens::DelayedCall(
        AnimTime(),
        [self, reward, added] {
            RewardResponses* live = self.Get();
            if (!live) return;
            Main::PlaySoundEffect("Buy");
            // Handed to both count-ups below; if neither text is bound, this method leaves the
            // button as it is.
            auto hideButton = [self] {
                if (RewardResponses* r = self.Get())
                    if (engine::GameObject* button = r->watchAdButton.Get()) button->SetActive(false);
            };
            if (live->TargetText) {
                Main::PlaySoundEffect("GetReward");
                // Counts on from the reward read before the delay: 100 with 50 added runs from 100
                // to 150.
                live->StartCoroutine(live->DoAnim(live->TargetText, reward, reward + added, 2.0f, hideButton));
            }
            if (engine::Text* total = live->TargetTotalText.Get()) {
                int v = 0;
                // The total is read only now, after the delay, so the count-up starts from what is
                // on display: 300 runs to 350. Unreadable text skips only this count-up, as the
                // coins are already credited.
                if (TryParseInt(total->GetText(), v))
                    live->StartCoroutine(live->DoAnim(live->TargetTotalText, v, v + added, 1.0f, hideButton));
                else
                    engine::Log::Warning("RewardResponses: total text \"" + total->GetText() + "\" is not a number",
                                         live);
            }
            if (engine::Text* multi = live->TargetMultiText.Get()) {
                const std::string& text = multi->GetText();
                int factor = 0;
                // The first character is dropped and the rest doubled: "x2" becomes "x4". The size
                // test comes first because substr(1) throws on an empty string. The doubling does
                // not depend on pesent.
                if (text.size() > 1 && TryParseInt(text.substr(1), factor))
                    multi->SetText("x" + std::to_string(factor * 2));
                else
                    engine::Log::Warning("RewardResponses: multiplier text \"" + text + "\" is not a number", live);
            }
        },
        true)
        .SetTarget(this);
}

void RewardResponses::Reflect(engine::TypeBuilder<RewardResponses>& t)
{
    t.Field("cashAnim", &RewardResponses::cashAnim)
        .Field("cashAnimText", &RewardResponses::cashAnimText)
        .Field("TargetText", &RewardResponses::TargetText)
        .Field("TargetTotalText", &RewardResponses::TargetTotalText)
        .Field("TargetMultiText", &RewardResponses::TargetMultiText)
        .Field("watchAdButton", &RewardResponses::watchAdButton)
        .Method("CoinReward", &RewardResponses::CoinReward)
        .Method("CoinRewardWithAnim", &RewardResponses::CoinRewardWithAnim);
}
