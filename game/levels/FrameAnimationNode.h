#pragma once
#include "engine/core/Ref.h"
#include "game/levels/MissionNode.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Carries the rescued patient away on a moving cart, then hands back to the driving camera.
class FrameAnimationNode : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<FrameAnimationNode>& t);

    void MissionInit() override;
    void MissionStart() override;
    void Update() override;
    void StartComplete();
    void DestroyAnim();

    bool isPlaying = false;
    engine::Ref<engine::Transform> cart;
    engine::Ref<engine::Transform> patientpos;
    float speed = 1;

private:
    engine::Ref<engine::GameObject> patient_;
};
