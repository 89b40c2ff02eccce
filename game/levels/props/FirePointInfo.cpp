/*
 * Exposes a single transform reference to the type builder as a named field.
 */
#include "game/levels/props/FirePointInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void FirePointInfo::Reflect(engine::TypeBuilder<FirePointInfo>& t)
{
    t.Field("firePointTransform", &FirePointInfo::firePointTransform);
}
