#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Test harness: slides its object along its own x axis, one unit per second, until `over` is set.
class MoverTest : public engine::Behaviour {
public:
    int index = 0;
    bool over = false;

    static void Reflect(engine::TypeBuilder<MoverTest>& t);
    void Awake() override;
};
