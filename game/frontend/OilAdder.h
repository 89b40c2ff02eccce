#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/SDKComponent.h"

/// The long-lived fuel clock: drains the user record's fuel while the level rules ask for it, and
/// opens the refuel offer (notification "OnBuyOil") once when the tank runs empty.
class OilAdder : public SDKComponent {
public:
    /// Units drained per consumption step; set at start to the step time x MaxOil / oilUseEmptyTime.
    float DecreaseOilPerStep = 0.33f;
    /// Seconds of game time between consumption steps.
    float waitTimeToCheckDecreaseOil = 1.0f;
    /// Consumption on (written by the level rules).
    bool decreaseOil = false;
    /// The next empty step may open the refuel offer.
    bool postOnBuyOil = true;
    /// Ask for a house interstitial at an empty tank.
    bool showAdWhileOilEmpty = false;
    /// The house interstitial has not been asked for yet in this run.
    bool showADsFlag = true;

    /// The fuel clock; created on first use as a bare long-lived object "OilAdderSington".
    static OilAdder* GetSington();
    /// The fuel in percent: gameOil when MaxOil is exactly 100, else gameOil / MaxOil x 100.
    static float OilPesent();

    /// One drain step of `amount` units.
    void DecreasePLayerLife(float amount);
    /// One consumption step: drains when decreaseOil is set.
    void ConsumeStep();
    /// Posts "OnBuyOil" and switches consumption off.
    void DelayPost();

    void Awake() override;
    /// Computes the drain per step and starts the consumption steps.
    void Start() override;

    static void Reflect(engine::TypeBuilder<OilAdder>& t);

private:
    static engine::Ref<OilAdder> sington;
};
