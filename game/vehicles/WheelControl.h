#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/WheelCollider.h"

/// One wheel of a VehicleController: its collider, model, torque, steering and e-brake.
struct WheelControl {
    engine::Ref<engine::WheelCollider> Collider;
    /// The collider's forward-friction stiffness, recorded at start.
    float nomralStiffness = 1.0f;
    /// The collider's forward-friction curve, recorded at start.
    engine::WheelFrictionCurve fwheelFrinctionCure;
    /// The wheel model, optional.
    engine::Ref<engine::Transform> Transform;
    /// The model's rolling angle, degrees.
    float Rotation = 0.0f;
    float SteerAngle = 0.0f;
    float Torque = 0.0f;
    bool HasSteering = false;
    bool HasTorque = false;
    bool HasEBrake = false;

    static void Reflect(engine::TypeBuilder<WheelControl>& t);
};
