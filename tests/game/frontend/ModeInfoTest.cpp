/*
 * Checks the mode state kept over the settings store: the free-mode flags, the first-run reset,
 * the star total and the saved car pose. Most tests write a key straight into the store and read
 * it through the game's classes, or go the other way round, which pins both the key names and how
 * stored values are read. A relaunch keeps the stored settings but starts the game anew, so the
 * state object is fetched again after it. The star tests compare the running total with a sum
 * taken from whole level records, which is why the fixture uses the game's own content.
 */
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDERecordIO.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/ModeSelect.h"
#include "tests/support/EngineFixture.h"

namespace {

class ModeInfoTest : public testing_support::EngineTest {
protected:
    // The game's own content, for its game-data file.
    std::string ContentDir() const override { return testing_support::TestContentDir() + "/../../content"; }
    // Looked up on every call, because SetCurrent can put another store in place, as one of the
    // star tests does.
    engine::SettingsStore& Store() { return *engine::SettingsStore::Current(); }
};

TEST_F(ModeInfoTest, SingletonIsALongLivedBareObject)
{
    ModeInfo* info = ModeInfo::GetSington();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetGameObject()->GetName(), "ModeInfoSington");
    // A second call must hand back the same component, so that all callers share one state.
    EXPECT_EQ(ModeInfo::GetSington(), info);
}

TEST_F(ModeInfoTest, FlagsReadStoredIntegersAndTheModeFollowsTheKey)
{
    ModeInfo* info = ModeInfo::GetSington();
    struct Case {
        const char* key;
        bool present;
        int stored;
        bool expected;
    };
    // Only a stored 1 reads as true: a 2 is false although it is not zero, and so is a missing
    // key. Rows with present set to false delete the key instead of writing the 0.
    const std::vector<Case> cases = {
        {"IsFreeMode", false, 0, false},         {"IsFreeMode", true, 1, true},
        {"IsFreeMode", true, 2, false},          {"HaveEnteredFreeMode", true, 1, true},
        {"HaveEnteredFreeMode", true, 0, false}, {"FreeModeIsUnLock", true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        if (c.present)
            Store().SetInt(c.key, c.stored);
        else
            Store().DeleteKey(c.key);
        const std::string key = c.key;
        const bool read = key == "IsFreeMode"            ? info->IsInFreeMode()
                          : key == "HaveEnteredFreeMode" ? info->HaveEnteredFreeMode()
                                                         : info->FreeModeIsUnLock();
        EXPECT_EQ(read, c.expected);
        // The game mode has no value of its own here but follows this flag: 1 gives Treasure_hunt,
        // while 2 or no key gives Normal.
        if (key == "IsFreeMode") {
            EXPECT_EQ(GameConfiguration::GetGameMode(), c.expected ? GameMode::Treasure_hunt : GameMode::Normal);
        }
    }

    GameConfiguration::ChangeGameMode(GameMode::Treasure_hunt);
    EXPECT_EQ(Store().GetInt("IsFreeMode"), 1);
    // The mode is read again after a relaunch, so it has to come from the stored 1 and not from
    // memory.
    Relaunch();
    EXPECT_EQ(GameConfiguration::GetGameMode(), GameMode::Treasure_hunt);
}

TEST_F(ModeInfoTest, UnlockFreeModeOpensItWhenNoStarsAreAsked)
{
    ModeInfo* info = ModeInfo::GetSington();
    std::shared_ptr<GDEUserDataData> user = Main::Sington()->GetUserData();
    ASSERT_TRUE(user);

    user->Set_unlockStarsNumber(5);
    EXPECT_FALSE(info->UnlockFreeMode());
    // The key may not exist at this point, so the check asks only that it is not 1, the one value
    // that reads as unlocked.
    EXPECT_NE(Store().GetInt("FreeModeIsUnLock"), 1);

    user->Set_unlockStarsNumber(0);
    EXPECT_TRUE(info->UnlockFreeMode());
    EXPECT_EQ(Store().GetInt("FreeModeIsUnLock"), 1);
}

// The garage's counter reads only the stars of each level record; it must come to what whole records
// read, a stored value out of range included.
TEST_F(ModeInfoTest, StarCountIsWhatTheLevelRecordsRead)
{
    const std::vector<std::string> keys =
        Main::Sington()->GetKeysBySchema("LevelData").value_or(std::vector<std::string>{});
    ASSERT_GE(keys.size(), 2u);
    GDEDataExtensions::TryGetCustom<GDELevelDataData>(keys[0])->Set_nowStars(2);
    // Written past the record's setter, so the store really holds 7. It reads as 3, which with the
    // 2 set above gives at least 5; other records may add stars of their own.
    Store().SetInt(GDERecordIO::StoreKey(keys[1], GDELevelDataData::nowStarsKey), 7);
    int expected = 0;
    // A record that cannot be loaded, or whose count is zero or less, adds nothing.
    for (const std::string& key : keys)
        if (auto record = GDEDataExtensions::TryGetCustom<GDELevelDataData>(key); record && record->nowStars() > 0)
            expected += record->nowStars();
    // Cleared after the loop, because reading the whole records can log the same warning. The line
    // looked for below must come from NowStarNumber.
    log.Clear();
    EXPECT_EQ(ModeInfo::GetSington()->NowStarNumber(), expected);
    EXPECT_GE(expected, 5);
    EXPECT_TRUE(log.Contains("is outside 0..3; using 3", engine::LogLevel::Warning));
}

// The counter is read every frame and keeps its sum between changes: each way the stars can change
// must show in the next read (each case changes the sum), and a stored value out of range warns on
// every read.
TEST_F(ModeInfoTest, StarCountFollowsEveryChange)
{
    const std::vector<std::string> keys =
        Main::Sington()->GetKeysBySchema("LevelData").value_or(std::vector<std::string>{});
    ASSERT_GE(keys.size(), 2u);
    ModeInfo* info = ModeInfo::GetSington();
    const std::string first = GDERecordIO::StoreKey(keys[0], GDELevelDataData::nowStarsKey);
    const std::string second = GDERecordIO::StoreKey(keys[1], GDELevelDataData::nowStarsKey);
    // Adds up the stars afresh on every call and keeps nothing, so it can serve as the reference
    // for the counter's kept sum.
    auto wholeRecords = [&] {
        int sum = 0;
        for (const std::string& key : keys)
            if (auto record = GDEDataExtensions::TryGetCustom<GDELevelDataData>(key); record && record->nowStars() > 0)
                sum += record->nowStars();
        return sum;
    };
    // This store is local to the test, so the first one must be current again before the scope
    // ends. The case "the first store back" sees to that, and must stay after the one that
    // installs this store.
    engine::SettingsStore other;
    ASSERT_TRUE(other.Open(DataDir() + "/other-settings.db").ok());
    other.SetInt(second, 2);
    // Kept as a pointer because Store() returns the other store while that one is installed.
    engine::SettingsStore* mine = &Store();
    // The cases run in order and build on each other. After the third, the second record holds 1
    // in the first store and 2 in the other, so swapping the stores changes the sum both ways.
    // Reordering them could leave a case that changes nothing, and the inequality below would
    // fail.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a record's setter", [&] { GDEDataExtensions::TryGetCustom<GDELevelDataData>(keys[0])->Set_nowStars(2); }},
        {"a stored value", [&] { mine->SetInt(second, 1); }},
        {"a deleted value", [&] { mine->DeleteKey(first); }},
        {"another store installed", [&] { engine::SettingsStore::SetCurrent(&other); }},
        {"the first store back", [&] { engine::SettingsStore::SetCurrent(mine); }},
        {"every value deleted", [&] { mine->DeleteAll(); }},
    };
    int before = info->NowStarNumber();
    EXPECT_EQ(before, wholeRecords());
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        change();
        const int now = info->NowStarNumber();
        EXPECT_EQ(now, wholeRecords());
        EXPECT_NE(now, before);
        before = now;
    }
    mine->SetInt(second, 9);
    const int clamped = wholeRecords();
    // Nothing changes between the two reads, so the second is where a kept sum could hide the
    // warning. The log is cleared each time so that the first read's line cannot stand in for the
    // second's.
    for (int read = 0; read < 2; ++read) {
        log.Clear();
        EXPECT_EQ(info->NowStarNumber(), clamped);
        EXPECT_TRUE(log.Contains("is outside 0..3; using 3", engine::LogLevel::Warning));
    }
}

TEST_F(ModeInfoTest, FirstStartResetsTheFlagsOnce)
{
    // A leftover 1 with no "FristTime_Set" yet: the first start must put it back to 0 and set that
    // marker.
    Store().SetInt("IsFreeMode", 1);
    ModeInfo::GetSington();
    Step();
    EXPECT_EQ(Store().GetInt("IsFreeMode"), 0);
    EXPECT_EQ(Store().GetInt("FristTime_Set"), 1);

    // The marker is now stored, so the same 1 has to survive the second start.
    Store().SetInt("IsFreeMode", 1);
    Relaunch();
    ModeInfo::GetSington();
    Step();
    EXPECT_EQ(Store().GetInt("IsFreeMode"), 1);
}

TEST_F(ModeInfoTest, TheFirstRunResetKeepsAModeChosenInTheFrameTheStateWasMade)
{
    // Unlike the test above, the 1 is not in the store before the state exists but is chosen
    // through the game's own call, so the reset due in the next frames must not undo it.
    GameConfiguration::ChangeGameMode(GameMode::Treasure_hunt);  // creates the state on a fresh install
    Step(3);
    EXPECT_EQ(GameConfiguration::GetGameMode(), GameMode::Treasure_hunt);
    EXPECT_EQ(Store().GetInt("FristTime_Set"), 1);
}

TEST_F(ModeInfoTest, GameDataFacadeAsksTheModeStateAboutFreeRide)
{
    // Marks the first start as done; otherwise the reset could clear the free-mode flag written
    // next.
    Store().SetInt("FristTime_Set", 1);
    Store().SetInt("IsFreeMode", 1);
    Main* main = Main::Sington();
    // The user data is fetched before the log is cleared, so messages from loading it cannot fail
    // the checks below.
    ASSERT_TRUE(main->GetUserData());
    log.Clear();
    // In free ride the facade answers before it looks at the level records (which it logs).
    EXPECT_FALSE(main->CanShowSkipLevelButton());
    EXPECT_FALSE(log.Contains("Last Level"));
    EXPECT_FALSE(log.Contains("level"));
}

TEST_F(ModeInfoTest, CarPoseRoundTrips)
{
    ModeInfo* info = ModeInfo::GetSington();
    EXPECT_EQ(info->oldCarPosition(), (std::array<float, 3>{0, 0, 0}));
    info->StoreCarPosition({1, 2, 3}, {0, 90, 0});
    EXPECT_EQ(info->oldCarPosition(), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(info->oldCarAngle(), (std::array<float, 3>{0, 90, 0}));
    EXPECT_FLOAT_EQ(Store().GetFloat("carAngle_Y"), 90.0f);
}

TEST_F(ModeInfoTest, PanelFlagHelpersReadExactlyOneAsTrue)
{
    // The fallback counts only when the key is missing: a stored 2 with fallback 1 is still false.
    // The mark for "no key" is -100 because -1 is itself a tested value.
    struct Case {
        int stored;  // -100: no key
        int fallback;
        bool expected;
    } cases[] = {{-100, 0, false}, {-100, 1, true}, {1, 0, true}, {2, 1, false}, {-1, 1, false}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::SettingsStore::Current()->DeleteKey("Flag");
        if (c.stored != -100) engine::SettingsStore::Current()->SetInt("Flag", c.stored);
        EXPECT_EQ(ModeSelect::PlayerPrefsIntToBool("Flag", c.fallback), c.expected);
    }
    ModeSelect::BoolToPlayerPrefsInt("Flag", true);
    EXPECT_EQ(engine::SettingsStore::Current()->GetInt("Flag", 0), 1);
    EXPECT_TRUE(ModeSelect::PlayerPrefsIntToBool("Flag"));
    ModeSelect::BoolToPlayerPrefsInt("Flag", false);
    // The fallback of 7 shows that false is written as a real 0; had the key been deleted, 7 would
    // come back.
    EXPECT_EQ(engine::SettingsStore::Current()->GetInt("Flag", 7), 0);
}

}  // namespace
