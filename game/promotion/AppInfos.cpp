/*
 * Keeps the rate-me flag in the settings store and builds the link to the game's store page, which
 * PromotPlatForm opens once the flag has been set.
 */
#include "game/promotion/AppInfos.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/SceneLoading.h"
#include "game/promotion/PromotPlatForm.h"

bool AppInfos::IsRatemeDisabledFor(const std::string& key)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    // Only a stored 1 means disabled; a missing value, or no settings store at all, reads as
    // false.
    return store && store->GetInt(key, 0) == 1;
}

void AppInfos::SetRatemeDisabledFor(const std::string& key, bool disabled)
{
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) store->SetInt(key, disabled ? 1 : 0);
}

void AppInfos::ShowGameRatePage()
{
    SetRatemeDisabled(true);
    PromotSystem::PromotPlatForm::OpenMarketPage(GetGameMarketUrl());
}

std::string AppInfos::GetGameMarketUrl()
{
    std::string link = appMarkDetailUrl;
    if (link.empty()) {
        // Replaces whatever the AndroidBundleID field held with the running application's
        // identifier, so a value set there beforehand does not reach the link. With
        // appMarkDetailUrl filled in, the field is left alone.
        AndroidBundleID = GetBundleIdentifier();
        link = "market://details?id=" + AndroidBundleID;
    }
    engine::Log::Info("app Page:" + link);
    return link;
}

std::string AppInfos::GetBundleIdentifier()
{
    return engine::Application::Identifier();
}

std::string AppInfos::GetCurrentSceneName()
{
    return SceneLoading::GetCurrentSceneName();
}

void AppInfos::Reflect(engine::TypeBuilder<AppInfos>& t)
{
    t.Field("appMarkDetailUrl", &AppInfos::appMarkDetailUrl)
        .Field("AndroidBundleID", &AppInfos::AndroidBundleID)
        .Field("iOSAppID", &AppInfos::iOSAppID)
        .Field("ratemePrefsKey", &AppInfos::ratemePrefsKey)
        .Method("ShowGameRatePage", &AppInfos::ShowGameRatePage)
        .Method("ResetRateme", &AppInfos::ResetRateme);
}
