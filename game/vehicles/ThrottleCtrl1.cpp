#include "game/vehicles/ThrottleCtrl1.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Toggle.h"

void ThrottleCtrl1::Reflect(engine::TypeBuilder<ThrottleCtrl1>& t)
{
    t.Field("gears", &ThrottleCtrl1::gears)
        .Field("Name", &ThrottleCtrl1::Name)
        .Method("OnThrottleDown", &ThrottleCtrl1::OnThrottleDown)
        .Method("OnThrottleUp", &ThrottleCtrl1::OnThrottleUp);
}

void ThrottleCtrl1::OnThrottleDown() {}

void ThrottleCtrl1::OnThrottleUp() {}
