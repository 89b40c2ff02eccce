/*
 * Polls SDKManager for three kinds of interstitial readiness, reduces them to one flag and
 * switches two opposite sets of objects by it. Start applies the first result unconditionally;
 * after that Update touches the objects only when the flag changes. A click passes the same type
 * and auto-detect settings to the facade.
 */
#include "game/services/ads/InterstitialAdStateButton.h"

void InterstitialAdStateButton::ToggleActive(const std::vector<engine::Ref<engine::GameObject>>& items, bool flag)
{
    for (const auto& item : items)
        if (engine::GameObject* go = item.Get(); go && go->ActiveSelf() != flag) go->SetActive(flag);
}

bool InterstitialAdStateButton::DetectAdState()
{
    // All three flags are refreshed even when adType needs only one, so the public fields stay
    // current together.
    isInterstitialAdReadyFlag = SDKManager::IsInterstitialAdReady();
    isInterstitialHouseAdReadyFlag = SDKManager::IsInterstitialHouseAdReady();
    isFullScreenInterstitialHouseAdReadyFlag = SDKManager::IsFullScreenInterstitialHouseAdReady();
    // One ready kind is enough here and adType is ignored. With adType InterstitialAd and only the
    // house ad ready, this gives true, while the switch below would give false.
    if (autoDetectAdStateAndChangeType)
        return isInterstitialAdReadyFlag || isInterstitialHouseAdReadyFlag || isFullScreenInterstitialHouseAdReadyFlag;
    switch (adType) {
        case SDKManager::InterstitialAdsType::InterstitialHouseAd:
            return isInterstitialHouseAdReadyFlag;
        case SDKManager::InterstitialAdsType::InterstitialAd:
            return isInterstitialAdReadyFlag;
        case SDKManager::InterstitialAdsType::FullScreenInterstitialHouseAd:
            return isFullScreenInterstitialHouseAdReadyFlag;
    }
    // Reached only when adType holds a value outside the three cases.
    return false;
}

void InterstitialAdStateButton::SetAdState(bool flag)
{
    // Remembers what is now displayed, which is what CheckAdState compares the next result with.
    preAdStateFalg = flag;
    ToggleActive(availableStateItems, flag);
    ToggleActive(noAvailableStateItems, !flag);
}

void InterstitialAdStateButton::CheckAdState()
{
    adStateFlag = DetectAdState();
    if (adStateFlag != preAdStateFalg) SetAdState(adStateFlag);
}

void InterstitialAdStateButton::Start()
{
    adStateFlag = DetectAdState();
    // Skips the comparison on purpose: preAdStateFalg starts as true, so CheckAdState would ignore
    // a first result of true and leave both sets as the scene had them.
    SetAdState(adStateFlag);
}

void InterstitialAdStateButton::Update()
{
    CheckAdState();
}

void InterstitialAdStateButton::ShowInterstitialAds()
{
    if (SDKManager* facade = SDKManager::Instance())
        facade->ShowInterstitialAds(adType, autoDetectAdStateAndChangeType);
}

void InterstitialAdStateButton::Reflect(engine::TypeBuilder<InterstitialAdStateButton>& t)
{
    t.Field("adType", &InterstitialAdStateButton::adType)
        .Field("autoDetectAdStateAndChangeType", &InterstitialAdStateButton::autoDetectAdStateAndChangeType)
        .Field("availableStateItems", &InterstitialAdStateButton::availableStateItems)
        .Field("noAvailableStateItems", &InterstitialAdStateButton::noAvailableStateItems)
        .Method("ShowInterstitialAds", &InterstitialAdStateButton::ShowInterstitialAds);
}
