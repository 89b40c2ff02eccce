#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::ContactProbe;
using physics_test::PhysicsTest;

namespace {

std::string Bits(float v)
{
    uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    char text[16];
    std::snprintf(text, sizeof text, "%08x", u);
    return text;
}

std::string Bits(const Vector3& v)
{
    return Bits(v.x) + Bits(v.y) + Bits(v.z);
}

class BoxRenewal : public PhysicsTest {
protected:
    void TearDown() override
    {
        PhysicsSystem::SetRenewalFiltersPairsForTesting(true);
        PhysicsTest::TearDown();
    }

    // Kinematic boxes, one moved by its transform and one by move targets, sweep through resting
    // crates, posts, trigger zones and each other; every contact event and the crates' poses, to the
    // bit, step by step.
    std::string Sweep()
    {
        Floor();
        std::vector<GameObject*> crates, probed;
        for (int i = 0; i < 4; ++i) {
            crates.push_back(
                Box("Crate" + std::to_string(i), {2.0f + 2.5f * float(i), 0.5f, 0.3f * float(i)}, {1, 1, 1}, 1.0f));
            Box("Post" + std::to_string(i), {3.0f + 2.5f * float(i), 0.5f, 3.0f}, {0.5f, 1, 0.5f});
        }
        probed.push_back(Box("Zone", {6.0f, 0.5f, 0.0f}, {2, 2, 6}, 0.0f, true));
        GameObject* placed = Box("Placed", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
        GameObject* targeted = Box("Targeted", {0, 0.5f, 3.0f}, {1, 1, 1}, 1.0f);
        GameObject* against = Box("Against", {14.0f, 0.5f, 1.5f}, {1, 1, 1}, 1.0f);
        for (GameObject* k : {placed, targeted, against}) {
            k->GetComponent<Rigidbody>()->SetIsKinematic(true);
            probed.push_back(k);
        }
        for (GameObject* c : crates) probed.push_back(c);
        std::vector<ContactProbe*> probes;
        for (GameObject* go : probed) probes.push_back(go->AddComponent<ContactProbe>());

        std::string log;
        for (int step = 1; step <= 120; ++step) {
            const float s = float(step);
            placed->GetTransform()->SetPosition({0.1f * s, 0.5f, 0.01f * s});
            targeted->GetComponent<Rigidbody>()->MovePosition({0.12f * s, 0.5f, 3.0f - 0.02f * s});
            against->GetTransform()->SetPosition({14.0f - 0.1f * s, 0.5f, 1.5f});
            Step(1, kStep);
            log += "step " + std::to_string(step) + ":";
            for (size_t i = 0; i < probes.size(); ++i) {
                for (const std::string& e : probes[i]->events) log += " " + probed[i]->Name() + "<" + e;
                probes[i]->events.clear();
            }
            for (GameObject* c : crates)
                log += " " + Bits(c->GetTransform()->GetPosition()) + Bits(c->GetComponent<Rigidbody>()->GetVelocity());
            log += "\n";
        }
        return log;
    }
};

// A renewed box's walk turns away the pairs the layer rules refuse by itself: the same contacts come
// and go at the same steps, and the crates move to the bit as when the pair cache is asked for each.
TEST_F(BoxRenewal, WalkThatAsksTheRulesMakesThePairsTheCacheMakes)
{
    PhysicsSystem::SetRenewalFiltersPairsForTesting(true);
    const std::string asked = Sweep();
    Relaunch();
    PhysicsSystem::SetRenewalFiltersPairsForTesting(false);
    const std::string cached = Sweep();
    EXPECT_EQ(asked, cached);
    // The sweep is one that makes contacts of every kind.
    for (const char* e : {"Zone<trigger-enter:Placed", "Zone<trigger-exit:Targeted", "Placed<collision-enter:Crate0",
                          "Targeted<collision-enter:Crate", "Against<collision-enter:Crate3"})
        EXPECT_NE(asked.find(e), std::string::npos) << e;
}

}  // namespace
