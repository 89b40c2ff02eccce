#pragma once
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/platform/PlatformEventQueue.h"

namespace engine {

class AdNetworkClient;
class AnalyticsClient;
class AndroidBridge;
class Device;
class ExternalApps;

/// The engine system that owns the phone's services and brings their events to the main thread.
///
/// At start it holds the local implementations (LocalDevice, LocalExternalApps, LocalAndroidBridge,
/// AdNetworkSimulator, LocalAnalyticsClient); tests replace any of them through the setters. Once a
/// frame, in its OnUpdate (after Update, delayed calls and routines, before LateUpdate), it advances
/// every service by the frame's unscaled time and then delivers the queued events, in the order they
/// were posted. Events posted during that delivery wait for the next frame.
class PlatformServices : public EngineSystem {
public:
    /// Makes the local services; the device keeps its identifiers in Application::DataDirectory().
    PlatformServices();
    ~PlatformServices() override;
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    /// The live platform system, or null.
    static PlatformServices* Current() { return current_; }

    /// The device: identity, clock, vibration, orientation, sleep, quit. Owned by the system.
    Device& GetDevice() { return *device_; }
    /// URL opening and the installed-package check. Owned by the system.
    ExternalApps& GetApps() { return *apps_; }
    /// Calls into the Android application. Owned by the system.
    AndroidBridge& GetAndroidBridge() { return *android_; }
    /// The ad-mediation network's client. Owned by the system.
    AdNetworkClient& GetAds() { return *ads_; }
    /// The analytics service's client. Owned by the system.
    AnalyticsClient& GetAnalytics() { return *analytics_; }

    /// Replaces the device (null is ignored with an error log); the old one's undelivered events are dropped.
    void SetDevice(std::unique_ptr<Device> device);
    /// Replaces the apps service, as SetDevice.
    void SetApps(std::unique_ptr<ExternalApps> apps);
    /// Replaces the Android bridge, as SetDevice.
    void SetAndroidBridge(std::unique_ptr<AndroidBridge> bridge);
    /// Replaces the ad network client, as SetDevice.
    void SetAds(std::unique_ptr<AdNetworkClient> ads);
    /// Replaces the analytics client, as SetDevice.
    void SetAnalytics(std::unique_ptr<AnalyticsClient> analytics);

    /// The in-process clipboard's text.
    const std::string& ClipboardText() const { return clipboard_; }
    void SetClipboardText(std::string text) { clipboard_ = std::move(text); }

    /// The queue the services post their events to (any thread may post).
    PlatformEventQueue& Events() { return queue_; }

    /// Advances the services and delivers the queued events.
    void OnUpdate() override;

private:
    static PlatformServices* current_;
    PlatformEventQueue queue_;  // first in, last out: services post to it until they are gone
    std::unique_ptr<Device> device_;
    std::unique_ptr<ExternalApps> apps_;
    std::unique_ptr<AndroidBridge> android_;
    std::unique_ptr<AdNetworkClient> ads_;
    std::unique_ptr<AnalyticsClient> analytics_;
    std::string clipboard_;
};

}  // namespace engine
