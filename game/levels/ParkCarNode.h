#pragma once
#include "engine/core/Ref.h"
#include "game/levels/MissionNode.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ParkCarArea;

/// A parking task: switches its bay on when it starts and completes once the bay reports success.
class ParkCarNode : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<ParkCarNode>& t);

    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void Update() override;

    engine::Ref<ParkCarArea> parckAre;
};
