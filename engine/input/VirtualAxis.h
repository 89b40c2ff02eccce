#pragma once
#include <string>

namespace engine {

/// A named value written by an on-screen control (joystick, d-pad, steering buttons, tilt) and read
/// by name through a VirtualAxisRegistry. The control owns it and registers it while it is enabled.
class VirtualAxis {
public:
    /// An axis named `name` reading 0.
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}

    /// The name it registers under.
    const std::string& Name() const { return name_; }
    /// The value last written (not clamped: tilt axes go beyond -1..1).
    float GetValue() const { return value_; }
    /// -1, 0 or 1 by the sign of the value.
    float GetValueRaw() const { return value_ > 0 ? 1.0f : (value_ < 0 ? -1.0f : 0.0f); }
    /// Writes the value.
    void Update(float value) { value_ = value; }

private:
    std::string name_;
    float value_ = 0.0f;
};

}  // namespace engine
