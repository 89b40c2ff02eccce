#pragma once
#include "engine/core/Behaviour.h"

/// Posts "OutSide" when the player's vehicle enters.
class OutSideTriger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
