#include "game/services/ads/SimulatedAdScreen.h"

#include <cmath>

#include "engine/platform/AdNetworkSimulator.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
void Show(engine::GameObject* go, bool shown)
{
    if (go && go->ActiveSelf() != shown) go->SetActive(shown);
}
}  // namespace

void SimulatedAdScreen::LateUpdate()
{
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    engine::AdNetworkClient* client = platform ? &platform->GetAds() : nullptr;
    if (client != client_) {
        // Looked up again only when the ad client changes (a relaunch, a test's own client).
        client_ = client;
        simulator_ = dynamic_cast<engine::AdNetworkSimulator*>(client);
    }
    engine::AdNetworkSimulator* ads = simulator_;
    const bool open = ads && ads->IsShowingAd();
    const bool bannerShown = ads && !open && ads->IsBannerVisible();
    if (engine::GameObject* strip = banner.Get()) {
        Show(strip, bannerShown);
        if (bannerShown) {
            // The strip hugs the edge the banner was loaded for.
            const float edge = ads->BannerPosition() == engine::AdBannerPosition::Top ? 1.0f : 0.0f;
            if (auto* rt = engine::RectTransform::Cast(strip->GetTransform()); rt && rt->GetAnchorMin().y != edge) {
                rt->SetAnchorMin({0.5f, edge});
                rt->SetAnchorMax({0.5f, edge});
                rt->SetPivot({0.5f, edge});
            }
        }
    }
    Show(fullScreen.Get(), open);
    if (!open) {
        shownSeconds_ = -1;
        return;
    }
    const bool rewarded = ads->IsShowingRewardedVideo();
    const int seconds = static_cast<int>(std::ceil(ads->ShowSecondsLeft()));
    if (engine::Text* t = title.Get(); t && (shownSeconds_ < 0 || rewarded != shownRewarded_))
        t->SetText(rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT");
    if (engine::Text* t = countdown.Get(); t && seconds != shownSeconds_)
        t->SetText(rewarded ? "Your reward comes in " + std::to_string(seconds) + " s"
                            : "Closes in " + std::to_string(seconds) + " s");
    shownSeconds_ = seconds;
    shownRewarded_ = rewarded;
}

void SimulatedAdScreen::Reflect(engine::TypeBuilder<SimulatedAdScreen>& t)
{
    t.Field("banner", &SimulatedAdScreen::banner)
        .Field("fullScreen", &SimulatedAdScreen::fullScreen)
        .Field("title", &SimulatedAdScreen::title)
        .Field("countdown", &SimulatedAdScreen::countdown);
}
