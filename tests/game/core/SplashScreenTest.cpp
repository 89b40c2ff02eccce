/*
 * Drives the splash scene frame by frame and checks where it hands over, when it does so, and
 * which ad and more-games calls it makes on the way. The scene tests open it, change the
 * controller's public fields before a frame has run, then step until the active scene or a counter
 * changes. Whether a launch counts as the first is decided by hasStartUpBefore in the settings
 * store, so the launch matrix needs a fresh store for each row. The last test opens no scene and
 * runs version actions against the same kind of store and log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"
#include "game/core/AppVersionAction.h"
#include "game/core/SplashScreen.h"
#include "game/core/TimeManager.h"
#include "tests/game/core/SceneFlowTestSupport.h"

using scene_flow_test::SceneFlowTest;

namespace {

class SplashScreenTest : public SceneFlowTest {
protected:
    /// Opens the splash scene and returns its controller before its first frame.
    SplashScreen* OpenSplash()
    {
        // The waits below compare Active() with this same spelling, so the scene name has to
        // change in all of these places together.
        Open("Spalsh_BVL");
        return engine::FindObjectOfType<SplashScreen>();
    }
    static SplashScreen::SplashImage Logo(float show, float keep, float hide)
    {
        SplashScreen::SplashImage l;
        l.showDuration = show;
        l.keepDuration = keep;
        l.hideDuration = hide;
        return l;
    }
};

TEST_F(SplashScreenTest, StartUpMatrix)
{
    struct Case {
        bool startedBefore;
        const char* firstScene;
        bool splashAd;
        const char* scene;     // scene active at the end
        const char* logLine;   // a line the log must hold
        int interstitials;     // calls of the interstitial chain
        bool ignoreMoreGames;  // its first argument, when called
        bool listShown;        // the more-games list asked to show
    };
    // A first launch goes to firstScene when it can be loaded and then skips the ad, even with
    // splashAd on. An empty or unloadable name leads to Cover. A later launch ignores firstScene:
    // the last row names Garage and still ends in Cover, with one interstitial and the list shown.
    const Case cases[] = {
        {false, "", false, "Cover", "first launch; loading build scene 1", 0, false, false},
        {false, "", true, "Cover", "first launch; loading build scene 1", 1, false, false},
        {false, "Garage", false, "Garage", "first launch; loading first scene \"Garage\"", 0, false, false},
        {false, "Garage", true, "Garage", "diable showSplashLoadingAd while directly enter Garage", 0, false, false},
        {false, "NoSuchScene", false, "Cover", "cannot be loaded; falling back to \"Cover\"", 0, false, false},
        {true, "", false, "Cover", "later launch; loading build scene 1", 0, false, true},
        {true, "", true, "Cover", "later launch; loading build scene 1", 1, true, true},
        {true, "Garage", true, "Cover", "later launch; loading build scene 1", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startedBefore ? "later" : "first") + " / '" + c.firstScene + "' / ad " +
                     (c.splashAd ? "on" : "off"));
        // Each row leaves hasStartUpBefore at 1, so without rebuilding the fixture by hand the
        // second row could no longer be a first launch. The store pointer is fetched again
        // afterwards for the same reason.
        TearDown();
        SetUp();
        engine::SettingsStore* store = engine::SettingsStore::Current();
        ASSERT_TRUE(store);
        // Stored before the scene opens, so the flag is in place whenever the splash reads it.
        if (c.startedBefore) {
            ASSERT_TRUE(static_cast<bool>(store->SetInt("hasStartUpBefore", 1)));
        }
        SplashScreen* splash = OpenSplash();
        ASSERT_TRUE(splash);
        splash->firstStartUpScene = c.firstScene;
        splash->showSplashLoadingAd = c.splashAd;
        // The list's time-out has run out (see the fixture): it fails as soon as it is asked.
        ASSERT_TRUE(StepUntil([&] { return ListShows() > 0 || Active() != "Spalsh_BVL"; }, 8.0));
        // The result is not asserted here, because the comparison of Active() below reports a
        // wrong scene by name.
        StepUntil([&] { return Active() == c.scene; }, 3.0);
        // A few extra frames give a repeated ad or list call the chance to show up in the counts.
        Step(3);

        EXPECT_EQ(Active(), c.scene);
        EXPECT_TRUE(log.Contains(c.logLine));
        const std::vector<scene_flow_test::InterstitialCall> interstitials = Interstitials();
        EXPECT_EQ(static_cast<int>(interstitials.size()), c.interstitials);
        // Rows that expect no interstitial have no element to look at; a wrong count has already
        // been reported above.
        if (!interstitials.empty()) {
            EXPECT_EQ(interstitials[0].ignoreMoreGameList, c.ignoreMoreGames);
            EXPECT_EQ(interstitials[0].menu, "splashscreen");
            EXPECT_TRUE(interstitials[0].allowReward);
        }
        EXPECT_EQ(ListShows(), c.listShown ? 1 : 0);
        EXPECT_EQ(ListInits(), 1) << "the list is created and its time-out started on every launch";
        EXPECT_EQ(store->GetInt("hasStartUpBefore", 0), 1);
        EXPECT_EQ(Counted("splashscreen display times {0}"), 1);
        // Neighbouring rows look for the same log line, so a line left over from this row could
        // satisfy the next one.
        log.Clear();
    }
}

TEST_F(SplashScreenTest, LoadSceneRunsAfterOneSecondForOneLogoAndAfterATenthForMore)
{
    struct Case {
        int logos;
        float expected;
    };
    // Each logo lasts 0.6 s in all, yet one logo is expected to give 1.0 s and two only 0.1 s: the
    // delay follows the number of logos, not their durations.
    for (const Case c : {Case{0, 1.0f}, Case{1, 1.0f}, Case{2, 0.1f}, Case{3, 0.1f}}) {
        SCOPED_TRACE(c.logos);
        TearDown();
        SetUp();
        SplashScreen* splash = OpenSplash();
        ASSERT_TRUE(splash);
        splash->splashAnims.assign(c.logos, Logo(0.2f, 0.2f, 0.2f));
        float start = engine::Time::GetTime();
        // With frames of 10 ms the tolerance of 0.03 s is about three frames; much coarser frames
        // would use it up.
        const double dt = 1.0 / 100.0;
        // The display counter going up is taken as the moment the scene load step runs.
        ASSERT_TRUE(StepUntil([&] { return Counted("splashscreen display times {0}") > 0; }, 3.0, dt));
        EXPECT_NEAR(engine::Time::GetTime() - start, c.expected, 0.03f);
    }
}

TEST_F(SplashScreenTest, HideTweensOnlyForLogosThatUseThemAndNeverForTheLast)
{
    SplashScreen* splash = OpenSplash();
    ASSERT_TRUE(splash);
    // The first logo gets a hide tween, the second has a hide time of 0, and the third is the last
    // one, so its 0.1 is ignored. That leaves one tween.
    splash->splashAnims = {Logo(0.1f, 0.1f, 0.1f), Logo(0.1f, 0.1f, 0.0f), Logo(0.1f, 0.1f, 0.1f)};
    // No frame is stepped before the count is read, so the hide tweens have to be made within this
    // call.
    splash->ShowLogo(nullptr);
    EXPECT_EQ(splash->hideTweensMade, 1);
}

TEST_F(SplashScreenTest, ActivationWaitsForTheLoadAndTheLogos)
{
    SplashScreen* splash = OpenSplash();
    ASSERT_TRUE(splash);
    // The first logo takes 1.5 s and the second 0.5 + 4.0 = 4.5 s, since the last logo's hide time
    // is not used.
    splash->splashAnims = {Logo(0.5f, 0.5f, 0.5f), Logo(0.5f, 4.0f, 0.5f)};  // logos end at 6 s
    Step(60 * 4);
    ASSERT_TRUE(splash->async);
    EXPECT_GE(splash->async->Progress(), 0.9f) << "loaded far enough, held back";
    EXPECT_FALSE(splash->hasFinishLogo);
    EXPECT_EQ(Active(), "Spalsh_BVL");
    float logosEnd = 6.0f;
    float opened = engine::Time::GetTime();
    ASSERT_TRUE(StepUntil([&] { return Active() == "Cover"; }, 4.0));
    // About 4 s have passed already, so at least 6 - 4 - 0.05 = 1.95 s more must go by before
    // Cover becomes active.
    EXPECT_GE(engine::Time::GetTime() - opened, logosEnd - 4.0f - 0.05f);
}

TEST_F(SplashScreenTest, TheFirstLaunchNeverShowsTheListAndTimeKeepsRunningWhileItWaits)
{
    SplashScreen* splash = OpenSplash();
    ASSERT_TRUE(splash);
    Step(2);
    // On a first launch the list is still created, which is why the init count is 1 while the show
    // flag stays false.
    EXPECT_FALSE(splash->showPromotMoreGameList);
    EXPECT_EQ(ListInits(), 1);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return Active() == "Cover"; }, 8.0));
    EXPECT_EQ(ListShows(), 0);
}

TEST_F(SplashScreenTest, AVersionActionRunsOncePerStoreAndAFailureDoesNotStopTheNext)
{
    int runs = 0;
    // The first action throws whenever it is run, so the second one counting at all shows that the
    // failure was caught.
    std::vector<AppVersionAction::VersionAction> list = {
        {"1.0", "1", [] { throw std::runtime_error("broken"); }},
        {"1.0", "2", [&] { ++runs; }},
    };
    AppVersionAction::RunVersionActions(list);
    // The second pass finds both actions marked in the store, so runs stays at 1.
    AppVersionAction::RunVersionActions(list);
    EXPECT_EQ(runs, 1);
    // The key is built from the action's two strings, and the mark remains although the action
    // threw.
    EXPECT_EQ(engine::SettingsStore::Current()->GetInt("VersionAction (1.0:1)", 0), 1) << "marked before it ran";
    EXPECT_TRUE(log.Contains("VersionAction (1.0:1) exception Invoke Addition Action : broken"));
    EXPECT_TRUE(log.Contains("VersionAction (1.0:2) Has Been Invoke Addition Action"));
    EXPECT_TRUE(log.Contains("End VersionAction Checker"));
}

}  // namespace
