/*
 * Declares a lamp component that finds its sprite at start and rewrites the sprite's colour on
 * each update.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/math/Color.h"

namespace engine {
class CarController;
class SpriteRenderer;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A brake and turn lamp sprite lit from the main axes.
class BackLight : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BackLight>& t);
    void Start() override;
    void Update() override;

    engine::Ref<engine::CarController> targetCar;
    bool isRight = false;
    // Alpha the lamp eases to while unlit; 0 makes it invisible.
    float darkAlpha = 0.0f;
    engine::Color currentColor;

private:
    engine::Ref<engine::SpriteRenderer> sprite_;
    // Each memo belongs to one axis name and is passed with that name on every read.
    engine::VirtualAxisRegistry::Memo jump_, vertical_, horizontal_;
};
