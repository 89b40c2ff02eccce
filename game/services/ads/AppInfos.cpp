/*
 * Keeps the rate-me flag in the settings store under a configurable key and opens the game's store
 * page.
 */
#include "game/services/ads/AppInfos.h"

#include "engine/storage/SettingsStore.h"
#include "game/services/ads/SafeUrl.h"

bool AppInfos::IsRatemeDisabled() const
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // Without a store or a saved value, rate-me counts as enabled.
    return store && store->GetInt(ratemeDisabledKey, 0) == 1;
}

void AppInfos::SetRatemeDisabled(bool disabled) const
{
    if (engine::SettingsStore* store = engine::SettingsStore::Current())
        (void)store->SetInt(ratemeDisabledKey, disabled ? 1 : 0);
}

void AppInfos::ShowGameRatePage() const
{
    // Set before the page opens, whether or not the player then leaves a rating.
    SetRatemeDisabled(true);
    SafeUrl::Open(gameMarketUrl);
}

void AppInfos::ResetRateme() const
{
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) (void)store->DeleteKey(ratemeDisabledKey);
}

void AppInfos::Reflect(engine::TypeBuilder<AppInfos>& t)
{
    t.Field("gameMarketUrl", &AppInfos::gameMarketUrl).Field("ratemeDisabledKey", &AppInfos::ratemeDisabledKey);
}
