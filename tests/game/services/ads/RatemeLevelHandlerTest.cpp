/*
 * Plays level wins into the rate-me handler and checks when it opens its prompt, when the caller's
 * callback runs and where the prompt's buttons lead. The level lists, the prompt counter and the
 * disabled flag live in the store, which survives a relaunch, whereas the handler is created anew
 * in each run. A win without a prompt runs its callback at once; a win with one holds it until the
 * dialog or star panel closes. The last fixture runs without the content folder to see the
 * built-in defaults.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/LocalExternalApps.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/services/ads/RatemeLevelHandler.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/StarButton.h"
#include "game/services/ads/StarHandler.h"
#include "game/ui/MessageBox.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

using engine::GameObject;

class RatemeLevelHandlerTest : public services_test::ServicesTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }

    /// Wins `level` with a callback that counts its runs; answers whether a prompt opened.
    bool Win(const std::string& level)
    {
        // The baseline is read before the handler is requested, and creating the handler in a new
        // run sets this counter back to 0. The comparison therefore needs either an existing
        // handler or a counter that is not left above 0 when a prompt is expected.
        const int before = Store().GetInt("Rateme_nowShowRateme");
        RatemeLevelHandler::GetInstance()->CompleteLevel(level, [this] { ++closed; });
        Step();
        return Store().GetInt("Rateme_nowShowRateme") > before;
    }
    // Looks the path up below the message box and gives null when there is no box. Message and
    // Press use the result unchecked, so call them only while the box is open.
    engine::Transform* Box(const std::string& path)
    {
        MessageBox* box = MessageBox::Instance();
        return box ? box->GetGameObject()->GetTransform()->Find(path) : nullptr;
    }
    std::string Message()
    {
        return Box("MessageBoxRoot/Message")->GetGameObject()->GetComponent<engine::Text>()->GetText();
    }
    void Press(const std::string& path) { Box(path)->GetGameObject()->GetComponent<engine::Button>()->Press(); }
    int closed = 0;
};

TEST_F(RatemeLevelHandlerTest, PromptAfterThreeNewLevelsAtMostTwicePerRun)
{
    struct Case {
        const char* level;
        bool prompt;
    };
    // Three levels not yet prompted for bring a prompt: 1, 2, 3 and later 4, 5, 6. The second win
    // of "2" adds nothing, so "4" and "5" stay quiet. Levels 7 to 10 would be enough for a third
    // prompt, but the limit of two per run holds it back.
    const Case wins[] = {{"1", false}, {"2", false}, {"3", true},  {"2", false}, {"4", false}, {"5", false},
                         {"6", true},  {"7", false}, {"8", false}, {"9", false}, {"10", false}};
    for (const Case& c : wins) {
        SCOPED_TRACE(c.level);
        const int closedBefore = closed;
        EXPECT_EQ(Win(c.level), c.prompt);
        if (c.prompt) {
            EXPECT_EQ(closed, closedBefore) << "the callback waits for the prompt";
            RatemeLevelHandler::GetInstance()->OnRatemeDialogClose();
            // The second close must find no callback left, otherwise the count below would be two
            // higher instead of one.
            RatemeLevelHandler::GetInstance()->OnRatemeDialogClose();
        }
        EXPECT_EQ(closed, closedBefore + 1) << "the callback runs exactly once";
        if (std::string(c.level) == "3") {
            EXPECT_EQ(Store().GetString("Rateme_nowLevel"), "1,2,3");
            // Once the prompt has opened, the played list is copied to the prompted list, so the
            // next count starts from 0.
            EXPECT_EQ(Store().GetString("Rateme_preLevel"), "1,2,3");
            EXPECT_EQ(Store().GetInt("Rateme_nowShowRateme"), 1);
        }
    }
    Relaunch();
    EXPECT_EQ(Store().GetInt("Rateme_nowShowRateme"), 2);
    // Creates the handler ahead of Win, which resets the stored 2 to 0. Without this line Win
    // would take 2 as its baseline, and the new prompt's count of 1 would look like no prompt.
    RatemeLevelHandler::GetInstance();
    EXPECT_EQ(Store().GetInt("Rateme_nowShowRateme"), 0) << "a new run counts its prompts from 0";
    EXPECT_TRUE(Win("1")) << "7, 8, 9 and 10 were never prompted for; even a known level brings the prompt";
}

TEST_F(RatemeLevelHandlerTest, StoredListsAndTheDisabledFlagDecide)
{
    struct Case {
        const char* label;
        const char* now;
        const char* pre;
        int disabled;
        const char* win;
        bool prompt;
    };
    // In the first row nine levels are played and six prompted for, so three are open and even a
    // repeat of "3" prompts. In the third row ",4" counts as one level and the win makes two,
    // below the three needed; counting the empty item would wrongly reach three.
    const Case cases[] = {
        {"earlier runs left three unprompted", "1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6", 0, "3", true},
        {"disabled", "1,2,3,4,5,6,7,8,9", "", 1, "10", false},
        {"an empty first item is dropped", ",4", "", 0, "5", false},
        {"an empty middle item counts", "4,,5", "", 0, "6", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(static_cast<bool>(Store().SetString("Rateme_nowLevel", c.now)));
        ASSERT_TRUE(static_cast<bool>(Store().SetString("Rateme_preLevel", c.pre)));
        ASSERT_TRUE(static_cast<bool>(Store().SetInt("ratemeDisabled", c.disabled)));
        EXPECT_EQ(Win(c.win), c.prompt);
        Relaunch();
    }
    // Written after the last relaunch and read through the static count, so no win is mixed into
    // the result.
    ASSERT_TRUE(static_cast<bool>(Store().SetString("Rateme_nowLevel", ",4")));
    EXPECT_EQ(RatemeLevelHandler::PlayedLevelCount(), 1);
}

TEST_F(RatemeLevelHandlerTest, TheStarsLeadToTheStoreOrTheNeverAndLaterPaths)
{
    struct Case {
        const char* button;  // path in the message box, or "" for a star
        const char* counter;
        bool opensStore;
        int disabledAfter;
    };
    const Case cases[] = {
        {"", "rating ok tap times {0}", true, 1},
        {"StarRoot/Never", "rating never tap times {0}", false, 1},
        {"StarRoot/Later", "rating maybelater tap times {0}", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        SDKManager* facade = SDKManager::Instance();
        // The store button opens this address, and the opened addresses are how the test
        // recognises that path.
        facade->App().appMarkDetailUrl = "market://details?id=com.example.game";
        // The third win opens the prompt; the assert that follows stands in for the ignored
        // results.
        for (const char* level : {"1", "2", "3"}) Win(level);
        ASSERT_EQ(Store().GetInt("Rateme_nowShowRateme"), 1);
        EXPECT_EQ(Message(), "Are you enjoying " + engine::Application::ProductName() + " ?");
        Press("MessageBoxRoot/Yes");
        Step();
        EXPECT_EQ(Store().GetInt("rating display times {0}"), 1) << "the star panel counts its display";
        EXPECT_EQ(closed, 2) << "levels 1 and 2 closed at once; 3 waits for the panel";
        // An empty path selects the star branch, because a star is clicked through its own
        // component and not through Press.
        if (*c.button) {
            Press(c.button);
        } else {
            GameObject* star = Box("StarRoot/Stars/Star3")->GetGameObject();
            // Star IDs count from 0, so the object named Star3 carries ID 2.
            ASSERT_EQ(star->GetComponent<StarButton>()->ID, 2);
            engine::PointerEventData click;
            star->GetComponent<StarButton>()->OnPointerClick(click);
        }
        Step();
        EXPECT_EQ(closed, 3);
        EXPECT_EQ(Store().GetInt(c.counter), 1);
        EXPECT_EQ(Store().GetInt("ratemeDisabled"), c.disabledAfter);
        const auto& opened =
            dynamic_cast<engine::LocalExternalApps&>(engine::PlatformServices::Current()->GetApps()).OpenedUrls();
        EXPECT_EQ(opened.size(), c.opensStore ? 1u : 0u);
        // The box counts as closed if it is gone, inactive, or has its star panel hidden. The
        // order of the terms keeps Box from being asked when no box exists.
        EXPECT_FALSE(MessageBox::Instance() && MessageBox::Instance()->GetGameObject()->ActiveInHierarchy() &&
                     Box("StarRoot")->GetGameObject()->ActiveInHierarchy())
            << "the box closes";
        Relaunch();
        // This is a fixture member and so is not touched by Relaunch; the exact totals above need
        // it back at 0.
        closed = 0;
        // The store also outlives the relaunch. Kept as it is, the disabled flag from the star row
        // would suppress the prompt in the next one.
        ASSERT_TRUE(static_cast<bool>(Store().DeleteAll()));
    }
}

TEST_F(RatemeLevelHandlerTest, AfterASceneLoadThePromptWaitsOrMovesToTheLoad)
{
    RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance();
    // With this flag off, a due prompt is not opened at the win but at the next scene load.
    handler->onlyShowDiaglogAfterGameCompleteMenu = false;
    Win("1");
    Win("2");
    EXPECT_FALSE(Win("3")) << "the prompt moves to the next scene load";
    // No prompt holds the callbacks back, so all three wins have already reported.
    EXPECT_EQ(closed, 3);
    EXPECT_TRUE(handler->CanShowRateme());
    ASSERT_TRUE(engine::SceneManager::Get()->LoadScene("Cover"));
    Step(2);
    EXPECT_EQ(Store().GetInt("Rateme_nowShowRateme"), 1);
    EXPECT_TRUE(handler->SceneChangedSinceLevel());
    // With the flag on again, the check compares scenes: one was loaded after the last win, so the
    // prompt is refused although the per-run limit is not used up.
    handler->onlyShowDiaglogAfterGameCompleteMenu = true;
    handler->ShowRatemeDialogWithCheck();
    EXPECT_EQ(Store().GetInt("Rateme_nowShowRateme"), 1) << "a scene loaded since the level: no prompt";
}

// Leaves ContentDir as the base class has it, so the handler's template is not found and the
// handler is built bare.
class RatemeWithoutTemplateTest : public services_test::ServicesTest {};

TEST_F(RatemeWithoutTemplateTest, AMissingTemplateIsLoggedAndABareHandlerUsesTheDefaults)
{
    RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance();
    ASSERT_TRUE(handler);
    EXPECT_TRUE(log.Contains("no template \"RatemeLevelHandler\""));
    EXPECT_EQ(handler->showRatemeLevelInterval, 3);
    EXPECT_EQ(handler->showRatemeCountLimit, 2);
    EXPECT_TRUE(handler->hasTwoLevel);
    EXPECT_EQ(RatemeLevelHandler::GetInstance(), handler);
    int closed = 0;
    handler->CompleteLevel("1", [&] { ++closed; });
    // One level is below the interval of three, so the callback has to run inside CompleteLevel,
    // without a Step.
    EXPECT_EQ(closed, 1);
}

}  // namespace
