#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class Toggle;

/// Keeps at most one of its toggles on; without allowSwitchOff exactly one stays on once any is.
class ToggleGroup : public Behaviour {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<ToggleGroup>& t);

    /// Turns every other toggle of the group off (their onValueChanged fires with `sendCallback`).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    /// Adds / removes a toggle (toggles do this themselves).
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    /// True when some toggle of the group is on.
    bool AnyTogglesOn() const;
    /// The toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    /// The first toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    /// Turns every toggle off, allowed or not.
    void SetAllTogglesOff(bool sendCallback = true);
    /// Without allowSwitchOff, turns the first toggle on when none is.
    void EnsureValidState();

    /// Hooks the engine and the event system call.
    void Start() override;
    void OnEnable() override;

    bool allowSwitchOff = false;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
