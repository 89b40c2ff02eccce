#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Asks for a house interstitial when it starts.
class showad : public engine::Behaviour {
public:
    void Start() override;
    static void Reflect(engine::TypeBuilder<showad>&) {}
};
