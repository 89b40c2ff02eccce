#pragma once
#include "game/frontend/GameMode.h"

/// The play mode as the rest of the game asks for it, read anew from the mode state at every call.
class GameConfiguration {
public:
    /// Treasure_hunt while free ride is on, else Normal; also kept in gameMode.
    static GameMode GetGameMode();
    /// Sets gameMode and stores free ride on exactly for Treasure_hunt.
    static void ChangeGameMode(GameMode mode);
    /// Whether free ride is unlocked.
    static bool GetModeUnlockState();
    /// The stars won, compared with the unlock threshold.
    static int GetNowUnLockStar();
    /// Stores free ride as unlocked.
    static void SetUnlockMode();

    /// Stars the free-ride gate asks for: the user record's unlockStarsNumber, the number the level map
    /// shows too; 36 without a record.
    static int NeedUnlockStar();

    /// The mode last read or set.
    static GameMode gameMode;
};
