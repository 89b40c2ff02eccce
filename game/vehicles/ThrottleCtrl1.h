#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The pedal of the second registry: +1 forward or -1 reverse while pressed, 0 on release.
class ThrottleCtrl1 : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ThrottleCtrl1>& t);
    void OnThrottleDown();
    void OnThrottleUp();

    engine::Ref<engine::Toggle> gears;
    std::string Name = "Vertical";
};
