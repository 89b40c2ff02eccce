#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Event.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The rescue helicopter's flight model on a rigid body, run on physics steps: rotor spool-up,
/// take-off, thrust from the main axes, levelling, ceiling and top speed, landing and the crash.
class Helicopter : public engine::Behaviour {
public:
    enum class HelicoperState : int32_t { Land = 0, Fly = 1, Destroying = 2, Destroy = 3 };

    static void Reflect(engine::TypeBuilder<Helicopter>& t);

    /// Enables or disables every collider under "Up".
    void OpenColliders();
    void CloseColliders();
    /// Replaces the helicopter by its wreck now; runs once per helicopter.
    void SetDestory();
    /// Begins the 2 s crash; ignored once destroying or destroyed.
    void StartDestory();
    /// True once destroying or destroyed: nothing brings it back to flight.
    bool IsWrecked() const { return state == HelicoperState::Destroying || state == HelicoperState::Destroy; }

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool isCanUse = true;
    bool isEasyMode = true;
    int hp = 3;
    float maxHeight = 80.0f;
    float powerSpeed = 0.1f;
    float powerValue = 0.0f;
    float upAcceleration = 200.0f;
    float sideAcceleration = 200.0f;
    float forwardAcceleration = 200.0f;
    float maxSpeed = 10.0f;
    float stableValue = 0.0001f;
    float landDetectDistance = 1.0f;
    engine::Vector3 bodyAngle;
    engine::Ref<engine::Rigidbody> rigibody;
    engine::Ref<engine::Transform> body;
    HelicoperState state = HelicoperState::Land;
    engine::Ref<engine::GameObject> hitEffect, fireEffct, expoEffct;
    std::vector<engine::Ref<engine::GameObject>> breakBodys;
    engine::Ref<engine::Transform> uper;
    engine::Ref<engine::Transform> center;
    float landTime = 0.0f;

    engine::Event<> OnHit;
    engine::Event<> OnDestroy;
    engine::Event<> OnLand;
    engine::Event<> OnFly;

private:
    void TakeOff();
    void Land();
    void Level();
    void StartBob();
    void StopBob();
    void SetUpColliders(bool on);
    bool wreckSpawned_ = false;
    int bobTween_ = 0;
};
