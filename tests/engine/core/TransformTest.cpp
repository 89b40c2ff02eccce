#include <gtest/gtest.h>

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
