#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/WheelControl.h"

/// A rideable vehicle: drives a rigid body on wheel colliders from three axes of the second virtual
/// axis registry while a rider is on (isCanUse). A configuration that fails its checks leaves the
/// controller inert for its lifetime.
class VehicleController : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> rigibody;
    /// The body's drag when the controller was created: the drag while driven.
    float normalDrag = 0.0f;
    std::string ThrottleAxisName = "Vertical";
    std::string SteeringAxisName = "Horizontal";
    std::string EBrakeButtonName = "Jump";
    bool isCanUse = false;
    int NumWheels = 0;
    std::vector<WheelControl> Wheels;
    float EBrakePower = 0.0f;
    float EBrakeStiffness = 2.0f;
    /// Drag while neither throttle nor e-brake is applied.
    float NotCtrlGrag = 2.0f;
    engine::Vector3 CenterOfMass;
    bool HasInAirControl = false;
    float InAirYawSpeed = 0.0f;
    float InAirPitchSpeed = 0.0f;
    float InAirRollSpeed = 0.0f;
    bool LimitHorizontalVelocity = false;
    float MaxHorizontalVelocity = 0.0f;

    /// The configuration passed its checks.
    bool IsInitialized() const { return initialized_; }

    /// Takes the body, checks the configuration and sets the centre of mass.
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<VehicleController>& t);

private:
    void CheckConfiguration();
    float Axis(const std::string& name) const;

    bool initialized_ = false;
};
