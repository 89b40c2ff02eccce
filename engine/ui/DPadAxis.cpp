/*
 * Turns presses on an on-screen pad into values of a virtual axis. OnEnable acquires the axis from
 * the chosen registry, OnPointerDown writes the clamped multiplier and stores the finger id, and
 * Reset writes 0 and forgets the finger. OnPointerUp, ReleaseFinger and OnDisable all end in
 * Reset, the first two after matching the finger id.
 */
#include "engine/ui/DPadAxis.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void DPadAxis::Reflect(TypeBuilder<DPadAxis>& t)
{
    t.Field("axisName", &DPadAxis::axisName)
        .Field("multiplier", &DPadAxis::multiplier)
        .Field("secondRegistry", &DPadAxis::secondRegistry)
        .Method("ReleaseFinger", &DPadAxis::ReleaseFinger);
}

namespace {
VirtualAxisRegistry* RegistryOf(bool second)
{
    return second ? VirtualAxisRegistry::Second() : VirtualAxisRegistry::Main();
}

std::string Number(float v)
{
    // Whole values print without a fraction: 1.0 gives "1", while 0.5 falls through to %g and
    // gives "0.5". The size limit keeps the cast within int64_t.
    if (v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(int64_t(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
}  // namespace

void DPadAxis::OnEnable()
{
    VirtualAxisRegistry* reg = RegistryOf(secondRegistry);
    if (!reg) return;
    // Pads writing one axis (the gear pedal, the helicopter's stick pads) share it, so switching one
    // panel off leaves the axis to the pads still shown.
    axis_ = reg->AcquireAxis(axisName);
    registered_ = axis_ != nullptr;
}

void DPadAxis::OnDisable()
{
    // Reset comes before ReleaseAxis, so a pad disabled while pressed writes 0 while it still
    // holds the axis.
    if (lastFingerId_ != -1) Reset();
    if (registered_)
        if (VirtualAxisRegistry* reg = RegistryOf(secondRegistry)) reg->ReleaseAxis(axis_);
    registered_ = false;
}

void DPadAxis::OnPointerDown(PointerEventData& eventData)
{
    InputSystem* in = InputSystem::Current();
    if (in && in->ControlPressesIgnored()) return;
    // A multiplier of 2.5 is written as 1, while -0.5 is written unchanged.
    float value = Mathf::Clamp(multiplier, -1.0f, 1.0f);
    if (axis_) axis_->Update(value);
    Log::Info(GetGameObject()->Name() + "按下按钮 : " + Number(value), this);
    lastFingerId_ = eventData.pointerId;
}

void DPadAxis::OnPointerUp(PointerEventData& eventData)
{
    if (lastFingerId_ == -1 || eventData.pointerId != lastFingerId_) return;
    Reset();
}

void DPadAxis::ReleaseFinger(int fingerId)
{
    if (lastFingerId_ == -1 || fingerId != lastFingerId_) return;
    Reset();
}

void DPadAxis::Reset()
{
    Log::Info("重置!", this);
    if (axis_) axis_->Update(0.0f);
    lastFingerId_ = -1;
}

}  // namespace engine
