#include "game/services/ads/SafeUrl.h"

#include "engine/core/Log.h"
#include "engine/platform/ExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "game/promotion/PromotPlatForm.h"

bool SafeUrl::IsAllowed(const std::string& url)
{
    // One rule for every link the game opens: the promotion library's store-link rule.
    return PromotSystem::PromotPlatForm::IsOpenableUrl(url);
}

bool SafeUrl::Open(const std::string& url, const engine::Object* context)
{
    if (!IsAllowed(url)) {
        engine::Log::Warning("Link not opened: only https, market:// and store links are allowed", context);
        return false;
    }
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    return platform && platform->GetApps().OpenUrl(url);
}
