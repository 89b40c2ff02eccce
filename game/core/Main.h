#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class GDELevelDataData;
class GDEUserDataData;

/// The long-lived entry to the game data: opens the store, keeps the one user record for the run,
/// finds level records by number, and holds the shared progression rules (next level, last level,
/// skip-level button). Lives on the object "Main", created on first use and kept across scene loads.
class Main : public engine::Behaviour {
public:
    /// The single Main; the first call creates the long-lived object "Main" and opens the game data.
    static Main* Sington();

    /// The user record "UserData", looked up once and then kept; a failed lookup leaves a blank record
    /// in the cache and is retried on the next call. Never null.
    std::shared_ptr<GDEUserDataData> GetUserData();
    /// "level" + the number in plain decimal digits.
    static std::string GetLevelDataKey(int levelIndex);
    /// A fresh lookup of that level's record; a blank record (IsNullOrEmpty) when there is none. Never null.
    std::shared_ptr<GDELevelDataData> GetNowLevelData(int levelIndex);
    /// GetNowLevelData of the user's `nowlevel` + 1.
    std::shared_ptr<GDELevelDataData> GetNextLevelData();
    /// The store's key list of `schemaName` in data-file order; none for a schema the data lacks.
    std::optional<std::vector<std::string>> GetKeysBySchema(std::string_view schemaName);
    /// True when no level record follows the current level (logs " Last Level").
    bool IsLastLevel();
    /// Unlocks the level after the current one (stored by the record's setter); logs " Last Level"
    /// when there is none.
    void SetNextLevelUnlock();
    /// True when the skip-level button may show: not in free ride, a next level exists and is locked.
    bool CanShowSkipLevelButton();

    /// Plays sound group `soundName` at volume 1; the playing source, or null for an empty name or
    /// when nothing plays.
    static engine::AudioSource* PlaySoundEffect(std::string_view soundName);

    /// Opens the game data when the component is created (it opens only once per run).
    void Awake() override;

private:
    std::shared_ptr<GDEUserDataData> _userData;
    static engine::Ref<Main> _mainSington;
};
