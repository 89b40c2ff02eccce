#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/platform/ExternalApps.h"

namespace engine {

/// The local stand-in: opened addresses are logged and recorded and go nowhere; installed packages
/// are a list that tests fill.
class LocalExternalApps : public ExternalApps {
public:
    /// Records and logs `url` ("Open URL: " + url); an empty address is refused with a warning.
    bool OpenUrl(const std::string& url) override;
    bool IsPackageInstalled(const std::string& packageId) const override;

    /// Every address opened so far, in order.
    const std::vector<std::string>& OpenedUrls() const { return opened_; }
    /// Forgets the opened addresses.
    void ClearOpenedUrls() { opened_.clear(); }
    /// Marks `packageId` installed.
    void InstallPackage(const std::string& packageId) { installed_.insert(packageId); }
    /// Marks `packageId` not installed.
    void UninstallPackage(const std::string& packageId) { installed_.erase(packageId); }

private:
    std::vector<std::string> opened_;
    std::set<std::string, std::less<>> installed_;
};

}  // namespace engine
