#include "game/frontend/GameConfiguration.h"

#include "game/frontend/ModeInfo.h"

GameMode GameConfiguration::gameMode = GameMode::Normal;

GameMode GameConfiguration::GetGameMode()
{
    ModeInfo* info = ModeInfo::GetSington();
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

void GameConfiguration::SetUnlockMode()
{
    if (ModeInfo* info = ModeInfo::GetSington()) info->Set_FreeModeIsUnLock(true);
}
