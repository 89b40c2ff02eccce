#include "game/vehicles/DriverMan.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void DriverMan::Reflect(engine::TypeBuilder<DriverMan>& t)
{
    (void)t;
}

void DriverMan::Update() {}
