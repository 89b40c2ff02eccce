/*
 * Keeps an on/off value in step with its check mark, its group and its listeners. Clicks and both
 * setters end in Set, where the group can overrule the new value before the mark and the event
 * follow it. The group field names the wanted group, while registeredGroup_ is the one this toggle
 * has joined, through OnEnable or SetGroup.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Reflect(TypeBuilder<Toggle>& t)
{
    t.Field("isOn", &Toggle::isOn)
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

ToggleGroup* Toggle::GetGroup() const
{
    return group.Get();
}

void Toggle::SetIsOn(bool value)
{
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    Set(value, false);
}

void Toggle::Set(bool value, bool sendCallback)
{
    if (isOn == value) return;
    // Stored before the group is asked, so AnyTogglesOn already counts this toggle with its new
    // value. Switching off the only one on makes it return false, and without allowSwitchOff isOn
    // goes back to true.
    isOn = value;
    ToggleGroup* g = registeredGroup_.Get();
    if (g && g->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // A group without switch-off keeps one toggle on: turning the last one off is refused.
        if (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // After a refused switch-off isOn is true and value is false, so no event fires.
    if (sendCallback && isOn == value) onValueChanged.Invoke(isOn);
}

void Toggle::PlayEffect(bool instant)
{
    if (Graphic* g = graphic.Get()) g->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::SetGroup(ToggleGroup* newGroup)
{
    group = newGroup;
    // group already holds the new one, so the old list is found through registeredGroup_. An
    // inactive toggle then joins nothing until OnEnable.
    if (ToggleGroup* old = registeredGroup_.Get()) old->UnregisterToggle(this);
    registeredGroup_ = nullptr;
    if (newGroup && IsActiveAndEnabled()) {
        newGroup->RegisterToggle(this);
        registeredGroup_ = newGroup;
        if (isOn) newGroup->NotifyToggleOn(this, true);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) {
        g->RegisterToggle(this);
        registeredGroup_ = g;
        if (isOn && g->IsActiveAndEnabled()) g->NotifyToggleOn(this, true);
    }
    PlayEffect(true);
}

void Toggle::OnDisable()
{
    if (ToggleGroup* g = registeredGroup_.Get()) g->UnregisterToggle(this);
    registeredGroup_ = nullptr;
    Selectable::OnDisable();
}

void Toggle::Start()
{
    PlayEffect(true);
}

}  // namespace engine
