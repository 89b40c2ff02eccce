#pragma once
#include "engine/core/Ref.h"
#include "game/levels/MissionNode.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Creates and places the player's vehicle; the first one of a level starts the whole chain.
class SetCarPositionNode : public MissionNode {
public:
    static void Reflect(engine::TypeBuilder<SetCarPositionNode>& t);

    void MissionInit() override;
    void MissionStart() override;
    void GetExData() override;
    /// Moves the created vehicle onto this node and completes it (run by name 0.1 s after start).
    void SetCarPosition();
    void showTip();

    engine::Ref<engine::GameObject> view;
    bool isLand = false;
    bool haveParkTable = false;
    engine::Ref<engine::GameObject> parkTable;
    bool isLoad = false;
    bool isCar = true;
    engine::Ref<engine::GameObject> nowcar;
};
