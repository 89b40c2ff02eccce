#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

/// A plain balance label, refreshed every 0.5 s of game time.
class Coins : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    /// Writes the balance in decimal.
    void FreashCoins();
    /// The shop button; the shop is not part of this build, so this only logs.
    void OnShop();

    void Start() override;
    static void Reflect(engine::TypeBuilder<Coins>& t);
};
