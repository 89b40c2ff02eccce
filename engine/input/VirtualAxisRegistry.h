#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualButton.h"

namespace engine {

/// Axes and buttons of on-screen controls by name. The engine keeps two separate registries (Main and
/// Second); a name registered in one is unknown to the other. Controls register their axis while
/// they are enabled and unregister it when disabled; readers ask by name.
class VirtualAxisRegistry {
public:
    /// The main registry of the running engine (the on-screen joystick and d-pad toolkit), or null.
    static VirtualAxisRegistry* Main();
    /// The second, separate registry of the running engine, or null.
    static VirtualAxisRegistry* Second();

    /// Registers `axis` under its name; false with an error log when the name is taken or axis is null.
    bool RegisterAxis(std::shared_ptr<VirtualAxis> axis);
    /// Unregisters the axis named `name` whatever its users; unknown names are ignored.
    void UnregisterAxis(std::string_view name);
    /// The axis registered as `name`, registered anew when there is none; counts the caller as one of
    /// its users. Controls that write one axis between them share it this way. Null with an empty name.
    std::shared_ptr<VirtualAxis> AcquireAxis(const std::string& name);
    /// Drops one user of `axis`; it leaves the registry with its last user, so a control switched
    /// off never takes the axis from the others still writing it. Ignored when `axis` is not registered.
    void ReleaseAxis(const std::shared_ptr<VirtualAxis>& axis);
    /// True when an axis of that name is registered.
    bool AxisExists(std::string_view name) const;
    /// The registered axis named `name`, or null.
    std::shared_ptr<VirtualAxis> FindAxis(std::string_view name) const;
    /// Writes the registered axis `name`; an error log when it is not registered.
    void SetAxis(std::string_view name, float value);
    /// The value of axis `name` (its sign only with `raw`); 0 when no such axis is registered.
    float GetAxis(std::string_view name, bool raw = false) const;

    /// Registers `button` under its name; false with an error log when the name is taken.
    bool RegisterButton(std::shared_ptr<VirtualButton> button);
    /// Unregisters the button `name`; unknown names are ignored.
    void UnregisterButton(std::string_view name);
    /// True when a button of that name is registered.
    bool ButtonExists(std::string_view name) const;
    /// The registered button `name`, or null.
    std::shared_ptr<VirtualButton> FindButton(std::string_view name) const;
    /// Presses or releases the registered button `name`; an error log when it is not registered.
    void SetButtonDown(std::string_view name);
    void SetButtonUp(std::string_view name);
    /// Held / pressed last frame / released last frame; false for unknown names.
    bool GetButton(std::string_view name) const;
    /// The axis `name`'s value when there is one, else 1 while the button `name` is held, else 0.
    float AxisOrButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    /// What one reader found for one name, kept by the reader between reads: the name is looked up
    /// again only after this registry's axes or buttons changed (or for another registry).
    struct Memo {
        const VirtualAxisRegistry* owner = nullptr;
        uint64_t version = 0;
        const VirtualAxis* axis = nullptr;
        const VirtualButton* button = nullptr;
    };
    /// AxisOrButton(name) and GetButton(name), through the reader's memo for `name`.
    float AxisOrButton(std::string_view name, Memo& memo) const
    {
        if (memo.owner != this || memo.version != version_) Resolve(name, memo);
        if (memo.axis) return memo.axis->GetValue();
        return memo.button && memo.button->GetButton() ? 1.0f : 0.0f;
    }
    bool GetButton(std::string_view name, Memo& memo) const
    {
        if (memo.owner != this || memo.version != version_) Resolve(name, memo);
        return memo.button && memo.button->GetButton();
    }

    /// Forgets every axis and button.
    void Clear();
    /// Names of the registered axes, in registration order.
    std::vector<std::string> AxisNames() const;

    /// The registry's label for logs ("main" or "second").
    std::string label;

private:
    const VirtualAxis* FindAxisEntry(std::string_view name) const;
    const VirtualButton* FindButtonEntry(std::string_view name) const;
    void Resolve(std::string_view name, Memo& memo) const;
    // Taken anew from a process-wide count at every change of the lists, so that no two states of
    // any registries share a value.
    static uint64_t NextVersion();
    void Changed() { version_ = NextVersion(); }
    uint64_t version_ = NextVersion();

    struct AxisEntry {
        std::shared_ptr<VirtualAxis> axis;
        int users = 1;
    };
    std::vector<AxisEntry> axes_;
    std::vector<std::shared_ptr<VirtualButton>> buttons_;
};

}  // namespace engine
