#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TransformTest : public testing_support::EngineTest {};

void ExpectNear(const Vector3& a, const Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, ParentingKeepsWorldOrLocalPlacement)
{
    Transform* parent = GameObject::Create("parent")->GetTransform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* a = GameObject::Create("a")->GetTransform();
    a->SetPosition({10, 0, 5});
    a->SetParent(parent, true);
    ExpectNear(a->GetPosition(), {10, 0, 5});
    ExpectNear(a->GetLocalPosition(), {-2.5f, 0, 0});
    ExpectNear(a->GetLossyScale(), {1, 1, 1});

    Transform* b = GameObject::Create("b")->GetTransform();
    b->SetLocalPosition({0, 0, 1});
    b->SetParent(parent, false);
    ExpectNear(b->GetLocalPosition(), {0, 0, 1});
    ExpectNear(b->GetPosition(), {12, 0, 0});
    ExpectNear(parent->InverseTransformPoint(b->GetPosition()), {0, 0, 1});
    ExpectNear(b->Forward(), {1, 0, 0});
}

void ExpectSame(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_EQ(a.m(row, col), b.m(row, col)) << row << "," << col;
}

Matrix4x4 Local(const Transform* t)
{
    return Matrix4x4::TRS(t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale());
}

// World poses are kept between reads: every read after a change anywhere up the chain, or after a
// reparenting, sees the change, whatever was read before it.
TEST_F(TransformTest, WorldPoseFollowsChangesUpTheChain)
{
    Transform* root = GameObject::Create("root")->GetTransform();
    Transform* mid = GameObject::Create("mid")->GetTransform();
    Transform* leaf = GameObject::Create("leaf")->GetTransform();
    mid->SetParent(root, false);
    leaf->SetParent(mid, false);
    root->SetPosition({1, 0, 0});
    mid->SetLocalPosition({0, 2, 0});
    leaf->SetLocalPosition({0, 0, 3});
    ExpectNear(leaf->GetPosition(), {1, 2, 3});

    root->SetPosition({5, 0, 0});  // a grandparent moves after the leaf was read
    ExpectNear(leaf->GetPosition(), {5, 2, 3});
    ExpectNear(leaf->TransformPoint({0, 0, 1}), {5, 2, 4});

    root->SetRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(leaf->GetPosition(), {8, 2, 0});
    ExpectNear(leaf->Forward(), {1, 0, 0});
    EXPECT_NEAR(leaf->GetEulerAngles().y, 90.0f, 1e-3f);

    ExpectNear(mid->GetPosition(), {5, 2, 0});  // the middle read first, then changed
    mid->SetLocalScale({2, 2, 2});
    ExpectNear(leaf->GetPosition(), {11, 2, 0});
    ExpectNear(leaf->GetLossyScale(), {2, 2, 2});

    // The kept matrix is the same product, bit for bit, as the chain worked out afresh.
    ExpectSame(leaf->LocalToWorldMatrix(), (Local(root) * Local(mid)) * Local(leaf));

    Transform* other = GameObject::Create("other")->GetTransform();
    other->SetPosition({0, 10, 0});
    leaf->SetParent(other, false);  // the leaf keeps its local pose under a new parent
    ExpectNear(leaf->GetPosition(), {0, 10, 3});
    ExpectNear(leaf->Forward(), {0, 0, 1});
    root->SetPosition({-5, 0, 0});  // its old parent no longer moves it
    ExpectNear(leaf->GetPosition(), {0, 10, 3});
    other->SetParent(mid, true);  // its new parent moves under another, keeping its world pose
    ExpectNear(leaf->GetPosition(), {0, 10, 3});
    mid->SetLocalPosition({0, 3, 0});
    ExpectNear(leaf->GetPosition(), {0, 11, 3});
    leaf->SetParent(nullptr, false);
    ExpectNear(leaf->GetPosition(), {0, 0, 3});
    ExpectSame(leaf->LocalToWorldMatrix(), Local(leaf));
}

uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// A leaf's "placed since" answer and its world Euler angles are kept between reads: after each change
// (or non-change) read at a count, the answer is what the chain says and the angles are the general
// conversion of the chain's rotation product, bit for bit.
TEST_F(TransformTest, PlacedSinceAndWorldAnglesFollowEveryChangeUpTheChain)
{
    struct Chain {
        Transform *root, *mid, *leaf, *other, *sibling;
    };
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
        bool placed;
    };
    const Case cases[] = {
        {"nothing", [](Chain&) {}, false},
        {"leaf set to what it holds", [](Chain& c) { c.leaf->SetLocalPosition(c.leaf->GetLocalPosition()); }, false},
        {"a sibling moved",
         [](Chain& c) {
             c.sibling->SetLocalPosition({4, 0, 0});
         },
         false},
        {"another tree moved", [](Chain& c) { c.other->SetLocalRotation(Quaternion::Euler(0, 0, 30)); }, false},
        {"leaf moved",
         [](Chain& c) {
             c.leaf->SetLocalPosition({0, 0, 9});
         },
         true},
        {"leaf turned", [](Chain& c) { c.leaf->SetLocalRotation(Quaternion::Euler(10, 20, 30)); }, true},
        {"parent turned", [](Chain& c) { c.mid->SetLocalRotation(Quaternion::Euler(0, 45, 0)); }, true},
        {"grandparent turned", [](Chain& c) { c.root->SetLocalRotation(Quaternion::Euler(5, 0, 70)); }, true},
        {"grandparent scaled",
         [](Chain& c) {
             c.root->SetLocalScale({2, 2, 2});
         },
         true},
        {"parent moved under the other tree", [](Chain& c) { c.mid->SetParent(c.other, false); }, true},
        {"leaf moved to the root of the scene", [](Chain& c) { c.leaf->SetParent(nullptr, false); }, true},
        {"grandparent turned, then the parent read and turned",
         [](Chain& c) {
             c.root->SetLocalRotation(Quaternion::Euler(0, 10, 0));
             (void)c.mid->GetEulerAngles();
             (void)c.mid->PlacedSince(Transform::PlacementCount());
             c.mid->SetLocalRotation(Quaternion::Euler(0, 0, 15));
         },
         true},
    };
    for (const Case& k : cases) {
        Chain c{GameObject::Create("root")->GetTransform(), GameObject::Create("mid")->GetTransform(),
                GameObject::Create("leaf")->GetTransform(), GameObject::Create("other")->GetTransform(),
                GameObject::Create("sibling")->GetTransform()};
        c.mid->SetParent(c.root, false);
        c.leaf->SetParent(c.mid, false);
        c.sibling->SetParent(c.mid, false);
        c.root->SetLocalRotation(Quaternion::Euler(0, 30, 0));
        c.mid->SetLocalRotation(Quaternion::Euler(20, 0, 0));
        c.leaf->SetLocalRotation(Quaternion::Euler(0, 0, 40));
        c.other->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        // Read everything once, so that every cache is filled before the change.
        const uint64_t before = Transform::PlacementCount();
        EXPECT_FALSE(c.leaf->PlacedSince(before)) << k.name;
        (void)c.leaf->GetEulerAngles();
        (void)c.mid->GetEulerAngles();
        (void)c.root->PlacedSince(before);
        k.change(c);
        EXPECT_EQ(c.leaf->PlacedSince(before), k.placed) << k.name;
        EXPECT_TRUE(c.leaf->PlacedSince(0)) << k.name;
        std::vector<Transform*> chain;  // from the top down, multiplied in the order the parents go
        for (Transform* p = c.leaf; p; p = p->GetParent()) chain.insert(chain.begin(), p);
        Quaternion world = chain.front()->GetLocalRotation();
        for (size_t i = 1; i < chain.size(); ++i) world = world * chain[i]->GetLocalRotation();
        const Vector3 want = world.EulerAngles(), got = c.leaf->GetEulerAngles();
        EXPECT_EQ(Bits(got.x), Bits(want.x)) << k.name;
        EXPECT_EQ(Bits(got.y), Bits(want.y)) << k.name;
        EXPECT_EQ(Bits(got.z), Bits(want.z)) << k.name;
        // A second read at the new count: nothing placed since.
        EXPECT_FALSE(c.leaf->PlacedSince(Transform::PlacementCount())) << k.name;
    }
}

// Caches are dropped over a subtree by visiting only the children that filled one since. A random
// mix of reads, changes, reparenting and destruction over a small forest: every world pose read is
// the chain's product worked out afresh, bit for bit, whatever was read, moved or removed before.
TEST_F(TransformTest, KeptWorldPosesMatchTheChainThroughRandomChanges)
{
    std::vector<Transform*> nodes;
    for (int i = 0; i < 14; ++i) nodes.push_back(GameObject::Create("n" + std::to_string(i))->GetTransform());
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto pick = [&]() { return nodes[next(uint32_t(nodes.size()))]; };
    auto angle = [&]() { return float(next(360)); };
    // The placement count at each node's last own change, for the "placed since" answers.
    std::map<const Transform*, uint64_t> changedAt;
    for (int i = 1; i < 14; ++i) {
        nodes[size_t(i)]->SetParent(nodes[next(uint32_t(i))], false);
        changedAt[nodes[size_t(i)]] = Transform::PlacementCount();
    }
    int reads = 0;
    for (int step = 0; step < 4000; ++step) {
        Transform* t = pick();
        const uint64_t count = Transform::PlacementCount();
        switch (next(10)) {
            case 0:
                t->SetLocalPosition({angle(), angle() * 0.5f, -angle()});
                break;
            case 1:
                t->SetLocalRotation(Quaternion::Euler(angle(), angle(), angle()));
                break;
            case 2:
                t->SetLocalScale({1.0f + float(next(3)), 1.0f, 0.5f});
                break;
            case 3: {
                Transform* p = next(4) == 0 ? nullptr : pick();
                if (p && p->IsChildOf(t)) break;  // no cycles
                t->SetParent(p, next(2) == 0);
                break;
            }
            case 4:
                if (nodes.size() > 6 && next(8) == 0) {
                    std::vector<Transform*> kept;
                    for (Transform* n : nodes)
                        if (!n->IsChildOf(t)) kept.push_back(n);
                    DestroyImmediate(t->GetGameObject());
                    nodes = kept;
                }
                break;
            default: {
                std::vector<Transform*> chain;
                for (Transform* p = t; p; p = p->GetParent()) chain.insert(chain.begin(), p);
                Matrix4x4 m = Local(chain.front());
                Quaternion q = chain.front()->GetLocalRotation();
                for (size_t k = 1; k < chain.size(); ++k) {
                    m = m * Local(chain[k]);
                    q = q * chain[k]->GetLocalRotation();
                }
                switch (next(5)) {
                    case 0:
                        ExpectSame(t->LocalToWorldMatrix(), m);
                        break;
                    case 4: {
                        uint64_t stamp = 0;
                        for (const Transform* p : chain) stamp = std::max(stamp, changedAt[p]);
                        // Either side of the chain's last change, or anywhere.
                        const uint32_t how = next(3);
                        const uint64_t at =
                            how == 2 ? next(uint32_t(count + 1)) : stamp - std::min<uint64_t>(stamp, how);
                        EXPECT_EQ(t->PlacedSince(at), at == 0 || stamp > at) << "step " << step;
                        break;
                    }
                    case 1:
                        ExpectSame(t->WorldToLocalMatrix(), m.Inverse());
                        break;
                    case 2: {
                        const Quaternion got = t->GetRotation();
                        EXPECT_EQ(std::memcmp(&got, &q, sizeof q), 0) << "step " << step;
                        break;
                    }
                    default: {
                        const Vector3 got = t->GetEulerAngles(), want = q.EulerAngles();
                        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "step " << step;
                    }
                }
                ++reads;
            }
        }
        if (Transform::PlacementCount() != count) changedAt[t] = Transform::PlacementCount();
        if (HasFailure()) break;
    }
    EXPECT_GT(reads, 1000);
}

TEST_F(TransformTest, NormalizedLocalRotationStoresWhatSetLocalRotationWould)
{
    // Callers that normalise a rotation themselves hand it over as is: the stored bits, the world pose
    // and the placement stamps must be those of SetLocalRotation with the rotation before normalising.
    const Quaternion turn = Quaternion::Euler(7.3f, 0.0f, 0.0f);
    const std::vector<Quaternion> rotations = {
        Quaternion::Identity(),
        Quaternion::Euler(0.0f, 180.0f, 0.0f) * turn,  // a product of unit rotations, off unit
        turn * turn * turn,
        {0.1f, 0.2f, 0.3f, 0.4f},  // far from unit
        {3.0f, -4.0f, 0.0f, 12.0f},
        {0.0f, 0.0f, 0.0f, 0.0f},    // too short: the identity
        {1e-8f, 0.0f, 0.0f, 1e-8f},  // too short too
        {0.0f, 0.7071068f, 0.0f, 0.7071068f},
    };
    auto bits = [](const Quaternion& q) {
        uint32_t b[4];
        std::memcpy(b, &q, sizeof b);
        return std::vector<uint32_t>(b, b + 4);
    };
    Transform* parent = GameObject::Create("parent")->GetTransform();
    parent->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    Transform* slow = GameObject::Create("slow")->GetTransform();
    Transform* fast = GameObject::Create("fast")->GetTransform();
    slow->SetParent(parent, false);
    fast->SetParent(parent, false);
    for (const Quaternion& q : rotations) {
        slow->SetLocalRotation(q);
        fast->SetNormalizedLocalRotation(q.Normalized());
        EXPECT_EQ(bits(fast->GetLocalRotation()), bits(slow->GetLocalRotation())) << q.ToString();
        EXPECT_EQ(bits(fast->GetRotation()), bits(slow->GetRotation())) << q.ToString();
        // The same rotation again moves nothing: no new placement.
        const uint64_t after = Transform::PlacementCount();
        fast->SetNormalizedLocalRotation(q.Normalized());
        EXPECT_FALSE(fast->PlacedSince(after)) << q.ToString();
    }
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360)
{
    Transform* t = GameObject::Create("t")->GetTransform();
    t->SetLocalEulerAngles({-30, 400, 0});
    Vector3 e = t->GetLocalEulerAngles();
    EXPECT_NEAR(e.x, 330, 1e-3f);
    EXPECT_NEAR(e.y, 40, 1e-3f);
}

TEST_F(TransformTest, HierarchyOrderAndFinds)
{
    Transform* root = GameObject::Create("root")->GetTransform();
    Transform* x = GameObject::Create("x")->GetTransform();
    Transform* y = GameObject::Create("y")->GetTransform();
    Transform* deep = GameObject::Create("deep")->GetTransform();
    x->SetParent(root);
    y->SetParent(root);
    deep->SetParent(y);
    EXPECT_EQ(root->GetChild(1), y);
    y->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), y);
    EXPECT_EQ(x->GetSiblingIndex(), 1);
    EXPECT_EQ(root->Find("y/deep"), deep);
    EXPECT_EQ(root->Find("x/deep"), nullptr);
    EXPECT_EQ(GameObject::Find("root/y/deep"), deep->GetGameObject());
    EXPECT_EQ(deep->GetRoot(), root);
    root->SetParent(deep);  // a cycle is refused
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_TRUE(log.Contains("under itself", LogLevel::Error));
    y->GetGameObject()->SetActive(false);
    EXPECT_EQ(GameObject::Find("deep"), nullptr);
    EXPECT_EQ(root->GetGameObject()->GetComponentsInChildren<Transform>().size(), 2u);
    EXPECT_EQ(root->GetGameObject()->GetComponentsInChildren<Transform>(true).size(), 4u);
}

}  // namespace
