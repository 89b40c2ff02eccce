/*
 * Turns component fields into name, type and value texts and back again. On capture the Register
 * calls append entries to dataList; on apply each entry's type text selects a parser, and the
 * parsed value is stored in the reflected field of that name. The type texts written by the
 * Register calls and those compared in ApplyEntry must stay identical, or an entry is passed over
 * without being stored. Parsers return an empty optional instead of a partial result.
 */
#include "game/levels/EasyPrefabExData.h"

#include <cctype>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

void EasyPrefabExData::Reflect(engine::TypeBuilder<EasyPrefabExData>& t)
{
    t.Field("dataList", &EasyPrefabExData::dataList);
}

void EasyPrefabExData::GetExData()
{
    dataList.clear();
}

void EasyPrefabExData::SetExData(const std::vector<EasyPrefabsStringData>& list)
{
    // The result is ignored on purpose of independence: one bad entry does not keep the later ones
    // from being applied.
    for (const auto& entry : list) ApplyEntry(entry);
}

std::string EasyPrefabExData::FloatToText(float v)
{
    char buf[64];
    // to_chars writes no terminator, so the string is built from the end pointer it returns.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::optional<float> EasyPrefabExData::ParseFloat(std::string_view text)
{
    text = TrimBlanks(text);
    // from_chars does not accept a leading plus sign, so it is removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "2.5x" stops at the x and gives none, as do blank text and
    // numbers out of range for a float.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<int> EasyPrefabExData::ParseInt(std::string_view text)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // "2.5" is refused because parsing stops at the point, and "3000000000" because it does not
    // fit a 32-bit int.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<bool> EasyPrefabExData::ParseBool(std::string_view text)
{
    text = TrimBlanks(text);
    std::string lower;
    // The cast matters: tolower is undefined for negative values, which a plain char can hold.
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::string EasyPrefabExData::ListToString(const std::vector<std::string>& items)
{
    std::string out;
    // Pieces are joined without escaping, so an item must not contain a comma itself. The bool,
    // int and float texts registered below never do.
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out;
}

std::optional<int> EasyPrefabExData::GetEnumValue(std::string_view text, const std::vector<std::string>& names)
{
    // The result is the position in names, so the list must follow the enumerator values from 0
    // upwards. The match is exact, including letter case and blanks.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return int(i);
    engine::Log::Error("Parse Error:Requested value '" + std::string(text) + "' was not found.");
    return std::nullopt;
}

void EasyPrefabExData::RegisterValue(bool v, const std::string& name)
{
    // A bare string literal as the value would select this overload, since pointer to bool beats
    // the conversion to std::string; pass a std::string for text.
    dataList.push_back({name, "System.Boolean", v ? "True" : "False"});
}
void EasyPrefabExData::RegisterValue(int v, const std::string& name)
{
    dataList.push_back({name, "System.Int32", std::to_string(v)});
}
void EasyPrefabExData::RegisterValue(float v, const std::string& name)
{
    dataList.push_back({name, "System.Single", FloatToText(v)});
}
void EasyPrefabExData::RegisterValue(const std::string& v, const std::string& name)
{
    dataList.push_back({name, "System.String", v});
}
void EasyPrefabExData::RegisterValue(const std::string& typeText, const std::string& valueText, const std::string& name)
{
    dataList.push_back({name, typeText, valueText});
}
void EasyPrefabExData::RegisterListValue(const std::vector<bool>& v, const std::string& name)
{
    std::vector<std::string> items;
    for (bool b : v) items.push_back(b ? "True" : "False");
    dataList.push_back({name, "List.System.Boolean", ListToString(items)});
}
void EasyPrefabExData::RegisterListValue(const std::vector<int>& v, const std::string& name)
{
    std::vector<std::string> items;
    for (int i : v) items.push_back(std::to_string(i));
    dataList.push_back({name, "List.System.Int32", ListToString(items)});
}
void EasyPrefabExData::RegisterListValue(const std::vector<float>& v, const std::string& name)
{
    std::vector<std::string> items;
    for (float f : v) items.push_back(FloatToText(f));
    dataList.push_back({name, "List.System.Single", ListToString(items)});
}

namespace {

template <class T, class P>
std::optional<engine::Value> ListValue(std::string_view text, P parse)
{
    std::vector<T> items;
    // One bad piece rejects the whole list: "1,,2" fails as ints on its empty middle piece, while
    // blank text gives an empty list.
    if (!EasyPrefabExData::StringToList<T>(text, parse, items)) return std::nullopt;
    engine::ValueList list;
    for (const T& v : items) list.push_back(engine::Value(v));
    return engine::Value(std::move(list));
}

}  // namespace

bool EasyPrefabExData::ApplyEntry(const EasyPrefabsStringData& entry)
{
    const std::string objectName = GetGameObject()->Name();
    // A component without type information is treated like one that lacks the field.
    const engine::FieldInfo* field = GetType() ? GetType()->FindField(entry.Name) : nullptr;
    if (!field) {
        engine::Log::Warning(objectName + " didn't have a field :(" + entry.Name + ")", GetGameObject());
        return false;
    }
    // Each type text names the declared type the field must have; a mismatch is a failed store.
    std::optional<engine::Value> value;
    // Stays the declared type name that the entry's type text demands, compared below before
    // anything is stored, so an Int32 entry cannot reach a float field.
    std::string wanted;
    const std::string& t = entry.type;
    if (t == "System.Boolean") {
        wanted = "bool";
        if (auto v = ParseBool(entry.value)) value = engine::Value(*v);
    } else if (t == "System.Single") {
        wanted = "float";
        if (auto v = ParseFloat(entry.value)) value = engine::Value(*v);
    } else if (t == "System.Int32") {
        wanted = "int";
        if (auto v = ParseInt(entry.value)) value = engine::Value(*v);
    } else if (t == "System.String") {
        wanted = "string";
        value = engine::Value(entry.value);
    } else if (t == "List.System.Boolean") {
        wanted = "List<bool>";
        value = ListValue<bool>(entry.value, ParseBool);
    } else if (t == "List.System.Single") {
        wanted = "List<float>";
        value = ListValue<float>(entry.value, ParseFloat);
    } else if (t == "List.System.Int32") {
        wanted = "List<int>";
        value = ListValue<int>(entry.value, ParseInt);
    } else {
        return true;  // enums and other types are left to the component's own override
    }
    if (!value || field->typeName != wanted ||
        engine::TypeRegistry::SetField(this, entry.Name, *value) != engine::CallStatus::Called) {
        engine::Log::Error(objectName + " -> Field Name " + entry.Name + " Set Value Error  -> type " + entry.type +
                               " ->value  " + entry.value,
                           GetGameObject());
        return false;
    }
    return true;
}
