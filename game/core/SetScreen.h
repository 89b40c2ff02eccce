#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The screen resolution policy. Both scaling policies leave the resolution as it is in this
/// version; any other choice is logged.
class SetScreen : public engine::Behaviour {
public:
    enum class SetScreenType : int32_t { DontSet = 0, SetMobileResolutionScale = 1, SetDesignResolutionScale = 2 };

    static void Reflect(engine::TypeBuilder<SetScreen>& t);

    /// Applies setType.
    void Set();
    /// Mobile scaling policy (changes nothing in this version).
    void SetMobileResolutionScale() {}
    /// Design-resolution policy (changes nothing in this version).
    void SetDesignResolutionScale() {}

    void Awake() override;

    SetScreenType setType = SetScreenType::SetMobileResolutionScale;
    int designedWidth = 1280;
    int designedHight = 768;
    bool autoSet = true;
    int scaleWidth = 0;
    int scaleHeight = 0;
};
