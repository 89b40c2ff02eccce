#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

/// A point of a simple AI road; removes its own object at start.
class RoadPoint : public engine::Behaviour {
public:
    engine::Ref<RoadPoint> next;

    void Start() override;
    /// A point entering this one while it has no successor hands over its successor and goes.
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<RoadPoint>& t);
};
