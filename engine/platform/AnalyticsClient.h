#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/DependencyCheck.h"
#include "engine/platform/PlatformService.h"

namespace engine {

/// The analytics service's client: a dependency check before use, events with no parameter or one
/// integer parameter, the user's id and properties, the collection switch and the session times.
class AnalyticsClient : public PlatformService {
public:
    /// Name of the predefined user property that tells how the user signed up.
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    /// Starts checking (and where possible repairing) what the client needs. The check runs on another
    /// thread; its result reaches the main thread through the returned operation.
    virtual std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync() = 0;
    /// Sends the event `name`.
    virtual void LogEvent(const std::string& name) = 0;
    /// Sends the event `name` with one integer parameter.
    virtual void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t parameterValue) = 0;
    /// Sets the user identifier sent with later events.
    virtual void SetUserId(const std::string& userId) = 0;
    /// Sets the user property `name` to `value`.
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    /// Switches the collection of events on or off (on at start).
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// Sets how long a session must last to count, in seconds.
    virtual void SetMinimumSessionDuration(double seconds) = 0;
    /// Sets how long without activity ends a session, in seconds.
    virtual void SetSessionTimeoutDuration(double seconds) = 0;
};

}  // namespace engine
