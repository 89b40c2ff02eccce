/*
 * Answers from memory: an accepted address is appended to a list, repeats included, and a package
 * counts as installed when its exact name is in a set.
 */
#include "engine/platform/LocalExternalApps.h"

#include "engine/core/Log.h"

namespace engine {

bool LocalExternalApps::OpenUrl(const std::string& url)
{
    if (url.empty()) {
        Log::Warning("Open URL: the address is empty; nothing opened.");
        return false;
    }
    opened_.push_back(url);
    Log::Info("Open URL: " + url);
    return true;
}

bool LocalExternalApps::IsPackageInstalled(const std::string& packageId) const
{
    return installed_.count(packageId) > 0;
}

}  // namespace engine
