#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/SDKComponent.h"

namespace engine {
class Text;
}

/// The long-lived fuel clock: drains the user record's fuel while the level rules ask for it, opens
/// the refuel offer (notification "OnBuyOil") once when the tank runs empty, and refills one unit per
/// interval outside levels, the time the application was closed included (ticks in epoch seconds).
class OilAdder : public SDKComponent {
public:
    /// Units drained per consumption step; set at start to the step time x MaxOil / oilUseEmptyTime,
    /// or 0 (no drain) when oilUseEmptyTime is not positive.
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
    /// Seconds per refilled unit: oilAddTime / MaxOil; 0 (refill off) when either is not positive.
    float oneLifeWaitTime = 0.0f;
    /// The next refill tick, epoch seconds.
    double lastLifeTime = 0.0;
    /// Seconds shown until the tank is full.
    float remainAddoilTime = 0.0f;
    /// Key of the stored tick.
    std::string lastRemainTime_Oil = "lastRemainTime_Oil";

    /// The fuel clock; created on first use as a bare long-lived object "OilAdderSington".
    static OilAdder* GetSington();
    /// The fuel in percent: gameOil when MaxOil is exactly 100, else gameOil / MaxOil x 100.
    static float OilPesent();

    /// gameOil >= MaxOil.
    static bool OilIsFull();
    /// Whether the refill clock runs: not in free ride inside "ingame", and only below a full tank.
    static bool CanUpdateOil();
    /// Ticks add fuel only outside a scene named "ingame".
    static bool CanAddOil();
    /// One refill of `amount` units, capped at MaxOil; nothing inside "ingame" or at a full tank.
    void AddPlayerLife(int amount);
    /// A reward refill of `amount` units, capped at MaxOil, in any scene.
    static void WatchADsdPlayerLife(float amount);
    /// Writes FormatDuration(seconds) into `text` (none is skipped).
    static void SetTime(engine::Text* text, float seconds);
    /// One refill frame (runs from Update).
    void RefillStep();

    /// One drain step of `amount` units.
    void DecreasePLayerLife(float amount);
    /// One consumption step: drains when decreaseOil is set.
    void ConsumeStep();
    /// Posts "OnBuyOil" and switches consumption off.
    void DelayPost();

    void Awake() override;
    /// Computes the drain per step and starts the consumption steps.
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<OilAdder>& t);

private:
    static engine::Ref<OilAdder> sington;
    // The tick as kept in the store; it never moves back with the device clock.
    double storedTick_ = 0.0;
};
