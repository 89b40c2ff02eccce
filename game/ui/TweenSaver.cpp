/*
 * Registers the held tween reference with the type builder.
 */
#include "game/ui/TweenSaver.h"

#include "engine/core/TypeBuilder.h"
#include "game/ui/UITween.h"

void TweenSaver::Reflect(engine::TypeBuilder<TweenSaver>& t)
{
    t.Field("tween", &TweenSaver::tween);
}
