/*
 * Drives one level's rules from outside and checks the countdown, winning, failing, pausing,
 * pay-outs, camera choice, and the lookup through which vehicles find the rules. SetUp joins a
 * CarParkUICtrl, a CarParkGameRule and a car by hand; tests then set fields such as time or
 * gameState, step frames, and read back the state, the panel texts and the money. Results come
 * after delays on unscaled time, so tests wait with Run even when the level is frozen. Money is
 * compared before and after an action, because the starting amount belongs to the user data.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cameras/SmoothFollow.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/CarParkUICtrl.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/vehicles/LevelRulesLink.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

using State = CarParkGameRule::GameState;

class CarParkGameRuleTest : public LevelFixture {
protected:
    // Builds the UI before the rules, because the rules need uiCtrl as soon as they go active.
    // Tests that need a clean level in mid-run call TearDown and SetUp again, which replaces ui,
    // rules and car, so pointers taken earlier must not be used afterwards.
    void SetUp() override
    {
        LevelFixture::SetUp();
        ui = engine::GameObject::Create("UI")->AddComponent<CarParkUICtrl>();
        ui->starBonue = MakeText("starBonue");
        ui->timeBonus = MakeText("timeBonus");
        ui->totalBonus = MakeText("totalBonus");
        ui->starInfo = MakeText("starInfo");
        ui->timeInfo = MakeText("timeInfo");
        ui->failClass = MakeText("failClass");
        ui->fail = engine::GameObject::Create("FailPanel");
        ui->fail->SetActive(false);
        auto* go = engine::GameObject::Create("Rules");
        // Keeps the component from starting before uiCtrl is assigned.
        go->SetActive(false);
        rules = go->AddComponent<CarParkGameRule>();
        rules->uiCtrl = ui;
        go->SetActive(true);
        car = engine::GameObject::Create("Car");
        // Without gravity the car stays put and its speed is what a test sets.
        car->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        // The rules get a frame before the car is handed over, so nothing in that frame can count
        // on the fixture's userCar.
        Step();
        rules->userCar = car;
    }
    engine::Text* MakeText(const std::string& name)
    {
        return engine::GameObject::CreateWithTransform(name, "RectTransform")->AddComponent<engine::Text>();
    }
    int Money() { return Main::Sington()->GetUserData()->money(); }
    /// Runs `seconds` of unscaled time in 0.1 s frames (the result delays ignore the time scale).
    void Run(double seconds) { Step(int(seconds * 10 + 0.5), 0.1); }

    CarParkUICtrl* ui = nullptr;
    CarParkGameRule* rules = nullptr;
    engine::GameObject* car = nullptr;
};

TEST_F(CarParkGameRuleTest, StarsBonusAndTexts)
{
    // A star is earned for each limit that the time left is above: 40 beats 30 and 20 but not 45,
    // giving two, while exactly 20 against a limit of 20 gives none. The limits needn't be in
    // ascending order. Stars pay only for improvement: three stars over a best of two pay one, 10
    // coins. The time bonus uses whole seconds: 12.9 counts as 12, and 12 x 2.5 is 30. A negative
    // time counts as 0.
    struct Case {
        float t, g1, g2, g3, itemmoney;
        int money, bestBefore;
        int stars, starBonus, timeBonus;
        const char *starLine, *timeLine;
    } cases[] = {
        {40.0f, 30, 20, 45, 1.0f, 50, 0, 2, 100, 40, "x2     x50", "x40     x1"},
        {12.9f, 1, 2, 3, 2.5f, 10, 2, 3, 10, 30, "x1     x10", "x12     x2.5"},
        {20.0f, 20, 30, 40, 1.0f, 10, 0, 0, 0, 20, "x0     x10", "x20     x1"},
        {50.0f, 1, 2, 3, 1.0f, 10, 3, 3, 0, 50, "x0     x10", "x50     x1"},
        {-1.0f, 1, 2, 3, 2.0f, 10, 0, 0, 0, 0, "x0     x10", "x0     x2"},
    };
    for (const auto& c : cases) {
        auto L = rules->levelData();
        L->Set_g1st(c.g1);
        L->Set_g2st(c.g2);
        L->Set_g3st(c.g3);
        L->Set_itemmoney(c.itemmoney);
        L->Set_money(c.money);
        L->Set_nowStars(c.bestBefore);
        rules->time = c.t;
        const int before = Money();
        rules->ShowWinUI();
        // The stored best never goes down; a poorer result leaves it as it was.
        EXPECT_EQ(L->nowStars(), std::max(c.stars, c.bestBefore)) << c.t;
        EXPECT_EQ(ui->starBonue->text, std::to_string(c.starBonus)) << c.t;
        EXPECT_EQ(ui->timeBonus->text, std::to_string(c.timeBonus)) << c.t;
        EXPECT_EQ(ui->totalBonus->text, std::to_string(c.starBonus + c.timeBonus)) << c.t;
        EXPECT_EQ(ui->starInfo->text, c.starLine);
        EXPECT_EQ(ui->timeInfo->text, c.timeLine);
        // The amount credited has to match the total on the panel, also when the star part is 0
        // because the best was not beaten.
        EXPECT_EQ(Money() - before, c.starBonus + c.timeBonus);
    }
}

// The speed shown is the user car's body's: a body replaced on the car, or another car, is read from
// the next frame on.
TEST_F(CarParkGameRuleTest, SpeedTextFollowsTheBodyOfTheUserCar)
{
    ui->speedText = MakeText("speedText");
    // Uses the object's body or adds one, so the same helper serves a new car and a car whose body
    // was removed.
    auto body = [](engine::GameObject* go, float speed) {
        auto* rb = go->GetComponent<engine::Rigidbody>();
        if (!rb) rb = go->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetVelocity({0, 0, speed});
    };
    body(car, 2.0f);
    Step();
    // The text shows ten times the body's speed: 2 reads as 20KM/H.
    EXPECT_EQ(ui->speedText->text, "20KM/H");
    // Must be immediate: with a delayed removal, body() would still find the old Rigidbody and no
    // replacement would be made.
    engine::DestroyImmediate(car->GetComponent<engine::Rigidbody>());
    body(car, 3.0f);
    Step();
    EXPECT_EQ(ui->speedText->text, "30KM/H");
    engine::GameObject* other = engine::GameObject::Create("Other");
    body(other, 4.0f);
    rules->userCar = other;
    Step();
    EXPECT_EQ(ui->speedText->text, "40KM/H");
}

TEST_F(CarParkGameRuleTest, TimeOutFiresOnceAndFailsAfterTwoSeconds)
{
    // Three frames of 0.1 s use up 0.25 s. The clock is then set to -1 and fail is raised, but the
    // state stays running until the two-second delay is over.
    rules->time = 0.25f;
    Step(3, 0.1);
    EXPECT_TRUE(rules->fail);
    EXPECT_EQ(rules->time, -1.0f);
    EXPECT_EQ(rules->gameState, State::running);
    Run(2.5);
    EXPECT_EQ(rules->gameState, State::stop);
    EXPECT_EQ(ui->failClass->text, "TIME OUT!");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(CarParkGameRuleTest, HeldClockStandsStillButAnEmptyClockStillTimesOut)
{
    rules->decreaseTime = false;
    rules->time = 5;
    Step(10, 0.1);
    EXPECT_EQ(rules->time, 5.0f);
    // Holding the clock stops the countdown, not the check for an empty clock, so a time of 0
    // fails within one frame.
    rules->time = 0;
    Step();
    EXPECT_TRUE(rules->fail);
}

TEST_F(CarParkGameRuleTest, AtTimeScaleZeroTheClockStandsButTheResultDelaysRun)
{
    rules->time = 10;
    TimeManager::Set_scale(0);
    Step(10, 0.1);
    EXPECT_EQ(rules->time, 10.0f);
    // At scale 0 the delay still runs: 1.5 s is too early, and 2.5 s in total is past it.
    rules->OutOfPowers();
    Run(1.5);
    EXPECT_EQ(rules->gameState, State::running);
    Run(1.0);
    EXPECT_EQ(rules->gameState, State::stop);
    EXPECT_EQ(ui->failClass->text, "Crashed!");
}

TEST_F(CarParkGameRuleTest, FailAndWinRace)
{
    // Two endings are started one frame apart, and one result has to stand. A time-out can't be
    // overturned by a later win, while an accident still waiting out its delay gives way to a
    // completed mission. Two wins pay once. The function pointers take lambdas without captures,
    // so the rules are passed in as an argument.
    struct Case {
        const char* name;
        void (*first)(CarParkGameRule&);
        void (*second)(CarParkGameRule&);
        bool paid;
        bool failPanel;
    } cases[] = {
        {"time-out then direct win", [](CarParkGameRule& r) { r.time = 0; }, [](CarParkGameRule& r) { r.ShowWin(); },
         false, true},
        {"time-out then mission complete", [](CarParkGameRule& r) { r.time = 0; },
         [](CarParkGameRule& r) { NotificationCenter::DefaultCenter()->PostNotification(&r, "MissionComplete"); },
         false, true},
        {"accident then mission complete", [](CarParkGameRule& r) { r.OutOfPowers(); },
         [](CarParkGameRule& r) { NotificationCenter::DefaultCenter()->PostNotification(&r, "MissionComplete"); }, true,
         false},
        {"direct win then mission complete", [](CarParkGameRule& r) { r.ShowWin(); },
         [](CarParkGameRule& r) { NotificationCenter::DefaultCenter()->PostNotification(&r, "MissionComplete"); }, true,
         false},
        {"mission complete twice",
         [](CarParkGameRule& r) { NotificationCenter::DefaultCenter()->PostNotification(&r, "MissionComplete"); },
         [](CarParkGameRule& r) { NotificationCenter::DefaultCenter()->PostNotification(&r, "MissionComplete"); }, true,
         false},
    };
    for (const auto& c : cases) {
        // Rebuilds the level for every row, because a result that has been reached would block the
        // next one.
        TearDown();
        SetUp();
        rules->time = 30;
        const int before = Money();
        c.first(*rules);
        Step(1, 0.1);
        c.second(*rules);
        // Six seconds lets the delays of both endings run out, so a second result would have shown
        // itself by now.
        Run(6);
        const int paid = Money() - before;
        auto L = rules->levelData();
        // The most that one win can pay: three stars plus the time bonus. The 0.1 s frame takes 30
        // down to 29.9, which counts as 29 whole seconds.
        const int once = L->money() * 3 + int(L->itemmoney() * 29.0f);
        if (c.paid)
            EXPECT_TRUE(paid > 0 && paid <= once) << c.name << " paid " << paid;
        else
            EXPECT_EQ(paid, 0) << c.name;
        EXPECT_EQ(ui->fail->ActiveSelf(), c.failPanel) << c.name;
        EXPECT_EQ(rules->gameState, State::stop) << c.name;
    }
}

TEST_F(CarParkGameRuleTest, PauseOnlyFromRunningAndResumeOnlyFromPause)
{
    // A call in the wrong state has to be ignored. Above all, a finished level must not be brought
    // back to running by closing a pause panel.
    rules->HidePause();
    EXPECT_EQ(rules->gameState, State::running);
    rules->gameState = State::stop;
    rules->ShowPause();
    EXPECT_EQ(rules->gameState, State::stop);
    rules->HidePause();
    EXPECT_EQ(rules->gameState, State::stop);

    // Pausing again within the second a close takes keeps the new panel up.
    ui->pause = engine::GameObject::Create("PausePanel");
    ui->OpenPause();
    ui->ClosePause();
    // The first close is still pending at 0.5 s. The wait after reopening goes on to 1.5 s, past
    // the moment when that close would have hidden the panel.
    Run(0.5);
    ui->OpenPause();
    Run(1.0);
    EXPECT_TRUE(ui->pause->ActiveSelf());
    ui->ClosePause();
    Run(1.1);
    EXPECT_FALSE(ui->pause->ActiveSelf());
}

TEST_F(CarParkGameRuleTest, FinishLineStopsOnceAndBlocksTheDirectWin)
{
    // Crossing the line stops the level at once, and ShowWin called afterwards must neither start
    // nor pay another win.
    rules->OnFinishTrigger();
    EXPECT_EQ(rules->gameState, State::stop);
    const int before = Money();
    rules->ShowWin();
    Run(3);
    EXPECT_EQ(Money(), before);
}

}  // namespace
}  // namespace level_tests

namespace level_tests {
namespace {

TEST_F(CarParkGameRuleTest, CameraButtonCyclesTheHelicopterListAndStoresTheIndex)
{
    engine::GameObject* rig = engine::Resources::Instantiate("Camera/ZorelCamera");
    ASSERT_NE(rig, nullptr);
    rules->followCamera = rig->GetComponent<SmoothFollow>();
    rules->cameraListPlane = {"Camera", "CameraDanjia", "Camera1"};
    // Selects the helicopter's camera list, the one filled in above.
    DriveCarChange::single()->nowDrivetype = DriveType::plane;
    rules->followCamera->ChangeCameraByName("Camera", false);
    // Starting from the first entry, three presses give 1, 2 and back to 0. The index, the stored
    // value and the camera's preset name must all move together.
    for (int expected : {1, 2, 0}) {
        rules->CameraNextChange();
        EXPECT_EQ(rules->nowCameraIndex, expected);
        // -1 is no valid index, so a missing entry can't pass for the first camera.
        EXPECT_EQ(engine::SettingsStore::Current()->GetInt("NowCamera", -1), expected);
        EXPECT_EQ(rules->followCamera->nowFollowData.name, rules->cameraListPlane[size_t(expected)]);
    }
    // A special preset outside the list: the button does nothing.
    rules->followCamera->ChangeCameraByName("CameraLadder", false);
    rules->CameraNextChange();
    EXPECT_EQ(rules->nowCameraIndex, 0);
}

TEST_F(CarParkGameRuleTest, CountdownTextClampsAndPads)
{
    // Seconds are cut, not rounded: 83.7 is 01:23 and 59.99 is 00:59. Negative time shows 00:00,
    // and minutes simply go on past 59, so 6000 s is 100:00.
    struct Case {
        float t;
        const char* text;
    } cases[] = {{83.7f, "01:23"}, {-1.0f, "00:00"}, {600.0f, "10:00"}, {6000.0f, "100:00"}, {59.99f, "00:59"}};
    for (const auto& c : cases) EXPECT_EQ(CarParkUICtrl::MinutesSeconds(c.t), c.text) << c.t;
    ui->gameTimeText = MakeText("Time");
    ui->gameRule = rules;
    rules->time = 83.7f;
    // The held clock keeps 83.7 through the frame, so the label can be compared exactly.
    rules->decreaseTime = false;
    Step();
    EXPECT_EQ(ui->gameTimeText->text, "Time:01:23");
}

TEST_F(CarParkGameRuleTest, FailPanelOpensOnce)
{
    ui->OpenFail("TIME OUT!");
    // The first reason stays on the panel; a later failure must not replace it.
    ui->OpenFail("Crashed!");
    EXPECT_EQ(ui->failClass->text, "TIME OUT!");
}

TEST_F(CarParkGameRuleTest, EmptyFuelRecordShowsAnEmptyBar)
{
    auto* bar = engine::GameObject::CreateWithTransform("Oil", "RectTransform")->AddComponent<engine::Image>();
    rules->oilFill = bar;
    rules->isFreeMode = true;
    // 0 out of 0 would be NaN if simply divided, so the bar has to be set to 0. 80 out of 80 then
    // fills it.
    rules->oilCount = rules->currentCarOil = 0;
    Step();
    EXPECT_EQ(bar->fillAmount, 0.0f);
    rules->oilCount = rules->currentCarOil = 80;
    Step();
    EXPECT_EQ(bar->fillAmount, 1.0f);
}

}  // namespace
}  // namespace level_tests

namespace level_tests {
namespace {

TEST_F(CarParkGameRuleTest, TheVehiclesRulesLookupFollowsTheLiveRules)
{
    // Each step changes the objects between two lookups: the kept answer must not outlive it.
    engine::GameObject* owner = rules->GetGameObject();
    // Asked twice on purpose: the second call has to give the same answer when nothing has changed
    // in between.
    EXPECT_EQ(LevelRulesLink::Rules(), rules);
    EXPECT_EQ(LevelRulesLink::Rules(), rules) << "a second lookup with nothing changed";

    owner->SetActive(false);
    EXPECT_EQ(LevelRulesLink::Rules(), nullptr) << "inactive rules are not the level's";
    owner->SetActive(true);
    EXPECT_EQ(LevelRulesLink::Rules(), rules);

    auto* holder = engine::GameObject::Create("Holder");
    owner->GetTransform()->SetParent(holder->GetTransform(), false);
    // The rules' own object is still switched on here. The lookup must also notice that a parent
    // is inactive.
    holder->SetActive(false);
    EXPECT_EQ(LevelRulesLink::Rules(), nullptr) << "rules under a parent made inactive";
    holder->SetActive(true);
    EXPECT_EQ(LevelRulesLink::Rules(), rules);

    // Immediate, so the next lookup already meets destroyed rules. The fixture's pointer is
    // cleared because it would dangle.
    engine::DestroyImmediate(rules->GetGameObject());
    rules = nullptr;
    EXPECT_EQ(LevelRulesLink::Rules(), nullptr) << "destroyed rules";
    EXPECT_FALSE(LevelRulesLink::IsPaused());

    auto* laterOwner = engine::GameObject::Create("LaterRules");
    laterOwner->SetActive(false);
    auto* later = laterOwner->AddComponent<CarParkGameRule>();
    later->uiCtrl = ui;
    // This lookup finds nothing, and that answer must not stick: activating the object on the next
    // line has to bring the rules into view.
    EXPECT_EQ(LevelRulesLink::Rules(), nullptr) << "rules on an inactive object";
    laterOwner->SetActive(true);
    EXPECT_EQ(LevelRulesLink::Rules(), later) << "rules added after a lookup found none";
    later->gameState = State::pause;
    EXPECT_TRUE(LevelRulesLink::IsPaused());
    later->gameState = State::running;
}

TEST_F(CarParkGameRuleTest, VehiclesSeeThePausedStateByName)
{
    EXPECT_FALSE(LevelRulesLink::IsPaused());
    rules->gameState = State::pause;
    EXPECT_TRUE(LevelRulesLink::IsPaused());
    // A stopped level is not a paused one: vehicles see IsPaused only in the pause state.
    rules->gameState = State::stop;
    EXPECT_FALSE(LevelRulesLink::IsPaused());
}

}  // namespace
}  // namespace level_tests

namespace level_tests {
namespace {

TEST_F(CarParkGameRuleTest, FreeRideExitWinsOnceWithoutStarsOrCoins)
{
    // Picks a mode other than Normal before the exit, since free riding ends without stars or
    // coins.
    GameConfiguration::ChangeGameMode(GameMode::Treasure_hunt);
    ui->win = engine::GameObject::Create("WinPanel");
    ui->win->SetActive(false);
    const int before = Money();
    rules->OnExitFreeMode();
    // Leaving slows the game to half speed. Run counts unscaled time, so the 3 s below are not
    // stretched by it.
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    Run(3);
    // A second exit after the win has been shown must not open it again, which the single log line
    // confirms.
    rules->OnExitFreeMode();
    Run(3);
    EXPECT_TRUE(ui->win->ActiveSelf());
    EXPECT_EQ(Lines("ShowWinInfoMenu"), 1);
    EXPECT_EQ(ui->starBonue->text, "");
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(rules->gameState, State::stop);
}

TEST_F(CarParkGameRuleTest, NextOnTheLastLevelKeepsTheLevelNumber)
{
    // 39 moves on to 40, but from 40 there is nowhere to go and the number stays.
    struct Case {
        int level, after;
    } cases[] = {{39, 40}, {40, 40}};
    for (const auto& c : cases) {
        Main::Sington()->GetUserData()->Set_nowlevel(c.level);
        rules->OnNextLevel();
        EXPECT_EQ(Main::Sington()->GetUserData()->nowlevel(), c.after);
    }
    // Waits up to 300 frames of 0.02 s, 6 s in all, and stops as soon as the scene change has
    // arrived.
    for (int i = 0; i < 300 && Rt().Scenes().GetActiveScene().name != "Garage"; ++i) Step(1, 0.02);
    EXPECT_EQ(Rt().Scenes().GetActiveScene().name, "Garage");
}

}  // namespace
}  // namespace level_tests
