/*
 * Plays whole levels from input scripts and checks how they end. Where the final state cannot show
 * what happened on the way, a callback samples the running level and stores what it saw in local
 * variables, which are checked after the run. The last test replays six levels, each in a fixture
 * set up anew, and compares only the outcome.
 */
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/rescue/ParkHelpNode1.h"
#include "game/levels/scene/DoctorShoveCar.h"
#include "game/levels/stunts/StuntDetector.h"
#include "game/levels/stunts/StuntImageLoader.h"
#include "game/levels/stunts/StuntInfoShow.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class RescueAndStuntLevelsTest : public LevelFixture {};

TEST_F(RescueAndStuntLevelsTest, AmbulanceTakesThePatientToTheHospital)
{
    int countAtRescue = -1;  // patients counted on the frame the rescue starts
    bool activeDuringSequence = false;
    bool stretcherPushed = false;  // the doctor's hands held on the stretcher while it rolls out
    ParkHelpNode1* node = nullptr;
    CarParkGameRule* rules = PlayScript(9, "level9.txt", 30.0, [&] {
        // The left hand is checked by its weight and the right by its position, and both must
        // match in the same sample; one such sample is enough, as the flag is never cleared.
        for (DoctorShoveCar* doctor : engine::FindObjectsOfType<DoctorShoveCar>())
            if (doctor->animator->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand) == 0.85f &&
                doctor->animator->GetIKPosition(engine::AvatarIKGoal::RightHand) == doctor->rightpos->GetPosition())
                stretcherPushed = true;
        // The search runs until the node turns up, and the pointer is then kept for the rest of
        // the run.
        if (!node) node = engine::FindObjectOfType<ParkHelpNode1>();
        // The start value of -1 makes this record the first sample only, so later changes of the
        // count or of the active flag do not matter.
        if (node && node->RescueStarted() && countAtRescue < 0) {
            countAtRescue = CarParkGameRule::single()->NowpaitentsNum;
            activeDuringSequence = node->isActive;
        }
    });
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->MaxpaitentsNum, 1);
    EXPECT_EQ(countAtRescue, 1);
    EXPECT_TRUE(activeDuringSequence);  // the bay starts the rescue; the car's call-back ends it
    EXPECT_TRUE(stretcherPushed);
    // A completed node carries its state in its object name, so finding this name shows that the
    // hospital node was finished.
    EXPECT_EQ(engine::GameObject::Find("Hospital--Done") != nullptr, true);
    EXPECT_TRUE(rules->win);
    EXPECT_FALSE(rules->fail);
}

TEST_F(RescueAndStuntLevelsTest, StuntLevelScoresAndShowsItsPicture)
{
    engine::SettingsStore::Current()->SetInt("StuntShowIndex", 13);  // beyond the list: taken modulo 8
    std::set<std::string> popups;                                    // texts the stunt pop-up list showed
    // The pop-ups are gathered during the run because the final list need not hold them any more;
    // the set folds the many samples of one text into one.
    CarParkGameRule* rules = PlayScript(11, "level11.txt", 20.0, [&] {
        if (auto* show = engine::FindObjectOfType<StuntInfoShow>())
            for (const StuntTextData& e : show->list) popups.insert(e.info->GetText());
    });
    ASSERT_NE(rules, nullptr);
    StuntDetector* detector = StuntDetector::single();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->completedStunts, 2);  // the ramp (once for the whole car) and the three stars
    // The sum of the two pop-ups: 100 for the jump and 50 for the stars.
    EXPECT_EQ(detector->totalScore, 150);
    EXPECT_EQ(popups, (std::set<std::string>{"Big Jump!+100", "Star Run!+50"}));
    auto* loader = engine::FindObjectOfType<StuntImageLoader>();
    ASSERT_NE(loader, nullptr);
    // The stored 13 gives 13 % 8 = 5 as the picture shown, and the index saved for the next time
    // is 5 + 1 = 6.
    EXPECT_EQ(loader->nowStuntShow, 5);
    EXPECT_EQ(loader->GetGameObject()->GetComponent<engine::Image>()->GetSprite(), loader->list[5]);
    EXPECT_EQ(engine::SettingsStore::Current()->GetInt("StuntShowIndex", -1), 6);
    EXPECT_TRUE(rules->win);
}

TEST_F(RescueAndStuntLevelsTest, EachRescueAndStuntLevelIsWonByItsScript)
{
    struct Case {
        int level;
        const char* script;
        int patients;  // rescues the level counts
        double seconds;
    } cases[] = {
        {9, "level9.txt", 1, 30},   {23, "level23.txt", 1, 30}, {16, "level16.txt", 1, 45},
        {11, "level11.txt", 0, 20}, {25, "level25.txt", 0, 20}, {38, "level38.txt", 0, 20},
    };
    for (const Case& c : cases) {
        // The test framework has already set up the first run and tears down the last, so this
        // order keeps the calls paired.
        TearDown();  // a fresh run per level
        SetUp();
        CarParkGameRule* rules = PlayScript(c.level, c.script, c.seconds);
        ASSERT_NE(rules, nullptr);
        EXPECT_TRUE(rules->win) << c.level;
        EXPECT_EQ(rules->MaxpaitentsNum, c.patients) << c.level;
        // Both counts must match the case, so every patient the level asks for has been rescued.
        EXPECT_EQ(rules->NowpaitentsNum, c.patients) << c.level;
        // No patients marks a stunt level, and only there is the stunt detector asked for its
        // score.
        if (c.patients == 0) {
            EXPECT_GT(StuntDetector::single()->totalScore, 0) << c.level;
        }
    }
}

}  // namespace
}  // namespace level_tests
