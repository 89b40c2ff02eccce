#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A second base ahead of the behaviour puts the Component part at a non-zero offset in Both, so a
// lookup that got the offset wrong hands out a pointer into the wrong part.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
class Shape : public Behaviour {
public:
    int sides = 0;
};
class Square : public Shape {};
class Both : public Tagged, public Shape {};
class Other : public Behaviour {};
class Plain : public Component {};
class WideTransform : public Transform {};
class TallTransform : public Transform {};
// Makes a new object as it is destroyed, as a singleton that recreates itself does, also while its
// engine shuts down.
class Respawner : public Behaviour {
public:
    void OnDestroy() override { GameObject::Create("respawned"); }
};

class GameObjectTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Eng().Types().Register<Shape, Behaviour>("Shape");
        Eng().Types().Register<Square, Shape>("Square");
        Eng().Types().Register<Both, Shape>("Both");
        Eng().Types().Register<Other, Behaviour>("Other");
        Eng().Types().Register<Plain, Component>("Plain");
    }
};

// Lookups by type give what dynamic_cast gives, for the exact type, a base, a second base and a type
// the object does not hold, the first time a pair of types is met and every time after.
TEST_F(GameObjectTest, LookupsByTypeFindWhatACastFinds)
{
    GameObject* go = GameObject::Create("holder");
    auto* square = go->AddComponent<Square>();
    auto* both = go->AddComponent<Both>();
    both->sides = 5;
    GameObject::Create("other")->AddComponent<Other>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(go->GetComponent<Square>(), square);
        EXPECT_EQ(go->GetComponent<Shape>(), static_cast<Shape*>(square));
        EXPECT_EQ(go->GetComponent<Both>(), both);
        ASSERT_EQ(go->GetComponent<Tagged>(), static_cast<Tagged*>(both));
        EXPECT_EQ(go->GetComponent<Tagged>()->tag, 7);
        EXPECT_EQ(go->GetComponent<Other>(), nullptr);
        std::vector<Shape*> shapes = go->GetComponents<Shape>();
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_EQ(shapes[1]->sides, 5);
        EXPECT_EQ(FindObjectsOfType<Shape>().size(), 2u);
        EXPECT_EQ(FindObjectsOfType<Other>().size(), 1u);
        EXPECT_EQ(FindObjectsOfType<Tagged>(), std::vector<Tagged*>{both});
    }
}

// The engine tells behaviours and transforms from other components by a kind their constructors
// set; it must agree with a cast for each kind of component, a behaviour at an offset included.
TEST_F(GameObjectTest, ComponentKindsAgreeWithCasts)
{
    GameObject* go = GameObject::Create("holder");
    go->AddComponent<Square>();
    go->AddComponent<Both>();
    go->AddComponent<Plain>();
    std::vector<Component*> all = go->GetAllComponents();
    ASSERT_EQ(all.size(), 4u);
    for (Component* c : all) {
        SCOPED_TRACE(c->GetTypeName());
        EXPECT_EQ(AsBehaviour(c), dynamic_cast<Behaviour*>(c));
        EXPECT_EQ(c->IsTransform(), dynamic_cast<Transform*>(c) != nullptr);
    }
    EXPECT_EQ(AsBehaviour(nullptr), nullptr);
}

}  // namespace

// A new object finds its transform's type record through a short list kept for its engine: the list
// must answer as the registry does while kinds alternate and outnumber it, and again after a
// relaunch, when the old engine and its records are gone.
TEST_F(GameObjectTest, NewObjectsCarryTheirTransformsTypeRecordAcrossKindsAndRelaunches)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run) Relaunch();
        Eng().Types().Register<WideTransform, Transform>("WideTransform");
        Eng().Types().Register<TallTransform, Transform>("TallTransform");
        Eng().Types().Register<Respawner, Behaviour>("Respawner");
        GameObject::Create("keeper")->AddComponent<Respawner>();
        for (std::string kind : {"Transform", "WideTransform", "Transform", "TallTransform", "WideTransform",
                                 "TallTransform", "TallTransform", "Transform"}) {
            SCOPED_TRACE(kind);
            std::unique_ptr<Transform> t;
            if (kind == "WideTransform") t = std::make_unique<WideTransform>();
            if (kind == "TallTransform") t = std::make_unique<TallTransform>();
            GameObject* go = Eng().NewObject("o", std::move(t));
            EXPECT_EQ(go->GetTransform()->GetType(), Eng().Types().Find(kind));
            EXPECT_EQ(go->GetTransform()->GetTypeName(), kind);
        }
    }
}

class Late : public Behaviour {};

// Finding a type by name keeps the last record found: it must agree with the lookup by C++ type as
// names alternate, repeat and miss, once a type is added, and after a relaunch with a new registry.
TEST_F(GameObjectTest, TypeLookupsByNameAgreeWithLookupsByCppType)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run) {
            Relaunch();
            Eng().Types().Register<Shape, Behaviour>("Shape");
            Eng().Types().Register<Square, Shape>("Square");
            Eng().Types().Register<Plain, Component>("Plain");
        }
        TypeRegistry& types = Eng().Types();
        const struct {
            const char* name;
            const TypeInfo* want;
        } rows[] = {{"Shape", types.Get<Shape>()},
                    {"Shape", types.Get<Shape>()},
                    {"Square", types.Get<Square>()},
                    {"Nope", nullptr},
                    {"Square", types.Get<Square>()},
                    {"Plain", types.Get<Plain>()},
                    {"Shap", nullptr},
                    {"Shape", types.Get<Shape>()}};
        for (const auto& row : rows) EXPECT_EQ(types.Find(row.name), row.want) << row.name;
        EXPECT_EQ(types.Find("Late"), nullptr);
        types.Register<Late, Behaviour>("Late");
        EXPECT_EQ(types.Find("Late"), types.Get<Late>());
        EXPECT_EQ(types.Find("Shape"), types.Get<Shape>());
    }
}
