#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The HUD's distance to the task in hand: whole metres, on the ground plane, from the vehicle in
/// use to the level rules' current node target, written as "<n>M" every frame. The text is empty
/// while there is no vehicle in use or no target.
class TaskDistanceText : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<TaskDistanceText>& t);

    void Update() override;

    engine::Ref<engine::Text> text;
};
