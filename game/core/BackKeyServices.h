#pragma once
#include <functional>
#include <string>

#include "game/core/MoreGameDialogType.h"

/// What the back-key watcher and the exit dialog ask of the promotion, ads and analytics modules.
/// Each operation goes to its module unless its hook is set; the hooks let a caller (a test, a
/// developer scene) stand in for a module.
struct BackKeyServices {
    static inline std::function<bool()> moreGamesWindowShowing;
    static inline std::function<bool()> moreGamesListShowing;
    static inline std::function<void()> showInterstitialChain;
    static inline std::function<void(const std::string& counterName)> logEventCount;
    static inline std::function<void(bool publisherPage, MoreGameDialogType type, const std::string& keyword)>
        openMoreGames;

    /// True when the promotion manager's more-games window or the more-games list shows (neither
    /// is created by asking).
    static bool AnyMoreGamesShowing();
    /// The interstitial chain with the more-games list allowed, no menu name and a rewarded video
    /// allowed in place of an interstitial.
    static void ShowInterstitialChain();
    /// Counts one analytics event under `counterName` (a phrase holding "{0}").
    static void LogEventCount(const std::string& counterName);
    /// Opens the maker's games.
    static void OpenMoreGames(bool publisherPage, MoreGameDialogType type, const std::string& keyword);
    /// Empties every hook.
    static void Clear();
};
