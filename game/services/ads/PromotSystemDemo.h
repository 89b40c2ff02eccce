#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/promotion/PromotSystemManagers.h"
#include "game/services/ads/SDKBannerAdComponent.h"
#include "game/ui/DropDownItem.h"

namespace PromotSystem {

/// A developer screen for the promotion library: platform and application id the manager reports,
/// re-initialisation, installed-game culling, the house banner in every size and position, the house
/// interstitial, the splash list with and without its time-out, and a mail link.
///
/// The banner's size and position are edited on the show options of the banner slot `bannerAdItem`.
class PromotSystemDemo : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> startHead;
    engine::Ref<engine::InputField> targetEmail;
    engine::Ref<DropDownItem> bundleDrowDown;
    engine::Ref<engine::InputField> bundleInput;
    engine::Ref<DropDownItem> platform;
    engine::Ref<PromotSystemManagers> manager;
    engine::Ref<DropDownItem> bannerType;
    engine::Ref<DropDownItem> bannerPosition;
    engine::Ref<SDKBannerAdComponent> bannerAdItem;
    engine::Ref<engine::Toggle> CullInstallFlagToggle;

    void InitItems();
    void ChangePlatform(DropDownItem* dropDown);
    void Init();
    void AddBundle();
    void ChangeBundle(DropDownItem* dropDown);
    void ChangeBundle(const std::string& bundle);
    void ChangeBannerType(DropDownItem* dropDown);
    void ChangeBannerPosition(DropDownItem* dropDown);
    void CheckReload();
    void HideBannerAd();
    void ShowBannerAd();
    void ShowInterstitialAds();
    void MoreGamesList_InitWithCheckTimeout();
    void MoreGameList_ShowAndCheck(bool forceTimeOut);
    void MoreGameList_ShowWithDelay();
    void OpenMoreGames();
    static void ShowTip(const std::string& info);
    void SendEmail();

    void Start() override;
    static void Reflect(engine::TypeBuilder<PromotSystemDemo>& t);
};

}  // namespace PromotSystem
