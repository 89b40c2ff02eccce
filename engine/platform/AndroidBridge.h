#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/PlatformService.h"

namespace engine {

/// An object on the Android side of the bridge, by class name and handle. Handle 0 is a null reference
/// (a call that returned nothing).
struct AndroidObject {
    std::string className;
    std::uint64_t handle = 0;
    /// True for a null reference.
    bool IsNull() const { return handle == 0; }
};

/// Calls into the Android application from the game: the running activity and methods on the objects
/// it hands out. Every failure of the Android side comes back as a failed result with its message.
class AndroidBridge : public PlatformService {
public:
    /// The running activity. Fails off Android.
    virtual Result<AndroidObject> CurrentActivity() = 0;
    /// Calls `method` on `target` with text arguments and returns the object it gives back (possibly
    /// null). Fails for a null or unknown target or an unknown method.
    virtual Result<AndroidObject> Call(const AndroidObject& target, const std::string& method,
                                       const std::vector<std::string>& args = {}) = 0;
};

}  // namespace engine
