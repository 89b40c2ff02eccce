#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/cameras/SmoothFollow.h"

/// Holds the rig on its own object for the rear view; no behaviour of its own.
class CarBackCameraDeal : public engine::Behaviour {
public:
    bool useAngel = false;

    void Start() override;
    static void Reflect(engine::TypeBuilder<CarBackCameraDeal>& t);

private:
    engine::Ref<SmoothFollow> rig_;
};
