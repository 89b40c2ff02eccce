#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/storage/JsonRecords.h"
#include "game/promotion/PromotRecords.h"

namespace PromotSystem {

/// The promotion library's thin layer over the engine's JSON records.
class JsonCustom {
public:
    /// Compact JSON text of a registered record, base fields first.
    template <class T>
    static std::string ToJson(const T& record)
    {
        return engine::JsonRecords::ToJson(record);
    }

    /// A record read leniently from `text`, or null with `success` false and an error line
    /// "JsonTo <type> Error:<text> -> Exception:<reason>".
    template <class T>
    static std::unique_ptr<T> ToObject(std::string_view text, bool& success)
    {
        auto record = std::make_unique<T>();
        engine::Status st = engine::JsonRecords::FromJson(text, *record);
        success = st.ok();
        if (success) return record;
        LogReadError(TypeName(engine::TypeRegistry::Current() ? engine::TypeRegistry::Current()->Get<T>() : nullptr),
                     text, st.error);
        return nullptr;
    }

    template <class T>
    static std::unique_ptr<T> ToObject(std::string_view text)
    {
        bool ignored = false;
        return ToObject<T>(text, ignored);
    }

    /// The decimal texts of `types`, in order.
    static std::vector<std::string> EnumIntToString(const std::vector<PromotResourceType>& types);

private:
    static std::string TypeName(const engine::TypeInfo* type);
    static void LogReadError(const std::string& typeName, std::string_view text, const std::string& reason);
};

}  // namespace PromotSystem
