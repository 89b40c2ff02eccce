/*
 * Passes vibration requests to the running InputSystem; without one, requests are dropped and the
 * count is 0.
 */
#include "engine/input/Vibration.h"

#include "engine/input/InputSystem.h"

namespace engine {

void Vibration::Vibrate()
{
    if (auto* in = InputSystem::Current()) in->RecordVibration();
}

int Vibration::Count()
{
    auto* in = InputSystem::Current();
    return in ? int(in->Vibrations().size()) : 0;
}

}  // namespace engine
