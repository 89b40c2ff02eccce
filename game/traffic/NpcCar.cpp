#include "game/traffic/NpcCar.h"

#include <cmath>
#include <cstring>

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
    // Sleep leaves a kinematic body as it is; its only other work, the physics room's refresh, the
    // ground ray below does in any case.
    if (Rigidbody* body = Body(); body && !body->GetIsKinematic()) body->Sleep();

    // The pose is worked out here and written once. Each step is the one the transform's setters
    // take for an object at the root (a rotation is stored normalised and read back as stored), so
    // a car at the root ends where setting its transform step by step would put it, to the bit.
    Vector3 position = tr->GetPosition();
    Quaternion rotation = tr->GetRotation();
    Quaternion written;
    bool turned = false;
    SplineControlPoint* goal = Read(target, heldTarget_);
    if (goal) {
        Vector3 to = GoalPosition(goal) - position;
        if (to.SqrMagnitude() > 1e-12f) {
            Vector3 forward = Vector3::Lerp(rotation * Vector3::Forward(), to.Normalized(), 2.0f * dt);
            if (forward.SqrMagnitude() > 1e-12f) {
                written = Quaternion::LookRotation(forward, Vector3::Up());
                rotation = written.Normalized();
                turned = true;
            }
        }
    }

    Vector3 up = rotation * Vector3::Up();
    RaycastHit ground;
    if (Physics::Raycast(position + up * 10.0f, -up, ground, 20.0f, groundLayer)) {
        // The position snaps to the ground; the tilt follows the slope smoothly.
        written = Quaternion::Lerp(rotation, Level(rotation, ground.normal), 5.0f * dt);
        rotation = written.Normalized();
        position = ground.point;
        turned = true;
    }

    position = position + rotation * (Vector3::Forward() * (nowSpeed * dt));
    tr->SetPosition(position);
    // At the root SetRotation(written) stores written.Normalized(), which `rotation` holds already.
    if (turned) {
        if (tr->GetParent())
            tr->SetRotation(written);
        else
            tr->SetNormalizedLocalRotation(rotation);
    }

    if (goal) {
        Vector3 d = GoalPosition(goal) - position;
        if (std::sqrt(d.x * d.x + d.z * d.z) < 6.0f) {
            NextTarget();
            if (state != NpcCarState::run) return;
        }
    }

    DetectBarrier();

    // Every wheel turns by the same angle: one rotation, as Rotate in the wheel's own space applies it.
    if (!wheels.empty()) {
        float angle = nowSpeed * dt * 100.0f;
        if (std::memcmp(&angle, &wheelAngle_, sizeof angle) != 0) {
            wheelTurn_ = Quaternion::Euler(Vector3(angle, 0.0f, 0.0f));
            wheelAngle_ = angle;
        }
        // Wheels that stand alike (all four, as the templates place them) turn to the same rotation.
        Quaternion from, spun;
        bool any = false;
        if (heldWheels_.size() != wheels.size()) heldWheels_.resize(wheels.size());
        for (size_t i = 0; i < wheels.size(); ++i) {
            Transform* w = Read(wheels[i], heldWheels_[i]);
            if (!w) continue;
            Quaternion q = w->GetLocalRotation();
            if (!any || std::memcmp(&q, &from, sizeof q) != 0) {
                from = q;
                spun = (q * wheelTurn_).Normalized();  // what SetLocalRotation would store
                any = true;
            }
            w->SetNormalizedLocalRotation(spun);
        }
    }
}

float NpcCar::Yaw(const Quaternion& q)
{
    // The y of Quaternion::EulerAngles, worked out by the same steps without the other two angles.
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length < 1e-12) return 0.0f;
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double cosX = std::sqrt(m02 * m02 + m22 * m22);
    double ay;
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
    } else {
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double m20 = 2.0 * (qx * qz - qw * qy);
        ay = std::atan2(-m20, m00);
    }
    double wrapped = std::fmod(ay * (180.0 / 3.14159265358979323846), 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    if (result >= 360.0f) result = 0.0f;
    return result + 0.0f;
}

Quaternion NpcCar::YawRotation(float degrees)
{
    // Quaternion::Euler(0, degrees, 0): its turns about x and z by zero leave the y turn as it is,
    // but for a -0 (the products' zeros added to it make it +0).
    double half = degrees * (3.14159265358979323846 / 180.0) * 0.5;
    return {0.0f, static_cast<float>(std::sin(half) + 0.0), 0.0f, static_cast<float>(std::cos(half))};
}

Quaternion NpcCar::Level(const Quaternion& rotation, const Vector3& normal)
{
    // Driving straight on over one surface, the heading and the ground repeat from frame to frame
    // (half the frames in the bench scene).
    bool sameGround = levelKept_ && std::memcmp(&normal, &levelNormal_, sizeof normal) == 0;
    if (sameGround && std::memcmp(&rotation, &levelFrom_, sizeof rotation) == 0) return level_;
    if (!sameGround) {
        tilt_ = Quaternion::FromToRotation(Vector3::Up(), normal).Normalized();
        levelNormal_ = normal;
    }
    level_ = (tilt_ * YawRotation(Yaw(rotation))).Normalized();
    levelFrom_ = rotation;
    levelKept_ = true;
    return level_;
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
    Rigidbody* body = Read(body_, heldBody_);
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
    Transform* origin = Read(ray, heldRay_);
    if (!origin) origin = GetTransform();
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
