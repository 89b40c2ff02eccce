#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class LensFlare;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Shows a light's glare as lamps: nothing while the lens flare on this object is dark, the first lamp
/// while it is bright (at least half of `peak`), the second while it is dimmer; a pulsing flare thus
/// flashes the two in turn. Works only while something draws: headless runs skip it.
class FlareLamps : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<FlareLamps>& t);

    std::vector<engine::Ref<engine::GameObject>> lamps;
    float peak = 1.0f;

    void Start() override;
    void LateUpdate() override;
    /// Shows the lamps for the flare's brightness now.
    void Show();

private:
    engine::Ref<engine::LensFlare> flare_;
};
