#pragma once
#include "game/levels/helicopter/HelicopterTask.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// A landing or hovering task: reaching and holding the bay is the whole task. The controls and the
/// camera are left as they are.
class Task_Land : public HelicopterTask {
public:
    static void Reflect(engine::TypeBuilder<Task_Land>&) {}

    void Update() override;
    void MissionComplete() override;
};
