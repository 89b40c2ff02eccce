#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// This game's store page and the stored flag that stops the game asking for a rating again.
class AppInfos : public engine::Behaviour {
public:
    std::string appMarkDetailUrl;
    std::string AndroidBundleID;
    std::string iOSAppID;
    /// The settings key of the rate flag (1: rated or refused for good).
    std::string ratemePrefsKey = "ratemeDisabled";

    bool IsRatemeDisabled() const;
    void SetRatemeDisabled(bool disabled);
    void ResetRateme() { SetRatemeDisabled(false); }
    /// Marks rate-me disabled and opens this game's store page.
    void ShowGameRatePage();
    /// appMarkDetailUrl, else the market link of the application's identifier.
    std::string GetGameMarketUrl();
    static std::string GetBundleIdentifier();
    static std::string GetCurrentSceneName();
    static void Reflect(engine::TypeBuilder<AppInfos>& t);
};
