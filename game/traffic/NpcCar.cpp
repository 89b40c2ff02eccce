#include "game/traffic/NpcCar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/TrafficPointInfo.h"

using namespace engine;

void NpcCar::Start()
{
    nowSpeed = speed;
}

void NpcCar::Update()
{
    if (state == NpcCarState::run) Run();
}

void NpcCar::Run()
{
    float dt = Time::DeltaTime();
    Transform* tr = GetTransform();
    if (Rigidbody* body = Body()) body->Sleep();

    SplineControlPoint* goal = target.Get();
    if (goal) {
        Vector3 to = GoalPosition(goal) - tr->GetPosition();
        if (to.SqrMagnitude() > 1e-12f) {
            Vector3 forward = Vector3::Lerp(tr->Forward(), to.Normalized(), 2.0f * dt);
            if (forward.SqrMagnitude() > 1e-12f) tr->SetForward(forward);
        }
    }

    Vector3 up = tr->Up();
    RaycastHit ground;
    if (Physics::Raycast(tr->GetPosition() + up * 10.0f, -up, ground, 20.0f, groundLayer)) {
        // The position snaps to the ground; the tilt follows the slope smoothly.
        float yaw = tr->GetEulerAngles().y;
        Quaternion r0 = tr->GetRotation();
        tr->SetRotation(Quaternion::FromToRotation(Vector3::Up(), ground.normal));
        tr->SetPosition(ground.point);
        tr->Rotate(Vector3(0.0f, yaw, 0.0f), Space::Self);
        Quaternion r1 = tr->GetRotation();
        tr->SetRotation(r0);
        tr->SetRotation(Quaternion::Lerp(r0, r1, 5.0f * dt));
    }

    tr->Translate(Vector3::Forward() * (nowSpeed * dt), Space::Self);

    if (goal) {
        Vector3 d = GoalPosition(goal) - tr->GetPosition();
        if (std::sqrt(d.x * d.x + d.z * d.z) < 6.0f) {
            NextTarget();
            if (state != NpcCarState::run) return;
        }
    }

    DetectBarrier();

    // Every wheel turns by the same angle: one rotation, as Rotate in the wheel's own space applies it.
    if (!wheels.empty()) {
        Quaternion turn = Quaternion::Euler(Vector3(nowSpeed * dt * 100.0f, 0.0f, 0.0f));
        for (const Ref<Transform>& wheel : wheels)
            if (Transform* w = wheel.Get()) w->SetLocalRotation(w->GetLocalRotation() * turn);
    }
}

Vector3 NpcCar::GoalPosition(SplineControlPoint* goal)
{
    // Read again only for another goal or after a placement on the goal's way up.
    if (goal->GetHandle() != goalHandle_ || goal->GetTransform()->PlacedSince(goalReadAt_)) {
        goalPosition_ = goal->GetPosition();
        goalHandle_ = goal->GetHandle();
        goalReadAt_ = Transform::PlacementCount();
    }
    return goalPosition_;
}

Rigidbody* NpcCar::Body()
{
    // Looked up again only when the object's components changed or the one found went away.
    uint64_t version = GetGameObject()->ComponentsVersion();
    Rigidbody* body = body_.Get();
    if (version != bodyVersion_ || !body) {
        body = GetComponent<Rigidbody>();
        body_ = body;
        bodyVersion_ = version;
    }
    return body;
}

void NpcCar::NextTarget()
{
    SplineControlPoint* goal = target.Get();
    SplineControlPoint* next = nullptr;
    if (goal->IsLast()) {
        auto* junction = goal->GetComponent<TrafficPointInfo>();
        next = junction ? junction->GetNextTarget() : nullptr;
    } else {
        next = goal->GetNext();
    }
    if (!next) {
        // A dead end: the car stands rather than steer round the last point for ever.
        Log::Error("NpcCar: " + GetGameObject()->Name() + " reached " + goal->GetGameObject()->Name() +
                       " with no junction to go on; it stops there.",
                   this);
        state = NpcCarState::pause;
        nowSpeed = 0.0f;
        return;
    }
    target = next;
}

void NpcCar::DetectBarrier()
{
    float dt = Time::DeltaTime();
    Transform* origin = ray ? ray.Get() : GetTransform();
    if (Physics::Raycast(origin->GetPosition(), origin->Forward(), rayDistance, barrierLayer))
        nowSpeed = Mathf::MoveTowards(nowSpeed, 0.0f, 30.0f * dt);
    else
        nowSpeed = Mathf::MoveTowards(nowSpeed, speed, 3.0f * dt);
}

void NpcCar::ChangeToRun()
{
    state = NpcCarState::run;
}

void NpcCar::OnCollisionEnter(const Collision& collision)
{
    if (state != NpcCarState::run || !collision.rigidbody) return;
    state = NpcCarState::hit;
    nowSpeed = 0.0f;
    Invoke("ChangeToRun", hitSleepTime);
}

void NpcCar::OnTriggerExit(Collider* other)
{
    if (other && other->GetGameObject()->Name() == "CarMainTrigger") Destroy(GetGameObject());
}

void NpcCar::Reflect(TypeBuilder<NpcCar>& t)
{
    t.Field("target", &NpcCar::target)
        .Field("ray", &NpcCar::ray)
        .Field("rayDistance", &NpcCar::rayDistance)
        .Field("speed", &NpcCar::speed)
        .Field("hitSleepTime", &NpcCar::hitSleepTime)
        .Field("groundLayer", &NpcCar::groundLayer)
        .Field("barrierLayer", &NpcCar::barrierLayer)
        .Field("state", &NpcCar::state)
        .Field("nowSpeed", &NpcCar::nowSpeed)
        .Field("wheels", &NpcCar::wheels)
        .Method("ChangeToRun", &NpcCar::ChangeToRun);
}
