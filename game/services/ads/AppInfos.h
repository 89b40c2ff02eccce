#pragma once
#include <string>

#include "engine/core/TypeBuilder.h"

/// This game's store page and the rate-me disabled flag.
struct AppInfos {
    /// The game's store page.
    std::string gameMarketUrl;
    /// The integer store key of the rate-me disabled flag (1: disabled).
    std::string ratemeDisabledKey = "ratemeDisabled";

    bool IsRatemeDisabled() const;
    void SetRatemeDisabled(bool disabled) const;
    /// Marks rate-me disabled and opens the store page.
    void ShowGameRatePage() const;
    const std::string& GetGameMarketUrl() const { return gameMarketUrl; }
    /// Clears the rate-me disabled flag.
    void ResetRateme() const;

    static void Reflect(engine::TypeBuilder<AppInfos>& t);
};
