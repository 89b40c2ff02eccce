#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Bobs its object up and down: rises by Move_Y_Hight over MoveSpeed seconds and back, Loop passes.
class AutoMove : public engine::Behaviour {
public:
    float Move_Y_Hight = 1.0f;
    /// Seconds of one rise.
    float MoveSpeed = 1.0f;
    int Loop = 1000;

    void Start() override;
    static void Reflect(engine::TypeBuilder<AutoMove>& t);
};
