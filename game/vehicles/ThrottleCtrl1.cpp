/*
 * Turns pedal press and release into values of the axis called Name. The gear toggle is read at
 * the moment of the press, so flipping it while the pedal is held has no effect until the next
 * press.
 */
#include "game/vehicles/ThrottleCtrl1.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/ui/Toggle.h"

void ThrottleCtrl1::Reflect(engine::TypeBuilder<ThrottleCtrl1>& t)
{
    t.Field("gears", &ThrottleCtrl1::gears)
        .Field("Name", &ThrottleCtrl1::Name)
        .Method("OnThrottleDown", &ThrottleCtrl1::OnThrottleDown)
        .Method("OnThrottleUp", &ThrottleCtrl1::OnThrottleUp);
}

void ThrottleCtrl1::OnThrottleDown()
{
    // A missing toggle counts as off, so the press writes -1.
    engine::Toggle* g = gears.Get();
    if (auto* reg = engine::VirtualAxisRegistry::Second()) reg->SetAxis(Name, g && g->GetIsOn() ? 1.0f : -1.0f);
}

void ThrottleCtrl1::OnThrottleUp()
{
    if (auto* reg = engine::VirtualAxisRegistry::Second()) reg->SetAxis(Name, 0.0f);
}
