#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class Task_LadderNode;
class Task_ThrowGoods;

/// A trigger volume around a task's waiting people: when the player's vehicle comes in, the music
/// falls quieter and each waiting person calls for help once; it comes back up as the vehicle leaves.
class AreaTrigger : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<AreaTrigger>& t);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    /// The sound group a waiting person calls with: one of the two male voices, or the female one.
    static const char* HelpSound(bool male);

    int hitCount = 0;
    engine::Ref<engine::Transform> target;
    engine::Ref<Task_LadderNode> task_LadderNode;
    bool isThrowThing = false;
    engine::Ref<Task_ThrowGoods> task_ThrowGoods;
};
