/*
 * Keeps free ride's lock and current-mode state in ModeInfo rather than in the button, and enters
 * the mode by setting that state before the base events go out.
 */
#include "game/frontend/ModeSelect_FreeRide.h"

#include "game/frontend/Garage.h"
#include "game/frontend/ModeInfo.h"

bool ModeSelect_FreeRide::isUnlock() const
{
    ModeInfo* mode = ModeInfo::GetSington();
    // debugUnlock opens the mode without writing to ModeInfo, so Set_isUnlock(false) cannot close
    // it while that is set.
    return debugUnlock || (mode && mode->FreeModeIsUnLock());
}

void ModeSelect_FreeRide::Set_isUnlock(bool value)
{
    if (ModeInfo* mode = ModeInfo::GetSington()) mode->Set_FreeModeIsUnLock(value);
}

bool ModeSelect_FreeRide::IsCurrentMode() const
{
    ModeInfo* mode = ModeInfo::GetSington();
    return mode && mode->IsFreeMode();
}

void ModeSelect_FreeRide::PlayMode()
{
    SaveChangeMode();
    if (Garage* garage = Garage::garage.Get()) garage->OnModePlay();
    if (ModeInfo* mode = ModeInfo::GetSington()) mode->Set_HaveEnteredFreeMode(true);
    ModeSelectBaseButton::PlayMode();
}

void ModeSelect_FreeRide::SaveChangeMode()
{
    if (ModeInfo* mode = ModeInfo::GetSington()) mode->Set_IsFreeMode(true);
    ModeSelectBaseButton::SaveChangeMode();
}
