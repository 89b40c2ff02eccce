#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class AdNetworkClient;
class AdNetworkSimulator;
class Text;
}  // namespace engine

/// What the local ad network shows on screen: its banner as a strip at the top or the bottom while
/// one is loaded and not hidden, and over everything, taking every tap, the interstitial or
/// rewarded video that is open, with the seconds until it closes. Lives on the ad adapter's object.
class SimulatedAdScreen : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::GameObject> fullScreen;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<SimulatedAdScreen>& t);

private:
    engine::AdNetworkClient* client_ = nullptr;
    engine::AdNetworkSimulator* simulator_ = nullptr;
    int shownSeconds_ = -1;
    bool shownRewarded_ = false;
};
