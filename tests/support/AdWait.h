#pragma once
#include "engine/platform/AdNetworkSimulator.h"
#include "engine/platform/PlatformServices.h"

namespace testing_support {

/// True while the local ad network has an interstitial or a rewarded video open: it covers the
/// screen and takes every tap until it closes.
inline bool AdOpen()
{
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    auto* ads = platform ? dynamic_cast<engine::AdNetworkSimulator*>(&platform->GetAds()) : nullptr;
    return ads && ads->IsShowingAd();
}

/// Runs `step` (one frame) until no ad is open, for at most `frames` frames.
template <class Step>
void WaitOutOpenAd(Step step, int frames = 2000)
{
    for (int i = 0; i < frames && AdOpen(); ++i) step();
}

}  // namespace testing_support
