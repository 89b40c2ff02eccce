/*
 * Moves single record fields between memory, the game-data file and the settings store. The
 * ReadFile functions take a value from the record's JSON, and the ReadSaved functions then lay a
 * stored value over it, leaving it as it was when nothing usable is stored. Writes go only to the
 * settings store, under the record key and field name joined by an underscore. Colours and key
 * lists are stored as JSON text, and bools as 0 or 1.
 */
#include "game/core/GDERecordIO.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/GameDataStore.h"
#include "engine/storage/Json.h"
#include "engine/storage/SettingsStore.h"

namespace GDERecordIO {

namespace {

// Null when the runtime installed no settings store: reads then keep their values.
engine::SettingsStore* Store()
{
    return engine::SettingsStore::Current();
}

// The store to write a field to, or null (with a log line) when the value stays in memory only.
engine::SettingsStore* WritableStore(const std::string& key, std::string_view field)
{
    // A blank record would store under "_" plus the field name, a key that all blank records
    // share, so their values would overwrite each other.
    if (key.empty()) {
        engine::Log::Warning("Blank game-data record: " + std::string(field) +
                             " changed in memory only; nothing is stored");
        return nullptr;
    }
    engine::SettingsStore* store = Store();
    if (!store) engine::Log::Warning("No settings store: " + StoreKey(key, field) + " is not saved");
    return store;
}

engine::Json ColorToJson(const engine::Color& c)
{
    engine::Json json = engine::Json::Object();
    json.Set("r", double(c.r));
    json.Set("g", double(c.g));
    json.Set("b", double(c.b));
    json.Set("a", double(c.a));
    return json;
}

bool ColorFromJson(const engine::Json& json, engine::Color& out)
{
    if (!json.IsObject()) return false;
    // Works on a copy that starts from the present colour, so a channel that cannot be read keeps
    // its value: {"r": 0.5} over opaque white changes red alone.
    engine::Color c = out;
    c.r = json.Get("r").AsFloat(c.r);
    c.g = json.Get("g").AsFloat(c.g);
    c.b = json.Get("b").AsFloat(c.b);
    c.a = json.Get("a").AsFloat(c.a);
    out = c;
    return true;
}

// The stored key of a field for one read: records read every field on load, so the key is built in
// one reused buffer rather than a new string each time. Valid until the next call.
std::string_view ReadKey(std::string_view key, std::string_view field)
{
    // Because the buffer is shared, a view from an earlier call changes with the next one. Pass
    // the result straight to the store, and do not call this from several threads at once.
    static std::string buffer;
    buffer.assign(key);
    buffer += '_';
    buffer += field;
    return buffer;
}

bool KeysFromJson(const engine::Json& json, std::vector<std::string>& keys)
{
    if (!json.IsArray()) return false;
    // Cleared only once the JSON is known to be an array, so a failed read leaves the caller's
    // list alone. Elements that are not strings are dropped, and later keys move up: ["a", 3, "b"]
    // gives two keys.
    keys.clear();
    for (const engine::Json& element : json.Elements())
        if (element.IsString()) keys.push_back(element.AsString());
    return true;
}

}  // namespace

std::string StoreKey(std::string_view key, std::string_view field)
{
    // Must build the same text as ReadKey, or values would be written under one key and looked up
    // under another. Unlike ReadKey it returns its own string, which stays valid.
    std::string out(key);
    out += '_';
    out += field;
    return out;
}

void ReadFile(const engine::Json& values, std::string_view field, int& value)
{
    if (const engine::Json* v = values.Find(field)) value = v->AsInt(value);
}

void ReadFile(const engine::Json& values, std::string_view field, float& value)
{
    if (const engine::Json* v = values.Find(field)) value = v->AsFloat(value);
}

void ReadFile(const engine::Json& values, std::string_view field, bool& value)
{
    const engine::Json* v = values.Find(field);
    if (!v) return;
    // Accepts numbers as well as JSON bools, any whole value but 0 being true. Other kinds, such
    // as strings, leave the value unchanged.
    if (v->IsBool())
        value = v->AsBool();
    else if (v->IsNumber())
        value = v->AsInt() != 0;
}

void ReadFile(const engine::Json& values, std::string_view field, std::string& value)
{
    if (const engine::Json* v = values.Find(field)) value = v->AsString(value);
}

void ReadFile(const engine::Json& values, std::string_view field, engine::Color& value)
{
    if (const engine::Json* v = values.Find(field)) ColorFromJson(*v, value);
}

bool FileKey(const engine::Json& values, std::string_view field, std::string& refKey)
{
    const engine::Json* v = values.Find(field);
    // An empty string counts as no reference, and refKey is then left untouched.
    if (!v || !v->IsString() || v->AsString().empty()) return false;
    refKey = v->AsString();
    return true;
}

bool FileKeyList(const engine::Json& values, std::string_view field, std::vector<std::string>& keys)
{
    const engine::Json* v = values.Find(field);
    return v && KeysFromJson(*v, keys);
}

void ReadSaved(const std::string& key, std::string_view field, int& value)
{
    // The present value is passed as the default, so it survives when the key is not stored.
    if (engine::SettingsStore* store = Store()) value = store->GetInt(ReadKey(key, field), value);
}

void ReadSavedInRange(const std::string& key, std::string_view field, int& value, int lo, int hi)
{
    ReadSaved(key, field, value);
    // The limits apply to whatever ReadSaved leaves in value, including a value that was there
    // before the call. With 0..50, a 70 becomes 50. The store is not rewritten, so an out-of-range
    // entry warns again at each read.
    const int kept = InRange(value, lo, hi);
    if (kept == value) return;
    engine::Log::Warning("Stored value " + StoreKey(key, field) + " = " + std::to_string(value) + " is outside " +
                         std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(kept));
    value = kept;
}

int InRange(int value, int lo, int hi)
{
    // Expects lo to be no greater than hi; both ends are allowed values.
    return value < lo ? lo : value > hi ? hi : value;
}

int SaturatingAdd(int a, int b)
{
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow only when both numbers have the same sign, so the sign of b alone picks
    // the limit: 2147483600 + 100 gives 2147483647.
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

void ReadSaved(const std::string& key, std::string_view field, float& value)
{
    if (engine::SettingsStore* store = Store()) value = store->GetFloat(ReadKey(key, field), value);
}

void ReadSaved(const std::string& key, std::string_view field, bool& value)
{
    // Only a stored 1 reads as true. This matches Write for bools, but differs from the file
    // reader, where other non-zero numbers are true too.
    if (engine::SettingsStore* store = Store()) value = store->GetInt(ReadKey(key, field), value ? 1 : 0) == 1;
}

void ReadSaved(const std::string& key, std::string_view field, std::string& value)
{
    if (engine::SettingsStore* store = Store()) value = store->GetString(ReadKey(key, field), value);
}

void ReadSaved(const std::string& key, std::string_view field, engine::Color& value)
{
    engine::SettingsStore* store = Store();
    if (!store) return;
    std::string text = store->GetString(ReadKey(key, field));
    // Empty text means that nothing is stored, which is normal and gets no warning.
    if (text.empty()) return;
    auto parsed = engine::Json::Parse(text);
    if (!parsed.ok() || !ColorFromJson(parsed.value(), value))
        engine::Log::Warning("Stored colour " + StoreKey(key, field) + " is unreadable; the file value is kept");
}

bool StoredRefExists(const std::string& key, std::string_view field, const std::string& refKey, const std::string& kept)
{
    if (GDEDataExtensions::FileValues(refKey)) return true;
    engine::GameDataStore* store = GDEDataExtensions::GetDataDictionary();
    // The field and the bad reference together form the remembered miss, so each combination warns
    // once, and a different bad reference in the same field warns again. The parameter kept serves
    // only the message; falling back to it is left to the caller.
    if (!store || store->FirstMissOf(StoreKey(key, field) + "=" + refKey))
        engine::Log::Warning("Stored " + StoreKey(key, field) + " names '" + refKey +
                             "', which is not in the game data; using " + (kept.empty() ? "none" : "'" + kept + "'"));
    return false;
}

bool SavedKey(const std::string& key, std::string_view field, std::string& refKey)
{
    engine::SettingsStore* store = Store();
    if (!store) return false;
    std::string stored = store->GetString(ReadKey(key, field));
    // Reports only that a key is stored, not that its record exists; StoredRefExists makes that
    // check.
    if (stored.empty()) return false;
    refKey = std::move(stored);
    return true;
}

bool SavedKeyList(const std::string& key, std::string_view field, std::vector<std::string>& keys)
{
    engine::SettingsStore* store = Store();
    if (!store) return false;
    std::string text = store->GetString(ReadKey(key, field));
    // Empty text means no stored list, while "[]" is a stored list without entries: it returns
    // true and empties keys.
    if (text.empty()) return false;
    auto parsed = engine::Json::Parse(text);
    if (parsed.ok() && KeysFromJson(parsed.value(), keys)) return true;
    engine::Log::Warning("Stored list " + StoreKey(key, field) + " is unreadable; the file value is kept");
    return false;
}

void Write(const std::string& key, std::string_view field, int value)
{
    if (engine::SettingsStore* store = WritableStore(key, field)) (void)store->SetInt(StoreKey(key, field), value);
}

void Write(const std::string& key, std::string_view field, float value)
{
    if (engine::SettingsStore* store = WritableStore(key, field)) (void)store->SetFloat(StoreKey(key, field), value);
}

void Write(const std::string& key, std::string_view field, bool value)
{
    // Stored as an integer because the bool ReadSaved looks the value up with GetInt and compares
    // it with 1.
    if (engine::SettingsStore* store = WritableStore(key, field))
        (void)store->SetInt(StoreKey(key, field), value ? 1 : 0);
}

void Write(const std::string& key, std::string_view field, const std::string& value)
{
    if (engine::SettingsStore* store = WritableStore(key, field)) (void)store->SetString(StoreKey(key, field), value);
}

void Write(const std::string& key, std::string_view field, const engine::Color& value)
{
    if (engine::SettingsStore* store = WritableStore(key, field))
        (void)store->SetString(StoreKey(key, field), ColorToJson(value).Dump());
}

void WriteKeyList(const std::string& key, std::string_view field, const std::vector<std::string>& keys)
{
    engine::SettingsStore* store = WritableStore(key, field);
    if (!store) return;
    // An empty list is written as "[]" rather than as empty text, so SavedKeyList reads it back as
    // an empty list and not as nothing stored.
    engine::Json list = engine::Json::Array();
    for (const std::string& k : keys) list.Push(engine::Json(k));
    (void)store->SetString(StoreKey(key, field), list.Dump());
}

void Delete(const std::string& key, std::string_view field)
{
    engine::SettingsStore* store = Store();
    // Does nothing, and logs nothing, for a blank record or without a store. Once the entry is
    // gone, later reads keep the value they are given.
    if (store && !key.empty()) (void)store->DeleteKey(StoreKey(key, field));
}

bool Same(const engine::Color& a, const engine::Color& b)
{
    // Compares exactly, without a tolerance, so even the smallest change in one channel counts as
    // a different colour.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void RefuseNone(const std::string& key, std::string_view field)
{
    // Only logs; keeping the old record is up to the caller.
    engine::Log::Warning("A game-data reference cannot be set to none: " + StoreKey(key, field) + " keeps its record");
}

}  // namespace GDERecordIO
