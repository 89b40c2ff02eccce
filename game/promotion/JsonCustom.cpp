/*
 * Holds the parts of JsonCustom that need no template: turning resource types into decimal texts,
 * and naming and logging a record that ToObject could not read.
 */
#include "game/promotion/JsonCustom.h"

#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

std::vector<std::string> JsonCustom::EnumIntToString(const std::vector<PromotResourceType>& types)
{
    std::vector<std::string> texts;
    texts.reserve(types.size());
    for (PromotResourceType type : types) texts.push_back(std::to_string(static_cast<int>(type)));
    return texts;
}

std::string JsonCustom::TypeName(const engine::TypeInfo* type)
{
    // ToObject passes null when there is no type registry, and the error line still needs a name.
    return type ? type->name : std::string("unregistered record");
}

void JsonCustom::LogReadError(const std::string& typeName, std::string_view text, const std::string& reason)
{
    PromotDebug::LogError("JsonTo " + typeName + " Error:" + std::string(text) + " -> Exception:" + reason);
}

}  // namespace PromotSystem
