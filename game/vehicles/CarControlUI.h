#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The layout switch on the car's control panel.
class CarControlUI : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CarControlUI>& t);
    /// Shows layout `id` (clamped to a valid layout) and hides the others.
    void ChangeCtrl(int id);
    void ChangeTo1();
    void ChangeTo2();
    void ChangeTo3();
    void Start() override;

    std::vector<engine::Ref<engine::GameObject>> contrls;
};
