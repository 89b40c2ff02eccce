#pragma once
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/BannerShowOptions.h"
#include "game/services/ads/SDKComponent.h"

/// A banner slot placed in a scene: asks for its banner when it starts and gives it up when its
/// object goes inactive or is destroyed. A forcing slot lets the house banner take the network's place.
class SDKBannerAdComponent : public SDKComponent {
public:
    enum class PromotBannerOption { None = 0, ForcePromotBanner = 1 };

    /// Closing destroys the network banner and preloads a fresh hidden one, instead of hiding it.
    bool destroyToClose = false;
    PromotBannerOption promotBannerOption = PromotBannerOption::None;
    BannerShowOptions ShowOption;

    /// Set with the first banner request of any slot in the run.
    static bool HasInitAdmob() { return hasInitAdmob; }
    /// Forgets the run's first request (a new run).
    static void ResetRun() { hasInitAdmob = false; }

    /// Asks for this slot's banner.
    void LoadBannerAd();
    /// Gives the banner up.
    void CloseBanner();
    /// A network banner with ShowOption is loaded.
    bool isBannerAdReadyFlag() const;
    /// LoadBannerAd while network banners are on, else CloseBanner.
    void FreashData() override;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<SDKBannerAdComponent>& t);

private:
    bool closed = false;
    static inline bool hasInitAdmob = false;
};

/// The option's name as log lines write it.
const char* PromotBannerOptionName(SDKBannerAdComponent::PromotBannerOption option);
