#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/services/ads/RewardCooldown.h"
#include "game/services/ads/SDKComponent.h"

/// The shop's watch-ad button: pays `coinCount` coins per video, with a cooldown of 3 rewards and
/// 600 seconds on the unprefixed keys. Shows its states through the named tweens "WatchAd",
/// "NoAdToWatch" and "Wait".
class ShopWacthAd : public SDKComponent {
public:
    int coinCount = 1000;
    engine::Ref<engine::Text> text;
    bool nowAdState = false;

    bool Waiting() const { return cooldown.Waiting(); }
    void OnWatchVideo();
    void OnRewardAdCompleted() override;
    /// Adds `count` coins to the player's money.
    static void ChangeCoin(int count);

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ShopWacthAd>& t);

private:
    RewardCooldown cooldown{"", 3, 600.0};
};
