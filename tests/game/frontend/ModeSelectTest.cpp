/*
 * Drives the mode panel from choosing a button, through paying for a locked mode, to starting the
 * game. OpenPanel builds a garage with its unlock panel and a mode panel whose current button
 * decides what is being unlocked. A purchase or a finished video on the unlock panel opens free
 * ride, stores it as the current mode and names the scene to load. Each case relaunches the game,
 * and the tests that look at unlocks wipe the store first, so an unlock cannot carry over into the
 * next case.
 */
#include "engine/core/GameObject.h"
#include "game/core/Loading.h"
#include "game/frontend/Garage.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/ModeSelect.h"
#include "game/frontend/ModeSelect_Career.h"
#include "game/frontend/ModeSelect_FreeRide.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

class ModeSelectTest : public frontend_test::FrontendTest {
protected:
    // The garage with its unlock panel, and a mode panel of career and free ride (300 coins or a video).
    ModeSelect* OpenPanel(bool initWithLastMode = false)
    {
        engine::GameObject* go = engine::GameObject::Create("Garage");
        // Both parents stay inactive while their components are wired up, so that nothing starts
        // with a missing reference. The garage is activated before the mode panel.
        go->SetActive(false);
        panel = go->AddComponent<UnlockTypePanel>();
        go->AddComponent<Garage>()->unlockPanel = panel;
        engine::GameObject* modes = engine::GameObject::Create("Modes");
        modes->SetActive(false);
        career = engine::GameObject::Create("Career")->AddComponent<ModeSelect_Career>();
        free = engine::GameObject::Create("Free")->AddComponent<ModeSelect_FreeRide>();
        career->modeName = "Career";
        free->modeName = "FreeRide";
        free->unLockType = panel;
        free->unLockItemPrice = {300, GDEUnlockTypeDataKeys::CoinAndWatchAd};
        auto* select = modes->AddComponent<ModeSelect>();
        // The order sets the indexes used below: 0 is the career, 1 is free ride. As the last
        // entry, free ride is also the default choice.
        select->modeList = {engine::Ref<ModeSelectBaseButton>(career), engine::Ref<ModeSelectBaseButton>(free)};
        select->initWithLastMode = initWithLastMode;
        go->SetActive(true);
        modes->SetActive(true);
        Step(1);
        return select;
    }
    // These three are null until OpenPanel has run and are replaced each time it is called.
    UnlockTypePanel* panel = nullptr;
    ModeSelect_Career* career = nullptr;
    ModeSelect_FreeRide* free = nullptr;
};

TEST_F(ModeSelectTest, FreeRideUnlocksByCoinsOrVideoAndStartsAtOnce)
{
    // The coin cases sit on either side of the price of 300: exactly 300 buys and leaves 0, while
    // 299 buys nothing and stays 299. The video works with no coins at all.
    struct Case {
        const char* name;
        int money;
        bool byVideo;
        bool unlocked;
        int moneyAfter;
    } cases[] = {
        {"coins, enough", 300, false, true, 0},
        {"coins, too few", 299, false, false, 299},
        {"video watched", 0, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        RelaunchWithClock();
        // Cleared so that "ingame" can come only from this case.
        Loading::loadName = "";
        User().Set_money(c.money);
        // Any level other than 1 would do: a free ride start sets the level to 1, so a 7 left
        // afterwards shows that nothing started.
        User().Set_nowlevel(7);
        ModeSelect* select = OpenPanel();
        ASSERT_EQ(select->currentModeButton.Get(), free);  // the last button by default
        EXPECT_EQ(panel->analyticsKeyWord, "FreeRide");
        // The panel's handlers are called directly here, with no ad network involved.
        if (c.byVideo)
            panel->OnRewardAdCompleted();
        else
            panel->UnLockByCashBuy();
        EXPECT_EQ(ModeInfo::GetSington()->FreeModeIsUnLock(), c.unlocked);
        EXPECT_EQ(User().money(), c.moneyAfter);
        EXPECT_EQ(ModeInfo::GetSington()->IsFreeMode(), c.unlocked);
        EXPECT_EQ(User().nowlevel(), c.unlocked ? 1 : 7);
        EXPECT_EQ(Loading::loadName, c.unlocked ? "ingame" : "");
    }
}

TEST_F(ModeSelectTest, PlayOnALockedModeOpensNothing)
{
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        Store().DeleteAll();
        RelaunchWithClock();
        Loading::loadName = "";
        log.Clear();
        // Set before the panel opens, so the button finds its lock state already decided when it
        // starts.
        ModeInfo::GetSington()->Set_FreeModeIsUnLock(unlocked);
        ModeSelect* select = OpenPanel();
        ASSERT_EQ(select->currentModeButton.Get(), free);
        select->OnPlayCurrentSeelctMode();
        EXPECT_EQ(Loading::loadName, unlocked ? "ingame" : "");
        // The warning must appear in the locked run and be absent from the unlocked one, which is
        // why the log is cleared per case.
        EXPECT_EQ(log.Contains("is locked; play ignored", engine::LogLevel::Warning), !unlocked);
    }
}

TEST_F(ModeSelectTest, LastChosenModeOutsideTheListFallsBackAndIsLogged)
{
    // A stored 1 and the invalid 5 and -1 all end on free ride, so only the log tells a real
    // choice from the fallback.
    struct Case {
        int stored;
        bool career;
        bool logged;
    } cases[] = {{0, true, false}, {1, false, false}, {5, false, true}, {-1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        RelaunchWithClock();
        log.Clear();
        // Written after the relaunch but before the panel opens, because the stored index is read
        // while the panel starts.
        Store().SetInt("LastChooseModeIndex", c.stored);
        ModeSelect* select = OpenPanel(true);
        EXPECT_EQ(select->currentModeButton.Get() == career, c.career);
        EXPECT_EQ(log.Contains("outside the mode list", engine::LogLevel::Warning), c.logged);
    }
}

}  // namespace

#include "engine/platform/AdNetworkSimulator.h"
#include "engine/platform/AdSimulationSettings.h"
#include "game/services/ads/SDKManager.h"

namespace {

TEST_F(ModeSelectTest, FreeRideByVideoThroughTheAdNetwork)
{
    // In "none ready" the reward is granted but no video can be had, so the mode must stay locked.
    // The reward setting alone is not enough.
    struct Case {
        const char* name;
        bool fill;
        bool watchedToTheEnd;
        bool unlocked;
    } cases[] = {
        {"watched", true, true, true},
        {"skipped", true, false, false},
        {"none ready", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        RelaunchWithClock();
        engine::AdSimulationSettings settings;
        settings.rewardedVideoFill = c.fill;
        settings.rewardedVideoGrantsReward = c.watchedToTheEnd;
        // The cast to a reference throws if the ad service is not the simulator, so the test
        // cannot go on with settings that were never applied.
        dynamic_cast<engine::AdNetworkSimulator&>(engine::PlatformServices::Current()->GetAds()).Configure(settings);
        // Called for its effect of bringing up the ad services, after the simulator has its
        // settings, so that loading already follows them.
        SDKManager::Instance();
        // 48 steps of 0.25 s give 12 s of game time before the panel asks for a video.
        Step(48, 0.25);  // the network starts and loads a video
        OpenPanel();
        panel->UnLockByWatchAd();
        // This allows 25 s, after which a skipped or unavailable video must have left both flags
        // unset.
        Step(100, 0.25);  // the video plays out
        EXPECT_EQ(ModeInfo::GetSington()->FreeModeIsUnLock(), c.unlocked);
        EXPECT_EQ(ModeInfo::GetSington()->IsFreeMode(), c.unlocked);
    }
}

}  // namespace
