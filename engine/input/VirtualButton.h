#pragma once
#include <cstdint>
#include <string>

namespace engine {

/// A named button written by an on-screen control and read by name through a VirtualAxisRegistry.
/// Down and up are frame events. Controls press from pointer events, which arrive after Update,
/// so a press or release reads true during the frame that follows it (a press made between frames
/// reads true during the next frame).
class VirtualButton {
public:
    /// A released button named `name`.
    explicit VirtualButton(std::string name) : name_(std::move(name)) {}

    /// The name it registers under.
    const std::string& Name() const { return name_; }
    /// Presses the button.
    void Pressed();
    /// Releases the button.
    void Released();
    /// True while held.
    bool GetButton() const { return pressed_; }
    /// True during the frame after the press.
    bool GetButtonDown() const;
    /// True during the frame after the release.
    bool GetButtonUp() const;

private:
    std::string name_;
    bool pressed_ = false;
    int64_t downFrame_ = -1;
    int64_t upFrame_ = -1;
};

}  // namespace engine
