/*
 * Reflect is empty, so the type exposes no fields or methods.
 */
#include "game/core/SetScreenResolution.h"

#include "engine/core/TypeBuilder.h"

void SetScreenResolution::Reflect(engine::TypeBuilder<SetScreenResolution>&) {}
