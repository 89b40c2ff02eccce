#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class HookAnimation;

/// A load that can hang on the player helicopter's cargo hook.
class HangObj : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<HangObj>& t);

    /// Hangs the load on the hook: kinematic, under the hook's connect point, remembered by the hook.
    void SetHooked();
    /// Lets go of the hook: dynamic again, back at the top of the scene.
    void SetUnHooked();
    void OnTriggerExit(engine::Collider* other) override;

    /// The hook of the current vehicle's work fittings, or null.
    static HookAnimation* PlayerHook();

    engine::Ref<engine::Transform> connectPoint;
    bool isHooked = false;
};
