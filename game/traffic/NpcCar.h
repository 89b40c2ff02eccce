#pragma once
#include <cstdint>
#include <vector>

#include "engine/anim/SplineControlPoint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Rigidbody;
}

/// A traffic car: moved by placement from control point to control point, hugging the ground,
/// braking for obstacles and standing still for a while after a collision.
class NpcCar : public engine::Behaviour {
public:
    enum class NpcCarState { run = 0, hit = 1, pause = 2 };

    engine::Ref<engine::SplineControlPoint> target;
    /// Origin and direction of the obstacle ray.
    engine::Ref<engine::Transform> ray;
    float rayDistance = 0.5f;
    float speed = 5.0f;
    float hitSleepTime = 5.0f;
    engine::LayerMask groundLayer;
    engine::LayerMask barrierLayer;
    NpcCarState state = NpcCarState::run;
    float nowSpeed = 0.0f;
    std::vector<engine::Ref<engine::Transform>> wheels;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// One frame of driving.
    void Run();
    /// Brakes for an obstacle on the ray, else accelerates back to cruising speed.
    void DetectBarrier();
    void ChangeToRun();

    static void Reflect(engine::TypeBuilder<NpcCar>& t);

    /// The y of `q.EulerAngles()`, bit for bit.
    static float Yaw(const engine::Quaternion& q);
    /// `Quaternion::Euler(0, degrees, 0)`, bit for bit.
    static engine::Quaternion YawRotation(float degrees);

private:
    void NextTarget();
    /// The car's own Rigidbody (or null), kept between frames.
    engine::Rigidbody* Body();

    /// The goal's world position, kept while nothing on its way up is placed.
    engine::Vector3 GoalPosition(engine::SplineControlPoint* goal);

    /// A handle's target as last resolved, kept while the handle stays and no object died since
    /// (Object::Deaths): the fields a car reads every frame then cost no look in the handle table.
    template <class T>
    struct Held {
        uint64_t handle = 0;
        uint64_t deaths = ~uint64_t(0);
        T* target = nullptr;
    };
    template <class T>
    static T* Read(const engine::Ref<T>& ref, Held<T>& held)
    {
        const uint64_t deaths = engine::Object::Deaths();
        if (held.deaths != deaths || held.handle != ref.GetHandle()) held = {ref.GetHandle(), deaths, ref.Get()};
        return held.target;
    }
    Held<engine::SplineControlPoint> heldTarget_;
    Held<engine::Transform> heldRay_;
    std::vector<Held<engine::Transform>> heldWheels_;

    engine::Ref<engine::Rigidbody> body_;
    Held<engine::Rigidbody> heldBody_;
    uint64_t bodyVersion_ = 0;
    uint64_t goalHandle_ = 0;
    uint64_t goalReadAt_ = 0;
    engine::Vector3 goalPosition_;
    /// The rotation a car turned as `rotation` takes level on ground of `normal` (the ground's tilt,
    /// then the heading), kept for the last rotation and normal; the tilt alone for the last normal.
    engine::Quaternion Level(const engine::Quaternion& rotation, const engine::Vector3& normal);
    bool levelKept_ = false;
    engine::Vector3 levelNormal_;
    engine::Quaternion levelFrom_;
    engine::Quaternion tilt_;
    engine::Quaternion level_;
    /// The wheels' turn for the last angle they turned by.
    float wheelAngle_ = 0.0f;
    engine::Quaternion wheelTurn_ = engine::Quaternion::Identity();
};
