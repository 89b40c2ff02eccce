#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AndroidBridge.h"

namespace engine {

/// The local Android side: an activity whose "getPackageManager" gives a package manager, whose
/// "getLaunchIntentForPackage" with a package identifier gives a launch intent when that package is
/// installed and null otherwise. Other methods fail as unknown. Available only while the application
/// runs as an Android build.
class LocalAndroidBridge : public AndroidBridge {
public:
    /// `isInstalled` answers whether a package is installed (normally the ExternalApps service).
    explicit LocalAndroidBridge(std::function<bool(const std::string&)> isInstalled);

    Result<AndroidObject> CurrentActivity() override;
    Result<AndroidObject> Call(const AndroidObject& target, const std::string& method,
                               const std::vector<std::string>& args = {}) override;

    /// Every call so far as "method" or "method(arg, ...)", in order (CurrentActivity as "currentActivity").
    const std::vector<std::string>& Calls() const { return calls_; }
    /// Makes every later call fail with `message` until cleared with an empty text.
    void SetFailureForTesting(std::string message) { failure_ = std::move(message); }

    static constexpr const char* kActivityClass = "android.app.Activity";
    static constexpr const char* kPackageManagerClass = "android.content.pm.PackageManager";
    static constexpr const char* kIntentClass = "android.content.Intent";

private:
    std::function<bool(const std::string&)> isInstalled_;
    std::vector<std::string> calls_;
    std::string failure_;
    std::uint64_t nextHandle_ = 3;  // 1: the activity, 2: its package manager
};

}  // namespace engine
