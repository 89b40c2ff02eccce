/*
 * Runs the by-name component search once on Awake and again on demand, leaving the outcome in
 * reflected fields.
 */
#include "game/tools/DemoScript1.h"

#include "engine/core/TypeBuilder.h"
#include "game/core/ExtensityMethod.h"

void DemoScript1::Reflect(engine::TypeBuilder<DemoScript1>& t)
{
    t.Field("includeInactive", &DemoScript1::includeInactive)
        .Field("targetTypeName", &DemoScript1::targetTypeName)
        .Field("list", &DemoScript1::list)
        .Field("current", &DemoScript1::current)
        .Method("GetComponentList", &DemoScript1::GetComponentList);
}

void DemoScript1::Awake()
{
    GetComponentList();
}

void DemoScript1::GetComponentList()
{
    using ExtensityMethodLibrary::ExtensityMethod;
    // Both searches take the same name and includeInactive flag. The list is cleared before
    // refilling, so repeated calls do not pile up old entries.
    current = ExtensityMethod::GetComponentInChildren(GetGameObject(), targetTypeName, includeInactive);
    list.clear();
    for (engine::Component* c :
         ExtensityMethod::GetComponentsInChildren(GetGameObject(), targetTypeName, includeInactive))
        list.emplace_back(c);
}
