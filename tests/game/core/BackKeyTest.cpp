/*
 * Drives a CheckExitGame component with simulated Escape presses and checks what comes of them:
 * the number of objects named "ExitGame", the log lines, the stored counters, the opened URLs and
 * the quit request. The fixture enters a scene, Watcher adds the component, and PressBack feeds
 * the key and runs the frames in which it is handled. Scene, log and settings are shared through
 * the engine, so a test that checks several presses clears the log or removes old objects between
 * them. The table test covers the conditions that block a dialog; the others cover repeated
 * presses, a missing template and the dialog's buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LocalExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/CheckExitGame.h"
#include "game/core/ExitGame.h"
#include "game/promotion/PromotMoreGamesList.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/services/ads/SDKManager.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

class BackKeyTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Tests that enter no scene of their own run in "Cover", a name without "Loading", since
        // back is ignored in scenes whose name holds that word.
        EnterScene("Cover");
    }

    void EnterScene(const std::string& name) { Eng().SetActiveScene(Eng().CreateScene(name, -1)); }
    CheckExitGame* Watcher(bool withTemplate = true)
    {
        auto* watcher = GameObject::Create("BackWatcher")->AddComponent<CheckExitGame>();
        // Left unset, the component logs an error each frame and opens nothing, which
        // WithoutTemplateItLogsEveryFrameAndOpensNothing relies on.
        if (withTemplate) watcher->exitGamePrefab.path = "CoreServicesTest/ExitDialog";
        return watcher;
    }
    /// One back press: down for a frame, then released.
    void PressBack()
    {
        engine::InputSystem::Current()->FeedKeyDown(engine::KeyCode::Escape);
        Step();
        engine::InputSystem::Current()->FeedKeyUp(engine::KeyCode::Escape);
        Step();
    }
    int Dialogs()
    {
        int n = 0;
        for (GameObject* go : Eng().AllObjects(true)) n += go->Name() == "ExitGame";
        return n;
    }
    /// Shows or closes the promotion manager's more-games window and the splash more-games list.
    void ShowMoreGamesLayers(bool window, bool list)
    {
        auto* manager = PromotSystem::PromotSystemManagers::Instance();
        // A failed ASSERT_TRUE returns from this helper only; the calling test carries on.
        ASSERT_TRUE(manager);
        manager->promotFlag.enable_promote_other = true;
        manager->promotGames = {std::make_shared<PromotSystem::PromotGame>()};
        if (window)
            manager->OpenPromotMoreGames(false);
        else
            manager->ClosePromotMoreGames();
        auto* moreGames = PromotSystem::PromotMoreGamesList::Instance();
        ASSERT_TRUE(moreGames);
        // Made only when missing, so later rows of a table reuse the same root.
        if (!moreGames->rootItem) {
            GameObject* root = GameObject::Create("ListRoot");
            root->GetTransform()->SetParent(moreGames->GetGameObject()->GetTransform());
            moreGames->rootItem = root;
        }
        moreGames->hideItemDelay = 0.0f;
        if (list)
            moreGames->DisplayGameList();
        else if (moreGames->InShowingPromotMoregameList())
            moreGames->CloseGameList();
    }
    /// Calls of the interstitial chain since the log was last cleared.
    int Interstitials()
    {
        int n = 0;
        // Searching with rfind from position 0 can match only at the start, so this is a prefix
        // test and whatever follows the colon may vary.
        for (const auto& e : log.Entries()) n += e.message.rfind("ShowInterstitialAdByCheckAllAdTypes : ", 0) == 0;
        return n;
    }
    // The "{0}" in the counter names is part of the stored key and is not filled in here. A
    // counter never written reads as 0.
    int Counted(const std::string& counterName) { return engine::SettingsStore::Current()->GetInt(counterName, 0); }
    std::vector<std::string> OpenedUrls()
    {
        // Casting to a reference throws std::bad_cast if the platform uses another implementation,
        // so there is no null to check.
        return dynamic_cast<engine::LocalExternalApps&>(engine::PlatformServices::Current()->GetApps()).OpenedUrls();
    }
    int ErrorLines(const std::string& text)
    {
        // Compares the whole message, unlike the prefix test in Interstitials.
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message == text;
        return n;
    }
};

TEST_F(BackKeyTest, BackKeyGuards)
{
    // dialogsAfter is the total present at the end, not the number added by the last press: the
    // "already open" row expects 1 because the second press adds none.
    struct Case {
        const char* scene;
        bool dialogOpen, window, list, adFirst;
        int dialogsAfter, interstitialsAfter;
        const char* what;
    };
    const std::vector<Case> cases = {
        {"Cover", false, false, false, true, 1, 1, "opens the dialog after the interstitial chain"},
        {"Garage", false, false, false, false, 1, 0, "without the ad flag no chain runs"},
        {"Loading", false, false, false, true, 0, 0, "ignored in the loading scene"},
        {"MyLoadingTest", false, false, false, true, 0, 0, "any scene whose name holds Loading"},
        {"Cover", true, false, false, true, 1, 0, "a dialog already open"},
        {"Cover", false, true, false, true, 0, 0, "more-games window showing"},
        {"Cover", false, false, true, true, 0, 0, "splash more-games list showing"},
    };
    for (const Case& c : cases) {
        // A dialog left from the first row would make the "Loading" row count 1 instead of 0, and
        // an old watcher would react to the same press. The Step below lets the removal finish
        // before the next row starts.
        for (GameObject* go : Eng().AllObjects(true))
            if (go->Name() == "ExitGame" || go->Name() == "BackWatcher") engine::Destroy(go);
        Step();
        EnterScene(c.scene);
        ShowMoreGamesLayers(c.window, c.list);
        // Cleared after the layers are set up, so that only lines from this row's watcher and
        // presses are counted.
        log.Clear();
        CheckExitGame* watcher = Watcher();
        watcher->showAdaBeforeDialog = c.adFirst;
        Step();
        // The first press opens the dialog and, with adFirst set, runs the chain too. Clearing the
        // log afterwards leaves only the second press to be counted, hence 0 interstitials in that
        // row.
        if (c.dialogOpen) {
            PressBack();
            log.Clear();
        }
        PressBack();
        EXPECT_EQ(Dialogs(), c.dialogsAfter) << c.what;
        EXPECT_EQ(Interstitials(), c.interstitialsAfter) << c.what;
    }
}

TEST_F(BackKeyTest, TwoQuickPressesOpenOneDialog)
{
    CheckExitGame* watcher = Watcher();
    Step();
    engine::InputSystem::Current()->FeedKeyDown(engine::KeyCode::Escape);
    Step();
    // Release and second press are fed with no frame between them, so the new press arrives in the
    // very next frame after the first one was handled.
    engine::InputSystem::Current()->FeedKeyUp(engine::KeyCode::Escape);
    engine::InputSystem::Current()->FeedKeyDown(engine::KeyCode::Escape);
    Step(2);
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_TRUE(watcher->exitGameInstance);
}

TEST_F(BackKeyTest, WithoutTemplateItLogsEveryFrameAndOpensNothing)
{
    Watcher(false);
    Step(3);
    // Checked before PressBack, which runs two more frames and would add to the count of one line
    // per frame.
    EXPECT_EQ(ErrorLines("BackWatcher --> Null ExitGame Prefab"), 3);
    PressBack();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(Interstitials(), 0);
}

TEST_F(BackKeyTest, DialogButtonsCountTheirChoiceAndCloseOrQuit)
{
    SDKManager* facade = SDKManager::Instance();
    ASSERT_TRUE(facade);
    // Set before the dialog opens; ShowMoreGame later has to open exactly this address.
    facade->Publisher().publisherMarkDetailUrl = "https://publisher.example/page";
    CheckExitGame* watcher = Watcher();
    Step();
    PressBack();
    ASSERT_TRUE(watcher->exitGameInstance);
    EXPECT_EQ(Counted("exit page display times {0}"), 1);
    EXPECT_EQ(Counted("exit page close tap times {0}"), 0);

    // The counters add up over the whole test, so each button is used once and its own counter is
    // expected to be 1.
    watcher->exitGameInstance->GetComponent<ExitGame>()->No();
    Step();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(Counted("exit page close tap times {0}"), 1);

    PressBack();
    ASSERT_TRUE(watcher->exitGameInstance) << "closing lets the next back key open a new dialog";
    auto* dialog = watcher->exitGameInstance->GetComponent<ExitGame>();
    // With this flag on, ShowMoreGame goes to the publisher page, and the dialog closes as it does
    // after No.
    dialog->moreGamesPublisherPageFlag = true;
    dialog->ShowMoreGame();
    Step();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(Counted("exit page moregames tap times {0}"), 1);
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://publisher.example/page"}) << "the publisher page";
    EXPECT_EQ(Counted(" tap times {0}"), 0) << "no keyword, no tap counter";

    PressBack();
    ASSERT_TRUE(watcher->exitGameInstance);
    // No Step follows, so Yes has to count the tap, request the quit and write its log line within
    // the call itself.
    watcher->exitGameInstance->GetComponent<ExitGame>()->Yes();
    EXPECT_EQ(Counted("exit page exit tap times {0}"), 1);
    EXPECT_TRUE(Eng().QuitRequested());
    EXPECT_EQ(ErrorLines("Application.Quit ();"), 1);
}

}  // namespace

namespace {

// Leaves the more-games layers and showAdaBeforeDialog as they are by default, where BackKeyGuards
// sets them for each row.
TEST_F(BackKeyTest, WithTheRealModulesAndNothingShowingTheDialogOpens)
{
    CheckExitGame* watcher = Watcher();
    Step();
    PressBack();
    Step();
    EXPECT_TRUE(watcher->exitGameInstance) << "no more-games layer shows and no ad is ready";
    EXPECT_EQ(Dialogs(), 1);
}

}  // namespace
