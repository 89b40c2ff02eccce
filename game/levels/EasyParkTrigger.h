#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace engine {
class Rigidbody;
}

/// A stop aid: brings a body whose "ParkArea" object is inside dead to rest once it nearly stopped.
class EasyParkTrigger : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<EasyParkTrigger>& t);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Rigidbody> carbody;
    bool parkOk = false;
};
