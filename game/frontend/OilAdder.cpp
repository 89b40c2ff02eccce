#include "game/frontend/OilAdder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/services/ads/SDKManager.h"

engine::Ref<OilAdder> OilAdder::sington;

namespace {
std::shared_ptr<GDEUserDataData> UserData()
{
    Main* main = Main::Sington();
    return main ? main->GetUserData() : nullptr;
}
}  // namespace

OilAdder* OilAdder::GetSington()
{
    if (OilAdder* live = sington.Get()) return live;
    engine::GameObject* go = engine::GameObject::Create("OilAdderSington");
    if (!go) return nullptr;
    engine::DontDestroyOnLoad(go);
    sington = go->AddComponent<OilAdder>();
    return sington.Get();
}

float OilAdder::OilPesent()
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    if (!user) return 0.0f;
    const float maxOil = user->MaxOil();
    if (maxOil == 100.0f) return user->gameOil();
    if (maxOil <= 0.0f) return 0.0f;
    return user->gameOil() / maxOil * 100.0f;
}

void OilAdder::Awake()
{
    if (!sington) sington = this;
}

void OilAdder::Start()
{
    if (std::shared_ptr<GDEUserDataData> user = UserData(); user && user->oilUseEmptyTime() > 0.0f)
        DecreaseOilPerStep = waitTimeToCheckDecreaseOil * user->MaxOil() / user->oilUseEmptyTime();
    showADsFlag = true;
    InvokeRepeating("ConsumeStep", waitTimeToCheckDecreaseOil, waitTimeToCheckDecreaseOil);
}

void OilAdder::ConsumeStep()
{
    if (decreaseOil) DecreasePLayerLife(DecreaseOilPerStep);
}

void OilAdder::DecreasePLayerLife(float amount)
{
    std::shared_ptr<GDEUserDataData> user = UserData();
    if (!user) return;
    if (user->gameOil() > 0.0f) {
        user->Set_gameOil(user->gameOil() - amount);
        postOnBuyOil = true;
        return;
    }
    user->Set_gameOil(0.0f);
    if (!postOnBuyOil) return;
    postOnBuyOil = false;
    if (showAdWhileOilEmpty && showADsFlag) {
        showADsFlag = false;
        if (SDKManager* facade = SDKManager::Instance())
            facade->ShowInterstitialAds(SDKManager::InterstitialAdsType::InterstitialHouseAd, false);
    }
    Invoke("DelayPost", 0.1f);
}

void OilAdder::DelayPost()
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(this, "OnBuyOil");
    decreaseOil = false;
}

void OilAdder::Reflect(engine::TypeBuilder<OilAdder>& t)
{
    t.Field("DecreaseOilPerStep", &OilAdder::DecreaseOilPerStep);
    t.Field("waitTimeToCheckDecreaseOil", &OilAdder::waitTimeToCheckDecreaseOil);
    t.Field("decreaseOil", &OilAdder::decreaseOil);
    t.Field("postOnBuyOil", &OilAdder::postOnBuyOil);
    t.Field("showAdWhileOilEmpty", &OilAdder::showAdWhileOilEmpty);
    t.Method("ConsumeStep", &OilAdder::ConsumeStep);
    t.Method("DelayPost", &OilAdder::DelayPost);
}
