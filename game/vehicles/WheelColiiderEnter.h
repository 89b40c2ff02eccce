#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/WheelCollider.h"

/// Tells the object a wheel stands on, by the messages "OnWheelHitEnter" and "OnWheelHitExit".
class WheelColiiderEnter : public engine::Behaviour {
public:
    engine::Ref<engine::WheelCollider> wheel;
    bool hasHit = false;
    /// The object touched last, or the own object.
    engine::Ref<engine::GameObject> target;
    engine::WheelHit hit;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<WheelColiiderEnter>& t);
};
