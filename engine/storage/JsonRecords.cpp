/*
 * Carries data between the memory of a reflected record and JSON text, with a Value tree as the
 * step in between. On the way out, each field's getter yields a Value, and Write walks it side by
 * side with the field's declared type name. On the way in, Prepare walks the parsed Json against
 * the same type names to build Values, which the field setters then store. Where the type name
 * adds nothing, both fall back on the plain conversions ValueToJson and JsonToValue. Nested
 * records are recognised through whichever registry is current at the time of the call; with none,
 * they are handled as plain maps.
 */
#include "engine/storage/JsonRecords.h"

#include <charconv>
#include <cmath>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Floats are widened to double on their way into a Value; writing that double as is would print
// 0.1f as 0.10000000149011612. Going through the float's own shortest text gives back "0.1".
double ShortestFloat(double value)
{
    const float f = static_cast<float>(value);
    // Infinity and NaN have no decimal text to go through; they pass on unchanged and Dump later
    // writes them as null.
    if (!std::isfinite(f)) return value;
    char buffer[32];
    // Without a format argument, to_chars gives the shortest text that reads back to the same
    // float, and such a text fits well within 32 characters. It is not NUL-terminated, so
    // written.ptr has to mark the end for from_chars.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, f);
    double out = value;
    std::from_chars(buffer, written.ptr, out);
    return out;
}

Json FloatJson(float f)
{
    return Json(ShortestFloat(f));
}

// The type a declared field type names when it is a reflected record (not a component or asset).
const TypeInfo* RecordType(std::string_view typeName)
{
    // The lookup is by name in the current registry. A null answer means "no record rules apply",
    // so callers then treat the value generically instead of failing.
    const TypeRegistry* registry = TypeRegistry::Current();
    if (!registry) return nullptr;
    const TypeInfo* type = registry->Find(typeName);
    if (!type || type->isComponent || type->assetFactory || type->fromAsset) return nullptr;
    return type;
}

// Peels one list layer off a type name: "List<int>" has 9 characters, so substr(5, 3) leaves
// "int". "List<List<int>>" leaves "List<int>", which the recursive callers peel again. `element`
// is a view into `typeName` and is set only on success.
bool ListElement(std::string_view typeName, std::string_view& element)
{
    constexpr std::string_view kOpen = "List<";
    // The shortest name accepted has 7 characters, one of them the element; "List<>" has 6 and is
    // turned down.
    if (typeName.size() <= kOpen.size() + 1 || !typeName.starts_with(kOpen) || !typeName.ends_with('>')) return false;
    element = typeName.substr(kOpen.size(), typeName.size() - kOpen.size() - 1);
    return true;
}

// The phrases carry their own article because they end a sentence such as "field 'size' expects a
// number, got a text".
const char* KindText(const Json& json)
{
    switch (json.Kind()) {
        case JsonKind::Null:
            return "null";
        case JsonKind::Bool:
            return "a boolean";
        case JsonKind::Int:
            return "an integer";
        case JsonKind::Double:
            return "a number";
        case JsonKind::String:
            return "a text";
        case JsonKind::Array:
            return "an array";
        case JsonKind::Object:
            return "an object";
    }
    return "a value";
}

std::string Mismatch(const std::string& where, const char* expected, const Json& got)
{
    return "field '" + where + "' expects " + expected + ", got " + KindText(got);
}

// Turns `json` into the Value that a field declared as `typeName` takes, dropping the names a record
// lacks and the nulls (so the field keeps its constructed value), and checking the kinds that the
// declared type fixes. Anything the declaration does not pin down passes through for the field's codec.
bool Prepare(const Json& json, std::string_view typeName, const std::string& where, Value& out, std::string& error)
{
    // `out` is assigned only on success and `error` only on failure. The innermost call that fails
    // writes the message, and the outer calls hand it up unchanged, so `where` must already hold
    // the full path, for example "items[2].count".
    std::string_view element;
    if (ListElement(typeName, element)) {
        if (!json.IsArray()) {
            error = Mismatch(where, "an array", json);
            return false;
        }
        const bool recordElements = RecordType(element) != nullptr;
        ValueList list;
        list.reserve(json.Size());
        for (std::size_t i = 0; i < json.Size(); ++i) {
            const Json& item = json[i];
            const std::string itemWhere = where + "[" + std::to_string(i) + "]";
            // A null element cannot be dropped as a null field is, since that would shift the
            // elements after it: [{"a":1},null,{"a":3}] must stay three long. An empty map names
            // no field to set. For other element types the null goes through the checks below, so
            // a list of "int" refuses it.
            if (item.IsNull() && recordElements) {
                list.emplace_back(ValueMap{});  // a constructed record
                continue;
            }
            Value value;
            if (!Prepare(item, element, itemWhere, value, error)) return false;
            list.push_back(std::move(value));
        }
        out = Value(std::move(list));
        return true;
    }
    if (const TypeInfo* record = RecordType(typeName)) {
        if (!json.IsObject()) {
            error = Mismatch(where, "an object", json);
            return false;
        }
        ValueMap map;
        for (const auto& [name, item] : json.Items()) {
            const FieldInfo* field = record->FindField(name);
            if (!field || item.IsNull()) continue;
            Value value;
            // The path grows with each level: field "x" inside "pos" is reported as "pos.x".
            if (!Prepare(item, field->typeName, where.empty() ? name : where + "." + name, value, error)) return false;
            map.emplace_back(name, std::move(value));
        }
        out = Value(std::move(map));
        return true;
    }
    if (typeName == "string") {
        // Numbers and booleans become the text Dump gives them: 12 gives "12", 1.0 gives "1.0" and
        // true gives "true".
        if (json.IsString())
            out = Value(json.AsString());
        else if (json.IsNumber() || json.IsBool())
            out = Value(json.Dump());
        else {
            error = Mismatch(where, "a text", json);
            return false;
        }
        return true;
    }
    // The acceptance is one-sided: a number may fill a bool, but a boolean may not fill a number.
    // Only the kind is checked here; a 2.5 meant for an "int" goes on as a Float value, and the
    // field's setter decides what becomes of it.
    if (typeName == "bool") {
        if (!json.IsBool() && !json.IsNumber()) {
            error = Mismatch(where, "a boolean", json);
            return false;
        }
    } else if (typeName == "int" || typeName == "long" || typeName == "float" || typeName == "double") {
        if (!json.IsNumber()) {
            error = Mismatch(where, "a number", json);
            return false;
        }
    }
    // No ObjectReader is passed, so an object for a type that is no record, such as a component or
    // asset type, arrives at the setter as a map with all its names.
    out = JsonRecords::JsonToValue(json);
    return true;
}

// Writes a Value with its declared type in view. The type is needed because a Value holds a float
// widened to double, and only the declared name "float" tells that the shorter text is right. It
// is carried down through lists and records so that floats inside them are shortened too.
Json Write(const Value& value, std::string_view typeName)
{
    std::string_view element;
    if (value.GetKind() == Value::Kind::List && ListElement(typeName, element)) {
        Json array = Json::Array();
        for (const Value& item : value.List()) array.Push(Write(item, element));
        return array;
    }
    if (value.GetKind() == Value::Kind::Map) {
        if (const TypeInfo* record = RecordType(typeName)) {
            Json object = Json::Object();
            for (const auto& [name, item] : value.Map()) {
                const FieldInfo* field = record->FindField(name);
                // A name the record does not declare is still written; its empty type name matches
                // none of the cases here and leads to ValueToJson.
                object.Set(name, Write(item, field ? std::string_view(field->typeName) : std::string_view()));
            }
            return object;
        }
    }
    if (typeName == "float" && value.IsNumber()) return Json(ShortestFloat(value.AsDouble()));
    return JsonRecords::ValueToJson(value);
}

}  // namespace

const TypeInfo* JsonRecords::FindType(const std::type_info& type)
{
    const TypeRegistry* registry = TypeRegistry::Current();
    // Null stands both for no current registry and for a type it does not hold; the typed
    // templates treat the two alike.
    return registry ? registry->Get(std::type_index(type)) : nullptr;
}

std::string JsonRecords::UnregisteredType(const char* cppName)
{
    Log::Error(UnregisteredTypeError(cppName));
    return {};
}

std::string JsonRecords::UnregisteredTypeError(const char* cppName)
{
    return std::string("JSON records: the type ") + cppName + " is not registered";
}

Json JsonRecords::ToJsonValue(const void* record, const TypeInfo& type)
{
    Json object = Json::Object();
    // Set keeps the place of a key that is already there, so if two fields share a name, the later
    // value lands in the earlier one's position.
    for (const FieldInfo* field : type.AllFields()) object.Set(field->name, Write(field->get(record), field->typeName));
    return object;
}

std::string JsonRecords::ToJson(const void* record, const TypeInfo& type)
{
    return ToJsonValue(record, type).Dump();
}

Status JsonRecords::FromJson(std::string_view text, void* record, const TypeInfo& type)
{
    Result<Json> parsed = Json::Parse(text);
    if (!parsed) return Status::Fail(parsed.error());
    const Json& root = parsed.value();
    if (!root.IsObject()) return Status::Fail(type.name + ": expected a JSON object, got " + KindText(root));

    // Check everything before the first write, so bad text cannot leave half a record behind.
    std::vector<std::pair<const FieldInfo*, Value>> writes;
    for (const auto& [name, item] : root.Items()) {
        const FieldInfo* field = type.FindField(name);
        // Skipped names never enter `writes`, so their setters are not called and the record keeps
        // its present values.
        if (!field || item.IsNull()) continue;
        Value value;
        std::string error;
        if (!Prepare(item, field->typeName, name, value, error)) return Status::Fail(type.name + ": " + error);
        writes.emplace_back(field, std::move(value));
    }
    // `value` is passed without being moved, because the failure text still needs to print it. A
    // refusal ends the loop at that field; the typed FromJson runs this on a copy and assigns it
    // back only after Ok.
    for (auto& [field, value] : writes) {
        if (!field->set(record, value))
            return Status::Fail(type.name + ": field '" + field->name + "' does not take " + ValueToJson(value).Dump());
    }
    return Status::Ok();
}

Json JsonRecords::ValueToJson(const Value& value)
{
    switch (value.GetKind()) {
        case Value::Kind::None:
            return Json();
        case Value::Kind::Bool:
            return Json(value.AsBool());
        case Value::Kind::Int:
            return Json(value.AsInt());
        case Value::Kind::Float:
            // The double is written in full, as nothing here tells whether it began as a float.
            // Write therefore handles fields declared "float" before they reach this case.
            return Json(value.AsDouble());
        case Value::Kind::String:
            return Json(value.AsString());
        case Value::Kind::Vector2: {
            // As is dereferenced without a null check because the case has already fixed the kind;
            // the same holds for the other vector, colour and rectangle cases.
            const Vector2& v = *value.As<Vector2>();
            Json o = Json::Object();
            o.Set("x", FloatJson(v.x));
            o.Set("y", FloatJson(v.y));
            return o;
        }
        case Value::Kind::Vector3: {
            const Vector3& v = *value.As<Vector3>();
            Json o = Json::Object();
            o.Set("x", FloatJson(v.x));
            o.Set("y", FloatJson(v.y));
            o.Set("z", FloatJson(v.z));
            return o;
        }
        case Value::Kind::Vector4: {
            const Vector4& v = *value.As<Vector4>();
            Json o = Json::Object();
            o.Set("x", FloatJson(v.x));
            o.Set("y", FloatJson(v.y));
            o.Set("z", FloatJson(v.z));
            o.Set("w", FloatJson(v.w));
            return o;
        }
        case Value::Kind::Quaternion: {
            const Quaternion& v = *value.As<Quaternion>();
            Json o = Json::Object();
            o.Set("x", FloatJson(v.x));
            o.Set("y", FloatJson(v.y));
            o.Set("z", FloatJson(v.z));
            o.Set("w", FloatJson(v.w));
            return o;
        }
        case Value::Kind::Color: {
            const Color& v = *value.As<Color>();
            Json o = Json::Object();
            o.Set("r", FloatJson(v.r));
            o.Set("g", FloatJson(v.g));
            o.Set("b", FloatJson(v.b));
            o.Set("a", FloatJson(v.a));
            return o;
        }
        case Value::Kind::Rect: {
            const Rect& v = *value.As<Rect>();
            Json o = Json::Object();
            o.Set("x", FloatJson(v.x));
            o.Set("y", FloatJson(v.y));
            o.Set("width", FloatJson(v.width));
            o.Set("height", FloatJson(v.height));
            return o;
        }
        case Value::Kind::List: {
            Json array = Json::Array();
            for (const Value& item : value.List()) array.Push(ValueToJson(item));
            return array;
        }
        case Value::Kind::Map: {
            Json object = Json::Object();
            for (const auto& [name, item] : value.Map()) object.Set(name, ValueToJson(item));
            return object;
        }
        case Value::Kind::Asset: {
            const auto* asset = value.As<std::shared_ptr<Asset>>();
            // Both a missing pointer and an empty shared_ptr give null, which FromJson later skips
            // as a field value.
            return (asset && *asset) ? Json((*asset)->path) : Json();
        }
        case Value::Kind::Path:
        case Value::Kind::Link:
            return Json();
    }
    return Json();
}

// Not a full inverse of ValueToJson: a Vector2 written as {"x":1.0,"y":2.0} comes back as a map of
// two Floats unless `readObject` rebuilds it.
Value JsonRecords::JsonToValue(const Json& json, ObjectReader readObject)
{
    switch (json.Kind()) {
        case JsonKind::Null:
            return Value();
        case JsonKind::Bool:
            return Value(json.AsBool());
        case JsonKind::Int:
            return Value(json.AsInt64());
        case JsonKind::Double:
            return Value(json.AsDouble());
        case JsonKind::String:
            return Value(json.AsString());
        case JsonKind::Array: {
            ValueList list;
            list.reserve(json.Size());
            for (const Json& item : json.Elements()) list.push_back(JsonToValue(item, readObject));
            return Value(std::move(list));
        }
        case JsonKind::Object: {
            // The reader is asked about an object before its members are visited. If it accepts,
            // this function does not descend further; if it declines, anything it put in `read` is
            // discarded and the map is built from the Json itself.
            if (Value read; readObject && readObject(json, read)) return read;
            ValueMap map;
            map.reserve(json.Size());
            for (const auto& [name, item] : json.Items()) map.emplace_back(name, JsonToValue(item, readObject));
            return Value(std::move(map));
        }
    }
    return Value();
}

}  // namespace engine
