/*
 * Exposes sceneList by name; SceneLoading hands it to its drop-downs.
 */
#include "game/core/SceneLoadingList.h"

#include "engine/core/TypeBuilder.h"

void SceneLoadingList::Reflect(engine::TypeBuilder<SceneLoadingList>& t)
{
    t.Field("sceneList", &SceneLoadingList::sceneList);
}
