#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/services/ads/RewardWatchAdButton.h"
#include "game/services/ads/SDKComponent.h"

/// The refuel panel: part of a tank for a rewarded video or for coins, or back to the garage.
class OilAddCanvas : public SDKComponent {
public:
    engine::Ref<RewardWatchAdButton> WatchReward;
    float watchAdAwardPesent = 50.0f;
    engine::Ref<engine::Text> watchAdAwardPesentText;
    int coinPrice = 0;
    engine::Ref<engine::Text> coinPriceText;
    float coinAddOilPersent = 60.0f;
    engine::Ref<engine::Text> coinAddPesentText;
    engine::Ref<engine::Text> remainTime_OneLife;
    engine::Ref<engine::GameObject> watchADsMask;
    engine::Ref<engine::GameObject> coinbuybuttonMask;
    engine::Ref<engine::GameObject> garageButton;

    /// Covers both offers while the tank is full; the garage button only inside a level.
    void CheckBuyState();
    void StartFreshData();
    void FreshTime();
    /// Pays coinPrice for coinAddOilPersent units; nothing with too few coins or a full tank.
    void OnCoinBuyOil();
    void AddOilPersent(float persent);
    void SuccessWatchADs();
    void OnClickWatchVideo(RewardWatchAdButton* target);
    void OnGarage();
    void OnClose();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<OilAddCanvas>& t);
};
