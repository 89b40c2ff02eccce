#include "game/promotion/PromotSystemManagers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/ExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "game/services/ads/RunOnceFlags.h"
#include "game/services/ads/SafeUrl.h"

namespace PromotSystem {

namespace {
constexpr const char* kName = "PromotSystemManagers";
}

PromotSystemManagers* PromotSystemManagers::Existing()
{
    return m_instance.Get();
}

PromotSystemManagers* PromotSystemManagers::Instance()
{
    return RunOnceFlags::FindOrCreateOnce(m_instance, kName);
}

void PromotSystemManagers::Awake()
{
    wSingleton<PromotSystemManagers>::Awake();
    if (m_instance.Get() != this) return;
    RunOnceFlags::Claim(kName);
    engine::DontDestroyOnLoad(GetGameObject());
}

// House interstitials need downloaded promotion items; until the promotion service delivers games
// neither kind is ready and their show calls have nothing to show.
bool PromotSystemManagers::IsPromotInterstitialReady() const
{
    return houseInterstitialReady;
}

bool PromotSystemManagers::IsFullScreenInterstitialReady() const
{
    return fullScreenInterstitialReady;
}

void PromotSystemManagers::SetHouseInterstitialsReady(bool house, bool fullScreen)
{
    houseInterstitialReady = house;
    fullScreenInterstitialReady = fullScreen;
}

void PromotSystemManagers::ShowInterstitialAds()
{
    if (!IsPromotInterstitialReady()) return;
    ++shownInterstitials;
}

void PromotSystemManagers::ShowFullScreenInterstitialAds()
{
    if (!IsFullScreenInterstitialReady()) return;
    ++shownFullScreen;
}

void PromotSystemManagers::OpenPromotMoreGames(bool publisherPage)
{
    if (publisherPage) {
        if (!accountUrl.empty()) SafeUrl::Open(accountUrl, this);
        return;
    }
    if (!hasLoadPromotGameList) {
        engine::Log::Warning("OpenPromotMoreGames: no promoted games loaded", this);
        return;
    }
    showingMoreGames = true;
}

void PromotSystemManagers::OpenGameMarketPage()
{
    SafeUrl::Open(gameUrl, this);
}

bool PromotSystemManagers::IsInShowingBanner()
{
    PromotSystemManagers* manager = Existing();
    return manager && manager->showingBanner;
}

void PromotSystemManagers::ShowBannerAd()
{
    if (!promotBannerReady) return;
    showingBanner = true;
}

void PromotSystemManagers::HideBannerAd()
{
    showingBanner = false;
}

void PromotSystemManagers::SetPromotBannerReady(bool ready)
{
    promotBannerReady = ready;
    if (!ready) showingBanner = false;
}

void PromotSystemManagers::Reflect(engine::TypeBuilder<PromotSystemManagers>& t)
{
    t.Field("enablePromot", &PromotSystemManagers::enablePromot);
    t.Field("accountUrl", &PromotSystemManagers::accountUrl);
    t.Field("gameUrl", &PromotSystemManagers::gameUrl);
}

}  // namespace PromotSystem
