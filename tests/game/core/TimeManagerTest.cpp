/*
 * Checks how time freezing works: the manager keeps a wanted scale and a set of lock holders, and
 * holds the engine at zero while a lock exists. Two values are compared throughout:
 * TimeManager::scale(), which reflects locks at once, and the engine's own Time::TimeScale(),
 * which can lag until the manager's next frame. The calls to Step between the checks are therefore
 * part of what is tested. The last test takes and releases locks through the TimeFreezer component
 * instead of calling the manager directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/TimeFreezer.h"
#include "game/core/TimeManager.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Time;

namespace {

class TimeManagerTest : public testing_support::EngineTest {
protected:
    // Counts exact matches instead of asking whether the line exists, so a test can tell one
    // correction from a line repeated each frame.
    int FixLines(const std::string& text)
    {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message == text;
        return n;
    }
};

TEST_F(TimeManagerTest, ALockHoldsTheEngineAtZeroAndReleasingRestoresTheWantedScaleNextFrame)
{
    // UnSafeInstance only looks and creates nothing, so this has to come before the first
    // Set_scale.
    EXPECT_EQ(TimeManager::UnSafeInstance(), nullptr);
    TimeManager::Set_scale(1.0f);
    TimeManager* manager = TimeManager::UnSafeInstance();
    ASSERT_TRUE(manager) << "writing the scale creates the manager";
    EXPECT_EQ(manager->GetGameObject()->Name(), "TimeManager");
    EXPECT_EQ(manager->GetGameObject()->GetSceneHandle(), Eng().LongLivedSceneHandle());

    GameObject* panel = GameObject::Create("panel");
    TimeManager::FreezeTime(panel);
    TimeManager::FreezeTime(panel);
    EXPECT_EQ(manager->lockTimeFreezeItemsCount(), 1u) << "one lock per holder";
    // While the lock is held, 0.5 is only remembered: scale() keeps reading 0 and gives 0.5 once
    // the panel is released.
    TimeManager::Set_scale(0.5f);
    EXPECT_EQ(TimeManager::scale(), 0.0f);
    Step();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Step(3);
    EXPECT_EQ(Time::TimeScale(), 0.0f);

    TimeManager::UnFreezeTime(panel);
    EXPECT_EQ(TimeManager::scale(), 0.5f);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the engine follows on the next frame";
    Step();
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(FixLines("Fix TimeSale :0.5"), 1);
    // Once the engine has the wanted scale there is nothing left to correct, so the line is not
    // written again.
    Step(3);
    EXPECT_EQ(FixLines("Fix TimeSale :0.5"), 1);

    TimeManager::UnFreezeTime(panel);  // not held: nothing
    TimeManager::Set_scale(2.0f);
    EXPECT_EQ(Time::TimeScale(), 2.0f) << "without locks a new scale applies at once";
}

TEST_F(TimeManagerTest, ADestroyedHolderIsSweptOneFrameLate)
{
    TimeManager::Set_scale(0.5f);
    TimeManager* manager = TimeManager::GetInstance();
    GameObject* panel = GameObject::Create("panel");
    TimeManager::FreezeTime(panel);
    Step();
    // Destroying a holder does not release its lock on the spot. An explicit release brings the
    // engine's scale back after one frame, a destroyed holder after two: one to drop the lock, one
    // to restore 0.5.
    engine::Destroy(panel);
    EXPECT_EQ(manager->lockTimeFreezeItemsCount(), 1u) << "a destroyed holder's lock counts until swept";
    EXPECT_EQ(TimeManager::scale(), 0.0f);
    Step();  // the sweep: still frozen this frame
    EXPECT_EQ(manager->lockTimeFreezeItemsCount(), 0u);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(FixLines("Fix TimeSale :0.5"), 0);
    Step();  // the wanted scale comes back, with the line
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(FixLines("Fix TimeSale :0.5"), 1);
}

TEST_F(TimeManagerTest, AScaleSetBehindItsBackIsPutRightNextFrame)
{
    TimeManager::Set_scale(1.0f);
    // This goes past the manager, whose wanted scale is still 1, so its next frame sees the
    // difference, writes 1 back and logs it.
    Time::SetTimeScale(0.25f);
    Step();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(FixLines("Fix TimeSale :1"), 1);
}

TEST_F(TimeManagerTest, FreezeReadsAtOrBelowAThousandth)
{
    // The limit itself counts as frozen: 0.001 does, 0.0011 does not.
    const std::pair<float, bool> cases[] = {{0.001f, true}, {0.0011f, false}, {0.0f, true}, {1.0f, false}};
    for (auto [scale, frozen] : cases) {
        TimeManager::Set_scale(scale);
        EXPECT_EQ(TimeManager::IsTimeFreeze(), frozen) << scale;
    }
    GameObject* holder = GameObject::Create("holder");
    // The last scale set in the loop was 1, so only the lock can make time read as frozen here.
    TimeManager::FreezeTime(holder);
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
}

TEST_F(TimeManagerTest, ReleasingBeforeAnyManagerCreatesNone)
{
    GameObject* holder = GameObject::Create("holder");
    // Both ways of releasing are tried with no manager present; the step after them would bring
    // out one that was created late.
    TimeManager::UnFreezeTime(holder);
    TimeFreezer::UnFreezeTime(holder);
    Step();
    EXPECT_EQ(TimeManager::UnSafeInstance(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<TimeManager>(true).empty());
}

TEST_F(TimeManagerTest, ASecondManagerDestroysItself)
{
    TimeManager* first = TimeManager::GetInstance();
    // The duplicate is already marked as destroyed when AddComponent returns, with no frame in
    // between. The pointer may be examined only until the next Step, so the checks on it come
    // first.
    TimeManager* second = GameObject::Create("extra")->AddComponent<TimeManager>();
    EXPECT_TRUE(second->WillBeDestroyed());
    EXPECT_TRUE(second->GetGameObject()->IsDestroyed());
    EXPECT_EQ(TimeManager::Instance(), first);
    Step();
    EXPECT_EQ(engine::FindObjectsOfType<TimeManager>(true).size(), 1u);
}

// The two counts are the locks expected while the freezer's object is active and after it has been
// switched off.
struct FreezerCase {
    const char* scene;
    bool alwaysFreeze;
    bool alwaysUnFreeze;
    std::vector<std::string> keywords;
    size_t locksWhileEnabled;
    size_t locksAfterDisable;
};

TEST_F(TimeManagerTest, FreezersLockByFlagOrSceneKeyword)
{
    // Keywords match any part of the scene name regardless of case: INGAME matches ingame, and rag
    // matches Garage. An empty keyword matches nothing. With alwaysFreeze the lock outlives the
    // disabling, unless alwaysUnFreeze is set too; alwaysUnFreeze alone takes no lock.
    const FreezerCase cases[] = {
        {"ingame", false, false, {"ingame"}, 1, 0}, {"Garage", false, false, {"ingame"}, 0, 0},
        {"ingame", false, false, {"INGAME"}, 1, 0}, {"Garage", false, false, {"in", "rag"}, 1, 0},
        {"Garage", false, false, {""}, 0, 0},       {"Garage", true, false, {}, 1, 1},
        {"Garage", true, true, {}, 1, 0},           {"Garage", false, true, {}, 0, 0},
    };
    TimeManager* manager = TimeManager::GetInstance();
    int index = 0;
    for (const FreezerCase& c : cases) {
        SCOPED_TRACE(index++);
        Eng().SetActiveScene(Eng().CreateScene(c.scene, -1));
        GameObject* go = GameObject::Create("freezer");
        // Switched off before the component is added, so the freezer is first enabled by
        // SetActive(true) below, when its flags and keywords are filled in.
        go->SetActive(false);
        auto* freezer = go->AddComponent<TimeFreezer>();
        freezer->alwaysFreeze = c.alwaysFreeze;
        freezer->alwaysUnFreeze = c.alwaysUnFreeze;
        freezer->freezeTimeSceneKeywords = c.keywords;
        go->SetActive(true);
        EXPECT_EQ(manager->lockTimeFreezeItemsCount(), c.locksWhileEnabled);
        go->SetActive(false);
        EXPECT_EQ(manager->lockTimeFreezeItemsCount(), c.locksAfterDisable);
        // The row with only alwaysFreeze still holds its lock here. Destroying the object and
        // stepping once clears it, so the next row starts from zero.
        engine::DestroyImmediate(go);
        Step();
        EXPECT_EQ(manager->lockTimeFreezeItemsCount(), 0u) << "a destroyed holder's lock is swept";
    }
}

}  // namespace
