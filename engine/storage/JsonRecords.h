#pragma once
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/storage/Json.h"

namespace engine {

/// JSON text for reflected records: plain structs registered with `registry.Register<T>("Name")` (or
/// `Register<T, Base>`) whose `static void Reflect(TypeBuilder<T>&)` lists their fields.
///
/// Writing is compact (no whitespace), fields by name in declared order with a derived record's base
/// fields first; texts become strings, lists arrays, nested records objects, enums integers.
/// Reading is lenient: names the record lacks are ignored, absent or null fields keep what the record
/// held, numbers and booleans are accepted where a text is declared. Malformed text, a top level that is
/// not an object, or a value that cannot fill its field is a failure whose text carries the reason; the
/// record is then left exactly as it was.
///
/// Types are looked up in TypeRegistry::Current(); register a nested record before the records that
/// hold it, so their fields know its name.
/// Records reach their base's fields through the same address, so a derived record must use single,
/// non-virtual inheritance with the base at its start (polymorphic bases are fine).
class JsonRecords {
public:
    /// Compact JSON text of `record`. An unregistered T is a programming error: logged, and the text is empty.
    template <class T>
    static std::string ToJson(const T& record)
    {
        const TypeInfo* type = FindType(typeid(T));
        if (!type) return UnregisteredType(typeid(T).name());
        return ToJson(&record, *type);
    }

    /// Reads `text` into `record` (see the class comment).
    template <class T>
    static Status FromJson(std::string_view text, T& record)
    {
        const TypeInfo* type = FindType(typeid(T));
        if (!type) return Status::Fail(UnregisteredTypeError(typeid(T).name()));
        T scratch = record;  // a failure must leave the caller's record untouched
        if (Status st = FromJson(text, &scratch, *type); !st) return st;
        record = std::move(scratch);
        return Status::Ok();
    }

    /// A new default-constructed T read from `text`.
    template <class T>
    static Result<T> Read(std::string_view text)
    {
        T record{};
        if (Status st = FromJson(text, record); !st) return Result<T>::Fail(st.error);
        return Result<T>::Ok(std::move(record));
    }

    /// Untyped form of ToJson: `record` points at an instance of `type`.
    static std::string ToJson(const void* record, const TypeInfo& type);
    /// Untyped form of FromJson: writes into the instance of `type` at `record`. The text is checked
    /// before any field is written, but a field that refuses its value late leaves the earlier ones
    /// written; the typed form is all-or-nothing.
    static Status FromJson(std::string_view text, void* record, const TypeInfo& type);

    /// The record as a Json object (what ToJson writes).
    static Json ToJsonValue(const void* record, const TypeInfo& type);
    /// A Value as Json: maps become objects, lists arrays; vectors and colours objects of their parts
    /// ({"x","y",...}, {"r","g","b","a"}, {"x","y","width","height"}); assets their path; links null.
    static Json ValueToJson(const Value& value);
    /// Reads a Json object its own way: true with `out` set, false to leave it a plain map.
    using ObjectReader = bool (*)(const Json& object, Value& out);
    /// A Json value as a Value: objects become maps in key order (or what `readObject` makes of them,
    /// at any depth), arrays lists, integers Int, doubles Float.
    static Value JsonToValue(const Json& json, ObjectReader readObject = nullptr);

private:
    static const TypeInfo* FindType(const std::type_info& type);
    static std::string UnregisteredType(const char* cppName);
    static std::string UnregisteredTypeError(const char* cppName);
};

}  // namespace engine
