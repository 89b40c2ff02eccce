#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "engine/storage/Json.h"

namespace engine {

/// The game-data store: reads the game-data file once and answers lookups of schemas, records and fields.
///
/// File format (strict JSON, no comments):
/// ```
/// {
///   "_gdeSchemas": {
///     "Level": { "time": "float", "cars": "List<Car>", "tint": "Color" },
///     "Car":   { "speed": "int", "name": "string", "offset": "Vector3" }
///   },
///   "level10": { "_gdeSchema": "Level", "time": 30.5, "cars": ["car1"], "tint": {"r":1,"g":0,"b":0,"a":1} },
///   "car1":    { "_gdeSchema": "Car", "speed": 4, "name": "Red", "offset": {"x":0,"y":1,"z":0} }
/// }
/// ```
/// "_gdeSchemas" is optional: it maps each schema name to its fields and their declared types, in order, and
/// may declare schemas that have no records yet. Every other top-level key is a record key, in file order; its
/// object names its schema in "_gdeSchema" and holds field values: int, float, bool and string as JSON scalars,
/// colours as {"r","g","b","a"}, vectors as {"x","y","z"}, a reference to another record as that record's key,
/// lists as arrays.
/// Declared types are free text ("int", "float", "bool", "string", "Color", "Vector3", a schema name,
/// "List<int>", "List<SchemaName>", ...); the store reports them and does not check values against them.
/// A record without a string "_gdeSchema" is skipped with a warning naming its key.
/// Threads: main thread only.
class GameDataStore {
public:
    GameDataStore() = default;
    /// Clears Current() when it points here.
    ~GameDataStore();
    // Lookups hand out pointers into the loaded tree, so a store is never copied.
    GameDataStore(const GameDataStore&) = delete;
    GameDataStore& operator=(const GameDataStore&) = delete;

    /// Loads the file at `path` once. After a success further calls return Ok without rereading; after a
    /// failure (missing or malformed file, top level not an object) the store stays empty and further calls
    /// return the same failure without retrying.
    Status Load(const std::string& path);
    /// True after a successful Load.
    bool IsLoaded() const;
    /// True after a failed Load.
    bool LoadFailed() const;
    /// Forgets everything, including a past failure, so Load reads again (tests and tools).
    void Reset();

    /// Schema names: those declared in "_gdeSchemas" in file order, then those only named by records.
    std::vector<std::string> Schemas() const;
    /// Keys of the records of `schema` in file order; empty for an unknown schema.
    std::vector<std::string> KeysOfSchema(std::string_view schema) const;
    /// The record object at `key` (with its "_gdeSchema" field), or null. Owned by the store; valid until Reset.
    const Json* Record(std::string_view key) const;
    /// The schema of the record at `key`, or "" when there is no such record.
    std::string SchemaOf(std::string_view key) const;
    /// True when a record with `key` was loaded.
    bool HasKey(std::string_view key) const;
    /// The value of `field` in the record at `key`, or null. Owned by the store; valid until Reset.
    const Json* FieldValue(std::string_view key, std::string_view field) const;
    /// The declared type text of `field` in `schema`, or "" when not declared.
    std::string FieldType(std::string_view schema, std::string_view field) const;
    /// Field names of `schema` in declared order; for a schema that is not declared, the fields its records
    /// hold, in order of first appearance.
    std::vector<std::string> FieldsOfSchema(std::string_view schema) const;

    /// True the first time a missing record `key` is reported since the last Reset, so a lookup repeated
    /// every frame logs its miss once.
    bool FirstMissOf(std::string_view key);

    /// The store the engine runtime installed, or null. Not owned.
    static GameDataStore* Current();
    /// Installs the store answered by Current(); pass null to clear. The caller keeps ownership.
    static void SetCurrent(GameDataStore* store);
    /// Moves whenever any store's records may have changed (a load, a reset, a store installed or
    /// gone): what a reader derived from records holds while this stays the same.
    static std::uint64_t Revision();

private:
    struct Schema {
        std::vector<std::pair<std::string, std::string>> fields;  // name, declared type, in declared order
        std::vector<std::string> keys;                            // record keys in file order
        bool declared = false;
    };

    Status Fill(const Json& root, const std::string& path);
    Schema& SchemaNamed(const std::string& name);
    const Schema* FindSchema(std::string_view name) const;

    static GameDataStore* current_;
    static std::uint64_t revision_;

    Json root_;
    std::vector<std::string> schemaOrder_;
    // Records are looked up by key for every record a screen reads: hashed, and by the caller's view.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Schema, KeyHash, std::equal_to<>> schemas_;
    std::unordered_map<std::string, const Json*, KeyHash, std::equal_to<>> records_;
    std::set<std::string, std::less<>> missesReported_;
    bool loaded_ = false;
    bool failed_ = false;
    Status failure_;
};

}  // namespace engine
