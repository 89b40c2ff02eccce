/*
 * Checks that Dontde moves its object into the engine's long-lived scene and keeps one object per
 * name: when a scene is entered again and creates a second object of a kept name, the copy goes. A
 * second test covers sas, which destroys the active objects named "Tree". Frames are stepped after
 * each change because keeping and removal are checked only once the engine has run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/Dontde.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

class DontdeTest : public testing_support::EngineTest {
protected:
    int Named(const std::string& name)
    {
        int n = 0;
        for (GameObject* go : Eng().AllObjects(true)) n += go->Name() == name;
        return n;
    }
    /// A fresh scene made active, as a scene load would leave it.
    void EnterScene(const std::string& name) { Eng().SetActiveScene(Eng().CreateScene(name, -1)); }
};

TEST_F(DontdeTest, KeepsTheFirstObjectOfANameWhenASceneIsVisitedAgain)
{
    EnterScene("Cover");
    GameObject* first = GameObject::Create("Keeper");
    first->AddComponent<Dontde>();
    GameObject* other = GameObject::Create("Lamp");
    other->AddComponent<Dontde>();
    Step();
    EXPECT_EQ(first->GetSceneHandle(), Eng().LongLivedSceneHandle());
    EXPECT_EQ(other->GetSceneHandle(), Eng().LongLivedSceneHandle()) << "objects of other names are kept too";

    for (int visit = 0; visit < 2; ++visit) {
        // A new scene under the same name stands for a second visit, which creates its "Keeper"
        // afresh while the kept one is still alive.
        EnterScene("Cover");
        GameObject::Create("Keeper")->AddComponent<Dontde>();
        Step(2);
        EXPECT_EQ(Named("Keeper"), 1) << "visit " << visit;
        EXPECT_EQ(Named("Lamp"), 1) << "visit " << visit;
    }
    engine::Ref<GameObject> firstRef(first);
    EXPECT_TRUE(firstRef) << "the first stays, the copy goes";

    // The kept object must be gone before the next "Keeper" is added, or the new one would count
    // as a copy and be removed.
    engine::Destroy(first);
    Step();
    EnterScene("Cover");
    GameObject* next = GameObject::Create("Keeper");
    next->AddComponent<Dontde>();
    Step();
    EXPECT_EQ(next->GetSceneHandle(), Eng().LongLivedSceneHandle()) << "once the kept one is gone a new one is kept";
}

TEST_F(DontdeTest, DestroyingTreesEndsAndRemovesEveryActiveTree)
{
    EnterScene("Forest");
    GameObject* tree = GameObject::Create("Tree");
    GameObject* nested = GameObject::Create("Tree");
    // Parent and child both match the name, so destroying the outer tree also takes an object that
    // is itself in the collected list.
    nested->GetTransform()->SetParent(tree->GetTransform());
    GameObject::Create("Tree");
    GameObject::Create("Bush");
    auto* keeper = GameObject::Create("Keeper")->AddComponent<Dontde>();
    Step();

    keeper->sas();  // must return: the matches are collected once, then destroyed
    // Find stops returning the trees straight after the call, while the count over all objects is
    // taken only after a frame.
    EXPECT_EQ(GameObject::Find("Tree"), nullptr);
    Step();
    EXPECT_EQ(Named("Tree"), 0);
    EXPECT_EQ(Named("Bush"), 1);
    keeper->sas();  // none left: nothing happens
    Step();
    EXPECT_EQ(Named("Bush"), 1);
}

}  // namespace
