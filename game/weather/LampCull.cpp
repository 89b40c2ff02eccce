/*
 * Keeps a projector off from Start and switches it by visibility callbacks; without a projector
 * they do nothing.
 */
#include "game/weather/LampCull.h"

using namespace engine;

void LampCull::Start()
{
    if (light) light->SetEnabled(false);
}

void LampCull::OnBecameVisible()
{
    if (light) light->SetEnabled(true);
}

void LampCull::OnBecameInvisible()
{
    if (light) light->SetEnabled(false);
}

void LampCull::Reflect(TypeBuilder<LampCull>& t)
{
    t.Field("light", &LampCull::light);
}
