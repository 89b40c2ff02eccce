#include "game/frontend/SkipLevelButton.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/frontend/SceneSwitch.h"
#include "game/services/ads/SDKManager.h"

void SkipLevelButton::Update()
{
    const float s = SDKManager::IsRewardAdReady() ? 1.0f : 0.0f;
    GetGameObject()->GetTransform()->SetLocalScale({s, s, s});
}

void SkipLevelButton::OnClick()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(this);
}

void SkipLevelButton::OnRewardAdCompleted()
{
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    if (!user) return;
    // Past the last level there is no record to play: stay on it.
    if (main->IsLastLevel()) {
        engine::Log::Warning(
            "SkipLevelButton: level " + std::to_string(user->nowlevel()) + " is the last; not skipping", this);
        return;
    }
    main->SetNextLevelUnlock();
    user->Set_nowlevel(user->nowlevel() + 1);
    engine::AudioManager::StopAllSounds();
    TimeManager::Set_scale(1.0f);
    engine::SceneManager* scenes = engine::SceneManager::Get();
    if (scenes) SceneSwitch::LoadThroughLoading(scenes->GetActiveScene().name);
}

void SkipLevelButton::Reflect(engine::TypeBuilder<SkipLevelButton>& t)
{
    t.Method("OnClick", &SkipLevelButton::OnClick);
}
