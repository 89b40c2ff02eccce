/*
 * Start builds the list of actions and runs it against the settings store, where the integer 1
 * under an entry's key means that it has already been started. The list built here is empty, so an
 * override of the virtual builder supplies the work.
 */
#include "game/core/AppVersionAction.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/storage/SettingsStore.h"

void AppVersionAction::Reflect(engine::TypeBuilder<AppVersionAction>&) {}

std::vector<AppVersionAction::VersionAction> AppVersionAction::BuildVersionActions()
{
    return {};
}

void AppVersionAction::RunVersionActions(const std::vector<VersionAction>& actions)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    for (const VersionAction& entry : actions) {
        std::string key = entry.prefsKey();
        // Entries with equal name and code share one key. Without a store nothing is remembered,
        // so no entry is skipped.
        if (store && store->GetInt(key, 0) == 1) {
            engine::Log::Info(key + " Has Been Invoke Addition Action");
            continue;
        }
        if (store) (void)store->SetInt(key, 1);
        engine::Log::Info(key + " begin Invoke Addition Action");
        // Actions are game code that may throw; one failing must not stop the others.
        const bool finished =
            !entry.additionAction || engine::CallGuarded([&] { return key + " exception Invoke Addition Action "; },
                                                         entry.additionAction, nullptr, ": unknown error");
        // An entry with an empty function counts as finished, and the short circuit keeps that
        // function from reaching CallGuarded.
        if (finished) engine::Log::Info(key + " end Invoke Addition Action");
    }
    engine::Log::Info("End VersionAction Checker");
}

void AppVersionAction::SetVersionActions()
{
    RunVersionActions(BuildVersionActions());
}

void AppVersionAction::Start()
{
    SetVersionActions();
}
