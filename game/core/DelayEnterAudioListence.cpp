/*
 * Registers no fields or methods, since the component has none.
 */
#include "game/core/DelayEnterAudioListence.h"

#include "engine/core/TypeBuilder.h"

void DelayEnterAudioListence::Reflect(engine::TypeBuilder<DelayEnterAudioListence>& t)
{
    (void)t;
}
