#pragma once
#include "engine/core/Ref.h"
#include "game/levels/MissionNode.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// A waypoint: completes when the vehicle's parking probe enters its trigger while it runs.
class GuidePointNode : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<GuidePointNode>& t);

    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Ref<engine::GameObject> view;
};
