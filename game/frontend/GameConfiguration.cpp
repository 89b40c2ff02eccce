/*
 * Answers questions about the play mode from the ModeInfo singleton, and falls back to Normal,
 * locked and zero stars when there is none, so callers need no null check of their own.
 */
#include "game/frontend/GameConfiguration.h"

#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/ModeInfo.h"

GameMode GameConfiguration::gameMode = GameMode::Normal;

GameMode GameConfiguration::GetGameMode()
{
    ModeInfo* info = ModeInfo::GetSington();
    // gameMode is only a copy: a mode set while no ModeInfo exists is replaced by Normal at the
    // next read.
    gameMode = info && info->IsFreeMode() ? GameMode::Treasure_hunt : GameMode::Normal;
    return gameMode;
}

void GameConfiguration::ChangeGameMode(GameMode mode)
{
    gameMode = mode;
    if (ModeInfo* info = ModeInfo::GetSington()) info->Set_IsFreeMode(mode == GameMode::Treasure_hunt);
}

bool GameConfiguration::GetModeUnlockState()
{
    ModeInfo* info = ModeInfo::GetSington();
    return info && info->FreeModeIsUnLock();
}

int GameConfiguration::GetNowUnLockStar()
{
    ModeInfo* info = ModeInfo::GetSington();
    return info ? info->NowStarNumber() : 0;
}

int GameConfiguration::NeedUnlockStar()
{
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    // The fallback applies both without a Main and without a user record.
    return user ? user->unlockStarsNumber() : 36;
}

void GameConfiguration::SetUnlockMode()
{
    if (ModeInfo* info = ModeInfo::GetSington()) info->Set_FreeModeIsUnLock(true);
}
