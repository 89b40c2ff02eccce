#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/services/ads/SDKComponent.h"

/// The long-lived lives clock: gives back one life per interval up to the user record's maximum,
/// the time the application was closed included (ticks in epoch seconds), and mirrors the count
/// in the stored "playerLife".
class PPAdder : public SDKComponent {
public:
    /// The stored "playerLife" as last written or read.
    int playerLife = 0;
    /// Seconds per life: ppAddTime; 0 (clock off) when that is not positive.
    float oneLifeWaitTime = 0.0f;
    /// The next tick, epoch seconds.
    double lastLifeTime = 0.0;
    /// Seconds until the next tick.
    float nowLifeWaitTime = 0.0f;
    /// The clock runs.
    bool waitToAddOne = true;

    /// The lives clock; created on first use as a bare long-lived object "PPAdderSington".
    static PPAdder* GetSington();
    /// Adds `amount` lives up to maxPP; nothing at or above the maximum.
    void AddPlayerLife(int amount);
    /// Takes one life, never below 0.
    void DecreasePLayerLife();
    /// True while gamePP is at or above maxPP.
    static bool LivesFull();
    /// One clock frame (runs from Update).
    void TickStep();

    void Awake() override;
    /// Reads the interval and the stored tick (first run: stores both keys).
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PPAdder>& t);

private:
    void StoreCount(int lives);
    // The tick as kept in the store; it never moves back with the device clock.
    double storedTick_ = 0.0;
    static engine::Ref<PPAdder> sington;
};
