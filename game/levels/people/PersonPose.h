#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Poses a simple figure (hips, shoulders and the whole figure on pivots) from the state its animator
/// plays: walking and running swing the limbs, climbing reaches up, waving raises an arm, swimming and
/// lying on the bench lay the figure down. The animator holds only states, so this is what shows them.
/// Works only while something draws: headless runs skip it.
class PersonPose : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<PersonPose>& t);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> figure;
    engine::Ref<engine::Transform> legL, legR, armL, armR;

    /// A pose: the swing of legs and arms (degrees about the hips and shoulders, forward negative),
    /// arm angles sideways, and the whole figure's pitch, height and shift along its facing.
    struct Pose {
        float legBase = 0, legSwing = 0, armBase = 0, armSwing = 0;
        float armRaiseL = 0, armRaiseR = 0, armWave = 0;
        float pitch = 0, lift = 0, shift = 0;
    };
    /// The pose of state `state` (a layer's state name); the standing pose for a name it does not know.
    static Pose PoseOf(std::string_view state);

    void LateUpdate() override;
    /// Poses the figure now for `state` at `normalizedTime` (its cycles).
    void Apply(std::string_view state, float normalizedTime);
};
