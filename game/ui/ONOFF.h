#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Toggle;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Shows `on` while the toggle on its object is on and `off` while it is off, checked every frame.
class ONOFF : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ONOFF>& t);

    /// Takes the toggle on the same object.
    void Start() override;
    /// Activates the image matching the toggle's state and deactivates the other.
    void Update() override;

    engine::Ref<engine::Image> on;
    engine::Ref<engine::Image> off;
    engine::Ref<engine::Toggle> toggle;
};
