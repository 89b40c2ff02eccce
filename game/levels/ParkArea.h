#pragma once
#include "game/levels/ParkCarArea.h"

/// A helicopter bay: as the car bay, with a flight-state condition (landed with `needLanded` or
/// `isCar`, else flying) and the "ParkInfo" bar.
class ParkArea : public ParkCarArea {
protected:
    bool ConditionHolds(engine::GameObject* vehicle, float speed) const override;
    const char* BarTemplate() const override { return "ParkInfo"; }
};
