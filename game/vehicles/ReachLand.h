/*
 * Holds the settings and running state of the dust effect, where rayDistance is both the starting
 * ray length and a value that Update keeps changing.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class Helicopter;

/// The downwash dust on the ground under the flying helicopter.
class ReachLand : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ReachLand>& t);
    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> ray;
    float rayDistance = 0.5f;
    // -1 has all bits set, so the ray tests every layer by default.
    engine::LayerMask groundLayer{-1};
    engine::Ref<engine::GameObject> particleSystem;
    engine::Vector3 particalpPosition;

private:
    void PlayAll(bool play);
    engine::Ref<Helicopter> heli_;
    // Starts true, so the first update outside flight also issues a stop.
    bool doStop = true;
};
