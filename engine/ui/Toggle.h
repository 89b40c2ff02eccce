#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

/// How a toggle's check mark appears: at once, or fading.
enum class ToggleTransition { None = 0, Fade = 1 };

/// An on/off control. Clicking flips it; setting isOn from code does the same as a click would:
/// onValueChanged fires whenever the value changes, whoever changed it (SetIsOnWithoutNotify does
/// not fire). The check mark `graphic` is shown while on. In a group, at most one toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<Toggle>& t);

    /// The value.
    bool GetIsOn() const { return isOn; }
    /// Sets the value; onValueChanged fires when it changes (and the group turns the others off).
    void SetIsOn(bool value);
    /// Sets the value without firing onValueChanged.
    void SetIsOnWithoutNotify(bool value);
    /// The group, or null.
    ToggleGroup* GetGroup() const;
    /// Moves the toggle into `group` (null: out of any group).
    void SetGroup(ToggleGroup* group);

    /// Hooks the engine and the event system call.
    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool isOn = false;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);
    Ref<ToggleGroup> registeredGroup_;
};

}  // namespace engine
