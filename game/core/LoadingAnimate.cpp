/*
 * Registers the component's two references with the type builder under their field names.
 */
#include "game/core/LoadingAnimate.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Loading.h"

void LoadingAnimate::Reflect(engine::TypeBuilder<LoadingAnimate>& t)
{
    t.Field("loading", &LoadingAnimate::loading).Field("car", &LoadingAnimate::car);
}
