#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

/// Copies its target's position and forward direction after all other per-frame work.
class FixToTarget : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;

    void LateUpdate() override;
    static void Reflect(engine::TypeBuilder<FixToTarget>& t);
};
