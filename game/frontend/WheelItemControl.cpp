/*
 * Exposes no fields or methods of the wheel list to reflection.
 */
#include "game/frontend/WheelItemControl.h"

#include "engine/core/TypeBuilder.h"

void WheelItemControl::Reflect(engine::TypeBuilder<WheelItemControl>&) {}
