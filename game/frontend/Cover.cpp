/*
 * Runs the main menu, turning each button into a scene change or a window. Start opens the user
 * data and creates the shared mode, fuel and lives objects before any button needs them. Free ride
 * passes through a star gate, whose window is filled with current numbers each time it opens; the
 * settings panel is followed by `isSettingOpen`.
 */
#include "game/frontend/Cover.h"

#include "engine/storage/SettingsStore.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/OilAdder.h"
#include "game/frontend/PPAdder.h"
#include "game/frontend/SceneSwitch.h"
#include "game/ui/UITween.h"

namespace {
constexpr const char* kFirstEnter = "firstEnter";
}

void Cover::Start()
{
    UITween::ShowTween("Cover");
    if (Main* main = Main::Sington()) main->GetUserData();
    ModeInfo::GetSington();
    OilAdder::GetSington();
    PPAdder::GetSington();
}

// The stored flag is 0 until the first press, which goes straight into a level; later presses go
// to the garage. Without a store the flag can be neither read nor kept, so the press leads to the
// level.
void Cover::OnPlayer()
{
    GameConfiguration::ChangeGameMode(GameMode::Normal);
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (store && store->GetInt(kFirstEnter, 0) != 0) {
        SceneSwitch::LoadThroughLoading("Garage");
        return;
    }
    SceneSwitch::LoadThroughLoading("ingame");
    if (store) store->SetInt(kFirstEnter, 1);
}

void Cover::OnGarage()
{
    SceneSwitch::LoadThroughLoading("Garage");
}

void Cover::OnTreasue()
{
    ModeInfo* mode = ModeInfo::GetSington();
    if (!mode) return;
    // Either an earlier unlock or enough stars opens the gate. If 30 stars are needed, 29 open the
    // window and 30 enter.
    if (!mode->FreeModeIsUnLock() && GameConfiguration::GetNowUnLockStar() < GameConfiguration::NeedUnlockStar()) {
        OpenWBuyindow();
        return;
    }
    // Set before the load is requested, so the mode is already in place for the new scene.
    mode->Set_IsFreeMode(true);
    SceneSwitch::LoadThroughLoading(EnterScene);
    mode->Set_HaveEnteredFreeMode(true);
    // Once stored, the unlock no longer depends on the star count.
    if (!mode->FreeModeIsUnLock()) mode->Set_FreeModeIsUnLock(true);
}

// Goes in without the star gate and leaves ModeInfo untouched; the mode is chosen through
// GameConfiguration instead.
void Cover::OnTestTreasue()
{
    GameConfiguration::ChangeGameMode(GameMode::Treasure_hunt);
    SceneSwitch::LoadThroughLoading(EnterScene);
}

void Cover::OpenWBuyindow()
{
    InitModeData();  // the gate shows the stars won against the total the level map shows
    if (engine::GameObject* window = UnlockWindow.Get()) window->SetActive(true);
    UITween::ShowTween("FreeModePanel");
}

void Cover::CloseWindow()
{
    if (engine::GameObject* window = UnlockWindow.Get()) window->SetActive(false);
}

void Cover::InitModeData()
{
    for (const engine::Ref<engine::Text>& text : nowStars)
        if (text) text->SetText(std::to_string(GameConfiguration::GetNowUnLockStar()));
    for (const engine::Ref<engine::Text>& text : needStars)
        if (text) text->SetText(std::to_string(GameConfiguration::NeedUnlockStar()));
}

void Cover::OnSetting()
{
    isSettingOpen = !isSettingOpen;
    if (isSettingOpen)
        UITween::ShowTween("Setting");
    else
        UITween::HideTween("Setting");
}

void Cover::OnCloseSetting()
{
    // Cleared here as well, or the next OnSetting would hide the closed panel instead of showing
    // it.
    isSettingOpen = false;
    UITween::HideTween("Setting");
}

void Cover::OnHelp()
{
    SceneSwitch::StartChange("Help", 2.0f);
}

void Cover::Reflect(engine::TypeBuilder<Cover>& t)
{
    t.Field("isSettingOpen", &Cover::isSettingOpen)
        .Field("EnterScene", &Cover::EnterScene)
        .Field("UnlockWindow", &Cover::UnlockWindow)
        .Field("nowStars", &Cover::nowStars)
        .Field("needStars", &Cover::needStars)
        .Method("OnPlayer", &Cover::OnPlayer)
        .Method("OnGarage", &Cover::OnGarage)
        .Method("OnTreasue", &Cover::OnTreasue)
        .Method("OnTestTreasue", &Cover::OnTestTreasue)
        .Method("OpenWBuyindow", &Cover::OpenWBuyindow)
        .Method("CloseWindow", &Cover::CloseWindow)
        .Method("InitModeData", &Cover::InitModeData)
        .Method("OnSetting", &Cover::OnSetting)
        .Method("OnCloseSetting", &Cover::OnCloseSetting)
        .Method("OnHelp", &Cover::OnHelp);
}
