/*
 * Calls the trigger handlers and the snapping routine directly with hand-made colliders and
 * points, so no physics contact is needed. A collider counts by its object name and its tag, and
 * the same few colliders are shown to different triggers to tell the two apart. The rule object is
 * made and stepped once before a trigger fires at it, and its fields are then read as the result.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/levels/AutoRevisePos.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/DeadZone.h"
#include "game/levels/EndTriger.h"
#include "game/levels/FinishTrigger.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class LevelTriggersTest : public LevelFixture {
protected:
    // With the default tag a collider can be recognised by its name only.
    engine::BoxCollider* Collider(const std::string& name, const std::string& tag = "Untagged")
    {
        auto* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        return go->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(LevelTriggersTest, EachTriggerMatchesItsOwnWay)
{
    auto* go = engine::GameObject::Create("Rules");
    go->SetActive(false);
    auto* rules = go->AddComponent<CarParkGameRule>();
    go->SetActive(true);
    Step();
    auto* zone = engine::GameObject::Create("Zone")->AddComponent<DeadZone>();
    auto* finish = engine::GameObject::Create("Finish")->AddComponent<FinishTrigger>();

    // The dead zone answers the probe only: a tagged body passes through.
    zone->OnTriggerEnter(Collider("CarBody", "Player"));
    Step(1, 0.1);
    EXPECT_EQ(Lines("Accident!"), 0);
    // The probe's name without the tag leaves the rule running, so the stop further down can come
    // only from the tagged body.
    finish->OnTriggerEnter(Collider("ParkCube"));
    EXPECT_EQ(rules->gameState, CarParkGameRule::GameState::running);
    // The finish line answers the tag.
    finish->OnTriggerEnter(Collider("Body", "Player"));
    EXPECT_EQ(rules->gameState, CarParkGameRule::GameState::stop);
}

TEST_F(LevelTriggersTest, EndTriggerPostsMissionCompleteForTaggedColliders)
{
    auto* end = engine::GameObject::Create("End")->AddComponent<EndTriger>();
    auto* go = engine::GameObject::Create("Rules");
    go->SetActive(false);
    auto* rules = go->AddComponent<CarParkGameRule>();
    go->SetActive(true);
    Step();
    end->OnTriggerEnter(Collider("ParkCube"));
    EXPECT_FALSE(rules->win);
    end->OnTriggerEnter(Collider("Body", "Player"));
    EXPECT_TRUE(rules->win);
}

TEST_F(LevelTriggersTest, GroundSnappingPicksTheNearestPointWithinFifty)
{
    struct Case {
        std::vector<float> distances;
        bool drop;
        float expectedX;  // -1: not moved
    } cases[] = {
        {{5, 10, 7}, false, 5}, {{49.9f}, false, 49.9f}, {{50}, false, -1}, {{7}, true, 7}, {{}, false, -1},
    };
    for (const auto& c : cases) {
        std::vector<engine::GameObject*> points;
        for (float d : c.distances) {
            auto* p = engine::GameObject::Create("Point");
            p->SetTag("parkrevise");
            // The points share the node's height and depth, so the distance equals d and x alone
            // tells which point was taken.
            p->GetTransform()->SetPosition({d, 20, 0});
            points.push_back(p);
        }
        auto* node = engine::GameObject::Create("Node");
        node->GetTransform()->SetPosition({0, 20, 0});
        auto* revise = node->AddComponent<AutoRevisePos>();
        revise->isDrop = c.drop;
        revise->StartRevise();
        const engine::Vector3 p = node->GetTransform()->GetPosition();
        // A negative expectation means no point was in range: 49.9 still snaps, 50 does not, and
        // an empty list leaves the node alone.
        if (c.expectedX < 0) {
            EXPECT_EQ(p.x, 0.0f);
        } else {
            EXPECT_FLOAT_EQ(p.x, c.expectedX);
            // A drop ends 10 below the point's height of 20.
            EXPECT_FLOAT_EQ(p.y, c.drop ? 10.0f : 20.0f);
        }
        // StartRevise is given no list of points, so leftovers would compete in the next case: the
        // 5 of the first row would beat the 49.9 of the second.
        for (auto* q : points) engine::DestroyImmediate(q);
        engine::DestroyImmediate(node);
    }
}

}  // namespace
}  // namespace level_tests
