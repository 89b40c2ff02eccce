/*
 * Drives the helicopter as a state machine stepped in FixedUpdate: Land, where rotor power builds
 * up, Fly, where the axes become forces, Destroying, the spinning fall, and Destroy, the end.
 * TakeOff and Land switch between the first two and keep gravity, hull colliders and the bobbing
 * tween in step with the state. Collisions that cost the last hp lead through StartDestory to
 * SetDestory two seconds later; lying tilted on the ground goes to SetDestory directly. Other
 * components follow through the four events and by reading state and powerValue.
 */
#include "game/vehicles/Helicopter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/vehicles/CarController.h"

void Helicopter::Reflect(engine::TypeBuilder<Helicopter>& t)
{
    t.Field("isCanUse", &Helicopter::isCanUse)
        .Field("isEasyMode", &Helicopter::isEasyMode)
        .Field("hp", &Helicopter::hp)
        .Field("maxHeight", &Helicopter::maxHeight)
        .Field("powerSpeed", &Helicopter::powerSpeed)
        .Field("powerValue", &Helicopter::powerValue)
        .Field("upAcceleration", &Helicopter::upAcceleration)
        .Field("sideAcceleration", &Helicopter::sideAcceleration)
        .Field("forwardAcceleration", &Helicopter::forwardAcceleration)
        .Field("maxSpeed", &Helicopter::maxSpeed)
        .Field("stableValue", &Helicopter::stableValue)
        .Field("landDetectDistance", &Helicopter::landDetectDistance)
        .Field("bodyAngle", &Helicopter::bodyAngle)
        .Field("rigibody", &Helicopter::rigibody)
        .Field("body", &Helicopter::body)
        .Field("state", &Helicopter::state)
        .Field("hitEffect", &Helicopter::hitEffect)
        .Field("fireEffct", &Helicopter::fireEffct)
        .Field("expoEffct", &Helicopter::expoEffct)
        .Field("breakBodys", &Helicopter::breakBodys)
        .Field("uper", &Helicopter::uper)
        .Field("center", &Helicopter::center)
        .Field("landTime", &Helicopter::landTime)
        .Method("OpenColliders", &Helicopter::OpenColliders)
        .Method("CloseColliders", &Helicopter::CloseColliders)
        .Method("SetDestory", &Helicopter::SetDestory)
        .Method("StartDestory", &Helicopter::StartDestory);
}

namespace {

// Roll more than 30 degrees from level either way.
bool IsTilted(float rollDegrees)
{
    // For angles from 0 to 360, roll 20 gives 160 and roll 340 gives 160, both level enough; roll
    // 40 gives 140 and counts as tilted.
    return engine::Mathf::Abs(rollDegrees - 180.0f) < 150.0f;
}

}  // namespace

void Helicopter::SetUpColliders(bool on)
{
    engine::Transform* up = uper.Get();
    if (!up) return;
    for (auto* c : up->GetGameObject()->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(on);
}

void Helicopter::OpenColliders()
{
    SetUpColliders(true);
}

void Helicopter::CloseColliders()
{
    SetUpColliders(false);
}

void Helicopter::StartBob()
{
    engine::Transform* b = body.Get();
    if (!b) return;
    // Clears the body's earlier tweens first, so a second call cannot leave two bobs moving the
    // same height.
    engine::Tweens::KillTarget(b);
    engine::TransformTween::LocalMoveY(b, 1.0f, 1.0f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void Helicopter::StopBob()
{
    if (engine::Transform* b = body.Get()) engine::Tweens::KillTarget(b);
}

void Helicopter::Start()
{
    if (engine::Transform* b = body.Get()) {
        // Content may assign these; otherwise they are looked up under the body by name, so a
        // missing body leaves unset ones empty.
        if (!center.Get()) center = b->Find("Center");
        if (!uper.Get()) uper = b->Find("Up");
    }
    if (!rigibody.Get()) rigibody = GetGameObject()->GetComponent<engine::Rigidbody>();
    if (state != HelicoperState::Fly) {
        CloseColliders();
    } else {
        // A helicopter placed in the air starts at full rotor power with gravity off, as if it had
        // already taken off, but without raising OnFly.
        powerValue = 1.0f;
        if (auto* rb = rigibody.Get()) rb->SetUseGravity(false);
        StartBob();
        OpenColliders();
    }
}

void Helicopter::TakeOff()
{
    state = HelicoperState::Fly;
    if (auto* rb = rigibody.Get()) rb->SetUseGravity(false);
    OpenColliders();
    OnFly.Invoke();
    StartBob();
}

void Helicopter::Land()
{
    StopBob();
    state = HelicoperState::Land;
    CloseColliders();
    OnLand.Invoke();
    // Flight runs without gravity, so it has to come back here or nothing would hold the
    // helicopter down once landed.
    if (auto* rb = rigibody.Get()) rb->SetUseGravity(true);
}

void Helicopter::Level()
{
    engine::Rigidbody* rb = rigibody.Get();
    if (!rb) return;
    engine::Transform* tr = GetTransform();
    // Taking off 180 lets the sign pick the shorter way back to level: roll 10 gives -170 and, at
    // stableValue 0.0001, a torque of -0.017; roll 350 gives 170 and 0.017 the other way.
    const engine::Vector3 e = tr->GetEulerAngles() - engine::Vector3(180.0f, 180.0f, 180.0f);
    if (e.z > 5.0f || e.z < -5.0f)
        rb->AddTorque(tr->Forward() * (e.z * stableValue), engine::ForceMode::VelocityChange);
    if (e.x > 5.0f || e.x < -5.0f) rb->AddTorque(tr->Right() * (e.x * stableValue), engine::ForceMode::VelocityChange);
}

void Helicopter::FixedUpdate()
{
    engine::Rigidbody* rb = rigibody.Get();
    if (!rb) return;
    // Without control, as in the ladder cut-scene, axes, landing and the ceiling are all skipped;
    // only levelling goes on.
    if (!isCanUse) {
        Level();
        return;
    }
    const float dt = engine::Time::FixedDeltaTime();
    engine::Transform* tr = GetTransform();
    const engine::VirtualAxisRegistry* axes = engine::VirtualAxisRegistry::Main();
    auto axis = [axes](std::string_view name) { return engine::CarController::ReadAxis(axes, name); };
    const float climb = axis("LeftVertical");

    if (state == HelicoperState::Land) {
        // Rotor power climbs at powerSpeed per second: from 0 at 0.1 it needs about 10 seconds of
        // held climb, and releasing lets it fall at the same rate.
        powerValue = engine::Mathf::MoveTowards(powerValue, climb > 0.0f ? 1.0f : 0.0f, powerSpeed * dt);
        // MoveTowards stops exactly on its target, so the equality test holds. TakeOff changes the
        // state, and the Fly branch below then runs in this same step.
        if (climb > 0.0f && powerValue == 1.0f) TakeOff();
        if (state == HelicoperState::Land && IsTilted(tr->GetEulerAngles().z)) {
            // The time left is used up across separate tilts, since only flying resets it to 3
            // seconds; before the first flight it is whatever the field holds, 0 by default, so a
            // tilted start is wrecked at once.
            landTime -= dt;
            if (landTime < 0.0f) SetDestory();
        }
    }
    if (state == HelicoperState::Fly) {
        landTime = 3.0f;
        if (tr->GetPosition().y <= maxHeight)
            rb->AddForce(tr->Up() * (upAcceleration * climb), engine::ForceMode::Acceleration);
        const float horizontal = axis("Horizontal");
        const float vertical = axis("Vertical");
        // With Horizontal at 1 and a 0.02 second step, the bank moves 4 percent of the way to -30,
        // so from 0 to -1.2; the pitch follows at half that rate.
        bodyAngle.z = engine::Mathf::Lerp(bodyAngle.z, horizontal * -30.0f, 2.0f * dt);
        bodyAngle.x = engine::Mathf::Lerp(bodyAngle.x, vertical * 30.0f, dt);
        if (engine::Transform* b = body.Get()) b->SetLocalEulerAngles(bodyAngle);
        rb->AddForce(tr->Forward() * (vertical * forwardAcceleration), engine::ForceMode::Acceleration);
        float yaw = horizontal;
        // Easy mode turns with Horizontal; otherwise Horizontal pushes sideways and LeftHorizontal
        // turns. HelicopterCtrl switches it off while spraying.
        if (!isEasyMode) {
            rb->AddForce(tr->Right() * (horizontal * sideAcceleration), engine::ForceMode::Acceleration);
            yaw = axis("LeftHorizontal");
        }
        rb->AddTorque(engine::Vector3(0.0f, yaw, 0.0f), engine::ForceMode::Acceleration);
        Level();
        const engine::Vector3 v = rb->GetVelocity();
        // Caps the whole velocity, climb included, and keeps its direction: with maxSpeed 10, (12,
        // 0, 16) has length 20 and becomes (6, 0, 8).
        if (v.Magnitude() > maxSpeed) rb->SetVelocity(v.Normalized() * maxSpeed);
    } else if (state == HelicoperState::Destroying) {
        powerValue = engine::Mathf::MoveTowards(powerValue, 0.6f, 0.8f * dt);
        if (engine::Transform* b = body.Get()) b->Rotate(engine::Vector3::Up(), 250.0f * dt, engine::Space::Self);
        rb->SetUseGravity(true);
        rb->AddTorque(engine::Vector3(3.0f, 0.0f, 1.0f), engine::ForceMode::Acceleration);
        const engine::Vector3 e = tr->GetEulerAngles() - engine::Vector3(180.0f, 180.0f, 180.0f);
        stableValue = 1.0f;
        if (e.z > 0.0f) rb->AddTorque(tr->Forward() * stableValue, engine::ForceMode::Acceleration);
        if (e.z < 0.0f) rb->AddTorque(tr->Forward() * -stableValue, engine::ForceMode::Acceleration);
        if (e.x > 0.0f) rb->AddTorque(tr->Right() * stableValue, engine::ForceMode::Acceleration);
        if (e.x < 0.0f) rb->AddTorque(tr->Right() * -stableValue, engine::ForceMode::Acceleration);
    }

    // Ground probe; a wreck stays a wreck.
    if (!IsWrecked() && climb < 0.0f) {
        for (const auto& hit :
             engine::Physics::RaycastAll(tr->GetPosition(), engine::Vector3::Down(), landDetectDistance)) {
            // The ray can meet the helicopter's own colliders; without this it would land in
            // mid-air.
            if (hit.collider && hit.collider->GetAttachedRigidbody() == rb) continue;
            Land();
            break;
        }
    }

    if (tr->GetPosition().y > maxHeight) {
        engine::Vector3 v = rb->GetVelocity();
        rb->SetVelocity(engine::Vector3(v.x, 0.0f, v.z));
        engine::Vector3 p = tr->GetPosition();
        rb->SetPosition(engine::Vector3(p.x, maxHeight, p.z));
    }
}

void Helicopter::OnCollisionEnter(const engine::Collision& collision)
{
    if (collision.gameObject && collision.gameObject->CompareTag("AirWall")) return;
    if (IsWrecked()) return;
    // Switching the hull colliders on while it rests on the ground makes a contact at no speed:
    // only a contact that closes at some speed damages.
    constexpr float kRestingSpeed = 1.0f;
    const bool resting = collision.relativeVelocity.Magnitude() < kRestingSpeed;
    if (collision.ContactCount() > 0 && powerValue != 0.0f && !resting) {
        const engine::ContactPoint& contact = collision.GetContact(0);
        engine::Transform* up = uper.Get();
        // Only the first contact counts and it must lie on a collider under Up, so one collision
        // costs at most one hp.
        if (up && contact.thisCollider && contact.thisCollider->GetTransform()->IsChildOf(up)) {
            if (engine::GameObject* fx = hitEffect.Get())
                engine::Instantiate(fx, contact.point, engine::Quaternion::Identity());
            // Raised for each damaging contact, before hp falls; OnHit is the one raised at
            // destruction. HelicopterCtrl wires its handlers to match.
            OnDestroy.Invoke();
            --hp;
        }
    }
    // Tested outside the damage branch, so hp lowered elsewhere also starts the crash at the next
    // contact that is not an AirWall.
    if (hp <= 0 && (state == HelicoperState::Land || state == HelicoperState::Fly)) StartDestory();
}

void Helicopter::StartDestory()
{
    if (IsWrecked()) return;
    // Set at once so that further contacts and landing are ignored during the two seconds of
    // falling.
    state = HelicoperState::Destroying;
    if (engine::Transform* c = center.Get())
        if (engine::GameObject* fx = fireEffct.Get())
            engine::Instantiate(fx, c->GetPosition(), c->GetRotation())->GetTransform()->SetParent(c, true);
    Invoke("SetDestory", 2.0f);
}

void Helicopter::SetDestory()
{
    // Its own flag, since IsWrecked is already true when the delayed call arrives from Destroying.
    if (wreckSpawned_) return;
    wreckSpawned_ = true;
    CancelInvoke("SetDestory");
    StopBob();
    state = HelicoperState::Destroy;
    isCanUse = false;
    GetTransform()->SetLocalScale(engine::Vector3());
    if (engine::Transform* c = center.Get())
        if (engine::GameObject* fx = expoEffct.Get()) engine::Instantiate(fx, c->GetPosition(), c->GetRotation());
    OnHit.Invoke();
    for (const auto& piece : breakBodys) {
        engine::GameObject* original = piece.Get();
        if (!original) continue;
        engine::Transform* pt = original->GetTransform();
        engine::GameObject* copy = engine::Instantiate(original, pt->GetPosition(), pt->GetRotation());
        auto* prb = copy->GetComponent<engine::Rigidbody>();
        if (!prb) prb = copy->AddComponent<engine::Rigidbody>();
        prb->SetMass(2000.0f);
        if (!copy->GetComponent<engine::MeshCollider>()) copy->AddComponent<engine::MeshCollider>();
    }
    GetGameObject()->SetActive(false);
}
