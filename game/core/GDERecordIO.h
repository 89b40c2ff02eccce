#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "game/core/GDEDataExtensions.h"

namespace engine {
class Json;
}

/// The field-level reads and writes that the generated record classes are made of: file values,
/// stored values under key + "_" + field in the settings store, and write-through on change.
/// Lists and colours are stored as JSON text; references as the referenced record's key.
namespace GDERecordIO {

/// The persistence key of a field: `key` + "_" + `field`.
std::string StoreKey(std::string_view key, std::string_view field);

/// Takes the file value of `field` from a record's file object; an absent field, or one of another
/// kind, keeps `value`.
void ReadFile(const engine::Json& values, std::string_view field, int& value);
void ReadFile(const engine::Json& values, std::string_view field, float& value);
void ReadFile(const engine::Json& values, std::string_view field, bool& value);
void ReadFile(const engine::Json& values, std::string_view field, std::string& value);
void ReadFile(const engine::Json& values, std::string_view field, engine::Color& value);
/// The referenced key of a reference field in the file; false when absent or empty.
bool FileKey(const engine::Json& values, std::string_view field, std::string& refKey);
/// The keys of a list field in the file; false when the field is no array.
bool FileKeyList(const engine::Json& values, std::string_view field, std::vector<std::string>& keys);

/// Lets the stored value of `field` under `key` override `value` (kept when nothing is stored). A
/// stored bool reads true only when the stored integer is 1.
void ReadSaved(const std::string& key, std::string_view field, int& value);
void ReadSaved(const std::string& key, std::string_view field, float& value);
void ReadSaved(const std::string& key, std::string_view field, bool& value);
void ReadSaved(const std::string& key, std::string_view field, std::string& value);
void ReadSaved(const std::string& key, std::string_view field, engine::Color& value);
/// As ReadSaved, for a field with a valid range: a stored value outside [lo, hi] is read as the
/// nearest end, with one warning naming the stored key.
void ReadSavedInRange(const std::string& key, std::string_view field, int& value, int lo, int hi);
/// `value` kept to [lo, hi].
int InRange(int value, int lo, int hi);
/// a + b, held at the ends of int instead of overflowing.
int SaturatingAdd(int a, int b);
/// The stored key of a reference field; false when none (or an empty one) is stored.
bool SavedKey(const std::string& key, std::string_view field, std::string& refKey);
/// The stored keys of a list field; false when no readable list is stored.
bool SavedKeyList(const std::string& key, std::string_view field, std::vector<std::string>& keys);

/// Stores a field's new value at once under `key` + "_" + `field`. A blank record (empty key) stores
/// nothing and logs: its value changes in memory only.
void Write(const std::string& key, std::string_view field, int value);
void Write(const std::string& key, std::string_view field, float value);
void Write(const std::string& key, std::string_view field, bool value);
void Write(const std::string& key, std::string_view field, const std::string& value);
void Write(const std::string& key, std::string_view field, const engine::Color& value);
/// Stores a list field as the JSON text of its keys.
void WriteKeyList(const std::string& key, std::string_view field, const std::vector<std::string>& keys);
/// Deletes a field's stored value (nothing for a blank record).
void Delete(const std::string& key, std::string_view field);
/// Channel-exact colour equality (setters compare floats exactly).
bool Same(const engine::Color& a, const engine::Color& b);
/// Logs the refusal to set a reference field to no record.
void RefuseNone(const std::string& key, std::string_view field);

/// Reads a reference field from the file: the referenced record comes from the store's lookup.
template <GameDataRecordType R>
void ReadFileRef(const engine::Json& values, std::string_view field, std::shared_ptr<R>& value)
{
    std::string refKey;
    if (FileKey(values, field, refKey)) GDEDataExtensions::TryGetCustom<R>(refKey, value);
}

/// Reads a list field from the file; keys whose lookup fails are left out.
template <GameDataRecordType R>
void ReadFileList(const engine::Json& values, std::string_view field, std::vector<std::shared_ptr<R>>& list)
{
    std::vector<std::string> keys;
    if (FileKeyList(values, field, keys)) list = GDEDataExtensions::GetDataList<R>(keys);
}

/// True when the game data holds a record `refKey`; otherwise logs once that the stored reference
/// `key`_`field` names no record and the file's reference `kept` stays.
bool StoredRefExists(const std::string& key, std::string_view field, const std::string& refKey,
                     const std::string& kept);

/// Lets a stored reference key override the reference; a different key is looked up anew. A stored key
/// that names no record leaves the file's reference in place.
template <GameDataRecordType R>
void ReadSavedRef(const std::string& key, std::string_view field, std::shared_ptr<R>& value)
{
    std::string stored;
    if (!SavedKey(key, field, stored)) return;
    if (value && value->Key() == stored) return;
    if (StoredRefExists(key, field, stored, value ? value->Key() : std::string()))
        GDEDataExtensions::TryGetCustom<R>(stored, value);
}

/// Restores a list field from a stored list of keys, when one exists.
template <GameDataRecordType R>
void ReadSavedList(const std::string& key, std::string_view field, std::vector<std::shared_ptr<R>>& list)
{
    std::vector<std::string> keys;
    if (SavedKeyList(key, field, keys)) list = GDEDataExtensions::GetDataList<R>(keys);
}

/// Stores a list field as the keys of its records (none entries left out).
template <class R>
void WriteList(const std::string& key, std::string_view field, const std::vector<std::shared_ptr<R>>& list)
{
    std::vector<std::string> keys;
    for (const auto& record : list)
        if (record) keys.push_back(record->Key());
    WriteKeyList(key, field, keys);
}

}  // namespace GDERecordIO
