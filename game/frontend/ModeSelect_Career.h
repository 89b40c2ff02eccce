/*
 * Replaces the base button's inert defaults with career versions; Set_isUnlock stays the base's
 * empty one.
 */
#pragma once
#include "game/frontend/ModeSelectBaseButton.h"

/// The career button: always open.
class ModeSelect_Career : public ModeSelectBaseButton {
public:
    bool isUnlock() const override { return true; }
    bool IsCurrentMode() const override;
    void PlayMode() override;
    void SaveChangeMode() override;
};
