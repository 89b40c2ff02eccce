#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Test harness: logs "hhhhhh" when another collider enters its trigger volume.
class triggrttrrtrt : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<triggrttrrtrt>&) {}
    void OnTriggerEnter(engine::Collider* other) override;
};
