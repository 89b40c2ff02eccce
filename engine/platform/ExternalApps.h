#pragma once
#include <string>

#include "engine/platform/PlatformService.h"

namespace engine {

/// The phone's ways out of the game: opening addresses (web pages, store pages) and asking which
/// applications are installed.
class ExternalApps : public PlatformService {
public:
    /// Hands `url` to the system's opener; false when it is empty or cannot be opened.
    virtual bool OpenUrl(const std::string& url) = 0;
    /// True when the application with package identifier `packageId` is installed.
    virtual bool IsPackageInstalled(const std::string& packageId) const = 0;
};

}  // namespace engine
