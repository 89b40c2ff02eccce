/*
 * On Awake, copies its list into the first CarParkGameRule found, reaching both the type and its
 * cameraList field by name; with no such object it does nothing.
 */
#include "game/cameras/CameraSpcData.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"

void CameraSpcData::Reflect(engine::TypeBuilder<CameraSpcData>& t)
{
    t.Field("list", &CameraSpcData::list);
}

void CameraSpcData::Awake()
{
    auto rules = engine::FindObjectsOfTypeName("CarParkGameRule", true);
    if (rules.empty()) return;
    engine::TypeRegistry::SetField(rules.front(), "cameraList",
                                   engine::FieldCodec<std::vector<std::string>>::ToValue(list));
}
