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
    static constexpr const char* kDefaultRatemeKey = "ratemeDisabled";
    /// The settings key of the rate flag (1: rated or refused for good).
    std::string ratemePrefsKey = kDefaultRatemeKey;

    bool IsRatemeDisabled() const { return IsRatemeDisabledFor(ratemePrefsKey); }
    void SetRatemeDisabled(bool disabled) { SetRatemeDisabledFor(ratemePrefsKey, disabled); }
    /// The rate flag under `key`, for callers without the component.
    static bool IsRatemeDisabledFor(const std::string& key);
    static void SetRatemeDisabledFor(const std::string& key, bool disabled);
    void ResetRateme() { SetRatemeDisabled(false); }
    /// Marks rate-me disabled and opens this game's store page.
    void ShowGameRatePage();
    /// appMarkDetailUrl, else the market link of the application's identifier.
    std::string GetGameMarketUrl();
    static std::string GetBundleIdentifier();
    static std::string GetCurrentSceneName();
    static void Reflect(engine::TypeBuilder<AppInfos>& t);
};
