/*
 * Opens the game-data store on demand and answers key and schema questions from it. Every lookup
 * passes through GetDataDictionary, which tries to open the store first, so callers need no set-up
 * call. The store itself remembers load results and reported misses.
 */
#include "game/core/GDEDataExtensions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/storage/GameDataStore.h"

void GDEDataExtensions::InitGDEDataManager()
{
    // The store remembers both a success and a failure, so "open once, never retry" holds per run
    // without a flag of our own that would outlive the runtime.
    engine::GameDataStore* store = engine::GameDataStore::Current();
    if (!store) {
        engine::Log::Error("Error initializing!");
        return;
    }
    if (store->IsLoaded() || store->LoadFailed()) return;
    if (!store->Load(engine::Resources::ContentRoot() + "/resources/gde_data.json"))
        engine::Log::Error("Error initializing!");
}

engine::GameDataStore* GDEDataExtensions::GetDataDictionary()
{
    InitGDEDataManager();
    return engine::GameDataStore::Current();
}

std::optional<std::vector<std::string>> GDEDataExtensions::GetKeysList(std::string_view schema)
{
    engine::GameDataStore* store = GetDataDictionary();
    if (!store || !store->IsLoaded()) return std::nullopt;
    std::vector<std::string> schemas = store->Schemas();
    // Separates an unknown schema, which gives no list, from a known schema, whose list is
    // returned even if it is empty.
    if (std::find(schemas.begin(), schemas.end(), schema) == schemas.end()) return std::nullopt;
    return store->KeysOfSchema(schema);
}

bool GDEDataExtensions::ExistKey(std::string_view key)
{
    engine::GameDataStore* store = GetDataDictionary();
    // A key counts as missed only after HasKey fails. Without a store there is nothing to remember
    // misses, so the error is then logged on every call.
    if (store && store->HasKey(key)) return true;
    // A damaged data file would otherwise repeat the same line every frame.
    if (!store || store->FirstMissOf(key)) engine::Log::Error("Null Item Of Target Key:" + std::string(key));
    return false;
}

std::string GDEDataExtensions::SchemaNameOf(std::string_view className)
{
    size_t cut = className.find_last_of(".:");
    std::string_view name = cut == std::string_view::npos ? className : className.substr(cut + 1);
    // Seven characters are the cut prefix and suffix together; the check also keeps the unsigned
    // length below from wrapping. "GDECarData" has 10, so 3 characters from index 3 are kept:
    // "Car".
    if (name.size() < 7) return {};
    return std::string(name.substr(3, name.size() - 7));
}

const engine::Json* GDEDataExtensions::FileValues(std::string_view key)
{
    engine::GameDataStore* store = GetDataDictionary();
    return store ? store->Record(key) : nullptr;
}

void GDEDataExtensions::LogMissingRecord(std::string_view className, std::string_view key)
{
    engine::GameDataStore* store = GetDataDictionary();
    // The class name is part of the remembered miss, so one key missing under two record classes
    // is reported once for each.
    if (store && !store->FirstMissOf(std::string(className) + "." + std::string(key))) return;
    engine::Log::Error("Null Item Of Target Key: (" + std::string(className) + ").(" + std::string(key) + ")");
}

void GDEDataExtensions::LogEmptyKey()
{
    engine::Log::Error("Data Key is null");
}

void GDEDataExtensions::LogBlankEntry(size_t index)
{
    engine::Log::Error("Error : list[" + std::to_string(index) + "] is null!");
}
