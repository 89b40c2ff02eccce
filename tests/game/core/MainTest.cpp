/*
 * Exercises Main against the real game content: its lifetime, the user record it keeps, the rules
 * for unlocking the next level and showing the skip button, and the shipped records themselves.
 * The level tests first set nowlevel on the kept user record, because the calls they examine work
 * from that number, and then look at return values, the settings store and the log. They clear the
 * log shortly before a call whose lines matter, so an older line cannot satisfy a check. The last
 * two tests walk the data, checking order, references, value limits and task texts.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEItemData.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDESceneDataData.h"
#include "game/core/GDEStuntDataData.h"
#include "game/core/GDEUnlockTypeData.h"
#include "game/core/GDEUnlockTypeDataKeys.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/ModeInfo.h"
#include "tests/game/core/GameDataFixture.h"

using engine::LogLevel;

namespace {

class MainTest : public core_tests::RealContentFixture {
protected:
    void TearDown() override
    {
        // Turns free mode off before the base class tears down its part, so a test that switched
        // it on does not affect a later one. The pointer is checked because a test need not have a
        // ModeInfo.
        if (ModeInfo* mode = ModeInfo::GetSington()) mode->SetIsInFreeMode(false);
        RealContentFixture::TearDown();
    }
    Main* M() { return Main::Sington(); }
    // Writes through the record that Main keeps, so its next call sees the new level at once. A
    // copy from a separate lookup would leave the kept record unchanged.
    void SetNowLevel(int level) { M()->GetUserData()->Set_nowlevel(level); }
};

TEST_F(MainTest, SingtonIsOneLongLivedObjectThatKeepsOneUserRecord)
{
    Main* main = Main::Sington();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->GetGameObject()->Name(), "Main");
    EXPECT_EQ(main->GetGameObject()->GetSceneHandle(), Eng().LongLivedSceneHandle());
    EXPECT_EQ(Main::Sington(), main);
    auto user = main->GetUserData();
    EXPECT_EQ(user->Key(), "UserData");
    EXPECT_EQ(main->GetUserData(), user) << "the one user record is kept for the run";
    EXPECT_EQ(Main::GetLevelDataKey(7), "level7");
    EXPECT_EQ(main->GetNowLevelData(7)->Key(), "level7");
    auto none = main->GetNowLevelData(41);
    ASSERT_TRUE(none) << "a missing level is a blank record, never none";
    EXPECT_TRUE(GDEDataExtensions::IsNullOrEmpty(none));
}

TEST_F(MainTest, AtTheLastLevelNothingIsUnlockedAndNoSkipShows)
{
    SetNowLevel(40);
    log.Clear();
    // The data ends at level40. IsLastLevel finds that out by looking for level41, so the error
    // line for the missing key is a normal part of a true answer.
    EXPECT_TRUE(M()->IsLastLevel());
    EXPECT_TRUE(log.Contains("Null Item Of Target Key:level41", LogLevel::Error));
    EXPECT_TRUE(log.Contains(" Last Level", LogLevel::Info));
    log.Clear();
    M()->SetNextLevelUnlock();
    EXPECT_TRUE(log.Contains(" Last Level"));
    // No entry may be left in the store for a level that has no record.
    EXPECT_FALSE(Rt().Settings().HasKey("level41_isunlcok"));
    log.Clear();
    EXPECT_FALSE(M()->CanShowSkipLevelButton());
    EXPECT_TRUE(log.Contains(" Last Level"));
    // The logged line goes on with a time that differs from run to run, so the match stops just
    // before it.
    EXPECT_TRUE(log.Contains("Can Show Skip Button : 40 --> False -> Time: "));
}

TEST_F(MainTest, SkipShowsOnlyWhileTheNextLevelIsLocked)
{
    SetNowLevel(5);
    EXPECT_FALSE(M()->IsLastLevel());
    log.Clear();
    EXPECT_TRUE(M()->CanShowSkipLevelButton());
    EXPECT_TRUE(log.Contains("level6", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Can Show Skip Button : 5 --> True -> Time: "));

    M()->SetNextLevelUnlock();
    EXPECT_EQ(Rt().Settings().GetInt("level6_isunlcok"), 1);
    // Unlocking a second time must leave level6 unlocked; the call sets the state and does not
    // toggle it.
    M()->SetNextLevelUnlock();
    EXPECT_TRUE(M()->GetNextLevelData()->isunlcok());
    log.Clear();
    EXPECT_FALSE(M()->CanShowSkipLevelButton());
    EXPECT_TRUE(log.Contains("level6"));
    EXPECT_TRUE(log.Contains("Next Level unlocked"));
    EXPECT_TRUE(log.Contains("Can Show Skip Button : 5 --> False -> Time: "));
}

TEST_F(MainTest, FreeRideHidesTheSkipButtonWithoutALogLine)
{
    SetNowLevel(5);
    ModeInfo::GetSington()->SetIsInFreeMode(true);
    log.Clear();
    EXPECT_FALSE(M()->CanShowSkipLevelButton());
    // Free mode is decided before anything else is logged, so even the usual "Can Show Skip
    // Button" line is absent.
    EXPECT_TRUE(log.Entries().empty());
}

// The shipped data: every schema and record the game relies on, in the order it relies on.
TEST_F(MainTest, TheGameDataHoldsEveryRecordInFileOrder)
{
    using Keys = std::vector<std::string>;
    // The keys must run in number order. Sorted as text, level10 would come straight after level1.
    Keys levels;
    for (int n = 1; n <= 40; ++n) levels.push_back("level" + std::to_string(n));
    EXPECT_EQ(M()->GetKeysBySchema("LevelData"), levels);
    EXPECT_EQ(M()->GetKeysBySchema("UserData"), Keys({"UserData"}));
    // car7 and car8 stand directly after car1. The Index check further down relies on this order,
    // so car7 has index 1.
    EXPECT_EQ(M()->GetKeysBySchema("Car"), Keys({"car1", "car7", "car8", "car2", "car3", "car4", "car5", "car6"}));
    Keys stunts;
    // The numbers skip 13 and end at 14, which makes 13 records.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}) stunts.push_back("stunt" + std::to_string(n));
    EXPECT_EQ(M()->GetKeysBySchema("StuntData"), stunts);
    EXPECT_EQ(M()->GetKeysBySchema("SceneData"), Keys({"scene1", "scene2", "scene3", "scene4", "scene5", "scene6"}));
    Keys unlockKinds;
    // The names in code and the records in the data have to agree in order as well as in content.
    for (const auto& [name, value] : GDEUnlockTypeDataKeysValues()) unlockKinds.push_back(name);
    EXPECT_EQ(M()->GetKeysBySchema("UnlockType"), unlockKinds);
    auto items = M()->GetKeysBySchema("Item");
    ASSERT_TRUE(items);
    // 8 cars with three lists of 5 items each make 120.
    EXPECT_EQ(items->size(), 120u);
    // Drops the lines logged so far, so the zero counts at the end cover the record loading that
    // follows.
    log.Clear();

    // Every record loads without an error line and its references resolve.
    auto user = M()->GetUserData();
    EXPECT_EQ(user->nowlevel(), 1);
    EXPECT_EQ(user->nowcar(), "car1");
    EXPECT_GT(user->money(), 0);
    EXPECT_GT(user->maxPP(), 0);
    // A new player starts with gamePP at its maximum; gameOil is checked in the same way below.
    EXPECT_EQ(user->gamePP(), user->maxPP());
    EXPECT_GT(user->ppAddTime(), 0);
    EXPECT_EQ(user->gameOil(), user->MaxOil());
    EXPECT_GT(user->oilAddTime(), 0);
    EXPECT_GT(user->oilUseEmptyTime(), 0);

    float lastTime = 0;
    for (const auto& level : GDEDataExtensions::GetDataList<GDELevelDataData>()) {
        SCOPED_TRACE(level->Key());
        // Time has to rise strictly from one level to the next in file order. Since lastTime
        // starts at 0, the first level must also have a positive Time.
        EXPECT_GT(level->Time(), lastTime);
        lastTime = level->Time();
        // Together these three lines require g1st < g2st < g3st < Time.
        EXPECT_LT(level->g1st(), level->g2st());
        EXPECT_LT(level->g2st(), level->g3st());
        EXPECT_LT(level->g3st(), level->Time());
        EXPECT_GT(level->money(), 0);
        EXPECT_GT(level->itemmoney(), 0);
        EXPECT_FALSE(level->mission1().empty());
        EXPECT_GE(level->weather(), 0);
        EXPECT_LE(level->weather(), 4);
        EXPECT_EQ(level->isunlcok(), level->Key() == "level1");
    }
    auto cars = GDEDataExtensions::GetDataList<GDECarData>();
    ASSERT_EQ(cars.size(), 8u);
    for (size_t i = 0; i < cars.size(); ++i) {
        const auto& car = cars[i];
        SCOPED_TRACE(car->Key());
        EXPECT_EQ(car->Index(), int(i));
        EXPECT_EQ(car->isunlcok(), car->Key() == "car1");
        ASSERT_TRUE(car->unlockType());
        EXPECT_FALSE(GDEDataExtensions::IsNullOrEmpty(car->unlockType()));
        for (const auto& item : {car->nowpaint(), car->temppaint(), car->nowwheel(), car->tempwheel()}) {
            ASSERT_TRUE(item);
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. The underscore keeps car1 from matching a longer number such as car10.
            EXPECT_EQ(item->Key().rfind(car->Key() + "_", 0), 0u);
            EXPECT_TRUE(item->isunlcok()) << "the item a car starts with is owned";
        }
        EXPECT_EQ(car->paint_list.size(), 5u);
        EXPECT_EQ(car->wheel_list.size(), 5u);
        EXPECT_EQ(car->borad_list.size(), 5u);
        // Five steps of speedAdd on top of speed may reach 100 but not pass it: a speed of 70 with
        // a speedAdd of 6 would give (70 + 30) / 100, exactly full. The next line does the same
        // for handl with 60.
        EXPECT_LE((car->speed() + car->speedAdd() * 5) / 100, 1.0f) << "the garage bars stay within full";
        EXPECT_LE((car->handl() + car->handlAdd() * 5) / 60, 1.0f);
        EXPECT_GT(car->oil(), 0);
        EXPECT_GT(car->upDateMoney(), 0);
        EXPECT_FALSE(car->toshow().empty());
    }
    EXPECT_EQ(GDEDataExtensions::GetDataList<GDEStuntDataData>().size(), 13u);
    EXPECT_EQ(GDEDataExtensions::GetDataList<GDESceneDataData>().size(), 6u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A level's task text tells that level's own task: one level of each kind.
TEST_F(MainTest, EachLevelsTaskTextTellsItsOwnTask)
{
    const struct {
        int level;
        const char* words;
    } cases[] = {{1, "park the car"},      {3, "waypoint"},     {4, "tip"},          {5, "second"},
                 {7, "helicopter"},        {9, "hospital"},     {10, "bus stop"},    {11, "ramp"},
                 {13, "ladder"},           {16, "patient"},     {20, "landing pad"}, {27, "cargo"},
                 {34, "put out the fire"}, {39, "relief goods"}};
    for (const auto& c : cases) {
        auto record = M()->GetNowLevelData(c.level);
        ASSERT_TRUE(record) << c.level;
        std::string text = record->mission1();
        // The text is lowered because the words in the table are in lower case. The cast is needed
        // since tolower is undefined for a negative char other than EOF.
        for (char& ch : text) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(text.find(c.words), std::string::npos) << "level " << c.level << ": " << record->mission1();
    }
}

}  // namespace
