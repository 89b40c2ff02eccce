/*
 * Declares a component that keeps the latest readiness answers in public fields and remembers the
 * state last applied to its objects.
 */
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/SDKManager.h"

/// Shows one set of objects while an interstitial can be shown and another while none can, and
/// asks for one on click.
class InterstitialAdStateButton : public engine::Behaviour {
public:
    // Decides the displayed state only when auto detection is off, but goes to the facade with
    // every request.
    SDKManager::InterstitialAdsType adType = SDKManager::InterstitialAdsType::InterstitialHouseAd;
    bool autoDetectAdStateAndChangeType = true;
    bool adStateFlag = false;
    // The state last applied by SetAdState; Start overwrites the initial value without comparing.
    bool preAdStateFalg = true;
    // This and the next two flags hold the answers of the latest DetectAdState call.
    bool isInterstitialAdReadyFlag = false;
    bool isInterstitialHouseAdReadyFlag = false;
    bool isFullScreenInterstitialHouseAdReadyFlag = false;
    std::vector<engine::Ref<engine::GameObject>> availableStateItems;
    std::vector<engine::Ref<engine::GameObject>> noAvailableStateItems;

    bool DetectAdState();
    void SetAdState(bool flag);
    // Reapplies the stored flag without asking SDKManager again.
    void SetAdState() { SetAdState(adStateFlag); }
    void CheckAdState();
    void ShowInterstitialAds();
    static void ToggleActive(const std::vector<engine::Ref<engine::GameObject>>& items, bool flag);

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<InterstitialAdStateButton>& t);
};
