#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/Resources.h"

namespace engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A spinning star the player picks up: an eat effect, a "星星" hit, and the star is gone.
class StarItem : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<StarItem>& t);
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Prefab eatEffect;

private:
    bool eaten_ = false;
};
