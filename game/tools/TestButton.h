/*
 * A behaviour with no state or logic, whose reflection registers nothing.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// An empty test-scene placeholder.
class TestButton : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<TestButton>&) {}
};
