/*
 * Stores the given fill and passes it on, unclamped, to the image when one is linked.
 */
#include "game/levels/ParkInfo.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

void ParkInfo::Reflect(engine::TypeBuilder<ParkInfo>& t)
{
    t.Field("bar", &ParkInfo::bar).Method("SetBar", &ParkInfo::SetBar);
}

void ParkInfo::SetBar(float t)
{
    fill_ = t;
    if (bar) bar->fillAmount = t;
}
