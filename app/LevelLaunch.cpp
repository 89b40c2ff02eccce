/*
 * Starts a run in a chosen level or in free ride and sums up any run in one line of key=value
 * fields. Run in main calls Prepare to check the request, then Apply before it loads the scene,
 * and Outcome once the frames are done. A run without a chosen level uses ProgressOutcome alone.
 * Apply and Outcome share the coin balance noted at the start.
 */
#include "app/LevelLaunch.h"

#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEItemData.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"

namespace level_launch {
namespace {
// Written by Apply and subtracted in Outcome: a balance of 500 at the start and 650 at the end
// gives coins=150.
int moneyAtStart = 0;
}

bool Prepare(const std::string& value, Choice& out, std::string& error)
{
    if (value == "free") {
        out.free = true;
        return true;
    }
    // Without a key list the count is 0, so every level number is refused.
    const auto keys = Main::Sington()->GetKeysBySchema("LevelData");
    const int count = keys ? int(keys->size()) : 0;
    int n = 0;
    // At most five digits pass, which keeps stoi from throwing on text that is no number or is too
    // large for an int.
    const bool digits =
        !value.empty() && value.size() < 6 && value.find_first_not_of("0123456789") == std::string::npos;
    if (digits) n = std::stoi(value);
    if (!digits || n < 1 || n > count) {
        error = "game_app: --level takes a level number from 1 to " + std::to_string(count) + " or 'free', not '" +
                value + "'";
        return false;
    }
    out.level = n;
    return true;
}

// A free ride leaves the record's current level as it was. The balance is read here, before play,
// so that Outcome counts just what the run changed.
void Apply(const Choice& choice)
{
    GameConfiguration::ChangeGameMode(choice.free ? GameMode::Treasure_hunt : GameMode::Normal);
    ModeInfo::GetSington()->SetIsInFreeMode(choice.free);
    auto user = Main::Sington()->GetUserData();
    if (!choice.free) user->Set_nowlevel(choice.level);
    moneyAtStart = user->money();
}

std::string Outcome(const Choice& choice)
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    const std::string scene = scenes ? scenes->GetActiveScene().name : "";
    CarParkGameRule* rules = CarParkGameRule::single();
    // Indexed by the number behind gameState, so the order must match that enum; without rules, or
    // with a value outside 0 to 4, the state reads "none".
    static const char* const kStates[] = {"starting", "running", "pause", "stop", "over"};
    const int st = rules ? int(rules->gameState) : -1;
    const std::string state = st >= 0 && st < 5 ? kStates[st] : "none";
    // A free ride has no level number to look up, so its stars are given as 0.
    const int stars = choice.free ? 0 : Main::Sington()->GetNowLevelData(choice.level)->nowStars();
    const int coins = Main::Sington()->GetUserData()->money() - moneyAtStart;
    return "outcome: scene=" + scene + " level=" + (choice.free ? std::string("free") : std::to_string(choice.level)) +
           " state=" + state + " won=" + (rules && (rules->win || rules->WinClaimed()) ? "true" : "false") +
           " stars=" + std::to_string(stars) + " coins=" + std::to_string(coins) +
           (choice.free ? std::string(" exited=") + (rules && rules->ExitReached() ? "true" : "false") : "");
}

std::string ProgressOutcome()
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    const std::string scene = scenes ? scenes->GetActiveScene().name : "";
    Main* main = Main::Sington();
    // Unlike Outcome, this copes with a missing Main or user record and then prints a shorter
    // line, without the paints and saved fields.
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    if (!user) return "outcome: scene=" + scene + " level=none coins=0 stars=0";
    int stars = 0;
    for (const std::string& key : main->GetKeysBySchema("LevelData").value_or(std::vector<std::string>{})) {
        std::shared_ptr<GDELevelDataData> record;
        // Keys whose record cannot be fetched add nothing to the sum.
        if (GDEDataExtensions::TryGetCustom<GDELevelDataData>(key, record) && record) stars += record->nowStars();
    }
    int paints = 0;  // owned over all cars, so a purchase in the garage shows
    for (const std::string& key : main->GetKeysBySchema("Car").value_or(std::vector<std::string>{})) {
        std::shared_ptr<GDECarData> car;
        if (!GDEDataExtensions::TryGetCustom<GDECarData>(key, car) || !car) continue;
        for (const std::shared_ptr<GDEItemData>& paint : car->paint_list)
            if (paint && paint->isunlcok()) ++paints;
    }
    // The values are the run's own; "saved" says whether all of them reached the store.
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // Run retries a pending save before it calls this, so unsaved changes at this point mean that
    // the retry did not clear them. A missing, closed or read-only store also gives saved=false.
    const bool saved = store && store->IsOpen() && !store->IsReadOnly() && !store->HasUnsavedChanges();
    return "outcome: scene=" + scene + " level=" + std::to_string(user->nowlevel()) +
           " coins=" + std::to_string(user->money()) + " stars=" + std::to_string(stars) +
           " paints=" + std::to_string(paints) + " saved=" + (saved ? "true" : "false");
}

}  // namespace level_launch
