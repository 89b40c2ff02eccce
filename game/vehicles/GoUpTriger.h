#pragma once
#include "engine/core/TypeBuilder.h"
#include "game/vehicles/RideTriger.h"

/// The same ride trigger under its second name, as content places it.
class GoUpTriger : public RideTriger {
public:
    static void Reflect(engine::TypeBuilder<GoUpTriger>&) {}
};
