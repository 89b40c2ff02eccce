#include "game/promotion/PromotSystemManagers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/ExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "game/services/ads/RunOnceFlags.h"

namespace PromotSystem {

engine::Ref<PromotSystemManagers> PromotSystemManagers::instance;

namespace {
constexpr const char* kName = "PromotSystemManagers";
}

PromotSystemManagers* PromotSystemManagers::Existing() { return instance.Get(); }

PromotSystemManagers* PromotSystemManagers::Instance() { return RunOnceFlags::FindOrCreateOnce(instance, kName); }

void PromotSystemManagers::Awake()
{
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    RunOnceFlags::Claim(kName);
    engine::DontDestroyOnLoad(GetGameObject());
}

// House interstitials need downloaded promotion items; none exist until the promotion service
// delivers games, so both kinds answer not ready and their show calls have nothing to show.
bool PromotSystemManagers::IsPromotInterstitialReady() const { return false; }

bool PromotSystemManagers::IsFullScreenInterstitialReady() const { return false; }

void PromotSystemManagers::ShowInterstitialAds()
{
    if (!IsPromotInterstitialReady()) return;
}

void PromotSystemManagers::ShowFullScreenInterstitialAds()
{
    if (!IsFullScreenInterstitialReady()) return;
}

void PromotSystemManagers::OpenPromotMoreGames(bool publisherPage)
{
    if (publisherPage) {
        engine::PlatformServices* platform = engine::PlatformServices::Current();
        if (platform && !accountUrl.empty()) platform->GetApps().OpenUrl(accountUrl);
        return;
    }
    if (!hasLoadPromotGameList) engine::Log::Warning("OpenPromotMoreGames: no promoted games loaded", this);
}

void PromotSystemManagers::Reflect(engine::TypeBuilder<PromotSystemManagers>& t)
{
    t.Field("enablePromot", &PromotSystemManagers::enablePromot);
    t.Field("accountUrl", &PromotSystemManagers::accountUrl);
}

}  // namespace PromotSystem
