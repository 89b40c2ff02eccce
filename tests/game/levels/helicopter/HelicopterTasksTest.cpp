/*
 * Loads a task level, marks its bay as reached by writing the bay's result fields, and steps
 * through the seconds that follow to see what the task does with people, goods, load or fire. Two
 * shared flags show who is in charge meanwhile: isCanUse for the helicopter's controls and
 * decreaseTime for the countdown. StartTask has to run first, since it fills the rules and heli
 * pointers the other helpers and checks use. The last test loads no level and compares the keys
 * each task type writes.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "game/cameras/SmoothFollow.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/ParkArea.h"
#include "game/levels/helicopter/AreaTrigger.h"
#include "game/levels/helicopter/Task_LadderNode.h"
#include "game/levels/helicopter/Task_Land.h"
#include "game/levels/helicopter/Task_MoveObjs.h"
#include "game/levels/helicopter/Task_PutOutFire.h"
#include "game/levels/helicopter/Task_ThrowGoods.h"
#include "game/levels/people/BusContainer.h"
#include "game/levels/people/BusRoadInfo.h"
#include "game/levels/people/DancePeople.h"
#include "game/levels/people/PeoplePositions.h"
#include "game/levels/props/FirePoint.h"
#include "game/levels/props/HangObj.h"
#include "game/levels/props/HookAnimation.h"
#include "game/vehicles/Helicopter.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

using engine::GameObject;

// The task levels' own tasks, driven without flying: the bay is marked reached by hand.
class HelicopterTasksTest : public LevelFixture {
protected:
    // Starts the level, steps 49 frames of 0.02 (0.98 s), and then looks up the rule, its
    // helicopter and the task. It returns null when no such task exists, so callers assert before
    // using it. After a TearDown the stored pointers belong to the old run until this is called
    // again.
    template <class T>
    T* StartTask(int level)
    {
        StartLevel(level);
        Step(49, 0.02);
        rules = CarParkGameRule::single();
        heli = rules ? rules->userCar->GetComponent<Helicopter>() : nullptr;
        T* task = engine::FindObjectOfType<T>();
        EXPECT_TRUE(task && task->isActive);
        return task;
    }
    // The bay reports done, as after the hold, with `probe` as the probe that completed it.
    static void ReachBay(HelicopterTask* task, GameObject* probe)
    {
        // Nothing happens in this call itself; the tests step at least one frame before they look
        // for the task's reaction.
        task->parkArea->succeed = true;
        task->parkArea->parkedProbe = probe;
    }
    // Needs a rule with a user car, so it may only be called after StartTask has succeeded.
    GameObject* Probe() const { return rules->userCar->GetTransform()->Find("ParkCube")->GetGameObject(); }
    // 50 frames make a second. Adding 0.5 rounds to the nearest frame, so that 1.1 s gives 55
    // frames even if the product comes out slightly below 55.
    void StepSeconds(double s) { Step(int(s * 50 + 0.5), 0.02); }

    CarParkGameRule* rules = nullptr;
    Helicopter* heli = nullptr;
};

TEST_F(HelicopterTasksTest, LadderPeopleSetOffOneAndAHalfSecondsApartAndAllGetAboard)
{
    // Waiting people asked for, against the task's three spots: only as many as there are spots.
    struct Case {
        int wanted;
        int created;
    } cases[] = {{3, 3}, {5, 3}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        TearDown();
        SetUp();
        auto* task = StartTask<Task_LadderNode>(13);
        ASSERT_NE(task, nullptr);
        // Start over with `wanted` people on the task's spots.
        for (auto& p : task->getInList) engine::Destroy(p->GetGameObject());
        PeoplePositions* spots = task->peoplePositions.Get();
        // The used spots go back to the free ones, otherwise the new people would have nowhere to
        // be placed.
        for (auto& s : spots->usedGetInPositionList) spots->emptyGetInPosition.push_back(s);
        spots->usedGetInPositionList.clear();
        task->waitPeopleCount = c.wanted;
        task->CreatePeople();
        Step(1, 0.02);
        // The spots set the upper bound: five wanted people on three spots make three.
        ASSERT_EQ(int(task->getInList.size()), c.created);
        ReachBay(task, Probe());
        Step(3, 0.02);  // a little past each mark below
        EXPECT_FALSE(heli->isCanUse);
        EXPECT_FALSE(rules->decreaseTime);
        // Counts those on their way and those already switched off after boarding, so the number
        // does not fall when someone gets in.
        auto walking = [&] {
            int n = 0;
            for (auto& p : task->getInList) n += p->walkToTarget || !p->GetGameObject()->ActiveSelf();
            return n;
        };
        auto& aboard = BusContainer::GetSington()->inbusPersons;
        // Each round is one mark of 1.5 s. At 0 s one person walks and none is aboard; at 1.5 s
        // the second sets off and the first is recorded, and so on.
        for (int i = 0; i < c.created; ++i) {
            EXPECT_EQ(walking(), i + 1) << "at " << 1.5 * i << " s";
            EXPECT_EQ(int(aboard.size()), i);
            StepSeconds(1.5);
        }
        Step(5, 0.02);
        EXPECT_EQ(int(aboard.size()), c.created);  // the last recorded 1.5 s after it set off
        // Ample time for the task to finish and hand back both the controls and the countdown.
        StepSeconds(30);
        EXPECT_FALSE(task->isActive);
        EXPECT_TRUE(heli->isCanUse);
        EXPECT_TRUE(rules->decreaseTime);
    }
}

TEST_F(HelicopterTasksTest, LadderUsesTheProbeThatCompletedTheBayAndWaitsForTheBayWithNoOneWaiting)
{
    auto* task = StartTask<Task_LadderNode>(13);
    ASSERT_NE(task, nullptr);
    ASSERT_FALSE(task->getInList.empty());
    // A probe of its own path: the bay's live target is long gone, the probe it kept is not.
    GameObject* probe = GameObject::Create("ParkCube");
    GameObject* point = GameObject::Create("Point");
    // A route of a single known point is easy to recognise: if the walkers have exactly this
    // point, they took it from the given probe and not from the vehicle's own.
    probe->AddComponent<BusRoadInfo>()->list = {point->GetTransform()};
    ReachBay(task, probe);
    Step(1, 0.02);
    ASSERT_EQ(task->getInList[0]->walkPoints.size(), 1u);
    EXPECT_EQ(task->getInList[0]->walkPoints[0].Get(), point->GetTransform());

    // No one waiting: nothing completes before the bay, and the bay completes it.
    TearDown();
    SetUp();
    task = StartTask<Task_LadderNode>(13);
    ASSERT_NE(task, nullptr);
    for (auto& p : task->getInList) engine::Destroy(p->GetGameObject());
    // Destroying the people does not empty the list at once, so it is cleared here for the task to
    // see nobody waiting.
    task->getInList.clear();
    StepSeconds(3);
    EXPECT_TRUE(task->isActive);
    ReachBay(task, nullptr);  // no probe kept: the current vehicle's probe serves
    Step(2, 0.02);
    EXPECT_FALSE(task->isActive);
    EXPECT_TRUE(heli->isCanUse);
}

TEST_F(HelicopterTasksTest, LandingBoardingKeepsTheLadderUpAndTheHelicopterWhereItStands)
{
    auto* task = StartTask<Task_LadderNode>(13);
    ASSERT_NE(task, nullptr);
    // Must be set before the bay is reached, because that is when boarding begins.
    task->needLand = true;
    GameObject* ladder = heli->GetTransform()->Find("Body/Ladder")->GetGameObject();
    // Taken before the bay is reached, to show that the task does not move the helicopter to a
    // stop spot; half a unit is allowed for drift.
    const engine::Vector3 before = heli->GetTransform()->GetPosition();
    ReachBay(task, Probe());
    StepSeconds(1);
    EXPECT_FALSE(ladder->ActiveSelf());
    EXPECT_LT((heli->GetTransform()->GetPosition() - before).Magnitude(), 0.5f);
    // Someone is already walking, so the ladder staying hidden is not just a boarding that has yet
    // to begin.
    EXPECT_TRUE(task->getInList[0]->walkToTarget);
}

TEST_F(HelicopterTasksTest, GoodsFallOneASecondAndTheTaskCompletesAfterGoodNumberSeconds)
{
    // Counts the dropped boxes by the start of their names: rfind with position 0 matches only at
    // the beginning.
    auto goods = [] {
        int n = 0;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Untagged"))
            if (go->Name().rfind("ReliefBox", 0) == 0) ++n;
        return n;
    };
    auto* task = StartTask<Task_ThrowGoods>(39);
    ASSERT_NE(task, nullptr);
    ASSERT_EQ(task->goodNumber, 3);
    ReachBay(task, Probe());
    Step(1, 0.02);
    EXPECT_FALSE(rules->decreaseTime);
    StepSeconds(1.1);  // the move to the stop spot; the drops begin and the controls come back
    EXPECT_TRUE(heli->isCanUse);
    EXPECT_TRUE(rules->decreaseTime);
    // The first box is there when the move ends and one more follows each second, so a goodNumber
    // of 3 gives boxes at 0, 1, 2 and 3 seconds, four in all. The task is still active with three
    // and done with the fourth.
    for (int dropped = 1; dropped <= 4; ++dropped) {
        EXPECT_EQ(goods(), dropped);
        EXPECT_EQ(task->isActive, dropped < 4);
        StepSeconds(1);
    }
    EXPECT_EQ(goods(), 4);

    // The drops run on game time: at time scale 0 they wait.
    TearDown();
    SetUp();
    task = StartTask<Task_ThrowGoods>(39);
    ASSERT_NE(task, nullptr);
    ReachBay(task, Probe());
    // Just past the 1 s move, so exactly one box has fallen when time is stopped.
    StepSeconds(1.04);
    ASSERT_EQ(goods(), 1);
    TimeManager::Set_scale(0);
    StepSeconds(3);
    EXPECT_EQ(goods(), 1);
    EXPECT_TRUE(task->isActive);
    TimeManager::Set_scale(1);
    // The three remaining boxes need 3 s from where the clock stood, plus a small margin.
    StepSeconds(3.1);
    EXPECT_EQ(goods(), 4);

    // Without goods templates nothing falls, and the task still completes on time.
    TearDown();
    SetUp();
    task = StartTask<Task_ThrowGoods>(39);
    ASSERT_NE(task, nullptr);
    task->goodPrefab.clear();
    ReachBay(task, Probe());
    // The usual length, 1 s for the move and 3 s for the drops, with 0.2 s to spare.
    StepSeconds(4.2);
    EXPECT_EQ(goods(), 0);
    EXPECT_FALSE(task->isActive);
    EXPECT_EQ(Lines("no goods templates to drop"), 1);
}

TEST_F(HelicopterTasksTest, LandingTaskOnlyCompletes)
{
    auto* task = StartTask<Task_Land>(20);
    ASSERT_NE(task, nullptr);
    // Switched on by hand, so the check below would notice a task that takes the controls away.
    heli->isCanUse = true;
    auto* cam = rules->followCamera.Get();
    ASSERT_NE(cam, nullptr);
    // A copy of the name, taken before the bay is reached, to compare with after the task has
    // ended.
    const std::string preset = cam->nowFollowData.name;
    ReachBay(task, Probe());
    // A single frame is enough, as this task has neither a move nor a wait.
    Step(1, 0.02);
    EXPECT_FALSE(task->isActive);
    EXPECT_TRUE(heli->isCanUse);
    EXPECT_TRUE(rules->decreaseTime);
    StepSeconds(1);
    EXPECT_EQ(cam->nowFollowData.name, preset);
}

TEST_F(HelicopterTasksTest, TheHookTakesTheLoadThreeSecondsAfterTheMoveAndASetDownWithNothingOnItStillCompletes)
{
    // The level holds two tasks of this type, one that loads and one that sets down; StartTask's
    // check for an active task confirms that this is the one whose turn it is.
    auto* pick = StartTask<Task_MoveObjs>(27);
    ASSERT_NE(pick, nullptr);
    HangObj* load = pick->objInstance->GetComponent<HangObj>();
    ASSERT_NE(load, nullptr);
    HookAnimation* hook = heli->GetGameObject()->GetComponentInChildren<HookAnimation>(true);
    ReachBay(pick, Probe());
    // Together with the next wait this makes 3.92 s, just short of the 4 s at which the hook takes
    // the load; the 0.2 s after that lead to 4.12 s, just beyond it.
    Step(1, 0.02);
    EXPECT_FALSE(rules->decreaseTime);
    StepSeconds(3.9);  // 1 s move, then the hook goes down for 3 s
    EXPECT_FALSE(load->isHooked);
    StepSeconds(0.2);
    EXPECT_TRUE(load->isHooked);
    EXPECT_EQ(load->GetTransform()->GetParent(), hook->connectPoint.Get());
    EXPECT_EQ(hook->HookedObj.Get(), load->GetGameObject());
    // Hooking the load is not yet the end: the task stays active for a moment longer and completes
    // within the next half second.
    EXPECT_TRUE(pick->isActive);
    StepSeconds(0.5);
    EXPECT_FALSE(pick->isActive);
    EXPECT_TRUE(rules->decreaseTime);

    // The set-down task next, with the load taken off the hook beforehand.
    load->SetUnHooked();
    Task_MoveObjs* drop = nullptr;
    // Both tasks have the same type, so isLoading is what tells the set-down from the pick-up.
    for (auto* t : engine::FindObjectsOfType<Task_MoveObjs>())
        if (!t->isLoading) drop = t;
    ASSERT_NE(drop, nullptr);
    ASSERT_TRUE(drop->isActive);
    ReachBay(drop, Probe());
    // Far less than the pick-up's 4 s: with an empty hook the task ends soon after the move.
    StepSeconds(1.7);
    EXPECT_FALSE(drop->isActive);
    EXPECT_TRUE(heli->isCanUse);
    EXPECT_EQ(Lines("nothing hangs on the hook"), 1);
}

TEST_F(HelicopterTasksTest, FireTaskHoldsTheCountdownUntilTheFireIsOut)
{
    struct Case {
        const char* name;
        bool withFire;
    } cases[] = {{"its fire", true}, {"no fire point: done after the move", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto* task = StartTask<Task_PutOutFire>(34);
        ASSERT_NE(task, nullptr);
        FirePoint* fire = task->firePoint.Get();
        ASSERT_NE(fire, nullptr);
        // Removed before the bay is reached, so the task finds no fire when it gets to work.
        if (!c.withFire) task->firePoint = nullptr;
        ReachBay(task, Probe());
        // Longer than the move, so a task that is still active now is held by its fire alone.
        StepSeconds(3);
        EXPECT_EQ(task->isActive, c.withFire);
        EXPECT_EQ(rules->decreaseTime, !c.withFire);
        if (!c.withFire) continue;
        EXPECT_FALSE(heli->isCanUse);
        while (fire->hp >= 0) fire->Contact(true);  // the drops, however they land
        // The fire is out only when hp is below 0, and at exactly 0 it still burns. The two frames
        // let the task notice it.
        Step(2, 0.02);
        EXPECT_FALSE(task->isActive);
        EXPECT_TRUE(rules->decreaseTime);
        EXPECT_TRUE(heli->isCanUse);
        // The landing pad is shown once the fire is out.
        EXPECT_TRUE(task->GetTransform()->Find("Pad")->GetGameObject()->ActiveSelf());
    }
}

TEST_F(HelicopterTasksTest, WaitingPeopleCallOutAndTheMusicDipsUnlessMuted)
{
    struct Case {
        float master;
        float faded;
    } cases[] = {{1, 0.2f}, {0, 1}};
    // With the master volume at 1 the music fades to 0.2 while the helicopter is near; with it at
    // 0 the controller's volume stays at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.master);
        TearDown();
        SetUp();
        auto* task = StartTask<Task_LadderNode>(13);
        ASSERT_NE(task, nullptr);
        auto* area = engine::FindObjectOfType<AreaTrigger>();
        ASSERT_NE(area, nullptr);
        // Set before the entry, because the entry is what starts the fade.
        engine::AudioManager::SetPlaylistMasterVolume(c.master);
        auto* probe = Probe()->GetComponent<engine::Collider>();
        area->OnTriggerEnter(probe);
        EXPECT_EQ(area->hitCount, 1);
        EXPECT_EQ(area->target.Get(), probe->GetTransform());
        // Any of the three clips may be the one a person calls with, so they are added up; the sum
        // must be one voice per waiting person.
        const int calls = engine::AudioManager::PlayingVoiceCount("Help_Male1") +
                          engine::AudioManager::PlayingVoiceCount("Help_Male2") +
                          engine::AudioManager::PlayingVoiceCount("Help_Female1");
        EXPECT_EQ(calls, int(task->getInList.size()));
        // Leaves the fade time to finish, so the end value is compared and not one on the way.
        StepSeconds(2.5);
        EXPECT_NEAR(engine::AudioManager::OnlyPlaylistController()->GetVolume(), c.faded, 1e-3f);
        area->OnTriggerExit(probe);
        StepSeconds(2.5);
        EXPECT_NEAR(engine::AudioManager::OnlyPlaylistController()->GetVolume(), 1.0f, 1e-3f);
        EXPECT_EQ(area->hitCount, 0);
        EXPECT_EQ(area->target.Get(), nullptr);
    }
}

TEST_F(HelicopterTasksTest, EachTaskWritesItsOwnLevelDataKeysAfterTheNodesKeys)
{
    struct Case {
        const char* type;
        std::vector<std::string> keys;  // "name type", after the mission node's own keys
    } cases[] = {
        {"Task_LadderNode",
         {"waitPeopleCount System.Int32", "needLand System.Boolean", "personPositionx System.Single",
          "personPositiony System.Single", "personPositionz System.Single"}},
        {"Task_Land", {}},
        {"Task_MoveObjs",
         {"personPositionx System.Single", "personPositiony System.Single", "personPositionz System.Single",
          "objNumber System.Int32"}},
        {"Task_PutOutFire",
         {"personPositionx System.Single", "personPositiony System.Single", "personPositionz System.Single"}},
        {"Task_ThrowGoods", {"waitPeopleCount System.Int32", "goodNumber System.Int32"}},
    };
    GameObject* plain = GameObject::Create("Plain");
    auto* base = static_cast<MissionNode*>(plain->AddComponent("MissionNode"));
    base->GetExData();
    // The number of keys a plain node writes. Every task writes these first, so its own keys begin
    // at this index.
    const size_t own = base->dataList.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GameObject* go = GameObject::Create(c.type);
        auto* task = dynamic_cast<MissionNode*>(go->AddComponent(c.type));
        // An unknown type name or a type that is not a mission node ends the test here.
        ASSERT_NE(task, nullptr);
        task->GetExData();
        std::vector<std::string> keys;
        for (size_t i = own; i < task->dataList.size(); ++i)
            keys.push_back(task->dataList[i].Name + " " + task->dataList[i].type);
        // The vectors are compared in order, so a key that is moved, renamed or given another type
        // fails; a task that adds nothing, like Task_Land, must give an empty list.
        EXPECT_EQ(keys, c.keys);
    }
}

}  // namespace
}  // namespace level_tests
