/*
 * Plays the Android side with numbered handles: CurrentActivity gives the activity, and Call leads
 * from it to the package manager and on to a launch intent. Both record the call first and only
 * then test for a set failure and the platform, so failed calls are listed too.
 */
#include "engine/platform/LocalAndroidBridge.h"

#include "engine/core/Application.h"

namespace engine {

namespace {
// Handles start at 1 because 0 means null; nextHandle_ starts at 3, so intents never share a
// handle with these two.
constexpr std::uint64_t kActivity = 1;
constexpr std::uint64_t kPackageManager = 2;
}  // namespace

LocalAndroidBridge::LocalAndroidBridge(std::function<bool(const std::string&)> isInstalled)
    : isInstalled_(std::move(isInstalled))
{
}

Result<AndroidObject> LocalAndroidBridge::CurrentActivity()
{
    calls_.push_back("currentActivity");
    if (!failure_.empty()) return Result<AndroidObject>::Fail(failure_);
    if (!Application::IsAndroid())
        return Result<AndroidObject>::Fail("The Android bridge is not available on this platform");
    return Result<AndroidObject>::Ok(AndroidObject{kActivityClass, kActivity});
}

Result<AndroidObject> LocalAndroidBridge::Call(const AndroidObject& target, const std::string& method,
                                               const std::vector<std::string>& args)
{
    std::string call = method;
    if (!args.empty()) {
        call += "(";
        // The method "open" with arguments a and b is recorded as open(a, b); without arguments
        // the brackets are left out.
        for (std::size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + args[i];
        call += ")";
    }
    calls_.push_back(call);
    using R = Result<AndroidObject>;
    if (!failure_.empty()) return R::Fail(failure_);
    if (!Application::IsAndroid()) return R::Fail("The Android bridge is not available on this platform");
    if (target.IsNull()) return R::Fail("java.lang.NullPointerException: call of " + method + " on a null object");

    // Targets are recognised by handle alone; className serves only the error text below.
    if (target.handle == kActivity && method == "getPackageManager" && args.empty())
        return R::Ok(AndroidObject{kPackageManagerClass, kPackageManager});
    if (target.handle == kPackageManager && method == "getLaunchIntentForPackage" && args.size() == 1) {
        if (isInstalled_ && isInstalled_(args[0])) return R::Ok(AndroidObject{kIntentClass, nextHandle_++});
        // A package that is not installed is still a successful call, so callers must test IsNull
        // as well as the result. Without an isInstalled_ function, every package counts as not
        // installed.
        return R::Ok(AndroidObject{});
    }
    return R::Fail("java.lang.NoSuchMethodError: no method " + method + " with " + std::to_string(args.size()) +
                   " arguments in " + target.className);
}

}  // namespace engine
