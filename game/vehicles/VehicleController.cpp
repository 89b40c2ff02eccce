/*
 * Drives a rigid body through its wheel colliders and keeps the wheel models in step. Awake takes
 * the body and runs the configuration check, whose result decides whether the two frame methods do
 * anything. FixedUpdate then works on the body itself, its speed limit and drag, while Update
 * passes the axes to the wheels, turns the vehicle in the air and poses the models. The friction
 * recorded per wheel during the check is the baseline that Update goes back to when the e-brake is
 * released.
 */
#include "game/vehicles/VehicleController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualAxisRegistry.h"

using namespace engine;

namespace {

// Puts a in place of each "{0}" and b in place of each "{1}"; without b, "{1}" simply disappears.
// "{0} lists {1}" with "Truck" and "3" becomes "Truck lists 3".
std::string Fill(std::string text, const std::string& a, const std::string& b = {})
{
    for (auto [key, value] : {std::pair<std::string, const std::string*>{"{0}", &a}, {"{1}", &b}}) {
        // The search resumes behind the inserted value, so a value that contains its own
        // placeholder cannot make the loop run for ever.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value->size()))
            text.replace(at, key.size(), *value);
    }
    return text;
}

}  // namespace

void VehicleController::Awake()
{
    // The body has to be fetched before CheckConfiguration, which reports its absence as an error.
    // Its drag is read now because FixedUpdate overwrites it later.
    rigibody = GetComponent<Rigidbody>();
    if (rigibody) normalDrag = rigibody->GetDrag();
    CheckConfiguration();
    if (!initialized_) {
        Log::Error(Fill("VehicleController: There were problems initializing {0}. This class will not run.",
                        GetGameObject()->Name()),
                   this);
    }
    if (rigibody) rigibody->SetCenterOfMass(CenterOfMass);
}

void VehicleController::CheckConfiguration()
{
    // Starts out as true; a single error clears it for good, while warnings leave it alone. The
    // checks carry on after an error, so one run reports all the problems it finds.
    initialized_ = true;
    const std::string& name = GetGameObject()->Name();
    auto error = [&](const std::string& text, const std::string& arg = {}) {
        Log::Error(Fill(text, name, arg), this);
        initialized_ = false;
    };
    auto warn = [&](const std::string& text, const std::string& arg = {}) {
        Log::Warning(Fill(text, name, arg), this);
    };

    if (!rigibody) error("VehicleController: {0} has no rigid body.");
    // NumWheels rules over the list: with NumWheels 4, six entries are cut to four, while three
    // entries are an error. A negative count becomes 0, which also keeps the cast to size_t in
    // range.
    if (NumWheels < 0) NumWheels = 0;
    if (int(Wheels.size()) > NumWheels) Wheels.resize(size_t(NumWheels));
    if (int(Wheels.size()) < NumWheels) {
        // Never read past the table: a short table is a configuration error.
        error("VehicleController: {0} uses " + std::to_string(NumWheels) + " wheels but lists only {1}.",
              std::to_string(Wheels.size()));
    }

    // An empty name is allowed and means that the vehicle lacks this control; Axis then reads it
    // as 0.
    if (!ThrottleAxisName.empty() && !Input::IsAxisDefined(ThrottleAxisName))
        error("VehicleController: {0}'s throttle axis ({1}) is not a valid axis name.", ThrottleAxisName);
    if (!SteeringAxisName.empty() && !Input::IsAxisDefined(SteeringAxisName))
        error("VehicleController: {0}'s steering axis ({1}) is not a valid axis name.", SteeringAxisName);
    if (!EBrakeButtonName.empty() && !Input::IsAxisDefined(EBrakeButtonName))
        error("VehicleController: {0}'s e-brake button ({1}) is not a valid button name.", EBrakeButtonName);

    bool driven = false, steered = false;
    for (size_t i = 0; i < Wheels.size(); ++i) {
        WheelControl& w = Wheels[i];
        std::string number = std::to_string(i + 1);
        if (!w.Collider) {
            error("VehicleController: {0}'s wheel #{1} does not have a wheel collider.", number);
        } else {
            // Update builds its friction from this record, not from the collider's current curve,
            // which may already carry the e-brake stiffness.
            w.fwheelFrinctionCure = w.Collider->GetForwardFriction();
            w.nomralStiffness = w.fwheelFrinctionCure.stiffness;
        }
        // One wheel with a non-zero torque is enough to count as driven; the same goes for steered
        // below. Both feed the cross-checks after the loop.
        if (w.HasTorque) {
            if (w.Torque == 0.0f)
                warn("VehicleController: {0}'s wheel #{1} is set to have torque but no torque value.", number);
            else
                driven = true;
        }
        if (w.HasSteering) {
            if (w.SteerAngle == 0.0f)
                warn("VehicleController: {0}'s wheel #{1} is set to have steering but no steer angle.", number);
            else
                steered = true;
        }
        if (!w.Transform) warn("VehicleController: {0}'s wheel #{1} does not have an object.", number);
    }

    // These combinations only warn, because the vehicle can still run: an axis without matching
    // wheels, or wheels without an axis, just has no effect.
    bool throttle = !ThrottleAxisName.empty(), steering = !SteeringAxisName.empty(), ebrake = !EBrakeButtonName.empty();
    if (throttle && !driven) warn("VehicleController: {0} has a throttle axis but no wheels with torque.");
    if (driven && !throttle) warn("VehicleController: {0} has wheels with torque but no throttle axis.");
    if (steering && !steered) warn("VehicleController: {0} has a steering axis but no wheels with steering angles.");
    if (steered && !steering) warn("VehicleController: {0} has wheels with steering angles but no steering axis.");
    if (!ebrake && EBrakePower != 0.0f) warn("VehicleController: {0} has e-brake power but no e-brake button.");
    if (ebrake && EBrakePower == 0.0f) warn("VehicleController: {0} has an e-brake button but no e-brake power.");
    bool anyAirSpeed = InAirYawSpeed != 0.0f || InAirPitchSpeed != 0.0f || InAirRollSpeed != 0.0f;
    if (HasInAirControl && !anyAirSpeed) warn("VehicleController: {0} has in-air control but has no in-air speeds.");
    if (!HasInAirControl && anyAirSpeed)
        warn("VehicleController: {0} has in-air speeds but does not have in-air control.");
    if (LimitHorizontalVelocity && MaxHorizontalVelocity == 0.0f)
        warn("VehicleController: {0} has a maximum horizontal velocity of 0.");
}

float VehicleController::Axis(const std::string& name) const
{
    return name.empty() ? 0.0f : VirtualAxisRegistry::Second()->GetAxis(name);
}

void VehicleController::FixedUpdate()
{
    Rigidbody* body = rigibody.Get();
    if (!initialized_ || !body) return;
    // Only the horizontal part is scaled, so falling and jumping keep their speed. With a limit of
    // 10, a velocity of (12, -3, 16) has a flat speed of 20, is scaled by 0.5 and becomes (6, -3,
    // 8).
    if (LimitHorizontalVelocity) {
        Vector3 v = body->GetVelocity();
        Vector3 flat(v.x, 0.0f, v.z);
        float speed = flat.Magnitude();
        // The second test prevents a division by zero when the limit is negative and the body
        // stands still.
        if (speed > MaxHorizontalVelocity && speed > 0.0f) {
            flat = flat * (MaxHorizontalVelocity / speed);
            body->SetVelocity({flat.x, v.y, flat.z});
        }
    }
    // Steering alone does not count as control, so a vehicle that is only steered still gets the
    // NotCtrlGrag drag.
    bool controlled = Axis(ThrottleAxisName) != 0.0f || Axis(EBrakeButtonName) != 0.0f;
    body->SetDrag(controlled ? normalDrag : NotCtrlGrag);
}

void VehicleController::Update()
{
    Rigidbody* body = rigibody.Get();
    if (!initialized_ || !body) return;
    float dt = Time::DeltaTime();
    float throttle = Axis(ThrottleAxisName);
    float steering = Axis(SteeringAxisName);
    float ebrake = Axis(EBrakeButtonName);

    bool grounded = false;
    for (WheelControl& w : Wheels) {
        WheelCollider* c = w.Collider.Get();
        if (!c) continue;
        // Contact is gathered ahead of the isCanUse test, so grounded is right even when the
        // wheels take no input. One touching wheel is enough.
        grounded = grounded || c->IsGrounded();
        if (!isCanUse) continue;
        c->SetMotorTorque(w.Torque * throttle);
        if (w.HasEBrake) {
            c->SetBrakeTorque(EBrakePower * ebrake);
            // Works on a copy of the recorded curve, so only the stiffness differs and the record
            // stays intact for the release.
            WheelFrictionCurve curve = w.fwheelFrinctionCure;
            curve.stiffness = ebrake != 0.0f ? EBrakeStiffness : w.nomralStiffness;
            c->SetForwardFriction(curve);
        }
        if (w.HasSteering) c->SetSteerAngle(w.SteerAngle * steering);
    }

    Transform* tr = GetTransform();
    if (HasInAirControl && !grounded) {
        // In the air the rider turns the vehicle with the engine's own axes.
        auto own = [](const std::string& n) { return n.empty() ? 0.0f : Input::GetAxis(n); };
        float s = own(SteeringAxisName), t = own(ThrottleAxisName);
        // A negative angle about Down is the same turn as a positive one about Up. The steering
        // axis feeds both yaw and roll, the throttle axis feeds pitch; a yaw speed of 90 at full
        // axis and a 0.02 s frame turns by 1.8.
        tr->Rotate(Vector3::Down(), -(s * InAirYawSpeed * dt), Space::Self);
        tr->Rotate(Vector3::Right(), -(t * InAirPitchSpeed * dt), Space::Self);
        tr->Rotate(Vector3::Forward(), -(s * InAirRollSpeed * dt), Space::Self);
    }

    Vector3 velocity = body->GetVelocity();
    float speed = velocity.Magnitude();
    // Travel within 50 degrees of the nose rolls the wheels forwards and any other direction rolls
    // them backwards. At rest the flag is false, but the zero speed adds no rotation.
    bool forwards = speed > 0.0f && Vector3::Angle(tr->Forward(), velocity) < 50.0f;
    for (WheelControl& w : Wheels) {
        Transform* model = w.Transform.Get();
        WheelCollider* c = w.Collider.Get();
        if (!model || !c) continue;
        // The roll is 100 degrees per unit travelled, whatever the wheel's size: speed 5 over 0.02
        // s adds 10 degrees.
        w.Rotation += (forwards ? 1.0f : -1.0f) * speed * dt * 100.0f;
        model->SetPosition(c->GetTransform()->GetPosition());
        // The steer angle is read back from the collider, so the model shows what is really set
        // there, also while isCanUse is false.
        model->SetLocalEulerAngles({w.Rotation, c->GetSteerAngle(), 0.0f});
    }
}

void VehicleController::Reflect(TypeBuilder<VehicleController>& t)
{
    t.Field("rigibody", &VehicleController::rigibody)
        .Field("normalDrag", &VehicleController::normalDrag)
        .Field("ThrottleAxisName", &VehicleController::ThrottleAxisName)
        .Field("SteeringAxisName", &VehicleController::SteeringAxisName)
        .Field("EBrakeButtonName", &VehicleController::EBrakeButtonName)
        .Field("isCanUse", &VehicleController::isCanUse)
        .Field("NumWheels", &VehicleController::NumWheels)
        .Field("Wheels", &VehicleController::Wheels)
        .Field("EBrakePower", &VehicleController::EBrakePower)
        .Field("EBrakeStiffness", &VehicleController::EBrakeStiffness)
        .Field("NotCtrlGrag", &VehicleController::NotCtrlGrag)
        .Field("CenterOfMass", &VehicleController::CenterOfMass)
        .Field("HasInAirControl", &VehicleController::HasInAirControl)
        .Field("InAirYawSpeed", &VehicleController::InAirYawSpeed)
        .Field("InAirPitchSpeed", &VehicleController::InAirPitchSpeed)
        .Field("InAirRollSpeed", &VehicleController::InAirRollSpeed)
        .Field("LimitHorizontalVelocity", &VehicleController::LimitHorizontalVelocity)
        .Field("MaxHorizontalVelocity", &VehicleController::MaxHorizontalVelocity);
}
