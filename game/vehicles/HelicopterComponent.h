#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The rescue-ladder cut-scene of the helicopter rescue task.
class HelicopterComponent : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<HelicopterComponent>& t);

    /// Starts the ladder cut-scene for a rescue node (any component with "EndComplete").
    void PlayHelpAnim(engine::Component* help);
    void StartAnim();
    void EndAnim();
    void CloseDoctor();

    void Start() override;

    engine::Ref<engine::Animator> Ladderanim;
    engine::Ref<engine::GameObject> doctor;
    std::vector<engine::Ref<engine::GameObject>> patients;
    engine::Ref<engine::Component> nowtask;

private:
    engine::Ref<engine::GameObject> shownPatient_;
};
