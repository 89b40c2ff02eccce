#pragma once
#include "engine/core/Behaviour.h"

/// Posts "MissionComplete" when the player's vehicle enters.
class EndTriger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
