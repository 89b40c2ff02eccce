#include "game/cameras/CameraSpcData.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void CameraSpcData::Reflect(engine::TypeBuilder<CameraSpcData>& t)
{
    t.Field("list", &CameraSpcData::list);
}

void CameraSpcData::Awake() {}
