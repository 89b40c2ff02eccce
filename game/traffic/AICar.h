#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/traffic/RoadPoint.h"

/// A simple AI car that follows a chain of road points at a fixed speed.
class AICar : public engine::Behaviour {
public:
    engine::Ref<RoadPoint> point;

    void Update() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<AICar>& t);
};
