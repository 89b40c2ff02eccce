/*
 * Offers a set of actions for trying out ads, rating, analytics, time scale and scene changes from
 * one demo scene. Text fields feed the level name and the counter, and the actions forward to the
 * services concerned. The static count links several of them: the level index field sets it,
 * analytics tests raise it, and ShowAd picks its ad type from it. Update separately moves a dot
 * toward the last click and displays the time scale.
 */
#include "game/services/ads/SDKDemoScene.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/ExitGame.h"
#include "game/core/SceneLoading.h"
#include "game/core/TimeManager.h"
#include "game/services/ads/RatemeLevelHandler.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/analytics/AnalyticsEvent.h"

void SDKDemoScene::OnEnable()
{
    // Enabling the object again must not show another ad, so only the first enable of this
    // instance gets past here.
    if (enabledOnce) return;
    enabledOnce = true;
    // This is a substring match: with gameScenName "Game", a scene called "Game2" also shows the
    // ad.
    if (SceneLoading::GetCurrentSceneName().find(gameScenName) != std::string::npos) ShowAd();
}

void SDKDemoScene::ShowAd()
{
    SDKManager* facade = SDKManager::Instance();
    if (!facade) return;
    // Exactly 1 asks for the house ad; 0, 2 or any other count asks for the network ad. The
    // facade's own setting decides whether it may switch to another type when the requested one is
    // not ready.
    facade->ShowInterstitialAds(count == 1 ? SDKManager::InterstitialAdsType::InterstitialHouseAd
                                           : SDKManager::InterstitialAdsType::InterstitialAd,
                                facade->showHouseAdWhileNoInterstitialAds);
}

void SDKDemoScene::Start()
{
    engine::Log::Info("SDKDemoScene -> Start ", this);
    // Starting with the dot's own position as target keeps it still until the first click.
    if (engine::Transform* d = dot.Get()) target = d->GetPosition();
    AnalyticsEvent::LogEventHit("Change Scene", "Count:", count);
    if (engine::InputField* field = levelIndexInputField.Get()) field->SetTextWithoutNotify(std::to_string(count));
}

void SDKDemoScene::LevelIndexChange()
{
    engine::InputField* field = levelIndexInputField.Get();
    if (!field) return;
    const std::string& text = field->GetText();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int, otherwise count becomes 0. For example,
    // "12" gives 12 and "-3" gives -3, while "12a", " 5", an empty field and an overflowing number
    // all give 0.
    count = error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void SDKDemoScene::Update()
{
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector2 pointer = engine::Input::MousePosition();
        // The click supplies x and y only; keeping the old z holds the dot at its depth.
        target = engine::Vector3(pointer.x, pointer.y, target.z);
    }
    if (engine::Transform* d = dot.Get()) {
        const engine::Vector3 position = d->GetPosition();
        const engine::Vector3 delta = target - position;
        const float distance = delta.Magnitude();
        const float step = speed * engine::Time::DeltaTime();
        // The dot advances by at most one step and lands exactly on the target when that is
        // closer, so it cannot overshoot. With speed 30 and a frame of 0.02 s the step is 0.6; at
        // distance 3 it covers 0.6 / 3 = 0.2 of delta. The zero test keeps the division away from
        // a zero distance even if the step is negative.
        d->SetPosition(distance <= step || distance <= 0.0f ? target : position + delta * (step / distance));
    }
    if (engine::Text* text = timeScaleText.Get()) text->SetText(std::to_string(TimeManager::scale()));
}

void SDKDemoScene::LoadCoverScene()
{
    SceneLoading::LoadLevel(coverSceneName);
}

void SDKDemoScene::LoadGameScene()
{
    SceneLoading::LoadLevel(gameScenName);
}

void SDKDemoScene::LoadLevel(const std::string& name)
{
    SceneLoading::LoadLevel(name);
}

void SDKDemoScene::Reload()
{
    SceneLoading::LoadLevel(SceneLoading::GetCurrentSceneName());
}

void SDKDemoScene::TriggerComplete()
{
    const std::string level = levelInputField ? levelInputField->GetText() : std::string();
    // The handler may call back after this scene has gone, so the callback resolves a reference
    // instead of using a raw pointer.
    engine::Ref<SDKDemoScene> self(this);
    if (RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance())
        handler->CompleteLevel(level, [self]() {
            if (SDKDemoScene* demo = self.Get()) demo->ShowWinmenuButton();
        });
}

void SDKDemoScene::ShowWinmenuButton()
{
    engine::Log::Info("Show Winmenu Buttons", this);
    ShowRateme();
}

void SDKDemoScene::ShowRateme()
{
    if (RatemeLevelHandler* handler = RatemeLevelHandler::GetInstance()) handler->ShowRatemeDialog();
}

void SDKDemoScene::ResetShowRateme()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->ResetRateme();
}

void SDKDemoScene::SetTimeScaleFreeze()
{
    TimeManager::Set_scale(0.0f);
}

void SDKDemoScene::SetTimeScaleNormal()
{
    TimeManager::Set_scale(1.0f);
}

void SDKDemoScene::QuitGame()
{
    ExitGame::QuitGame();
}

void SDKDemoScene::DeleteAllPrefs()
{
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) (void)store->DeleteAll();
}

void SDKDemoScene::TestAnalytics()
{
    // A missing field is treated as empty text, and the event is still logged.
    TestAnalytics(levelInputField ? levelInputField->GetText() : std::string());
}

void SDKDemoScene::TestAnalytics(const std::string& eventString)
{
    // Raising count before logging means the first test from 0 reports 1, and the next ShowAd then
    // asks for the house ad.
    ++count;
    AnalyticsEvent::LogEventHit(eventString, "Count:", count);
}

void SDKDemoScene::Reflect(engine::TypeBuilder<SDKDemoScene>& t)
{
    t.Field("dot", &SDKDemoScene::dot)
        .Field("speed", &SDKDemoScene::speed)
        .Field("coverSceneName", &SDKDemoScene::coverSceneName)
        .Field("gameScenName", &SDKDemoScene::gameScenName)
        .Field("levelInputField", &SDKDemoScene::levelInputField)
        .Field("levelIndexInputField", &SDKDemoScene::levelIndexInputField)
        .Field("timeScaleText", &SDKDemoScene::timeScaleText)
        .Method("ShowAd", &SDKDemoScene::ShowAd)
        .Method("LevelIndexChange", &SDKDemoScene::LevelIndexChange)
        .Method("LoadCoverScene", &SDKDemoScene::LoadCoverScene)
        .Method("LoadGameScene", &SDKDemoScene::LoadGameScene)
        .Method("LoadLevel", &SDKDemoScene::LoadLevel)
        .Method("Reload", &SDKDemoScene::Reload)
        .Method("TriggerComplete", &SDKDemoScene::TriggerComplete)
        .Method("ShowWinmenuButton", &SDKDemoScene::ShowWinmenuButton)
        .Method("ShowRateme", &SDKDemoScene::ShowRateme)
        .Method("ResetShowRateme", &SDKDemoScene::ResetShowRateme)
        .Method("SetTimeScaleFreeze", &SDKDemoScene::SetTimeScaleFreeze)
        .Method("SetTimeScaleNormal", &SDKDemoScene::SetTimeScaleNormal)
        .Method("QuitGame", &SDKDemoScene::QuitGame)
        .Method("DeleteAllPrefs", &SDKDemoScene::DeleteAllPrefs)
        .Method("TestAnalytics", static_cast<void (SDKDemoScene::*)()>(&SDKDemoScene::TestAnalytics));
}
