/*
 * Drives one level button from its state: level and starCount feed the unlocked look, islock
 * blocks the click and choosed goes with the background sprite. Set level and starCount before
 * SetUnLock, which reads them only when called. Between Start and OnDestroy the icon observes
 * "SetUnChoosed", so a single post can clear the mark on many icons.
 */
#include "game/frontend/LevelIcon.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Transform.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/SceneSwitch.h"
#include "game/services/analytics/AnalyticsEvent.h"

void LevelIcon::Start()
{
    SetUnChoosed();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "SetUnChoosed");
}

void LevelIcon::OnDestroy()
{
    // Must use the same name as the registration in Start.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "SetUnChoosed");
}

void LevelIcon::SetUnChoosed()
{
    if (engine::Image* bg = bgImage.Get()) bg->SetSprite(nomalbgSprite);
    choosed = false;
}

void LevelIcon::SetChoosed()
{
    if (engine::Image* bg = bgImage.Get()) bg->SetSprite(choosedbgSprite);
    choosed = true;
}

void LevelIcon::SetLock()
{
    islock = true;
    if (engine::GameObject* lock = lockimage.Get()) lock->SetActive(true);
    // The star row is hidden by scale 0 and stays active; SetUnLock brings it back with scale 1.
    if (engine::Image* row = starImage.Get()) row->GetGameObject()->GetTransform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    if (engine::Text* text = levelText.Get()) text->SetEnabled(false);
}

void LevelIcon::SetUnLock()
{
    islock = false;
    if (engine::GameObject* lock = lockimage.Get()) lock->SetActive(false);
    if (engine::Image* row = starImage.Get()) row->GetGameObject()->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::Text* text = levelText.Get()) {
        text->SetEnabled(true);
        text->SetText(std::to_string(level));
    }
    // At most one entry of Stars is enabled, picked by the count: 1 gives index 0, 2 gives 1, and
    // 3 or more gives 2. A count of 0 or less gives -1, which matches no index, so all are off.
    const int shown = starCount <= 0 ? -1 : (starCount >= 3 ? 2 : starCount - 1);
    for (size_t i = 0; i < Stars.size(); ++i)
        if (engine::Image* star = Stars[i].Get()) star->SetEnabled(static_cast<int>(i) == shown);
}

void LevelIcon::OnClick()
{
    engine::AudioManager::PlaySound("Menu_Click01");
    // Tested after the sound, so a locked icon still clicks audibly.
    if (islock) return;
    Main* main = Main::Sington();
    // Stored before the scene change, so the level is already set when "ingame" loads. Without
    // user data the scene is loaded all the same.
    if (std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr) user->Set_nowlevel(level);
    SceneSwitch::LoadThroughLoading("ingame");
    AnalyticsEvent::LogEventName("PlayLevel" + std::to_string(level));
}

void LevelIcon::Reflect(engine::TypeBuilder<LevelIcon>& t)
{
    t.Field("level", &LevelIcon::level)
        .Field("starCount", &LevelIcon::starCount)
        .Field("islock", &LevelIcon::islock)
        .Field("levelText", &LevelIcon::levelText)
        .Field("lockimage", &LevelIcon::lockimage)
        .Field("starImage", &LevelIcon::starImage)
        .Field("Stars", &LevelIcon::Stars)
        .Field("bgImage", &LevelIcon::bgImage)
        .Field("nomalbgSprite", &LevelIcon::nomalbgSprite)
        .Field("choosedbgSprite", &LevelIcon::choosedbgSprite)
        .Field("choosed", &LevelIcon::choosed)
        .Method("SetUnChoosed", &LevelIcon::SetUnChoosed)
        .Method("OnClick", &LevelIcon::OnClick);
}
