/*
 * Keeps the axes and buttons of on-screen controls in two lists that are searched linearly by
 * name. Adding an entry first checks that its own list lacks the name, but an axis and a button
 * may share one. Controls write through shared handles or by name, and readers look at the same
 * objects, so a written value shows at once. Whenever a list gains or loses an entry, Changed
 * takes a new version, which makes readers' memos look their name up again.
 */
#include "engine/input/VirtualAxisRegistry.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

VirtualAxisRegistry* VirtualAxisRegistry::Main()
{
    InputSystem* input = InputSystem::Current();
    return input ? &input->MainAxes() : nullptr;
}

VirtualAxisRegistry* VirtualAxisRegistry::Second()
{
    InputSystem* input = InputSystem::Current();
    return input ? &input->SecondAxes() : nullptr;
}

bool VirtualAxisRegistry::RegisterAxis(std::shared_ptr<VirtualAxis> axis)
{
    if (!axis) {
        Log::Error("A null virtual axis cannot be registered (" + label + " registry).");
        return false;
    }
    if (AxisExists(axis->Name())) {
        Log::Error("There is already a virtual axis named " + axis->Name() + " registered (" + label + " registry).");
        return false;
    }
    // The registering control counts as the first user, so a later AcquireAxis raises the count to
    // 2 and its matching ReleaseAxis leaves the axis registered.
    axes_.push_back({std::move(axis), 1});
    Changed();
    return true;
}

// Handles held elsewhere keep the axis object alive, but values written to it no longer reach
// readers by name, and a later ReleaseAxis of it does nothing. The version moves only when an
// entry was removed, so memos stay valid after an unknown name.
void VirtualAxisRegistry::UnregisterAxis(std::string_view name)
{
    if (std::erase_if(axes_, [&](const auto& e) { return e.axis->Name() == name; }) > 0) Changed();
}

std::shared_ptr<VirtualAxis> VirtualAxisRegistry::AcquireAxis(const std::string& name)
{
    if (name.empty()) {
        Log::Error("A virtual axis needs a name (" + label + " registry).");
        return nullptr;
    }
    for (auto& e : axes_)
        if (e.axis->Name() == name) {
            // Joining an existing axis leaves the list as it was, so memos need no new version.
            ++e.users;
            return e.axis;
        }
    axes_.push_back({std::make_shared<VirtualAxis>(name), 1});
    Changed();
    return axes_.back().axis;
}

// Matches the handle, not the name, so a late release of an unregistered axis cannot take a user
// from a newer axis of the same name.
void VirtualAxisRegistry::ReleaseAxis(const std::shared_ptr<VirtualAxis>& axis)
{
    auto it = std::find_if(axes_.begin(), axes_.end(), [&](const auto& e) { return e.axis == axis; });
    if (it == axes_.end()) return;
    // With two users, the first release leaves 1 and the axis stays; the second reaches 0 and
    // removes it.
    if (--it->users <= 0) {
        axes_.erase(it);
        // Memos hold plain pointers, and the erased entry may have been the axis's last owner, so
        // they must not be used again.
        Changed();
    }
}

bool VirtualAxisRegistry::AxisExists(std::string_view name) const
{
    return FindAxisEntry(name) != nullptr;
}

// The readers look in place: a shared handle's copy costs two atomic counts per read.
const VirtualAxis* VirtualAxisRegistry::FindAxisEntry(std::string_view name) const
{
    for (const auto& e : axes_)
        if (e.axis->Name() == name) return e.axis.get();
    return nullptr;
}

const VirtualButton* VirtualAxisRegistry::FindButtonEntry(std::string_view name) const
{
    for (const auto& b : buttons_)
        if (b->Name() == name) return b.get();
    return nullptr;
}

std::shared_ptr<VirtualAxis> VirtualAxisRegistry::FindAxis(std::string_view name) const
{
    for (const auto& e : axes_)
        if (e.axis->Name() == name) return e.axis;
    return nullptr;
}

void VirtualAxisRegistry::SetAxis(std::string_view name, float value)
{
    if (auto a = FindAxis(name)) {
        // No new version is needed for a value: memos point at the axis itself and read what it
        // holds now.
        a->Update(value);
        return;
    }
    Log::Error("The virtual axis " + std::string(name) + " is not registered (" + label + " registry).");
}

// An axis at 0.3 reads 0.3, or 1 with raw. Unlike SetAxis, a missing name is not logged.
float VirtualAxisRegistry::GetAxis(std::string_view name, bool raw) const
{
    const VirtualAxis* a = FindAxisEntry(name);
    if (!a) return 0.0f;
    return raw ? a->GetValueRaw() : a->GetValue();
}

bool VirtualAxisRegistry::RegisterButton(std::shared_ptr<VirtualButton> button)
{
    if (!button) {
        Log::Error("A null virtual button cannot be registered (" + label + " registry).");
        return false;
    }
    if (ButtonExists(button->Name())) {
        Log::Error("There is already a virtual button named " + button->Name() + " registered (" + label +
                   " registry).");
        return false;
    }
    buttons_.push_back(std::move(button));
    Changed();
    return true;
}

void VirtualAxisRegistry::UnregisterButton(std::string_view name)
{
    if (std::erase_if(buttons_, [&](const auto& b) { return b->Name() == name; }) > 0) Changed();
}

bool VirtualAxisRegistry::ButtonExists(std::string_view name) const
{
    return FindButtonEntry(name) != nullptr;
}

std::shared_ptr<VirtualButton> VirtualAxisRegistry::FindButton(std::string_view name) const
{
    for (const auto& b : buttons_)
        if (b->Name() == name) return b;
    return nullptr;
}

void VirtualAxisRegistry::SetButtonDown(std::string_view name)
{
    if (auto b = FindButton(name)) {
        b->Pressed();
        return;
    }
    Log::Error("The virtual button " + std::string(name) + " is not registered (" + label + " registry).");
}

void VirtualAxisRegistry::SetButtonUp(std::string_view name)
{
    if (auto b = FindButton(name)) {
        b->Released();
        return;
    }
    Log::Error("The virtual button " + std::string(name) + " is not registered (" + label + " registry).");
}

bool VirtualAxisRegistry::GetButton(std::string_view name) const
{
    const VirtualButton* b = FindButtonEntry(name);
    return b && b->GetButton();
}

// An axis hides a button of the same name even while it reads 0: with the axis at 0 and the button
// held, the result is 0.
float VirtualAxisRegistry::AxisOrButton(std::string_view name) const
{
    // Read in place: cars read their axes every frame and step.
    for (const auto& e : axes_)
        if (e.axis->Name() == name) return e.axis->GetValue();
    for (const auto& b : buttons_)
        if (b->Name() == name) return b->GetButton() ? 1.0f : 0.0f;
    return 0.0f;
}

bool VirtualAxisRegistry::GetButtonDown(std::string_view name) const
{
    const VirtualButton* b = FindButtonEntry(name);
    return b && b->GetButtonDown();
}

bool VirtualAxisRegistry::GetButtonUp(std::string_view name) const
{
    const VirtualButton* b = FindButtonEntry(name);
    return b && b->GetButtonUp();
}

void VirtualAxisRegistry::Clear()
{
    axes_.clear();
    buttons_.clear();
    Changed();
}

// The first value given out is 1, so a fresh Memo, whose version is 0, never matches and is
// resolved on its first read.
uint64_t VirtualAxisRegistry::NextVersion()
{
    static uint64_t last = 0;
    return ++last;
}

// Misses are stored as null too, so an unregistered name is not searched for again until the lists
// change. The memo does not record the name, so each one must be used with a single name.
void VirtualAxisRegistry::Resolve(std::string_view name, Memo& memo) const
{
    memo.owner = this;
    memo.version = version_;
    memo.axis = FindAxisEntry(name);
    memo.button = FindButtonEntry(name);
}

// Returns copies, which stay valid when axes are later removed.
std::vector<std::string> VirtualAxisRegistry::AxisNames() const
{
    std::vector<std::string> out;
    for (const auto& e : axes_) out.push_back(e.axis->Name());
    return out;
}

}  // namespace engine
