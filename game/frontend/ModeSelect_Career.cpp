/*
 * Makes career the current mode by clearing ModeInfo's free-mode flag.
 */
#include "game/frontend/ModeSelect_Career.h"

#include "game/frontend/Garage.h"
#include "game/frontend/ModeInfo.h"

bool ModeSelect_Career::IsCurrentMode() const
{
    ModeInfo* mode = ModeInfo::GetSington();
    return mode && !mode->IsFreeMode();
}

void ModeSelect_Career::PlayMode()
{
    SaveChangeMode();
    if (Garage* garage = Garage::garage.Get()) garage->OnModePlay();
    ModeSelectBaseButton::PlayMode();
}

void ModeSelect_Career::SaveChangeMode()
{
    // Written before the base posts "SetModeUI", because the observers read this flag back through
    // IsCurrentMode.
    if (ModeInfo* mode = ModeInfo::GetSington()) mode->Set_IsFreeMode(false);
    ModeSelectBaseButton::SaveChangeMode();
}
