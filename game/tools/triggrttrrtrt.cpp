/*
 * Writes one fixed log line per trigger entry, whichever collider came in.
 */
#include "game/tools/triggrttrrtrt.h"

#include "engine/core/Log.h"

void triggrttrrtrt::OnTriggerEnter(engine::Collider*)
{
    engine::Log::Info("hhhhhh");
}
