#pragma once
#include "engine/core/Behaviour.h"

/// The finish line: stops the level and shows the "GameOver2" camera.
class FinishTrigger : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
