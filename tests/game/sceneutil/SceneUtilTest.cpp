/*
 * Runs small scene components on real objects and checks where they leave them: snapped to the
 * ground, bobbing on game time or detached from a parent. Each test adds the component in code,
 * steps frames so that it can act, and compares world positions within a small tolerance. Objects
 * made in a loop are destroyed at the end of each round so that they cannot affect the next.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/sceneutil/AutoMove.h"
#include "game/sceneutil/SetGroundPosition.h"
#include "game/sceneutil/SetParent.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SceneUtilTest : public testing_support::EngineTest {
protected:
    /// A thin static slab whose top is at `top`.
    GameObject* Slab(const std::string& name, float top, bool trigger = false)
    {
        GameObject* go = GameObject::Create(name);
        // The position is the centre of a box 0.1 high, so a top at 0.2 puts it at 0.15.
        go->GetTransform()->SetPosition({0, top - 0.05f, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({2, 0.1f, 2});
        box->SetIsTrigger(trigger);
        return go;
    }
};

TEST_F(SceneUtilTest, GroundSnapTakesTheHighestQualifyingHitWithinReach)
{
    struct Slab {
        const char* name;
        float top;
        bool trigger;
    };
    // With a hit, the object ends 0.05 above the slab's top, so 0.6 gives 0.65. Without one it
    // ends 0.95 below its start, so 0.5 gives -0.45. A ramp 0.1 above the start is within reach,
    // but a roof 1.5 above or a floor 1.2 below is not. The trigger that counts has Ground in its
    // name, with that capital.
    struct Case {
        const char* what;
        std::vector<Slab> slabs;
        float startY;
        float expectedY;
    } cases[] = {
        {"nothing below", {}, 0.0f, -0.95f},
        {"floor and ramp", {{"Floor", 0.2f, false}, {"Ramp", 0.6f, false}}, 0.5f, 0.65f},
        {"trigger named ground", {{"Floor", 0.2f, false}, {"WaterGround", 0.4f, true}}, 0.5f, 0.45f},
        {"other trigger", {{"Floor", 0.2f, false}, {"Zone", 0.4f, true}}, 0.5f, 0.25f},
        {"lower case ground is not ground", {{"ground", 0.4f, true}}, 0.5f, -0.45f},
        {"too far below", {{"Floor", -0.7f, false}}, 0.5f, -0.45f},
        {"too far above", {{"Roof", 2.0f, false}}, 0.5f, -0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        // The local struct hides the fixture's method of the same name, so the call needs this.
        for (const Slab& s : c.slabs) made.push_back(this->Slab(s.name, s.top, s.trigger));
        Step();
        GameObject* go = GameObject::Create("Crate");
        go->GetTransform()->SetPosition({0, c.startY, 0});
        auto* snap = go->AddComponent<SetGroundPosition>();
        snap->groundLayer = 1;
        snap->setTOGroundStart = true;
        Step();
        EXPECT_NEAR(go->GetTransform()->GetPosition().y, c.expectedY, 1e-3f);
        EXPECT_NEAR(snap->groundPosiiton.y, c.expectedY, 1e-3f);
        EXPECT_TRUE(go->ActiveSelf());
        made.push_back(go);
        for (GameObject* m : made) DestroyImmediate(m);
    }
}

TEST_F(SceneUtilTest, BobbingRisesAndFallsOnGameTime)
{
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        GameObject* go = GameObject::Create("Float");
        go->GetTransform()->SetPosition({0, 2, 0});
        go->AddComponent<AutoMove>();
        Step(20, 0.05);  // the tween starts and moves in the first frame
        // Twenty steps of 0.05 make one second, in which the object rises by 1 from 2 to 3; the
        // next second brings it back. At scale 0 game time stands still and it stays at 2.
        EXPECT_NEAR(go->GetTransform()->GetPosition().y, scale > 0 ? 3.0f : 2.0f, 1e-3f);
        Step(20, 0.05);
        EXPECT_NEAR(go->GetTransform()->GetPosition().y, 2.0f, 1e-3f);
        DestroyImmediate(go);
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(SceneUtilTest, DetachKeepsTheWorldPlacement)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({5, 1, 0});
    GameObject* child = GameObject::Create("Child");
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    child->GetTransform()->SetLocalPosition({1, 0, 0});
    child->AddComponent<SetParent>();
    Step();
    EXPECT_EQ(child->GetTransform()->GetParent(), nullptr);
    // The parent's (5, 1, 0) plus the local offset (1, 0, 0) gives (6, 1, 0). Had the detach kept
    // the local position instead, the child would have jumped to (1, 0, 0).
    EXPECT_NEAR(Vector3::Distance(child->GetTransform()->GetPosition(), {6, 1, 0}), 0.0f, 1e-5f);
}

}  // namespace
