#include "game/services/ads/ShopWacthAd.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GDERecordIO.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/services/ads/SDKManager.h"
#include "game/ui/UITween.h"

namespace {
void Show(const char* tween, bool shown)
{
    if (shown)
        UITween::SetTweenTarget(tween);
    else
        UITween::SetTweenHide(tween);
}
}  // namespace

void ShopWacthAd::ChangeCoin(int count)
{
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    if (!user) {
        engine::Log::Error("ShopWacthAd: no user record; " + std::to_string(count) + " coins not paid");
        return;
    }
    user->Set_money(GDERecordIO::SaturatingAdd(user->money(), count));
}

void ShopWacthAd::Start()
{
    nowAdState = SDKManager::IsRewardAdReady();
    cooldown.Load();
    if (!cooldown.Waiting()) {
        Show("WatchAd", nowAdState);
        Show("NoAdToWatch", !nowAdState);
        Show("Wait", false);
    } else {
        Show("WatchAd", false);
        Show("NoAdToWatch", false);
        Show("Wait", true);
    }
}

void ShopWacthAd::Update()
{
    if (!nowAdState && SDKManager::IsRewardAdReady()) {
        nowAdState = true;
        if (!cooldown.Waiting()) {
            Show("WatchAd", true);
            Show("NoAdToWatch", false);
            Show("Wait", false);
        }
    }
    if (!cooldown.Waiting()) return;
    const double left = cooldown.Tick();
    if (engine::Text* minutes = text.Get()) minutes->SetText(std::to_string(static_cast<int>(std::ceil(left / 60.0))));
    if (!cooldown.Waiting()) {
        Show("WatchAd", nowAdState);
        Show("NoAdToWatch", !nowAdState);
        Show("Wait", false);
    }
}

void ShopWacthAd::OnWatchVideo()
{
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(this);
}

void ShopWacthAd::OnRewardAdCompleted()
{
    engine::Log::Info(
        GetGameObject()->GetName() + "OnRewardAdCompleted -> Add Coin Count :" + std::to_string(coinCount), this);
    ChangeCoin(coinCount);
    cooldown.Record();
    nowAdState = false;
    Show("WatchAd", false);
    Show("NoAdToWatch", false);
    Show("Wait", true);
}

void ShopWacthAd::Reflect(engine::TypeBuilder<ShopWacthAd>& t)
{
    t.Field("coinCount", &ShopWacthAd::coinCount)
        .Field("text", &ShopWacthAd::text)
        .Method("OnWatchVideo", &ShopWacthAd::OnWatchVideo);
}
