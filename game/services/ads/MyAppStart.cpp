/*
 * Brings up the ad network client straight from the platform services: Start configures it, logs
 * its details, validates the integration and then initialises it. Later pause changes are
 * forwarded to the same client. Without platform services there is no client, and these steps are
 * skipped.
 */
#include "game/services/ads/MyAppStart.h"

#include "engine/core/Log.h"
#include "engine/platform/AdNetworkClient.h"
#include "engine/platform/PlatformServices.h"

namespace {
// Looked up anew on every call; null when there are no platform services.
engine::AdNetworkClient* Client()
{
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    return platform ? &platform->GetAds() : nullptr;
}

// Advertiser ids identify the device: only their start is logged.
std::string Masked(const std::string& id)
{
    // An id of four characters or fewer is hidden entirely: "abcd" gives "...", while "abcdef"
    // gives "abcd...".
    return id.size() <= 4 ? std::string("...") : id.substr(0, 4) + "...";
}
}  // namespace

void MyAppStart::Start()
{
    engine::Log::Info("MyAppStart Start", this);
    engine::AdNetworkClient* client = Client();
    if (!client) return;
    client->SetClientSideCallbacks(true);
    engine::Log::Info("AdvertiserId : " + Masked(client->AdvertiserId()), this);
    validateIntegration();
    engine::Log::Info(client->VersionText(), this);
    engine::Log::Info("Init ad network", this);
    // Set before Initialize so the client already has the id when it starts; an empty id is not
    // passed on.
    if (!uniqueUserId.empty()) client->SetUserId(uniqueUserId);
    client->Initialize(appKey, {});
    if (setAdaptersDebug) client->SetMediationDebugLogging(true);
}

void MyAppStart::validateIntegration()
{
    engine::Log::Info("validateIntegration", this);
    // Fetches the client itself because reflection also exposes this method, so it can be called
    // apart from Start.
    if (engine::AdNetworkClient* client = Client()) client->ValidateIntegration();
}

void MyAppStart::OnApplicationPause(bool paused)
{
    engine::Log::Info(std::string("OnApplicationPause : ") + (paused ? "True" : "False"), this);
    if (engine::AdNetworkClient* client = Client()) client->SetApplicationPaused(paused);
}

void MyAppStart::Reflect(engine::TypeBuilder<MyAppStart>& t)
{
    t.Field("uniqueUserId", &MyAppStart::uniqueUserId)
        .Field("appKey", &MyAppStart::appKey)
        .Field("setAdaptersDebug", &MyAppStart::setAdaptersDebug)
        .Method("validateIntegration", &MyAppStart::validateIntegration);
}
