/*
 * Loads a game-data JSON file once and answers lookups of its schemas, records and fields by name.
 * Load parses the file into root_, then Fill walks that tree and builds two hashed maps: schemas_
 * with the field and key lists, and records_ with pointers into root_. The lookups read those
 * maps, so before a successful Load, or after Reset, they find nothing. One static counter moves
 * with changes to the stores, and a reader holding derived data compares it to know when to
 * rebuild.
 */
#include "engine/storage/GameDataStore.h"

#include "engine/core/Log.h"

namespace engine {

GameDataStore* GameDataStore::current_ = nullptr;

namespace {
constexpr std::string_view kSchemasKey = "_gdeSchemas";
constexpr std::string_view kSchemaField = "_gdeSchema";
}  // namespace

// Shared by all stores rather than kept per store, so a reader that follows Current() also notices
// a swap from one store to another.
std::uint64_t GameDataStore::revision_ = 0;

std::uint64_t GameDataStore::Revision()
{
    return revision_;
}

GameDataStore::~GameDataStore()
{
    ++revision_;
    if (current_ == this) current_ = nullptr;
}

GameDataStore* GameDataStore::Current()
{
    return current_;
}
void GameDataStore::SetCurrent(GameDataStore* store)
{
    ++revision_;
    current_ = store;
}
bool GameDataStore::IsLoaded() const
{
    return loaded_;
}
bool GameDataStore::LoadFailed() const
{
    return failed_;
}
bool GameDataStore::HasKey(std::string_view key) const
{
    return Record(key) != nullptr;
}

Status GameDataStore::Load(const std::string& path)
{
    if (loaded_) return Status::Ok();
    if (failed_) return failure_;
    // Bumped only for a real attempt: the two returns above leave the counter alone, so calling
    // Load again does not make readers rebuild.
    ++revision_;

    Result<Json> parsed = Json::ParseFile(path);
    Status status;
    if (!parsed.ok()) {
        status = Status::Fail(parsed.error());
    } else if (!parsed.value().IsObject()) {
        status = Status::Fail("Game data file '" + path + "': the top level is not an object");
    } else {
        // Records point into root_, so it is filled in place and never moved afterwards.
        root_ = std::move(parsed.value());
        status = Fill(root_, path);
    }
    if (!status.ok()) {
        // Must come before the two assignments below, since Reset clears failed_ and failure_. It
        // also drops whatever was filled, so a failed store answers as an empty one.
        Reset();
        failed_ = true;
        failure_ = status;
        Log::Error("Game data could not be loaded: " + status.error);
        return status;
    }
    loaded_ = true;
    return status;
}

Status GameDataStore::Fill(const Json& root, const std::string& path)
{
    // Declarations are taken before the records, wherever the key stands in the file, because the
    // loop below relies on schema.declared being final.
    if (const Json* declared = root.Find(kSchemasKey)) {
        if (!declared->IsObject()) {
            Log::Warning("Game data file '" + path + "': \"" + std::string(kSchemasKey) +
                         "\" is not an object; ignored");
        } else {
            for (const auto& [name, fields] : declared->Items()) {
                Schema& schema = SchemaNamed(name);
                // Set before the fields are checked: a schema with malformed fields still counts
                // as declared and does not collect fields from its records.
                schema.declared = true;
                if (!fields.IsObject()) {
                    Log::Warning("Game data file '" + path + "': schema '" + name +
                                 "' is not an object of field types");
                    continue;
                }
                for (const auto& [field, type] : fields.Items()) {
                    if (!type.IsString()) {
                        Log::Warning("Game data file '" + path + "': field '" + field + "' of schema '" + name +
                                     "' has no type text; skipped");
                        continue;
                    }
                    schema.fields.emplace_back(field, type.AsString());
                }
            }
        }
    }

    for (const auto& [key, record] : root.Items()) {
        if (key == kSchemasKey) continue;
        // Find gives null on a value that is not an object, so a top-level number or array is
        // skipped here too.
        const Json* schemaName = record.Find(kSchemaField);
        if (!schemaName || !schemaName->IsString()) {
            Log::Warning("Game data file '" + path + "': record '" + key + "' has no \"" + std::string(kSchemaField) +
                         "\"; skipped");
            continue;
        }
        Schema& schema = SchemaNamed(schemaName->AsString());
        schema.keys.push_back(key);
        // The address is that of the element inside root_, not of a copy, because the loop binds
        // by reference.
        records_.emplace(key, &record);
        if (schema.declared) continue;
        // An undeclared schema lists what its records hold, in order of first appearance.
        for (const auto& item : record.Items()) {
            const std::string& field = item.first;
            if (field == kSchemaField) continue;
            bool known = false;
            for (const auto& f : schema.fields) known = known || f.first == field;
            // Records holding hp, speed and then speed, name give the fields hp, speed, name. The
            // empty type makes FieldType answer "" for them.
            if (!known) schema.fields.emplace_back(field, std::string());
        }
    }
    return Status::Ok();
}

GameDataStore::Schema& GameDataStore::SchemaNamed(const std::string& name)
{
    auto it = schemas_.find(name);
    if (it != schemas_.end()) return it->second;
    // Reached only when the name is new, so a schema is listed once; the hashed map itself keeps
    // no order.
    schemaOrder_.push_back(name);
    return schemas_.emplace(name, Schema{}).first->second;
}

const GameDataStore::Schema* GameDataStore::FindSchema(std::string_view name) const
{
    auto it = schemas_.find(name);
    return it == schemas_.end() ? nullptr : &it->second;
}

bool GameDataStore::FirstMissOf(std::string_view key)
{
    // Bounded: a caller probing endless distinct keys is still told, it just is not remembered.
    if (missesReported_.size() >= 4096) return true;
    return missesReported_.emplace(key).second;
}

void GameDataStore::Reset()
{
    ++revision_;
    missesReported_.clear();
    records_.clear();
    schemas_.clear();
    schemaOrder_.clear();
    // Frees the tree, so pointers handed out earlier by Record and FieldValue end here.
    root_ = Json();
    loaded_ = false;
    failed_ = false;
    failure_ = Status::Ok();
}

std::vector<std::string> GameDataStore::Schemas() const
{
    return schemaOrder_;
}

std::vector<std::string> GameDataStore::KeysOfSchema(std::string_view schema) const
{
    const Schema* found = FindSchema(schema);
    return found ? found->keys : std::vector<std::string>();
}

const Json* GameDataStore::Record(std::string_view key) const
{
    auto it = records_.find(key);
    return it == records_.end() ? nullptr : it->second;
}

std::string GameDataStore::SchemaOf(std::string_view key) const
{
    const Json* record = Record(key);
    return record ? record->Get(kSchemaField).AsString() : std::string();
}

const Json* GameDataStore::FieldValue(std::string_view key, std::string_view field) const
{
    const Json* record = Record(key);
    return record ? record->Find(field) : nullptr;
}

std::string GameDataStore::FieldType(std::string_view schema, std::string_view field) const
{
    const Schema* found = FindSchema(schema);
    if (!found) return {};
    for (const auto& [name, type] : found->fields)
        if (name == field) return type;
    return {};
}

std::vector<std::string> GameDataStore::FieldsOfSchema(std::string_view schema) const
{
    std::vector<std::string> names;
    if (const Schema* found = FindSchema(schema))
        for (const auto& field : found->fields) names.push_back(field.first);
    return names;
}

}  // namespace engine
