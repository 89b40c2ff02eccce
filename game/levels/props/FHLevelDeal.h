#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The controller of a fire-fighting level: counts the fires below it as sub-tasks; when the last one
/// is done the level is won, or, with a landing pad below it, the pad appears and the landing wins.
class FHLevelDeal : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<FHLevelDeal>& t);

    void Start() override;
    /// Closes one sub-task; only the call that takes the count from 1 to 0 acts.
    void FinishOneMission();
    /// Shows the tip of the second career level.
    void ShowTip4();

    int totalMission = 0;
    bool isLand = false;
    engine::Ref<engine::GameObject> park;
};
