#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Keeps its object across scene loads. Only the first object of a name is kept: when a scene is
/// visited again, its fresh copy of an object already kept destroys itself at start.
class Dontde : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Dontde>& t);

    /// Destroys every active object named "Tree" in the loaded scenes. The matches are collected once
    /// and then destroyed, since a destroyed object may still be found until the end of the frame.
    void sas();

    void Start() override;

private:
    static inline std::vector<engine::Ref<Dontde>> kept_;
};
