#pragma once
#include "engine/core/Ref.h"
#include "game/levels/MissionNode.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class ParkTriger;

/// A tip shown `delayTime` after its area counts a vehicle probe while the node runs; tapping it
/// (after one real second) completes the node.
class TriggerTipNode : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<TriggerTipNode>& t);

    void MissionInit() override;
    void MissionComplete() override;
    void Update() override;
    void ShowTip();

    bool readOver = false;
    float delayTime = 1;
    engine::Ref<engine::GameObject> tip;
    engine::Ref<ParkTriger> areaTrigger;
    bool DoOnce = true;
};
