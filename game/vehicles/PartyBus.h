#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"

/// Puts a car record on the car: wheel texture, steering angle and top speed with upgrades. Applied
/// when the car is created and on each "FreashPartyBusSurface".
class PartyBus : public engine::Behaviour {
public:
    /// Material of the wheels.
    std::shared_ptr<engine::Material> wheel;
    /// The key of the car record to apply; empty: the player's current car.
    std::string CarName;
    engine::Ref<engine::GameObject> body;
    std::vector<engine::Ref<engine::GameObject>> borads;
    std::vector<engine::Ref<engine::GameObject>> boradHolders;
    engine::Ref<engine::GameObject> lan;

    void Awake() override;
    /// Applies the record again.
    void FreashPartyBusSurface();

    static void Reflect(engine::TypeBuilder<PartyBus>& t);
};
