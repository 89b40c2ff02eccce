#pragma once
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/core/GameDataRecord.h"

namespace engine {
class GameDataStore;
class Json;
}  // namespace engine

/// A record class of the game data: derives from GameDataRecord and names itself in `ClassName`.
template <class T>
concept GameDataRecordType = std::is_base_of_v<GameDataRecord, T> && std::is_default_constructible_v<T> && requires
{
    {
        T::ClassName
        } -> std::convertible_to<std::string_view>;
};

/// Static access to the game-data store: opens it on first use, lists the keys and records of a
/// schema and looks records up by key. Every lookup hands out a fresh record object.
class GDEDataExtensions {
public:
    /// Opens the store from the content's "gde_data" the first time; a failure logs "Error initializing!"
    /// and is never retried during the run. Later calls do nothing.
    static void InitGDEDataManager();
    /// The opened store (its records by key), or null when the runtime installed none. Not owned.
    static engine::GameDataStore* GetDataDictionary();

    /// The store's keys of `schema` in data-file order; none for a schema the store does not hold or a
    /// store that failed to open.
    static std::optional<std::vector<std::string>> GetKeysList(std::string_view schema);
    /// GetKeysList of the schema named after the record class T.
    template <GameDataRecordType T>
    static std::optional<std::vector<std::string>> GetKeysList();
    /// The keys of the given records, in their order (a none entry gives an empty key).
    template <class T>
    static std::vector<std::string> GetKeysList(const std::vector<std::shared_ptr<T>>& records);

    /// Fresh records for the keys of T's schema, in key order; keys whose lookup fails are skipped.
    template <GameDataRecordType T>
    static std::vector<std::shared_ptr<T>> GetDataList();
    /// Fresh records for the keys of the named schema, in key order; failed lookups are skipped.
    template <GameDataRecordType T>
    static std::vector<std::shared_ptr<T>> GetDataList(std::string_view schema);
    /// Fresh records for the given keys, in their order; failed lookups are skipped.
    template <GameDataRecordType T>
    static std::vector<std::shared_ptr<T>> GetDataList(const std::vector<std::string>& keys);

    /// The store's record lookup: `record` always receives a fresh record. A missing key loads only the
    /// stored values, empties the key, logs "Null Item Of Target Key: (Class).(key)" and answers false.
    template <GameDataRecordType T>
    static bool TryGetCustom(const std::string& key, std::shared_ptr<T>& record);
    /// The fresh record when the lookup succeeds, else null.
    template <GameDataRecordType T>
    static std::shared_ptr<T> TryGetCustom(const std::string& key);
    /// The record of `key` in `list`, or null.
    template <class T>
    static std::shared_ptr<T> TryGetCustom(const std::vector<std::shared_ptr<T>>& list, std::string_view key);
    /// As above, answering whether one was found and handing it out in `record` (null when not).
    template <class T>
    static bool TryGetCustom(const std::vector<std::shared_ptr<T>>& list, std::string_view key,
                             std::shared_ptr<T>& record);

    /// Index of the first record in `list` whose key is `key`, else -1. An empty key logs
    /// "Data Key is null"; blank entries log "Error : list[i] is null!" and are skipped.
    template <class T>
    static int GetElementIndex(const std::vector<std::shared_ptr<T>>& list, std::string_view key);
    /// GetElementIndex with the key of `record`.
    template <class T>
    static int GetElementIndex(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& record);

    /// True for no record or a blank one (empty key).
    template <class T>
    static bool IsNullOrEmpty(const std::shared_ptr<T>& record)
    {
        return !record || record->Key().empty();
    }

    /// True when the store holds `key`; otherwise logs "Null Item Of Target Key:" + key and answers false.
    static bool ExistKey(std::string_view key);

    /// The schema named by a record class name: the part after the last '.' (or "::"), less its first
    /// 3 and last 4 characters ("GDECarData" gives "Car"); empty when the name is too short.
    static std::string SchemaNameOf(std::string_view className);

    /// True when the data file holds the record `key`, for reading single fields of it (the records'
    /// Read_ functions); otherwise logs as a failed TryGetCustom does and answers false.
    template <GameDataRecordType T>
    static bool HasRecord(std::string_view key)
    {
        if (FileValues(key)) return true;
        LogMissingRecord(T::ClassName, key);
        return false;
    }

    /// The record's object in the data file (opening the store first), or null. Owned by the store.
    static const engine::Json* FileValues(std::string_view key);

private:
    static void LogMissingRecord(std::string_view className, std::string_view key);
    static void LogEmptyKey();
    static void LogBlankEntry(size_t index);
};

#include "game/core/GDEDataExtensions.inl"
