/*
 * Exercises what the player sees or is steered by during a level: the star timer, nearest target,
 * mission arrow, tip cards, random layout and snow choice. Scenes are built by hand from bare
 * objects, and where behaviour depends on time the tests step frames and then read the public
 * state. Tips carry the most order: a node is started, its delay passes, the card appears with
 * time frozen, and a late enough tap closes it and lets time run again.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/core/GDELevelDataData.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/InGameMission.h"
#include "game/levels/LevelCreater_Helicopter.h"
#include "game/levels/LevelCreator.h"
#include "game/levels/MissionArrow.h"
#include "game/levels/ParkTriger.h"
#include "game/levels/ShowUIStarsContr.h"
#include "game/levels/TipNode.h"
#include "game/levels/TriggerTipNode.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

using engine::GameObject;
using engine::Vector3;

class InLevelDisplayTest : public LevelFixture {
protected:
    // The component is added while its object is inactive, and switching the object on afterwards
    // activates both together.
    CarParkGameRule* Rules()
    {
        auto* go = GameObject::Create("Rules");
        go->SetActive(false);
        auto* rules = go->AddComponent<CarParkGameRule>();
        go->SetActive(true);
        return rules;
    }
    // Only hands the tap to the runner; the caller has to step frames afterwards for it to take
    // effect.
    void Tap()
    {
        engine::InputScript s;
        s.TapAt(engine::Vector2(10, 10));
        Eng().GetSystem<engine::InputScriptRunner>()->Run(std::move(s));
    }
};

TEST_F(InLevelDisplayTest, StarTimerNamesTheBestStarStillReachable)
{
    CarParkGameRule* rules = Rules();
    auto L = rules->levelData();
    L->Set_g3st(60);
    L->Set_g2st(40);
    L->Set_g1st(20);
    auto* timer = GameObject::Create("Stars")->AddComponent<ShowUIStarsContr>();
    timer->carParkGameRule = rules;
    timer->StarText = GameObject::CreateWithTransform("T", "RectTransform")->AddComponent<engine::Text>();
    Step();
    // The 60 case sits right on the limit, so a countdown during the Step would push it below and
    // show 00:40.
    rules->decreaseTime = false;
    // The text is the highest limit not above the time left: 59 has missed 60 and shows 40. Below
    // the lowest limit, as with 10, the 20 stays on display.
    struct Case {
        float t;
        const char* text;
    } cases[] = {{70, "01:00"}, {60, "01:00"}, {59, "00:40"}, {39, "00:20"}, {10, "00:20"}};
    for (const auto& c : cases) {
        rules->time = c.t;
        Step();
        EXPECT_EQ(timer->StarText->text, c.text) << c.t;
    }
}

TEST_F(InLevelDisplayTest, NearestTargetIsHorizontalAndTheEarlierOfEqualOnes)
{
    auto* mission = GameObject::Create("M")->AddComponent<InGameMission>();
    auto* from = GameObject::Create("From")->GetTransform();
    auto point = [](Vector3 p) {
        auto* t = GameObject::Create("P")->GetTransform();
        t->SetPosition(p);
        return t;
    };
    // Both are 3 away from the origin on the ground. Counting height would make the first 500 away
    // and pick the other one; ignoring it leaves a tie, which the earlier list entry wins.
    engine::Transform* high = point({3, 500, 0});
    engine::Transform* same = point({0, 0, 3});
    mission->mainTarget = {point({10, 0, 0}), high, same};
    EXPECT_EQ(mission->GetNearestTarget(from, false), high);
    EXPECT_EQ(mission->GetNearestTarget(from, true), nullptr);
    // Task numbers start at 1, so 2 picks the second text, Fly. Number 3 lies past the two texts
    // and gives the prefix with nothing after it.
    mission->missionInfos = {"Park", "Fly"};
    EXPECT_EQ(mission->SucceedInfo(2), "TASK2 Fly");
    EXPECT_EQ(mission->FailInfo(3), "TASK3 ");
}

TEST_F(InLevelDisplayTest, ArrowHidesCloserThanTwentyWhateverTheHeight)
{
    auto* arrow = GameObject::Create("Arrow")->AddComponent<MissionArrow>();
    auto* car = GameObject::Create("Car")->GetTransform();
    auto* goal = GameObject::Create("Goal")->GetTransform();
    arrow->target = car;
    Step();
    EXPECT_EQ(arrow->GetTransform()->GetLocalScale().x, 0.0f);  // nothing to point at
    arrow->lookTarget = goal;
    // The goal at height 300 is only 19 away on the ground, so the arrow hides. At 25 along either
    // axis it shows, and at 3001 it hides again because the goal is too far.
    struct Case {
        Vector3 goal;
        float scale;
    } cases[] = {{{0, 300, 19}, 0}, {{0, 0, 25}, 1}, {{25, -40, 0}, 1}, {{0, 0, 3001}, 0}};
    for (const auto& c : cases) {
        goal->SetPosition(c.goal);
        Step();
        EXPECT_EQ(arrow->GetTransform()->GetLocalScale().x, c.scale) << c.goal.x << "," << c.goal.y << "," << c.goal.z;
    }
}

// The arrow's flat heading points at the goal wherever it goes, back to an earlier place included.
TEST_F(InLevelDisplayTest, ArrowHeadsForTheGoalAsItMoves)
{
    auto* arrow = GameObject::Create("Arrow")->AddComponent<MissionArrow>();
    auto* car = GameObject::Create("Car")->GetTransform();
    auto* goal = GameObject::Create("Goal")->GetTransform();
    car->SetPosition({10, 0, -5});
    arrow->target = car;
    arrow->lookTarget = goal;
    // The repeated first point checks that a frame without movement keeps the heading. Seen from
    // the car, that goal lies straight along +z and the third one along -x.
    for (const Vector3& at :
         {Vector3(10, 0, 60), Vector3(10, 0, 60), Vector3(-70, 5, -5), Vector3(10, 0, 60), Vector3(40, -3, -90)}) {
        goal->SetPosition(at);
        Step();
        // Height is dropped from both vectors before normalizing, so neither the goal's height nor
        // a tilt of the arrow affects the comparison.
        Vector3 want = at - car->GetPosition(), heading = arrow->GetTransform()->Forward();
        want.y = heading.y = 0;
        want = want.Normalized();
        heading = heading.Normalized();
        EXPECT_NEAR(heading.x, want.x, 1e-3f) << at.x << "," << at.z;
        EXPECT_NEAR(heading.z, want.z, 1e-3f) << at.x << "," << at.z;
    }
}

TEST_F(InLevelDisplayTest, TipWithIsNextLetsTheChainGoOnAndFreezesUntilATapAfterOneSecond)
{
    auto* group = GameObject::Create("g");
    auto* tipGo = GameObject::Create("Tip");
    tipGo->GetTransform()->SetParent(group->GetTransform());
    auto* tip = tipGo->AddComponent<TipNode>();
    auto* card = GameObject::Create("Card");
    card->GetTransform()->SetParent(tipGo->GetTransform());
    tip->tip = card;
    tip->isNext = true;
    tip->delayTime = 0.5f;
    auto* nextGo = GameObject::Create("Next");
    // Nothing links the two nodes except their common parent and their order under it, which is
    // how the chain finds its next node.
    nextGo->GetTransform()->SetParent(group->GetTransform());
    auto* next = nextGo->AddComponent<MissionNode>();
    Step();
    EXPECT_FALSE(card->ActiveSelf());
    tip->MissionStart();
    // Checked before any frame has passed: with isNext set, the hand-over happens inside
    // MissionStart and does not wait for the card.
    EXPECT_TRUE(next->isActive);
    // 30 frames of 0.02 make 0.6 seconds, just past the 0.5 delay.
    Step(30, 0.02);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Tap();  // too early: the tip wants one real second first
    Step(10, 0.02);
    EXPECT_TRUE(card->ActiveSelf());
    // Another 1.2 seconds takes the card past its one-second minimum. The time scale is 0 by now,
    // so that wait cannot be measured in scaled time.
    Step(60, 0.02);
    // Cleared by hand so that a second activation when the card closes would show.
    next->isActive = false;
    Tap();
    Step(5, 0.02);
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(card->GetTransform()->GetParent(), tipGo->GetTransform());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(next->isActive);  // no second hand-over
}

TEST_F(InLevelDisplayTest, RandomLayoutKeepsFourMissionsAndStartsOnADroppedOne)
{
    auto* creator = GameObject::Create("Creator")->AddComponent<LevelCreator>();
    // These are Refs because CreartLevel destroys some of the objects, and a Ref to a destroyed
    // object tests false.
    std::vector<engine::Ref<GameObject>> missions;
    for (int i = 0; i < 6; ++i) {
        missions.push_back(GameObject::Create("M" + std::to_string(i)));
        // Spacing the missions 10 apart in x lets the start point's x tell which one it was moved
        // to: 30 means M3, which must then be among the two removed.
        missions.back()->GetTransform()->SetPosition({float(i * 10), 0, 0});
        creator->missionlist.push_back(missions.back());
    }
    engine::Ref<GameObject> finishA = GameObject::Create("FA");
    engine::Ref<GameObject> finishB = GameObject::Create("FB");
    creator->finallist = {finishA, finishB};
    auto* start = GameObject::Create("Start")->GetTransform();
    creator->startpoint = start;
    creator->CreartLevel();
    int kept = 0;
    bool startOnDropped = false;
    for (int i = 0; i < 6; ++i) {
        engine::Ref<GameObject> m(missions[size_t(i)]);
        if (m)
            ++kept;
        else if (std::abs(start->GetPosition().x - float(i * 10)) < 1e-3f)
            startOnDropped = true;
    }
    EXPECT_EQ(kept, 4);
    EXPECT_TRUE(startOnDropped);
    // The missions lie at height 0, so the start point is raised above the place it takes over.
    EXPECT_FLOAT_EQ(start->GetPosition().y, 2.5f);
    EXPECT_EQ(int(bool(finishA)) + int(bool(finishB)), 1);
}

TEST_F(InLevelDisplayTest, SnowTypes)
{
    // The last entry repeats the first: index 4 gives the same method as 0.
    const char* expected[] = {"ChangeToNoSnow", "ChangeToFluffySnow", "ChangeToFastSnow", "ChangeToBlizzardSnow",
                              "ChangeToNoSnow"};
    for (int i = 0; i <= 4; ++i) EXPECT_STREQ(LevelCreater_Helicopter::SnowMethod(i), expected[i]);
}

}  // namespace
}  // namespace level_tests

namespace level_tests {
namespace {

TEST_F(InLevelDisplayTest, TriggerTipWaitsForTheRunningNodeAndAProbeInItsArea)
{
    auto* group = GameObject::Create("g");
    auto* nodeGo = GameObject::Create("TT");
    nodeGo->GetTransform()->SetParent(group->GetTransform());
    auto* node = nodeGo->AddComponent<TriggerTipNode>();
    auto* card = GameObject::Create("Card");
    card->GetTransform()->SetParent(nodeGo->GetTransform());
    node->tip = card;
    node->delayTime = 0.2f;
    auto* area = GameObject::Create("Area")->AddComponent<ParkTriger>();
    node->areaTrigger = area;
    auto* after = GameObject::Create("After");
    after->GetTransform()->SetParent(group->GetTransform());
    auto* next = after->AddComponent<MissionNode>();
    auto* probe = GameObject::Create("ParkCube")->AddComponent<engine::BoxCollider>();
    // The probe enters before the node has started and does not enter again later, so the node
    // must still find it in the area once it runs.
    area->OnTriggerEnter(probe);
    // 0.4 seconds is twice the delay, so a card that is still hidden shows that the delay has not
    // begun.
    Step(20, 0.02);
    EXPECT_FALSE(card->ActiveSelf());  // not started: the area is not watched yet
    node->MissionStart();
    Step(20, 0.02);
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // As with the plain tip, the card must have been up for over a second before a tap counts.
    Step(60, 0.02);
    Tap();
    Step(5, 0.02);
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Closing the card has left the following node active, so the chain goes on.
    EXPECT_TRUE(next->isActive);
}

}  // namespace
}  // namespace level_tests
