/*
 * Looks up the current platform's device at each call, so after a device is replaced the count is
 * that of the new one.
 */
#include "engine/platform/Vibration.h"

#include "engine/platform/Device.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

void Vibration::Vibrate()
{
    if (auto* p = PlatformServices::Current()) p->GetDevice().Vibrate();
}

int Vibration::Count()
{
    auto* p = PlatformServices::Current();
    return p ? p->GetDevice().VibrationCount() : 0;
}

}  // namespace engine
