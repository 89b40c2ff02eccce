#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
struct Collision;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A road prop vehicles knock over: rests until hit, sounds on hits, reports `itemName` once.
class RoadDyItem : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<RoadDyItem>& t);
    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    std::string itemName;
    bool hasHit = false;
    float destoryTime = -1;
    std::string hitSound = "Smash_Wood";
    bool playSoundOnlyOneTime = false;
    bool onlyWithPlayer = false;
};
