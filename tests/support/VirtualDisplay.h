#pragma once
#include <sys/types.h>

#include <string>

namespace testing_support {

/// A private X server (Xvfb) for a test's window, stopped with the object.
class VirtualDisplay {
public:
    /// Starts Xvfb on a free display; false when Xvfb is not installed or does not come up.
    bool Start();
    ~VirtualDisplay();
    /// The display name, ":N".
    const std::string& Name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace testing_support
