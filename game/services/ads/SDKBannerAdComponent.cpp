/*
 * Ties one banner to the life of a scene object by sending its requests to SDKManager. Starting
 * loads the banner, while disabling or destroying the object closes it. Each load also offers the
 * slot to the facade as a forcing slot, and each close withdraws it.
 */
#include "game/services/ads/SDKBannerAdComponent.h"

#include "game/services/ads/SDKManager.h"

const char* PromotBannerOptionName(SDKBannerAdComponent::PromotBannerOption option)
{
    return option == SDKBannerAdComponent::PromotBannerOption::ForcePromotBanner ? "ForcePromotBanner" : "None";
}

void SDKBannerAdComponent::Start()
{
    LoadBannerAd();
}

void SDKBannerAdComponent::OnDisable()
{
    CloseBanner();
}

void SDKBannerAdComponent::OnDestroy()
{
    // OnDisable has normally closed the slot already; the flag avoids a second hide, or a second
    // destroy and preload.
    if (!closed) CloseBanner();
}

void SDKBannerAdComponent::LoadBannerAd()
{
    SDKManager* facade = SDKManager::Instance();
    if (!facade) return;
    closed = false;
    // The flag is shared by all slots, so the run's first request takes the loading branch
    // whatever the ready check would say.
    if (hasInitAdmob && SDKManager::IsBannerAdReady(ShowOption)) {
        facade->ShowBannerAd(ShowOption);
    } else {
        hasInitAdmob = true;
        facade->LoadBannerAd(ShowOption, false);
    }
    facade->AddSpecialPromotBannerOptionComponent(this);
}

void SDKBannerAdComponent::CloseBanner()
{
    closed = true;
    // Existing is used so that closing during teardown does not create a facade.
    SDKManager* facade = SDKManager::Existing();
    if (!facade) return;
    if (destroyToClose) {
        facade->DestroyBannerAd();
        // The second argument keeps the replacement hidden, so it is preloaded without reappearing
        // on screen.
        facade->LoadBannerAd(ShowOption, true);
    } else {
        facade->HideBannerAd();
    }
    facade->RemoveSpecialPromotBannerOptionComponent(this);
}

bool SDKBannerAdComponent::isBannerAdReadyFlag() const
{
    return SDKManager::IsBannerAdReady(ShowOption);
}

void SDKBannerAdComponent::FreashData()
{
    SDKManager* facade = SDKManager::Existing();
    if (facade && facade->isAdmobBannerOpen)
        LoadBannerAd();
    else
        CloseBanner();
}

void SDKBannerAdComponent::Reflect(engine::TypeBuilder<SDKBannerAdComponent>& t)
{
    t.Field("destroyToClose", &SDKBannerAdComponent::destroyToClose)
        .Field("promotBannerOption", &SDKBannerAdComponent::promotBannerOption)
        .Field("ShowOption", &SDKBannerAdComponent::ShowOption)
        .Method("LoadBannerAd", &SDKBannerAdComponent::LoadBannerAd)
        .Method("CloseBanner", &SDKBannerAdComponent::CloseBanner);
}
