#pragma once
#include "engine/core/Ref.h"
#include "game/levels/MissionNode.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Shows a tip that freezes the game until it is tapped (accepted after one real second).
class TipNode : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<TipNode>& t);

    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void GetExData() override;
    void Update() override;
    void ShowTip();

    /// True when the primary button or a touch went down this frame.
    static bool PressedThisFrame();

    bool readOver = false;
    float delayTime = 1;
    engine::Ref<engine::GameObject> tip;
    bool isNext = false;
};
