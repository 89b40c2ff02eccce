/*
 * Runs the patient rescue nodes, ParkHelpNode1 and PlaneHelpNode2, through their missions and
 * checks what the player would see. The first test plays a loaded level: parking starts the rescue
 * and raises the counter, and a later call-back finishes the node. The other tests build bare
 * nodes and call MissionInit, MissionStart and MissionComplete by hand, in that order where they
 * use them. Waiting is written as Step(frames, seconds), so 30 frames of 0.02 s make 0.6 s. The
 * last test covers the node's placement fields on their way through dataList.
 */
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/EasyPrefabNode.h"
#include "game/levels/ParkCarArea.h"
#include "game/levels/rescue/ParkHelpNode1.h"
#include "game/levels/rescue/PlaneHelpNode2.h"
#include "game/vehicles/DriveCarChange.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class RescueNodesTest : public LevelFixture {
protected:
    CarParkGameRule* LoadLevel(int level)
    {
        StartLevel(level);
        return CarParkGameRule::single();
    }
    // The text reads "begun/total": with two patients in the level it goes from "0/2" to "1/2" as
    // soon as one rescue starts.
    static std::string Count(CarParkGameRule* rules) { return rules->paitentsNum->GetText(); }
};

TEST_F(RescueNodesTest, PatientCountRisesWhenARescueBeginsAndTheNodeWaitsForTheCar)
{
    CarParkGameRule* rules = LoadLevel(9);
    ASSERT_NE(rules, nullptr);
    Step(1, 0.02);
    // A second patient in the level (after the last node, so the chain never reaches it).
    engine::GameObject* extra =
        engine::Resources::Instantiate("Node/ParkHelpNode1", rules->nowLevelData->GetTransform());
    ASSERT_NE(extra, nullptr);
    // The total in the counter includes the extra patient only after some frames have run, so the
    // "0/2" check comes after this wait.
    Step(10, 0.02);
    EXPECT_EQ(Count(rules), "0/2");
    // Two nodes of this type now exist, so the level's own one is found by leaving out the extra.
    // The order in which the search returns them does not matter.
    ParkHelpNode1* node = nullptr;
    for (ParkHelpNode1* n : engine::FindObjectsOfType<ParkHelpNode1>())
        if (n->GetGameObject() != extra) node = n;
    ASSERT_NE(node, nullptr);
    // Waits at most 200 frames, 4 s, for the chain to reach this node. The assertion after the
    // loop tells a timeout from success.
    for (int i = 0; i < 200 && !node->isActive; ++i) Step(1, 0.02);
    ASSERT_TRUE(node->isActive);
    // Setting the flag by hand stands for a correctly parked car; the node picks it up in the next
    // frame and starts the rescue itself.
    node->parckAre->succeed = true;
    Step(1, 0.02);
    node->MissionComplete();  // asked again: still one rescue
    EXPECT_EQ(Count(rules), "1/2");
    EXPECT_TRUE(node->isActive);  // the bay starts the rescue; only the car's call-back completes it
    EXPECT_EQ(rules->nowNodeTarget.Get(), node->GetTransform());
    EXPECT_EQ(node->GetGameObject()->Name(), "Patient--Running...");
    Step(30, 0.02);  // the patient scene goes 0.5 s after the start
    EXPECT_EQ(node->helpPeople.Get(), nullptr);
    // Another 8 s leave room for the car to finish and call back, which turns the name to "Done"
    // and moves the chain on to the hospital node.
    Step(400, 0.02);
    EXPECT_EQ(node->GetGameObject()->Name(), "Patient--Done");
    EXPECT_EQ(Count(rules), "1/2");  // counted once
    EXPECT_NE(engine::GameObject::Find("Hospital--Running..."), nullptr);
}

TEST_F(RescueNodesTest, StoredPlacementMovesThePatientGroupOnlyWhenAsked)
{
    struct Case {
        bool plane;
        bool isMovePos;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Create("Node");
        auto* group = engine::GameObject::Create("HelpPeople");
        group->GetTransform()->SetPosition({1, 0, 1});
        const engine::Vector3 stored(5, 0, 7);
        // The lambda takes auto* so that one body fills the same fields on both node types.
        auto setup = [&](auto* n) {
            n->nodeName = "Node";
            n->helpPeople = group;
            n->isMovePos = c.isMovePos;
            n->pos_x = stored.x, n->pos_y = stored.y, n->pos_z = stored.z;
            n->angle_y = 90;
        };
        engine::Vector3 afterInit;
        if (c.plane) {
            auto* n = go->AddComponent<PlaneHelpNode2>();
            setup(n);
            n->MissionInit();
            // The position is sampled between the two mission calls, because the two node types
            // move the group at different moments and the final position alone would not show
            // which call did it.
            afterInit = group->GetTransform()->GetPosition();
            n->MissionStart();
        } else {
            auto* n = go->AddComponent<ParkHelpNode1>();
            setup(n);
            n->MissionInit();
            afterInit = group->GetTransform()->GetPosition();
            n->MissionStart();
        }
        const engine::Vector3 want = c.isMovePos ? stored : engine::Vector3(1, 0, 1);
        // The helicopter node moves the group when it initialises, the ambulance node when it starts.
        EXPECT_EQ(afterInit, c.plane ? want : engine::Vector3(1, 0, 1)) << c.plane << c.isMovePos;
        EXPECT_EQ(group->GetTransform()->GetPosition(), want) << c.plane << c.isMovePos;
        engine::DestroyImmediate(go);
        engine::DestroyImmediate(group);
    }
}

TEST_F(RescueNodesTest, PatientSceneStaysWhileTimeIsFrozen)
{
    auto* go = engine::GameObject::Create("Node");
    auto* n = go->AddComponent<ParkHelpNode1>();
    n->nodeName = "Node";
    n->helpPeople = engine::GameObject::Create("HelpPeople");
    Step(1, 0.02);
    n->MissionStart();
    // Time is frozen after the start but before the completion, so the 0.5 s delay before the
    // patient scene goes has no running time at all. The 100 frames that follow would be 2 s at
    // normal speed, four times the delay.
    TimeManager::Set_scale(0);
    n->MissionComplete();
    Step(100, 0.02);
    EXPECT_NE(n->helpPeople.Get(), nullptr);
    TimeManager::Set_scale(1);
    // With the scale back at 1, 30 frames give 0.6 s and the pending removal goes through:
    // freezing postponed it and did not cancel it.
    Step(30, 0.02);
    EXPECT_EQ(n->helpPeople.Get(), nullptr);
    EXPECT_TRUE(n->isActive);  // no car called back
}

TEST_F(RescueNodesTest, TheHubShowsOnePatientAtATime)
{
    auto* hub = engine::GameObject::Create("DriveCarChange")->AddComponent<DriveCarChange>();
    std::vector<engine::GameObject*> figures;
    for (const char* name : {"Patient1", "Patient2"}) {
        figures.push_back(engine::GameObject::Create(name));
        figures.back()->AddComponent<engine::Animator>();
        // The figures start hidden, so one that is active later was switched on by a node's start.
        figures.back()->SetActive(false);
        hub->allPeople.emplace_back(figures.back());
    }
    // Neither the figures nor the earlier nodes are reset between rounds. A start that left the
    // previous figure on while showing the other would make the sum 2.
    for (int round = 0; round < 6; ++round) {
        auto* n = engine::GameObject::Create("Node")->AddComponent<ParkHelpNode1>();
        n->nodeName = "Node";
        n->MissionStart();
        int shown = 0;
        for (engine::GameObject* f : figures) shown += f->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << round;
        ASSERT_NE(n->helpanim2.Get(), nullptr);
        EXPECT_TRUE(n->helpanim2->GetGameObject()->ActiveSelf());
    }
}

TEST_F(RescueNodesTest, NestedDataCarriesThePlacementAfterTheBaseKeys)
{
    auto* n = engine::GameObject::Create("Patient")->AddComponent<PlaneHelpNode2>();
    n->isMovePos = true;
    n->pos_x = 1.5f;
    n->angle_z = -30;
    n->GetExData();
    const std::vector<std::string> tail = {"isMovePos", "pos_x", "pos_y", "pos_z", "angle_x", "angle_y", "angle_z"};
    ASSERT_GE(n->dataList.size(), tail.size());
    // The keys are counted from the end, since the base class puts its own entries first: with 10
    // entries in all, the seven placement keys would begin at index 3.
    const size_t first = n->dataList.size() - tail.size();
    for (size_t i = 0; i < tail.size(); ++i) EXPECT_EQ(n->dataList[first + i].Name, tail[i]);
    EXPECT_EQ(n->dataList[first].type, "System.Boolean");
    EXPECT_EQ(n->dataList[first + 1].type, "System.Single");

    auto* copy = engine::GameObject::Create("Copy")->AddComponent<PlaneHelpNode2>();
    // Reading the list into a fresh node proves the round trip, with a flag, a fraction and a
    // negative angle as samples.
    copy->SetExData(n->dataList);
    EXPECT_TRUE(copy->isMovePos);
    EXPECT_FLOAT_EQ(copy->pos_x, 1.5f);
    EXPECT_FLOAT_EQ(copy->angle_z, -30.0f);
}

}  // namespace
}  // namespace level_tests
