/*
 * The reflection hook adds no field or method to the builder.
 */
#include "game/frontend/PaintItemControl.h"

#include "engine/core/TypeBuilder.h"

void PaintItemControl::Reflect(engine::TypeBuilder<PaintItemControl>&) {}
