#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/promotion/PromotBannerShowOptions.h"
#include "game/ui/widget/wSingleton.h"

namespace PromotSystem {

/// The long-lived promotion manager: the maker's promoted games and the house ads built from them.
/// Until the promotion service is wired in it holds no games, so nothing of it is ever ready.
class PromotSystemManagers : public wSingleton<PromotSystemManagers> {
public:
    /// Promotion is switched on.
    bool enablePromot = true;
    /// The promoted game list has been loaded.
    bool hasLoadPromotGameList = false;
    /// Number of promoted games loaded.
    int promotGamesCount = 0;
    /// The publisher page of the flag reply (empty when unknown).
    std::string accountUrl;
    /// This game's store page of the flag reply (empty when unknown).
    std::string gameUrl;

    /// The manager: the live one, else one found in the loaded scenes, else (once per run) created from
    /// the template "PromotSystemManagers" or as a bare object of that name. Null after that attempt.
    static PromotSystemManagers* Instance();
    /// The live manager or null; never creates one.
    static PromotSystemManagers* Existing();

    /// True while the more-games window is being displayed.
    bool InShowingPromotMoregames() const { return showingMoreGames; }
    /// True when a house interstitial can be shown now.
    bool IsPromotInterstitialReady() const;
    /// True when a full-screen house interstitial can be shown now.
    bool IsFullScreenInterstitialReady() const;
    /// Shows the house interstitial when it is ready.
    void ShowInterstitialAds();
    /// Shows the full-screen house interstitial when it is ready.
    void ShowFullScreenInterstitialAds();
    /// Opens the publisher page (`publisherPage`) or the more-games window.
    void OpenPromotMoreGames(bool publisherPage);

    /// Closes the more-games window.
    void ClosePromotMoreGames() { showingMoreGames = false; }
    /// Opens this game's store page of the flag reply.
    void OpenGameMarketPage();

    /// The placement the house banner shows at.
    PromotBannerShowOptions preBannerShowOptions;
    /// True when a house banner can be shown now.
    bool IsPromotBannerReady() const { return promotBannerReady; }
    /// True while the house banner of the live manager is on screen.
    static bool IsInShowingBanner();
    /// Shows the house banner at preBannerShowOptions when it is ready.
    void ShowBannerAd();
    /// Hides the house banner, keeping it loaded.
    void HideBannerAd();
    /// Marks the house interstitials ready or not (the promotion service's downloads decide).
    void SetHouseInterstitialsReady(bool house, bool fullScreen);
    /// House interstitials and full-screen house interstitials shown so far.
    int ShownInterstitials() const { return shownInterstitials; }
    int ShownFullScreenInterstitials() const { return shownFullScreen; }
    /// Marks the house banner ready or not (the promotion service's downloads decide).
    void SetPromotBannerReady(bool ready);

    /// Creation hook: a second manager destroys its object; the first is kept across scene loads.
    void Awake() override;

    static void Reflect(engine::TypeBuilder<PromotSystemManagers>& t);

private:
    bool showingMoreGames = false;
    bool promotBannerReady = false;
    bool houseInterstitialReady = false;
    bool fullScreenInterstitialReady = false;
    int shownInterstitials = 0;
    int shownFullScreen = 0;
    bool showingBanner = false;
};

}  // namespace PromotSystem
