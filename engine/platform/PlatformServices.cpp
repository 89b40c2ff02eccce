/*
 * Owns five services and the queue they share, and connects them with lambdas: the bridge asks the
 * apps service about packages, while the ads and analytics clients ask the device for the
 * advertiser identifier and the time. The lambdas capture this object and read the slot at each
 * call, so a replaced device or apps service is picked up without rewiring.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdNetworkSimulator.h"
#include "engine/platform/LocalAnalyticsClient.h"
#include "engine/platform/LocalAndroidBridge.h"
#include "engine/platform/LocalDevice.h"
#include "engine/platform/LocalExternalApps.h"

namespace engine {

PlatformServices* PlatformServices::current_ = nullptr;

namespace {

template <class T>
void Replace(PlatformEventQueue& queue, std::unique_ptr<T>& slot, std::unique_ptr<T> next, const char* what)
{
    if (!next) {
        Log::Error(std::string("Platform: a null ") + what + " was given; the current one stays.");
        return;
    }
    // Must come before the assignment, which destroys the old service: its queued events may point
    // into it. The service's address is the key, so only events posted with that address as owner
    // are found.
    queue.DropFrom(slot.get());
    slot = std::move(next);
}

}  // namespace

PlatformServices::PlatformServices()
{
    current_ = this;
    device_ = std::make_unique<LocalDevice>(Application::DataDirectory());
    apps_ = std::make_unique<LocalExternalApps>();
    android_ =
        std::make_unique<LocalAndroidBridge>([this](const std::string& id) { return apps_->IsPackageInstalled(id); });
    ads_ = std::make_unique<AdNetworkSimulator>(queue_, [this] { return device_->AdvertiserId(); });
    analytics_ = std::make_unique<LocalAnalyticsClient>(queue_, Application::DataDirectory(),
                                                        [this] { return device_->UtcNow().ToIsoString(); });
}

PlatformServices::~PlatformServices()
{
    // The analytics client may still be finishing a check on its thread; it goes first, then those
    // that call back into the device.
    analytics_.reset();
    ads_.reset();
    android_.reset();
    apps_.reset();
    device_.reset();
    // If a newer system has taken the pointer meanwhile, it stays current.
    if (current_ == this) current_ = nullptr;
}

void PlatformServices::SetDevice(std::unique_ptr<Device> device)
{
    Replace(queue_, device_, std::move(device), "device");
}
void PlatformServices::SetApps(std::unique_ptr<ExternalApps> apps)
{
    Replace(queue_, apps_, std::move(apps), "apps service");
}
void PlatformServices::SetAndroidBridge(std::unique_ptr<AndroidBridge> bridge)
{
    Replace(queue_, android_, std::move(bridge), "Android bridge");
}
void PlatformServices::SetAds(std::unique_ptr<AdNetworkClient> ads)
{
    Replace(queue_, ads_, std::move(ads), "ad network client");
}
void PlatformServices::SetAnalytics(std::unique_ptr<AnalyticsClient> analytics)
{
    Replace(queue_, analytics_, std::move(analytics), "analytics client");
}

void PlatformServices::OnUpdate()
{
    // Each service gets the same time step. Delivery comes last, so events posted during these
    // Advance calls run in this frame and not the next.
    const double dt = Time::UnscaledDeltaTime();
    device_->Advance(dt);
    apps_->Advance(dt);
    android_->Advance(dt);
    ads_->Advance(dt);
    analytics_->Advance(dt);
    queue_.Deliver();
}

}  // namespace engine
