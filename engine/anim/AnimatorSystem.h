#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;

/// Advances every enabled animator once per frame in OnUpdate (after Update, delayed calls and
/// routines; before LateUpdate), by scaled time or, for unscaled animators, by unscaled time.
class AnimatorSystem : public EngineSystem {
public:
    /// The animator system of the running engine, or null.
    static AnimatorSystem* Current();

    void OnUpdate() override;
    void Add(Animator* animator);
    void Remove(Animator* animator);

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
