#include "game/services/ads/WatchADsToSkipLevel.h"

#include "game/core/GDEUserDataData.h"
#include "game/core/Loading.h"
#include "game/core/Main.h"
#include "game/core/SceneLoading.h"
#include "game/core/TimeManager.h"
#include "game/services/ads/SDKManager.h"

void WatchADsToSkipLevel::Start()
{
    RewardWatchAdButton* button = watchADToSkipLevel.Get();
    if (!button) return;
    engine::Ref<WatchADsToSkipLevel> self(this);
    button->finishWatchAdAction = [self]() {
        if (WatchADsToSkipLevel* skip = self.Get()) skip->SuccessSkipLevel();
    };
    button->availableActionButton = [self](RewardWatchAdButton* clicked) {
        if (WatchADsToSkipLevel* skip = self.Get()) skip->OnClickWatchVideo(clicked);
    };
}

void WatchADsToSkipLevel::OnClickWatchVideo(RewardWatchAdButton* target)
{
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(target);
}

void WatchADsToSkipLevel::SuccessSkipLevel()
{
    Main* main = Main::Sington();
    if (!main || main->IsLastLevel()) {
        Loading::LoadScene("Cover", "Loading");
        return;
    }
    main->SetNextLevelUnlock();
    if (std::shared_ptr<GDEUserDataData> user = main->GetUserData()) user->Set_nowlevel(user->nowlevel() + 1);
    TimeManager::Set_scale(1.0f);
    Loading::LoadScene(SceneLoading::GetCurrentSceneName(), "Loading");
}

void WatchADsToSkipLevel::Reflect(engine::TypeBuilder<WatchADsToSkipLevel>& t)
{
    t.Field("watchADToSkipLevel", &WatchADsToSkipLevel::watchADToSkipLevel)
        .Method("SuccessSkipLevel", &WatchADsToSkipLevel::SuccessSkipLevel);
}
