/*
 * Runs the main menu in its real scene and checks what its buttons and the back key lead to. The
 * tests act through the controller's methods, fed key events or scripted taps, then look at the
 * settings store, Loading::loadName, the active scene or the simulated platform services. Frames
 * are stepped between acting and checking wherever the effect comes from the frame loop. Stored
 * values that shape the menu are written before the scene is loaded.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AdNetworkSimulator.h"
#include "engine/platform/LocalExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/ExitGame.h"
#include "game/core/Loading.h"
#include "game/frontend/Cover.h"
#include "game/frontend/ModeInfo.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class CoverTest : public frontend_test::FrontendTest {
protected:
    // Gives null when the scene has no Canvas or the Canvas has no Cover, so callers assert the
    // result before using it.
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
    // Press and release each get a frame of their own, so the menu sees the key go down before it
    // comes up.
    engine::InputSystem::Current()->FeedKeyDown(engine::KeyCode::Escape);
    Step(1);
    engine::InputSystem::Current()->FeedKeyUp(engine::KeyCode::Escape);
    Step(1);
    engine::GameObject* dialog = engine::GameObject::Find("ExitGame");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(log.Contains("Null ExitGame Prefab"));
    // The shipped dialog counts under the names of the analytics table.
    EXPECT_EQ(Store().GetInt("exit page display times {0}", 0), 1);
    dialog->GetComponent<ExitGame>()->No();
    EXPECT_EQ(Store().GetInt("exit page close tap times {0}", 0), 1);
    // This key would exist if the dialog had counted its display under the other name.
    EXPECT_FALSE(Store().HasKey("exitgame display times {0}"));
}

TEST_F(CoverTest, PlayGoesStraightToALevelOnlyTheFirstTime)
{
    // Only 0 leads straight into a level. The 7 shows that any other stored value is treated like
    // 1.
    struct Case {
        int firstEnter;
        const char* target;
    } cases[] = {{0, "ingame"}, {1, "Garage"}, {7, "Garage"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstEnter);
        RelaunchWithClock();
        Store().SetInt("firstEnter", c.firstEnter);
        // Free mode is switched on first, so the last check proves that OnPlayer switches it off.
        ModeInfo::GetSington()->Set_IsFreeMode(true);
        Cover* cover = LoadCover();
        ASSERT_NE(cover, nullptr);
        cover->OnPlayer();
        // No frame is stepped after OnPlayer, so this checks the requested target and not the
        // scene that is active.
        EXPECT_EQ(Loading::loadName, c.target);
        EXPECT_NE(Store().GetInt("firstEnter", 0), 0);
        EXPECT_FALSE(ModeInfo::GetSington()->IsFreeMode());
    }
}

TEST_F(CoverTest, LockedFreeRideOnlyOpensItsWindowAndHelpOpensTheHelpScene)
{
    Cover* cover = LoadCover();
    ASSERT_NE(cover, nullptr);
    ModeInfo::GetSington()->Set_FreeModeIsUnLock(false);
    // loadName is static and keeps its value between tests, so it is emptied to show that the
    // locked button requests no scene.
    Loading::loadName = "";
    cover->OnTreasue();
    EXPECT_TRUE(cover->UnlockWindow->ActiveSelf());
    EXPECT_EQ(Loading::loadName, "");
    EXPECT_FALSE(ModeInfo::GetSington()->IsFreeMode());

    // Earlier messages are dropped, so the check below speaks only for the loading of the help
    // scene.
    log.Clear();
    cover->OnHelp();
    Step(120);  // the fade out and in
    EXPECT_EQ(engine::SceneManager::Get()->GetActiveScene().name, "Help");
    EXPECT_FALSE(log.Contains("is not in this build"));
}

TEST_F(CoverTest, TheStarBadgeShowsUntilFreeRideOpensAndTheWindowShowsTheGate)
{
    // The path must name an existing object with a Text component, as neither lookup is checked
    // for null.
    auto text = [](const char* path) {
        return engine::GameObject::Find(path)->GetComponent<engine::Text>()->GetText();
    };
    for (int unlocked : {0, 1}) {
        SCOPED_TRACE(unlocked);
        // Both values are written before the load, so the menu already finds them when it sets up
        // the badge.
        Store().SetInt("FreeModeIsUnLock", unlocked);
        Store().SetInt("FristTime_Set", 1);
        ASSERT_NE(LoadCover(), nullptr);
        // Reached through its parent's transform, which gives the badge even when it is inactive,
        // as in the second round.
        engine::Transform* badge = engine::GameObject::Find("Canvas/FreeRide")->GetTransform()->Find("StarBadge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->GetGameObject()->ActiveSelf(), unlocked == 0);
        if (!unlocked) {
            EXPECT_EQ(text("Canvas/FreeRide/StarBadge/Count"), "0");
            auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
            runner->Run(engine::InputScript().Tap("Canvas/FreeRide"));
            // Running the script only starts it; these 20 frames of 0.02 s give the tap time to be
            // carried out.
            Step(20, 0.02);
            // Checked before the panel, so that a tap which failed is not mistaken for a window
            // that did not open.
            EXPECT_EQ(runner->FailedSteps(), 0);
            EXPECT_TRUE(engine::GameObject::Find("Canvas/FreeModePanel")->ActiveSelf());
            EXPECT_EQ(text("Canvas/FreeModePanel/Stars/Now"), "0");
            // The same total as the level map's counter.
            EXPECT_EQ(text("Canvas/FreeModePanel/Stars/Need"), std::to_string(User().unlockStarsNumber()));
        }
    }
}

// The menu's link buttons: more games (the publisher page while no promoted game is loaded), the
// rate page, the social page and a sister game's store page, each by a tap.
TEST_F(CoverTest, MenuLinkButtonsOpenTheirPages)
{
    ASSERT_NE(LoadCover(), nullptr);
    auto* runner = Eng().GetSystem<engine::InputScriptRunner>();
    // The order of the taps fixes the order of the opened addresses checked below, and the frames
    // between them keep the taps apart.
    runner->Run(engine::InputScript()
                    .Tap("Canvas/MoreGames")
                    .WaitFrames(2)
                    .Tap("Canvas/Rate")
                    .WaitFrames(2)
                    .Tap("Canvas/Facebook")
                    .WaitFrames(2)
                    .Tap("Canvas/SisterGame")
                    .WaitFrames(2));
    Step(20, 0.02);
    EXPECT_EQ(runner->FailedSteps(), 0);
    const auto opened =
        dynamic_cast<engine::LocalExternalApps&>(engine::PlatformServices::Current()->GetApps()).OpenedUrls();
    // Has to stop the test on a wrong count, because the next lines index up to opened[3].
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_NE(opened[0].find("pub:"), std::string::npos) << opened[0];
    EXPECT_NE(opened[1].find("details?id="), std::string::npos) << opened[1];
    EXPECT_NE(opened[2].find("facebook"), std::string::npos) << opened[2];
    EXPECT_NE(opened[3].find("com.brimvale.rescueflight"), std::string::npos) << opened[3];
    // Four buttons were tapped, yet this counter is expected to stand at 1.
    EXPECT_EQ(Store().GetInt("menu tap times {0}", 0), 1);
    EXPECT_TRUE(engine::GameObject::Find("Canvas/MoreGames/Plain")) << "no promoted games: the plain look";
}

// The menu carries a banner slot: a bottom banner shows while the menu is open and goes with it.
TEST_F(CoverTest, TheMenuShowsABottomBannerWhileItIsOpen)
{
    ASSERT_NE(LoadCover(), nullptr);
    // 150 frames of 0.02 s make three seconds, which leaves the simulated network time to deliver
    // the banner.
    Step(3 * 50, 0.02);
    auto& ads = dynamic_cast<engine::AdNetworkSimulator&>(engine::PlatformServices::Current()->GetAds());
    EXPECT_TRUE(ads.IsBannerVisible());
    bool bottom = false;
    // The position shows only in the recorded call, since IsBannerVisible says nothing about it.
    // One matching call among all of them is enough.
    for (const auto& c : ads.Calls()) bottom = bottom || c.find("LoadBanner(Smart, Bottom)") != std::string::npos;
    EXPECT_TRUE(bottom);
    // Nothing hides the banner explicitly here; leaving the menu scene has to be enough.
    engine::SceneManager::Get()->LoadScene("Garage");
    Step(2);
    EXPECT_FALSE(ads.IsBannerVisible());
}

}  // namespace
