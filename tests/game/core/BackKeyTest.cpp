#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/core/BackKeyServices.h"
#include "game/core/CheckExitGame.h"
#include "game/core/ExitGame.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;

namespace {

class BackKeyTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        BackKeyServices::Clear();
        BackKeyServices::moreGamesWindowShowing = [this] { return windowShowing; };
        BackKeyServices::moreGamesListShowing = [this] { return listShowing; };
        BackKeyServices::showInterstitialChain = [this] { ++interstitials; };
        BackKeyServices::logEventCount = [this](const std::string& name) { counters.push_back(name); };
        BackKeyServices::openMoreGames = [this](bool publisher, MoreGameDialogType type, const std::string& keyword) {
            moreGames.emplace_back(publisher, type, keyword);
        };
        EnterScene("Cover");
    }
    void TearDown() override
    {
        BackKeyServices::Clear();
        EngineTest::TearDown();
    }

    void EnterScene(const std::string& name) { Eng().SetActiveScene(Eng().CreateScene(name, -1)); }
    CheckExitGame* Watcher(bool withTemplate = true)
    {
        auto* watcher = GameObject::Create("BackWatcher")->AddComponent<CheckExitGame>();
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
    int ErrorLines(const std::string& text)
    {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message == text;
        return n;
    }

    bool windowShowing = false;
    bool listShowing = false;
    int interstitials = 0;
    std::vector<std::string> counters;
    std::vector<std::tuple<bool, MoreGameDialogType, std::string>> moreGames;
};

TEST_F(BackKeyTest, BackKeyGuards)
{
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
        for (GameObject* go : Eng().AllObjects(true))
            if (go->Name() == "ExitGame" || go->Name() == "BackWatcher") engine::Destroy(go);
        Step();
        EnterScene(c.scene);
        interstitials = 0;
        windowShowing = c.window;
        listShowing = c.list;
        CheckExitGame* watcher = Watcher();
        watcher->showAdaBeforeDialog = c.adFirst;
        Step();
        if (c.dialogOpen) {
            PressBack();
            interstitials = 0;
        }
        PressBack();
        EXPECT_EQ(Dialogs(), c.dialogsAfter) << c.what;
        EXPECT_EQ(interstitials, c.interstitialsAfter) << c.what;
    }
}

TEST_F(BackKeyTest, TwoQuickPressesOpenOneDialog)
{
    CheckExitGame* watcher = Watcher();
    Step();
    engine::InputSystem::Current()->FeedKeyDown(engine::KeyCode::Escape);
    Step();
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
    EXPECT_EQ(ErrorLines("BackWatcher --> Null ExitGame Prefab"), 3);
    PressBack();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(interstitials, 0);
}

TEST_F(BackKeyTest, DialogButtonsCountTheirChoiceAndCloseOrQuit)
{
    CheckExitGame* watcher = Watcher();
    Step();
    PressBack();
    ASSERT_TRUE(watcher->exitGameInstance);
    EXPECT_EQ(counters, std::vector<std::string>{"exit page display times {0}"});

    watcher->exitGameInstance->GetComponent<ExitGame>()->No();
    Step();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(counters.back(), "exit page close tap times {0}");

    PressBack();
    ASSERT_TRUE(watcher->exitGameInstance) << "closing lets the next back key open a new dialog";
    auto* dialog = watcher->exitGameInstance->GetComponent<ExitGame>();
    dialog->moreGamesPublisherPageFlag = true;
    dialog->ShowMoreGame();
    Step();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(counters.back(), "exit page moregames tap times {0}");
    ASSERT_EQ(moreGames.size(), 1u);
    EXPECT_EQ(moreGames[0], std::make_tuple(true, MoreGameDialogType::SplashMoreGameList, std::string()));

    PressBack();
    ASSERT_TRUE(watcher->exitGameInstance);
    watcher->exitGameInstance->GetComponent<ExitGame>()->Yes();
    EXPECT_EQ(counters.back(), "exit page exit tap times {0}");
    EXPECT_TRUE(Eng().QuitRequested());
    EXPECT_EQ(ErrorLines("Application.Quit ();"), 1);
}

}  // namespace

namespace {

TEST_F(BackKeyTest, WithTheRealModulesAndNothingShowingTheDialogOpens)
{
    BackKeyServices::Clear();
    CheckExitGame* watcher = Watcher();
    Step();
    PressBack();
    Step();
    EXPECT_TRUE(watcher->exitGameInstance) << "no more-games layer shows and no ad is ready";
    EXPECT_EQ(Dialogs(), 1);
}

}  // namespace
