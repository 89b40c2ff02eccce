/*
 * Holds toggles that exclude one another and switches the others off when one goes on. Toggles add
 * and remove themselves as they are enabled, disabled or moved, and Toggle::Set calls back into
 * NotifyToggleOn. The list keeps the order of joining, which decides the toggle that counts as
 * first.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t)
{
    t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff).Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    for (auto& t : toggles_)
        if (t.Get() == toggle) return;
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    // References that have become null are dropped in the same pass.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback)
{
    // A listener may add or remove toggles, which would invalidate a loop over toggles_ itself, so
    // the loop runs over a copy.
    std::vector<Ref<Toggle>> list = toggles_;
    for (auto& ref : list) {
        Toggle* t = ref.Get();
        if (!t || t == toggle || !t->isOn) continue;
        t->isOn = false;
        t->PlayEffect(t->toggleTransition == ToggleTransition::None);
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (auto& ref : toggles_)
        if (Toggle* t = ref.Get(); t && t->isOn) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const
{
    for (auto& ref : toggles_)
        if (Toggle* t = ref.Get(); t && t->isOn) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    bool old = allowSwitchOff;
    // With this false, Set would turn the last toggle straight back on, since by then no toggle is
    // on.
    allowSwitchOff = true;
    std::vector<Ref<Toggle>> list = toggles_;
    for (auto& ref : list)
        if (Toggle* t = ref.Get()) {
            if (sendCallback)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState()
{
    if (allowSwitchOff || AnyTogglesOn()) return;
    for (auto& ref : toggles_)
        if (Toggle* t = ref.Get()) {
            // Goes through Set, so listeners hear of the toggle chosen here.
            t->SetIsOn(true);
            return;
        }
}

void ToggleGroup::Start()
{
    EnsureValidState();
}

void ToggleGroup::OnEnable()
{
    EnsureValidState();
}

}  // namespace engine
