/*
 * Checks that a world prefab has its colliders from the start, while its visible part is built
 * only once a renderer exists. The test instantiates the world, runs frames without a renderer,
 * then creates one and runs frames again. The order matters, since the first half has to see the
 * world before anything can draw.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Resources.h"
#include "game/levels/scene/WorldView.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class WorldViewTest : public LevelFixture {};

TEST_F(WorldViewTest, ViewIsMadeOnceSomethingDrawsAndCollidersAreThereEitherWay)
{
    engine::GameObject* world = engine::Resources::Instantiate("World/Level1");
    ASSERT_NE(world, nullptr);
    auto* view = world->GetComponent<WorldView>();
    ASSERT_NE(view, nullptr);
    engine::Transform* colliders = world->GetTransform()->Find("Colliders");
    ASSERT_NE(colliders, nullptr);
    // The number of boxes is kept so that the later check can show that building the view neither
    // adds nor removes colliders.
    const size_t boxes = colliders->GetGameObject()->GetComponents<engine::BoxCollider>().size();
    EXPECT_GT(boxes, 20u);  // buildings, lamps, fences and the trees by the road

    Step(5, 0.02);
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(world->GetTransform()->ChildCount(), 1) << "nothing drawn: only what can be hit";

    ASSERT_TRUE(Eng().GetSystem<engine::RenderSystem>()->EnsureRenderer());
    Step(3, 0.02);
    EXPECT_TRUE(view->IsShown());
    ASSERT_EQ(world->GetTransform()->ChildCount(), 2);
    // The view is added after "Colliders", so it is child 1.
    engine::Transform* seen = world->GetTransform()->GetChild(1);
    EXPECT_GT(seen->ChildCount(), 50);
    EXPECT_EQ(colliders->GetGameObject()->GetComponents<engine::BoxCollider>().size(), boxes);
    for (int i = 0; i < seen->ChildCount(); ++i)  // the view holds nothing that can be hit
        EXPECT_EQ(seen->GetChild(i)->GetGameObject()->GetComponent<engine::BoxCollider>(), nullptr);
    // Asking again for a view that exists reports success and adds no third child.
    EXPECT_TRUE(view->Show());
    EXPECT_EQ(world->GetTransform()->ChildCount(), 2) << "made once";
}

}  // namespace
}  // namespace level_tests
