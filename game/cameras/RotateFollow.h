#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

/// Takes its target's world pitch as its own local pitch.
class RotateFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;

    void Update() override;
    static void Reflect(engine::TypeBuilder<RotateFollow>& t);
};
