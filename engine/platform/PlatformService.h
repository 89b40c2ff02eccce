#pragma once

namespace engine {

/// Base of the platform services (device, apps, Android bridge, ads, analytics). The platform system
/// owns one of each and gives every service the frame's time before it delivers queued events.
class PlatformService {
public:
    virtual ~PlatformService() = default;
    /// Main thread, once a frame before events are delivered: `unscaledDelta` seconds have passed.
    virtual void Advance(double unscaledDelta) {}
};

}  // namespace engine
