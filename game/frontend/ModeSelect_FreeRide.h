#pragma once
#include "game/frontend/ModeSelectBaseButton.h"

/// The free-ride button: open once unlocked (or with debugUnlock).
class ModeSelect_FreeRide : public ModeSelectBaseButton {
public:
    bool isUnlock() const override;
    void Set_isUnlock(bool value) override;
    bool IsCurrentMode() const override;
    void PlayMode() override;
    void SaveChangeMode() override;
};
