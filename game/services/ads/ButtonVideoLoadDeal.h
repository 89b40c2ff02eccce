#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Shows its object (scale 1) only while a video is available (scale 0 otherwise).
class ButtonVideoLoadDeal : public engine::Behaviour {
public:
    void Update() override;
    static void Reflect(engine::TypeBuilder<ButtonVideoLoadDeal>&) {}
};
