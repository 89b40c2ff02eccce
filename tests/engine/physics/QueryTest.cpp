#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

class QueryScene : public PhysicsTest {
protected:
    GameObject* near_ = nullptr;
    GameObject* far_ = nullptr;
    GameObject* zone_ = nullptr;

    void SetUp() override
    {
        PhysicsTest::SetUp();
        near_ = Box("Near", {0, 0, 5}, {1, 1, 1});
        far_ = Box("Far", {0, 0, 10}, {1, 1, 1}, 1.0f);
        far_->GetComponent<Rigidbody>()->SetUseGravity(false);
        zone_ = Box("Zone", {0, 0, 3}, {1, 1, 1}, 0.0f, true);
    }
};

// A ray straight down from high above each unit box meets that box's top where the box now stands.
void ExpectRaysMeetEachBoxWhereItIs(std::initializer_list<GameObject*> boxes)
{
    for (GameObject* box : boxes) {
        SCOPED_TRACE(box->Name());
        const Vector3 at = box->GetTransform()->GetPosition();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({at.x, 50, at.z}, {0, -1, 0}, hit, 100.0f));
        EXPECT_EQ(hit.collider->GetGameObject(), box);
        EXPECT_NEAR(hit.distance, 50 - (at.y + 0.5f), 1e-3f);
    }
}
template <class Boxes>
void ExpectRaysMeetEachBoxWhereItIs(const Boxes& boxes)
{
    for (GameObject* box : boxes) ExpectRaysMeetEachBoxWhereItIs({box});
}

}  // namespace

TEST_F(QueryScene, RaycastFindsTheClosestHit)
{
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject(), near_);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, near_->GetTransform());

    // Not far enough; and a direction that need not be unit length.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 2.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, 2.6f));
    // Starting inside a collider does not hit it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject(), far_);
    EXPECT_EQ(hit.rigidbody, far_->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(QueryScene, TriggersCountAsTheyAreAskedTo)
{
    struct Case {
        QueryTriggerInteraction mode;
        bool global;
        const char* expected;
    } cases[] = {
        {QueryTriggerInteraction::UseGlobal, true, "Zone"},
        {QueryTriggerInteraction::UseGlobal, false, "Near"},
        {QueryTriggerInteraction::Ignore, true, "Near"},
        {QueryTriggerInteraction::Collide, false, "Zone"},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.global);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f, Physics::DefaultRaycastLayers, c.mode));
        EXPECT_EQ(hit.collider->GetGameObject()->Name(), c.expected) << int(c.mode) << " " << c.global;
    }
}

TEST_F(QueryScene, LayerMasksLeaveLayersOut)
{
    near_->SetLayer(8);
    zone_->SetLayer(2);  // "Ignore Raycast": out of the default mask
    Step(1, kStep);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Near");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f, Physics::DefaultRaycastLayers & ~(1 << 8)));
    EXPECT_EQ(hit.collider->GetGameObject(), far_);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50.0f, 1 << 9));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 50.0f, Physics::AllLayers));
    EXPECT_EQ(hit.collider->GetGameObject(), zone_);
}

TEST_F(QueryScene, RaycastAllSphereCastAndOverlap)
{
    std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->GetGameObject(), zone_);
    EXPECT_EQ(all[1].collider->GetGameObject(), near_);
    EXPECT_EQ(all[2].collider->GetGameObject(), far_);
    EXPECT_NEAR(all[2].distance, 9.5f, 1e-3f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 50.0f, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject(), near_);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    // A sphere passing beside the box misses it, a wider one grazes it.
    EXPECT_FALSE(Physics::SphereCast({2, 0, 0}, 1.4f, {0, 0, 1}, hit, 50.0f, Physics::DefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore));
    EXPECT_TRUE(Physics::SphereCast({2, 0, 0}, 1.6f, {0, 0, 1}, hit, 50.0f, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));

    std::vector<Collider*> around = Physics::OverlapSphere({0, 0, 4}, 1.2f);
    ASSERT_EQ(around.size(), 2u);  // the zone and the near box
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 10}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 7.5f}, 1.0f));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4}, 1.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 1u);
}

TEST_F(PhysicsTest, RaysNameTheChildColliderOfABody)
{
    GameObject* car = GameObject::Create("Car");
    car->GetTransform()->SetPosition({0, 0, 10});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject* cab = GameObject::Create("Cab");
    cab->GetTransform()->SetParent(car->GetTransform(), false);
    cab->GetTransform()->SetLocalPosition({0, 2, 0});
    cab->AddComponent<BoxCollider>();
    GameObject* base = GameObject::Create("Base");
    base->GetTransform()->SetParent(car->GetTransform(), false);
    auto* capsule = base->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);
    capsule->SetHeight(3.0f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 2, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), cab);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, car->GetTransform());
    ASSERT_TRUE(Physics::Raycast({1.2f, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->GetGameObject(), base);
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(0.5f * 0.5f - 0.2f * 0.2f), 1e-3f);

    // A long ray keeps its precision.
    ASSERT_TRUE(Physics::Raycast({0, 2, -50000}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 50009.5f, 0.02f);
}

// Scenery that sat still for many steps is not placed again each step; any change on its way up
// the hierarchy, or to its own centre, must still reach the world before the next query.
TEST_F(PhysicsTest, StillSceneryFollowsEveryLaterChangeAboveIt)
{
    struct Case {
        const char* name;
        void (*apply)(GameObject* grand, GameObject* parent, GameObject* box, GameObject* other);
        float distance;  // of the ray from (0, 10, 0) straight down; < 0 for no hit
    } cases[] = {
        {"nothing", [](GameObject*, GameObject*, GameObject*, GameObject*) {}, 9.5f},
        {"same value written",
         [](GameObject*, GameObject*, GameObject* box, GameObject*) {
             box->GetTransform()->SetLocalPosition(box->GetTransform()->GetLocalPosition());
         },
         9.5f},
        {"parent raised",
         [](GameObject*, GameObject* p, GameObject*, GameObject*) {
             p->GetTransform()->SetLocalPosition({0, 2, 0});
         },
         7.5f},
        {"grandparent moved aside",
         [](GameObject* g, GameObject*, GameObject*, GameObject*) {
             g->GetTransform()->SetLocalPosition({5, 0, 0});
         },
         -1.0f},
        {"parent scaled",
         [](GameObject*, GameObject* p, GameObject*, GameObject*) {
             p->GetTransform()->SetLocalScale({2, 2, 2});
         },
         9.0f},
        {"centre raised",
         [](GameObject*, GameObject*, GameObject* box, GameObject*) {
             box->GetComponent<BoxCollider>()->SetCenter({0, 1, 0});
         },
         8.5f},
        {"moved to another parent",
         [](GameObject*, GameObject*, GameObject* box, GameObject* other) {
             box->GetTransform()->SetParent(other->GetTransform(), false);
         },
         6.5f},
    };
    // A body falling far away is placed every step, so the step never finds the whole world still.
    GameObject* faller = Ball("Faller", {100, 0, 0}, 0.5f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* grand = GameObject::Create("Grand");
        GameObject* parent = GameObject::Create("Parent");
        parent->GetTransform()->SetParent(grand->GetTransform(), false);
        GameObject* other = GameObject::Create("Other");
        other->GetTransform()->SetPosition({0, 3, 0});
        GameObject* box = Box("Box", {0, 0, 0}, {1, 1, 1});
        box->GetTransform()->SetParent(parent->GetTransform(), false);
        StepSeconds(0.2);
        c.apply(grand, parent, box, other);
        StepSeconds(0.04);
        RaycastHit hit;
        bool found = Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100.0f);
        if (c.distance < 0) {
            EXPECT_FALSE(found);
        } else {
            ASSERT_TRUE(found);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
        DestroyImmediate(grand);
        DestroyImmediate(other);
        StepSeconds(0.02);
    }
    EXPECT_LT(faller->GetTransform()->GetPosition().y, -10.0f);
}

// Siblings share the look up their parents' chain within one pass; each sibling still needs its own
// answer, as their last looks differ, and no answer may outlive the pass or a change above it.
TEST_F(PhysicsTest, SiblingSceneryFollowsChangesAboveTheirSharedParent)
{
    // grand -> {parent -> {first, second}, uncle -> cousin}; other is a second root.
    GameObject* grand = GameObject::Create("Grand");
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetParent(grand->GetTransform(), false);
    GameObject* uncle = GameObject::Create("Uncle");
    uncle->GetTransform()->SetParent(grand->GetTransform(), false);
    GameObject* other = GameObject::Create("Other");
    GameObject* first = Box("First", {0, 0, 0}, {1, 1, 1});
    first->GetTransform()->SetParent(parent->GetTransform(), false);
    GameObject* second = Box("Second", {3, 0, 0}, {1, 1, 1});
    second->GetTransform()->SetParent(parent->GetTransform(), false);
    GameObject* cousin = Box("Cousin", {6, 0, 0}, {1, 1, 1});
    cousin->GetTransform()->SetParent(uncle->GetTransform(), false);
    // A body falling far away is placed every step, so the step never finds the whole world still.
    GameObject* faller = Ball("Faller", {100, 0, 0}, 0.5f, 1.0f);
    StepSeconds(0.2);

    auto raise = [](GameObject* go, float dy) {
        Transform* t = go->GetTransform();
        t->SetLocalPosition(t->GetLocalPosition() + Vector3(0, dy, 0));
    };
    struct Case {
        const char* name;
        std::function<void()> apply;
    } cases[] = {
        // The first sibling's last look is then newer than the second's.
        {"one sibling raised", [&] { raise(first, 1); }},
        {"grandparent raised after one sibling was looked at alone", [&] { raise(grand, 2); }},
        {"grandparent raised on the next step too", [&] { raise(grand, 1); }},
        {"uncle raised", [&] { raise(uncle, -1); }},
        {"parent and the second sibling raised", [&] { raise(parent, 1), raise(second, 1); }},
        {"grandparent raised and put back", [&] { raise(grand, 1), raise(grand, -1); }},
        {"parent moved under the other root", [&] { parent->GetTransform()->SetParent(other->GetTransform(), false); }},
        {"the other root raised", [&] { raise(other, 3); }},
        {"nothing", [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        Step(1, kStep);
        ExpectRaysMeetEachBoxWhereItIs({first, second, cousin});
    }
    EXPECT_LT(faller->GetTransform()->GetPosition().y, -0.5f);
}

// The step's look at each collider follows the collider through changes of the world's lists: a
// removal moves the last collider into the freed slot, and a collider that joins a body, leaves it,
// or turns trigger and back is the same collider on another kind of object. Scenery moved afterwards
// is met by rays where it went.
TEST_F(PhysicsTest, SceneryMovedAfterTheCollidersChangedIsMetWhereItWent)
{
    struct Scene {
        std::vector<GameObject*> boxes;  // the boxes that stay
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
    } cases[] = {
        {"the first removed",
         [](Scene& s) {
             DestroyImmediate(s.boxes.front());
             s.boxes.erase(s.boxes.begin());
         }},
        {"the first removed and another added",
         [this](Scene& s) {
             DestroyImmediate(s.boxes.front());
             s.boxes.erase(s.boxes.begin());
             s.boxes.push_back(Box("Added", {9, 0, 0}, {1, 1, 1}));
         }},
        {"the middle made a trigger and solid again",
         [this](Scene& s) {
             s.boxes[1]->GetComponent<BoxCollider>()->SetIsTrigger(true);
             Step(1, kStep);
             s.boxes[1]->GetComponent<BoxCollider>()->SetIsTrigger(false);
         }},
        {"the first given a body that is then removed",
         [this](Scene& s) {
             auto* body = s.boxes[0]->AddComponent<Rigidbody>();
             body->SetIsKinematic(true);
             Step(1, kStep);
             DestroyImmediate(body);
         }},
        {"the last resized, then a body made elsewhere before the step",
         [this](Scene& s) {
             s.boxes.back()->GetComponent<BoxCollider>()->SetSize({1, 2, 1});
             s.boxes.back()->GetComponent<BoxCollider>()->SetSize({1, 1, 1});
             Box("Elsewhere", {-50, 0, 0}, {1, 1, 1}, 1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* faller = Ball("Faller", {100, 0, 0}, 0.5f, 1.0f);
        Scene scene;
        for (int i = 0; i < 3; ++i) scene.boxes.push_back(Box("Box" + std::to_string(i), {3.0f * i, 0, 0}, {1, 1, 1}));
        StepSeconds(0.1);
        c.change(scene);
        Step(1, kStep);
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            float dy = 0.5f;
            for (GameObject* box : scene.boxes) {
                Transform* t = box->GetTransform();
                t->SetLocalPosition(t->GetLocalPosition() + Vector3(0, dy, 0));
                dy += 0.5f;
            }
            Step(1, kStep);
            ExpectRaysMeetEachBoxWhereItIs(scene.boxes);
        }
        for (GameObject* box : scene.boxes) DestroyImmediate(box);
        for (GameObject* go : {GameObject::Find("Elsewhere"), faller})
            if (go) DestroyImmediate(go);
        Step(1, kStep);
    }
}

TEST_F(PhysicsTest, RaysFindEveryBoxOfACrowdedWorld)
{
    // Enough boxes, resting and moving, for a deep broadphase tree; the rays' hits are checked
    // against the boxes' own slabs, the closest one and the count along the whole ray.
    struct Placed {
        GameObject* go;
        Vector3 lo, hi;
    };
    std::vector<Placed> boxes;
    Random random(7);
    for (int i = 0; i < 160; ++i) {
        Vector3 pos(random.Range(-40.0f, 40.0f), random.Range(-5.0f, 5.0f), random.Range(-40.0f, 40.0f));
        Vector3 size(random.Range(0.3f, 4.0f), random.Range(0.3f, 4.0f), random.Range(0.3f, 4.0f));
        GameObject* go = Box("B" + std::to_string(i), pos, size, i % 3 == 0 ? 1.0f : 0.0f);
        if (auto* body = go->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
        boxes.push_back({go, pos - size * 0.5f, pos + size * 0.5f});
    }
    Step(3, kStep);

    auto slab = [](const Placed& b, Vector3 o, Vector3 d, float& t) {
        float near = -1e30f, far = 1e30f;
        for (int i = 0; i < 3; ++i) {
            float oi = o[i], di = d[i], lo = b.lo[i], hi = b.hi[i];
            if (std::fabs(di) < 1e-12f) {
                if (oi < lo || oi > hi) return false;
                continue;
            }
            float t1 = (lo - oi) / di, t2 = (hi - oi) / di;
            if (t1 > t2) std::swap(t1, t2);
            near = std::max(near, t1);
            far = std::min(far, t2);
        }
        if (near > far || near < 0) return false;
        t = near;
        return true;
    };
    int hits = 0, edges = 0;
    for (int r = 0; r < 300; ++r) {
        Vector3 o(random.Range(-50.0f, 50.0f), random.Range(-8.0f, 8.0f), random.Range(-50.0f, 50.0f));
        // Most rays aim at a box; some run along an axis, as the cars' ground and bumper rays do.
        const Placed& aim = boxes[size_t(random.Range(0, int(boxes.size())))];
        Vector3 d = (aim.lo + aim.hi) * 0.5f - o;
        if (r % 4 == 1) {
            o = Vector3(aim.lo.x + 0.3f * (aim.hi.x - aim.lo.x), 10.0f, aim.lo.z + 0.6f * (aim.hi.z - aim.lo.z));
            d = Vector3(0, -1, 0);
        }
        if (r % 4 == 2) {
            o = Vector3(aim.lo.x + 0.5f * (aim.hi.x - aim.lo.x), aim.lo.y + 0.4f * (aim.hi.y - aim.lo.y),
                        aim.lo.z - 0.3f);
            d = Vector3(0, 0, 1);
        }
        d = d.Normalized();
        float reach = r % 5 == 0 ? 0.5f : 100.0f;
        float best = 1e30f, second = 1e30f;
        int expected = 0;
        for (const Placed& b : boxes) {
            float t;
            if (!slab(b, o, d, t) || t > reach) continue;
            ++expected;
            if (t < best) {
                second = best;
                best = t;
            } else if (t < second) {
                second = t;
            }
        }
        RaycastHit hit;
        bool found = Physics::Raycast(o, d, hit, reach);
        // A ray grazing an edge may go either way; those are left out.
        bool edge = false;
        for (const Placed& b : boxes) {
            float t;
            Vector3 grow(1e-3f, 1e-3f, 1e-3f);
            Placed wide{b.go, b.lo - grow, b.hi + grow}, thin{b.go, b.lo + grow, b.hi - grow};
            bool inWide = slab(wide, o, d, t) && t <= reach + 1e-3f;
            bool inThin = slab(thin, o, d, t) && t <= reach - 1e-3f;
            if (inWide != inThin) edge = true;
        }
        if (edge) {
            ++edges;
            continue;
        }
        ASSERT_EQ(found, expected > 0) << "ray " << r;
        EXPECT_EQ(int(Physics::RaycastAll(o, d, reach).size()), expected) << "ray " << r;
        if (!found) continue;
        ++hits;
        EXPECT_NEAR(hit.distance, best, 1e-3f) << "ray " << r;
        if (second - best > 1e-2f) {
            float t;
            const Placed* winner = nullptr;
            for (const Placed& b : boxes)
                if (slab(b, o, d, t) && std::fabs(t - best) < 1e-6f) winner = &b;
            ASSERT_NE(winner, nullptr);
            EXPECT_EQ(hit.collider->GetGameObject(), winner->go) << "ray " << r;
        }
    }
    EXPECT_GT(hits, 150);
    EXPECT_LT(edges, 30);
}

// A car's rays as traffic casts them: from above it down to the road and from inside it forward,
// past its own box, its roof on a layer of its own and the trigger it stands in. Each row gives the
// closest hit and every hit, nearest first.
TEST_F(PhysicsTest, RaysPassTheCastersOwnCollidersTriggersAndMaskedLayers)
{
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    Box("Road", {0, 0.05f, 0}, {4, 0.1f, 40});
    Box("Spawn", {0, 1, 0}, {6, 4, 8}, 0.0f, true);
    Box("Barrier", {0, 0.8f, 5}, {1, 1, 1})->SetLayer(9);
    GameObject* car = Box("Car", {0, 0.8f, 0}, {1.8f, 1.4f, 4}, 1.0f);
    car->SetLayer(9);
    car->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* roof = GameObject::Create("Roof");
    roof->GetTransform()->SetParent(car->GetTransform(), false);
    roof->GetTransform()->SetLocalPosition({0, 1, 0});
    roof->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 1});
    roof->SetLayer(12);
    Step(1, kStep);

    const int road = 1, cars = 1 << 9, roofs = 1 << 12;
    const Vector3 above(0, 10.8f, 0), down(0, -1, 0), nose(0, 0.8f, 1.5f), ahead(0, 0, 1);
    constexpr auto ignore = QueryTriggerInteraction::Ignore, collide = QueryTriggerInteraction::Collide;
    struct Case {
        const char* name;
        Vector3 origin, direction;
        float reach;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> hits;  // nearest first; the first is the closest hit
    } cases[] = {
        {"ground ray", above, down, 20, road, ignore, {"Road", "Ground"}},
        {"ground ray with triggers", above, down, 20, road, collide, {"Spawn", "Road", "Ground"}},
        {"ground ray meeting cars", above, down, 20, road | cars, ignore, {"Car", "Road", "Ground"}},
        {"roofs only", above, down, 20, roofs, collide, {"Roof"}},
        {"everything", above, down, 20, road | cars | roofs, collide, {"Spawn", "Roof", "Car", "Road", "Ground"}},
        {"short of the ground", above, down, 9.0f, road | cars | roofs, ignore, {"Roof"}},
        {"bumper ray inside its car", nose, ahead, 0.5f, road | cars, collide, {}},
        {"bumper ray to a car ahead", nose, ahead, 10, road | cars, collide, {"Barrier"}},
        {"bumper ray, cars masked", nose, ahead, 10, road, collide, {}},
    };
    // The second pass meets the same world after more rays than filing leaves by place takes.
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (pass ? ", again" : ""));
            RaycastHit hit;
            bool found = Physics::Raycast(c.origin, c.direction, hit, c.reach, c.mask, c.triggers);
            ASSERT_EQ(found, !c.hits.empty());
            if (found) {
                EXPECT_EQ(hit.collider->GetGameObject()->Name(), c.hits[0]);
            }
            std::vector<std::string> all;
            for (const RaycastHit& h : Physics::RaycastAll(c.origin, c.direction, c.reach, c.mask, c.triggers))
                all.push_back(h.collider->GetGameObject()->Name());
            EXPECT_EQ(all, c.hits);
        }
}

// Many rays on one unchanged world are answered from leaves filed by place, worked out again when
// anything in the broadphase changes. Each row changes one box of a crowd after enough rays for the
// filing; rays at its old and new place must see the change at once, and again after as many rays
// as the filing takes on the changed world.
TEST_F(PhysicsTest, ManyRaysOnOneWorldSeeEveryChangeToIt)
{
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    for (int i = 0; i < 60; ++i) Box("Crowd" + std::to_string(i), {-90.0f + 3.0f * float(i), 1, 60}, {1, 2, 1});
    auto down = [](Vector3 p) {
        RaycastHit hit;
        bool found = Physics::Raycast(p + Vector3(0.2f, 9, 0.1f), {0, -1, 0}, hit, 20.0f);
        return found ? hit.collider->GetGameObject()->Name() : std::string("nothing");
    };
    auto warm = [&] {
        for (int i = 0; i < 48; ++i) EXPECT_EQ(down({-90.0f + 3.0f * float(i), 1, 60}), "Crowd" + std::to_string(i));
    };
    const Vector3 far(0, 1.5f, -70);
    struct Case {
        const char* name;
        std::function<void(GameObject*)> change;
        const char* there;  // what a ray down at `far` meets after the change
        const char* left;   // what a ray down at the box's old place meets
    } cases[] = {
        {"moved, then a step", [&](GameObject* b) { b->GetTransform()->SetPosition(far), Step(1, kStep); }, "T",
         "Ground"},
        {"moved, then synced", [&](GameObject* b) { b->GetTransform()->SetPosition(far), Physics::SyncTransforms(); },
         "T", "Ground"},
        {"collider disabled", [](GameObject* b) { b->GetComponent<BoxCollider>()->SetEnabled(false); }, "Ground",
         "Ground"},
        {"destroyed", [&](GameObject* b) { DestroyImmediate(b); }, "Ground", "Ground"},
        {"another added",
         [&](GameObject*) {
             Box("Added", far, {1, 2, 1});
         },
         "Added", "T"},
        {"put on the layer rays pass", [](GameObject* b) { b->SetLayer(2); }, "Ground", "Ground"},
        {"back on a layer rays take, after rays while it was off",
         [&](GameObject* b) {
             b->SetLayer(2);
             Step(1, kStep);
             warm();
             b->SetLayer(0);
         },
         "Ground", "T"},
        {"thrown by the step alone",
         [&](GameObject* b) {
             auto* body = b->AddComponent<Rigidbody>();
             body->SetUseGravity(false);
             Step(1, kStep);
             warm();
             body->SetVelocity((far - b->GetTransform()->GetPosition()) / float(kStep));
             Step(1, kStep);
         },
         "T", "Ground"},
    };
    // Two boxes in one place meet a ray at the same distance: the first ray on a new world walks the
    // tree, later ones read the filing, and both name the same box first and list them alike.
    Box("TwinA", {40, 1, 20}, {2, 2, 2});
    Box("TwinB", {40, 1, 20}, {2, 2, 2});
    Step(1, kStep);
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.collider->GetGameObject()->Name());
        return out;
    };
    const Vector3 twins(40.2f, 10, 20.1f);
    std::string first = down({40, 1, 20});
    std::vector<std::string> every = names(Physics::RaycastAll(twins, {0, -1, 0}, 20.0f));
    warm();
    EXPECT_EQ(down({40, 1, 20}), first);
    EXPECT_EQ(names(Physics::RaycastAll(twins, {0, -1, 0}, 20.0f)), every);
    EXPECT_EQ(every.size(), 3u);
    int row = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 at(-60.0f + 25.0f * float(row), 1.5f, -10.0f + 10.0f * float(row));
        ++row;
        GameObject* box = Box("T", at, {1, 2, 1});
        Step(1, kStep);
        warm();
        ASSERT_EQ(down(at), "T");
        c.change(box);
        EXPECT_EQ(down(far), c.there) << "at once";
        EXPECT_EQ(down(at), c.left) << "at once";
        warm();
        EXPECT_EQ(down(far), c.there) << "after more rays";
        EXPECT_EQ(down(at), c.left) << "after more rays";
        for (const char* name : {"T", "Added"})
            if (GameObject* alive = GameObject::Find(name)) DestroyImmediate(alive);
        Step(1, kStep);
    }
}

// Short rays read leaves filed by place, kept from step to step and taken in no set order; they must
// answer as the tree's walk does, to the bit, on a world that moves under them. The crowd mixes
// layers, triggers, a wide ground, spheres, a two-box body, kinematic boxes moved every step and twin
// boxes a ray meets at one distance (where the walk's order decides); rays start on and near box
// edges and the grid's cell edges, down like a car's ground ray and forward like its bumper ray.
TEST_F(PhysicsTest, FiledRaysAnswerAsTheTreeWalkDoes)
{
    Random random(7);
    Box("Ground", {0, -0.5f, 0}, {120, 1, 120});
    std::vector<GameObject*> placed, movers;
    for (int i = 0; i < 70; ++i) {
        Vector3 at(random.Range(-50.0f, 50.0f), random.Range(0.2f, 2.0f), random.Range(-50.0f, 50.0f));
        Vector3 size(random.Range(0.3f, 3.0f), random.Range(0.2f, 2.0f), random.Range(0.3f, 3.0f));
        GameObject* b = Box("B" + std::to_string(i), at, size, 0.0f, i % 9 == 4);
        b->SetLayer(i % 3 == 0 ? 9 : i % 7 == 0 ? 12 : 0);
        b->GetTransform()->SetRotation(Quaternion::Euler(0, random.Range(0.0f, 90.0f), 0));
        placed.push_back(b);
    }
    for (int i = 0; i < 12; ++i) {
        GameObject* m =
            Box("M" + std::to_string(i), {-40.0f + 7.0f * float(i), 0.8f, 3.0f * float(i % 4)}, {1.8f, 1.4f, 4}, 1.0f);
        m->GetComponent<Rigidbody>()->SetIsKinematic(true);
        m->SetLayer(9);
        movers.push_back(m);
    }
    for (int i = 0; i < 6; ++i) {
        GameObject* s = GameObject::Create("S" + std::to_string(i));
        s->GetTransform()->SetPosition({random.Range(-30.0f, 30.0f), 1, random.Range(-30.0f, 30.0f)});
        s->AddComponent<SphereCollider>()->SetRadius(0.7f);
        placed.push_back(s);
    }
    GameObject* pair = Box("Pair", {10, 1, -10}, {1, 1, 1}, 1.0f);
    pair->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* second = GameObject::Create("PairTop");
    second->GetTransform()->SetParent(pair->GetTransform(), false);
    second->GetTransform()->SetLocalPosition({0, 1, 0});
    second->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    placed.push_back(pair);
    for (const char* twin : {"TwinA", "TwinB"}) placed.push_back(Box(twin, {20, 1, 20}, {2, 2, 2}));
    placed.push_back(Box("TwinC", {20, 1, 24}, {2, 2, 2}));
    placed.push_back(Box("TwinD", {20, 1, 24}, {2, 2, 2}));
    Step(1, kStep);

    struct Ray {
        Vector3 origin, direction;
        float reach;
        int mask;
        QueryTriggerInteraction triggers;
    };
    const int masks[] = {Physics::DefaultRaycastLayers, 1, 1 | 1 << 9, 1 << 12, Physics::AllLayers};
    const QueryTriggerInteraction triggerModes[] = {QueryTriggerInteraction::UseGlobal, QueryTriggerInteraction::Ignore,
                                                    QueryTriggerInteraction::Collide};
    auto rays = [&] {
        std::vector<Ray> out;
        for (int i = 0; i < 400; ++i) {
            GameObject* near = i % 5 == 0 ? movers[size_t(i / 5) % movers.size()] : placed[size_t(i) % placed.size()];
            Bounds b = PhysicsSystem::Current()->ColliderBounds(near->GetComponent<Collider>());
            // On a corner or edge of the box, or just off it, or on a whole metre (where cells meet).
            Vector3 p = b.Min() + Vector3(b.Size().x * float(random.Range(0, 5)) * 0.25f, 0,
                                          b.Size().z * float(random.Range(0, 5)) * 0.25f);
            if (i % 4 == 1) p += Vector3(random.Range(-0.01f, 0.01f), 0, random.Range(-0.01f, 0.01f));
            if (i % 4 == 2) p = Vector3(std::round(p.x), p.y, std::round(p.z));
            const int mask = masks[size_t(i) % std::size(masks)];
            const QueryTriggerInteraction triggers = triggerModes[size_t(i / 5) % std::size(triggerModes)];
            if (i % 2 == 0) {
                out.push_back({p + Vector3(0, 10, 0), {0, -1, 0}, 20.0f, mask, triggers});
            } else {
                Vector3 forward = Quaternion::Euler(0, float(random.Range(0, 8)) * 45.0f, 0) * Vector3::Forward();
                out.push_back(
                    {p + Vector3(0, random.Range(0.0f, 2.0f), 0), forward, random.Range(0.1f, 1.0f), mask, triggers});
            }
        }
        return out;
    };
    auto same = [](const char* what, int step, size_t i, bool found, const RaycastHit& a, bool walked,
                   const RaycastHit& b) {
        SCOPED_TRACE(std::string(what) + ", step " + std::to_string(step) + ", ray " + std::to_string(i));
        ASSERT_EQ(found, walked);
        if (!found) return;
        EXPECT_EQ(a.collider, b.collider);
        EXPECT_EQ(std::memcmp(&a.point, &b.point, sizeof a.point), 0);
        EXPECT_EQ(std::memcmp(&a.normal, &b.normal, sizeof a.normal), 0);
        EXPECT_EQ(std::memcmp(&a.distance, &b.distance, sizeof a.distance), 0);
    };
    int hits = 0;
    for (int step = 0; step < 6; ++step) {
        for (size_t i = 0; i < movers.size(); ++i) {
            Transform* t = movers[i]->GetTransform();
            t->SetPosition(t->GetPosition() + Vector3(0.37f * float(step % 3), 0, 0.11f * float(i % 3)));
            t->SetRotation(Quaternion::Euler(0, 13.0f * float(step + int(i)), 0));
        }
        if (step == 3) placed.back()->GetTransform()->SetPosition({-20, 1, -20});
        if (step == 4) movers[0]->SetLayer(0);
        Step(1, kStep);
        const std::vector<Ray> set = rays();
        std::vector<RaycastHit> filed(set.size());
        std::vector<bool> found(set.size());
        // Twice: the first rays on a new world may walk the tree before the filing is brought up to it.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < set.size(); ++i)
                found[i] = Physics::Raycast(set[i].origin, set[i].direction, filed[i], set[i].reach, set[i].mask,
                                            set[i].triggers);
        PhysicsSystem::SetRayFilingForTesting(false);
        for (size_t i = 0; i < set.size(); ++i) {
            RaycastHit walked;
            bool w =
                Physics::Raycast(set[i].origin, set[i].direction, walked, set[i].reach, set[i].mask, set[i].triggers);
            same("filed against walked", step, i, found[i], filed[i], w, walked);
            hits += w ? 1 : 0;
        }
        PhysicsSystem::SetRayFilingForTesting(true);
    }
    EXPECT_GT(hits, 600);
    // Twin boxes a ray down meets at one distance, driven together and each in turn taken away and
    // put back, so that filing and tree list them in either order: the filing must name the one the
    // walk names.
    std::vector<GameObject*> twins;
    for (const char* name : {"KinA", "KinB", "KinC"}) {
        GameObject* t = Box(name, {-20, 1, -20}, {2, 2, 2}, 1.0f);
        t->GetComponent<Rigidbody>()->SetIsKinematic(true);
        twins.push_back(t);
    }
    for (int step = 0; step < 24; ++step) {
        const Vector3 at(-20.0f + 0.61f * float(step), 1, -20.0f + 0.23f * float(step));
        for (size_t i = 0; i < twins.size(); ++i)
            twins[i]->GetTransform()->SetPosition(step % 4 == 1 && int(i) == step % 3 ? at + Vector3(0, 0, 30) : at);
        Step(1, kStep);
        RaycastHit a, b;
        bool found = false;
        for (int i = 0; i < 200; ++i) found = Physics::Raycast(at + Vector3(0.3f, 9, 0.2f), {0, -1, 0}, a, 20.0f);
        PhysicsSystem::SetRayFilingForTesting(false);
        bool walked = Physics::Raycast(at + Vector3(0.3f, 9, 0.2f), {0, -1, 0}, b, 20.0f);
        PhysicsSystem::SetRayFilingForTesting(true);
        same("twins", step, 0, found, a, walked, b);
    }
}

// A ray passes over a cell's list when none of its leaves is on a layer the ray takes. A leaf that
// takes a layer its cell never held, or moves into a cell holding other layers only, must still be
// met there, as the tree's walk meets it; one that leaves the layer must not be.
TEST_F(PhysicsTest, FiledRaysMeetLeavesThatTakeANewLayerOrCell)
{
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 40; ++i)
        Box("Crowd" + std::to_string(i), {-60.0f + 3.0f * float(i), 1, 40}, {1, 2, 1})->SetLayer(9);
    GameObject* lone = Box("Lone", {30, 1, -30}, {1, 2, 1});
    lone->SetLayer(9);
    GameObject* roof = Box("Roof", {-30, 1, -30}, {1, 2, 1});
    roof->SetLayer(12);
    Step(1, kStep);
    const int roofs = 1 << 12, cars = 1 << 9;
    auto down = [](Vector3 p, int mask) {
        RaycastHit hit;
        bool found = Physics::Raycast(p + Vector3(0.2f, 9, 0.1f), {0, -1, 0}, hit, 20.0f, mask);
        return found ? hit.collider->GetGameObject()->Name() : std::string("nothing");
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        Vector3 at;
        int mask;
        const char* meets;
    } cases[] = {
        {"before any change", [] {}, {30, 1, -30}, roofs, "nothing"},
        {"put on a layer its cell never held", [&] { lone->SetLayer(12); }, {30, 1, -30}, roofs, "Lone"},
        {"moved into a cell of another layer",
         [&] {
             roof->GetTransform()->SetPosition({-45, 0.5f, 40}), Step(1, kStep);
         },
         {-45, 1, 40},
         roofs,
         "Roof"},
        {"the crowd's layer there as well", [] {}, {-45, 1, 40}, roofs | cars, "Crowd5"},
        {"taken off the layer again", [&] { lone->SetLayer(9); }, {30, 1, -30}, roofs, "nothing"},
        {"collider disabled",
         [&] { roof->GetComponent<BoxCollider>()->SetEnabled(false); },
         {-45, 1, 40},
         roofs,
         "nothing"},
        {"destroyed", [&] { DestroyImmediate(lone); }, {30, 1, -30}, cars | 1, "Ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Enough rays on this world for the filing to answer the next one.
        for (int i = 0; i < 64; ++i) down({-60.0f + 3.0f * float(i % 40), 1, 40}, cars);
        const std::string filed = down(c.at, c.mask);
        PhysicsSystem::SetRayFilingForTesting(false);
        const std::string walked = down(c.at, c.mask);
        PhysicsSystem::SetRayFilingForTesting(true);
        EXPECT_EQ(filed, walked);
        EXPECT_EQ(filed, c.meets);
    }
}

// A box's cheap misses (a ray starting outside it on an axis and not moving towards it there) skip
// its slab and exact tests; they must answer as those tests do, to the bit. The rays start beside,
// on and just off the faces and edges of turned, flat, wide, trigger and child boxes, moving away,
// along a face (a zero or a tiny component, of either sign) and towards them, with every mask.
TEST_F(PhysicsTest, BoxesCheapMissesAnswerAsTheirExactTests)
{
    Box("Ground", {0, -0.5f, 0}, {300, 1, 300});
    std::vector<GameObject*> boxes;
    boxes.push_back(Box("Plain", {4, 1, 4}, {2, 2, 2}));
    boxes.push_back(Box("Flat", {-6, 0.05f, 3}, {10, 0.1f, 10}));
    boxes.push_back(Box("Thin", {8, 1, -5}, {0.02f, 3, 4}));
    boxes.push_back(Box("Zone", {-3, 1, -8}, {3, 2, 3}, 0.0f, true));
    GameObject* car = Box("Car", {12, 0.8f, 10}, {1.8f, 1.4f, 4}, 1.0f);
    car->GetComponent<Rigidbody>()->SetIsKinematic(true);
    car->SetLayer(9);
    car->GetTransform()->SetRotation(Quaternion::Euler(2, 37, -1));
    boxes.push_back(car);
    GameObject* turned = Box("Turned", {-10, 2, -10}, {2, 1, 3});
    turned->GetTransform()->SetRotation(Quaternion::Euler(30, 45, 10));
    boxes.push_back(turned);
    GameObject* top = GameObject::Create("CarTop");
    top->GetTransform()->SetParent(car->GetTransform(), false);
    top->GetTransform()->SetLocalPosition({0, 1, -0.5f});
    top->AddComponent<BoxCollider>()->SetSize({1.6f, 0.6f, 2});
    top->SetLayer(9);
    boxes.push_back(top);
    Step(1, kStep);

    struct Ray {
        Vector3 origin, direction;
        float reach;
        int mask;
    };
    const int masks[] = {Physics::DefaultRaycastLayers, 1, 1 << 9, 1 | 1 << 9};
    const float tiny = 1e-13f;
    // Local directions: away along each axis, along a face with a signed zero or a tiny part, towards.
    const Vector3 directions[] = {{1, 0, 0},  {-1, 0, 0},       {0, 1, 0},       {0, -1, 0},    {0, 0, 1},
                                  {0, 0, -1}, {1, -0.0f, 0},    {-0.0f, 0, 1},   {tiny, 0, 1},  {-tiny, 1, 0},
                                  {1, 1, 0},  {0.3f, -1, 0.2f}, {-1, -0.0f, -1}, {0, -tiny, -1}};
    std::vector<Ray> rays;
    Random random(11);
    for (GameObject* b : boxes) {
        Transform* t = b->GetTransform();
        const Vector3 half = b->GetComponent<BoxCollider>()->GetSize() * 0.5f;
        const Vector3 centre = b->GetComponent<BoxCollider>()->GetCenter();
        for (int i = 0; i < 120; ++i) {
            // On a face (exactly, or a hair off either side), an edge or a corner, or well outside.
            Vector3 p;
            for (int axis = 0; axis < 3; ++axis) {
                const float h = axis == 0 ? half.x : axis == 1 ? half.y : half.z;
                const int pick = random.Range(0, 6);
                float v = pick == 0   ? h
                          : pick == 1 ? -h
                          : pick == 2 ? h * 1.0001f
                          : pick == 3 ? -h * 0.9999f
                          : pick == 4 ? random.Range(-h, h)
                                      : h * 3.0f;
                (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
            }
            const Vector3 local = directions[size_t(i) % std::size(directions)];
            const Vector3 origin = t->TransformPoint(centre + p);
            const Vector3 direction = i % 3 == 0 ? local : t->TransformDirection(local);
            rays.push_back({origin, direction, i % 4 == 0 ? 0.5f : 20.0f, masks[size_t(i / 3) % std::size(masks)]});
        }
    }
    auto cast = [&](std::vector<RaycastHit>& hits, std::vector<bool>& found, std::vector<size_t>& all) {
        for (const Ray& r : rays) {
            RaycastHit h;
            found.push_back(Physics::Raycast(r.origin, r.direction, h, r.reach, r.mask));
            hits.push_back(h);
            all.push_back(Physics::RaycastAll(r.origin, r.direction, r.reach, r.mask).size());
        }
    };
    std::vector<RaycastHit> quick, exact;
    std::vector<bool> quickFound, exactFound;
    std::vector<size_t> quickAll, exactAll;
    // Twice: the later rays read the filing.
    for (int pass = 0; pass < 2; ++pass) {
        quick.clear(), quickFound.clear(), quickAll.clear();
        cast(quick, quickFound, quickAll);
    }
    PhysicsSystem::SetBoxCheapMissesForTesting(false);
    cast(exact, exactFound, exactAll);
    PhysicsSystem::SetBoxCheapMissesForTesting(true);
    int hits = 0;
    for (size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE("ray " + std::to_string(i));
        ASSERT_EQ(quickFound[i], exactFound[i]);
        EXPECT_EQ(quickAll[i], exactAll[i]);
        if (!quickFound[i]) continue;
        ++hits;
        EXPECT_EQ(quick[i].collider, exact[i].collider);
        EXPECT_EQ(std::memcmp(&quick[i].point, &exact[i].point, sizeof quick[i].point), 0);
        EXPECT_EQ(std::memcmp(&quick[i].normal, &exact[i].normal, sizeof quick[i].normal), 0);
        EXPECT_EQ(std::memcmp(&quick[i].distance, &exact[i].distance, sizeof quick[i].distance), 0);
    }
    // Both kinds are in the table: rays that meet a box and rays that miss every one.
    EXPECT_GT(hits, 150);
    EXPECT_LT(hits, int(rays.size()) - 150);
}
