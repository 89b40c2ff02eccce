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
