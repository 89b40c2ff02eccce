#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/TimeManager.h"
#include "game/promotion/MoreGameAnimation.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/ui/UITween.h"
#include "game/ui/UiAnimation.h"
#include "tests/support/EngineFixture.h"

namespace {

class MoreGameAnimationTest : public testing_support::EngineTest {
protected:
    void StepSeconds(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 30) Step(1, 1.0 / 30);
    }
};

// The game is frozen all along: the shakes run on real time. Without sprites the frame animation
// ends after one pass per repeat; a repeating one ends the shake 0.5 s after it began.
TEST_F(MoreGameAnimationTest, ShakesWhileTheSplashListIsReadyOnRealTime)
{
    struct Case {
        int loop;
        double playingAt, doneBy;
    } cases[] = {{0, 0.0, 0.25}, {3, 0.35, 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        TearDown();
        SetUp();
        TimeManager::Set_scale(0);
        engine::GameObject* root = engine::GameObject::Create("MoreGames");
        root->SetActive(false);
        engine::GameObject* has = engine::GameObject::Create("Has");
        engine::GameObject* no = engine::GameObject::Create("No");
        engine::GameObject* frames = engine::GameObject::Create("Frames");
        frames->AddComponent<engine::Image>();
        auto* animation = frames->AddComponent<UiAnimation>();
        animation->aotoPlay = false;
        animation->loop = c.loop;
        engine::GameObject* shaker = engine::GameObject::Create("Shaker");
        auto* shake = shaker->AddComponent<UITween>();
        shake->tweenName = "dizoShake";
        auto* button = root->AddComponent<MoreGameAnimation>();
        button->hasObject = has;
        button->noObject = no;
        button->yoAnimation = animation;
        root->SetActive(true);
        PromotSystem::PromotMoreGamesList* list = PromotSystem::PromotMoreGamesList::Instance();
        ASSERT_NE(list, nullptr);

        StepSeconds(6);  // not ready: the plain look, no shake however long
        EXPECT_FALSE(has->ActiveSelf());
        EXPECT_TRUE(no->ActiveSelf());
        EXPECT_FALSE(button->playing());

        list->DisplayGameList();
        Step(1, 1.0 / 30);  // the first ready frame plays at once
        EXPECT_TRUE(has->ActiveSelf());
        EXPECT_FALSE(no->ActiveSelf());
        EXPECT_TRUE(button->playing());
        EXPECT_FALSE(shake->isShow);
        if (c.playingAt > 0) {
            StepSeconds(c.playingAt);
            EXPECT_TRUE(button->playing());
        }
        StepSeconds(c.doneBy - c.playingAt);
        EXPECT_FALSE(button->playing());
        EXPECT_TRUE(shake->isShow);

        shake->isShow = false;
        StepSeconds(4.7);  // the next shake waits out timeDuration from the end of the last
        EXPECT_FALSE(shake->isShow);
        StepSeconds(0.5);
        EXPECT_TRUE(shake->isShow || button->playing());
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    }
}

}  // namespace
