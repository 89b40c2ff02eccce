#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Loading.h"
#include "game/frontend/Cover.h"
#include "game/frontend/ModeInfo.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class CoverTest : public frontend_test::FrontendTest {
protected:
    Cover* LoadCover()
    {
        engine::SceneManager::Get()->LoadScene("Cover");
        Step(2);
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        return canvas ? canvas->GetComponent<Cover>() : nullptr;
    }
};

TEST_F(CoverTest, TheMenuStartsTheClocksAndTheBackKeyOpensTheExitDialog)
{
    Cover* cover = LoadCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_NE(engine::GameObject::Find("OilAdderSington"), nullptr);
    EXPECT_NE(engine::GameObject::Find("PPAdderSington"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("ExitGame"), nullptr);
    engine::InputSystem::Current()->FeedKeyDown(engine::KeyCode::Escape);
    Step(1);
    engine::InputSystem::Current()->FeedKeyUp(engine::KeyCode::Escape);
    Step(1);
    EXPECT_NE(engine::GameObject::Find("ExitGame"), nullptr);
    EXPECT_FALSE(log.Contains("Null ExitGame Prefab"));
}

TEST_F(CoverTest, PlayGoesStraightToALevelOnlyTheFirstTime)
{
    struct Case {
        int firstEnter;
        const char* target;
    } cases[] = {{0, "ingame"}, {1, "Garage"}, {7, "Garage"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstEnter);
        RelaunchWithClock();
        Store().SetInt("firstEnter", c.firstEnter);
        ModeInfo::GetSington()->Set_IsFreeMode(true);
        Cover* cover = LoadCover();
        ASSERT_NE(cover, nullptr);
        cover->OnPlayer();
        EXPECT_EQ(Loading::loadName, c.target);
        EXPECT_NE(Store().GetInt("firstEnter", 0), 0);
        EXPECT_FALSE(ModeInfo::GetSington()->IsFreeMode());
    }
}

TEST_F(CoverTest, LockedFreeRideOnlyOpensItsWindowAndHelpOnlyLogs)
{
    Cover* cover = LoadCover();
    ASSERT_NE(cover, nullptr);
    ModeInfo::GetSington()->Set_FreeModeIsUnLock(false);
    Loading::loadName = "";
    cover->OnTreasue();
    EXPECT_TRUE(cover->UnlockWindow->ActiveSelf());
    EXPECT_EQ(Loading::loadName, "");
    EXPECT_FALSE(ModeInfo::GetSington()->IsFreeMode());

    log.Clear();
    cover->OnHelp();
    Step(3);
    EXPECT_EQ(engine::SceneManager::Get()->GetActiveScene().name, "Cover");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Scene \"Help\" is not in this build"));
}

}  // namespace
