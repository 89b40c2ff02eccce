#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/levels/EasyPrefabsStringData.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Base of components whose public fields travel in level data as name, type and value texts.
class EasyPrefabExData : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<EasyPrefabExData>& t);

    /// Capture: the base empties `dataList`; overrides call it first and then register fields.
    virtual void GetExData();
    /// Apply: sets every entry by field name, each on its own; bad entries are logged and skipped.
    virtual void SetExData(const std::vector<EasyPrefabsStringData>& list);

    void RegisterValue(bool v, const std::string& name);
    void RegisterValue(int v, const std::string& name);
    void RegisterValue(float v, const std::string& name);
    void RegisterValue(const std::string& v, const std::string& name);
    /// An enum (or any other type): the caller gives its full type name and value text.
    void RegisterValue(const std::string& typeText, const std::string& valueText, const std::string& name);
    void RegisterListValue(const std::vector<bool>& v, const std::string& name);
    void RegisterListValue(const std::vector<int>& v, const std::string& name);
    void RegisterListValue(const std::vector<float>& v, const std::string& name);

    /// Shortest decimal text of a float, with '.' whatever the locale ("5", "2.5").
    static std::string FloatToText(float v);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);
    /// "true"/"false" in any letter case, blanks around allowed.
    static std::optional<bool> ParseBool(std::string_view text);
    static std::string ListToString(const std::vector<std::string>& items);
    /// Empty text gives an empty list; else split at ',' and trim each piece. False when a piece fails.
    template <class T, class P>
    static bool StringToList(std::string_view text, P parse, std::vector<T>& out);
    /// The enumerator named `text` among `names`; logs "Parse Error:" and gives none when unknown.
    static std::optional<int> GetEnumValue(std::string_view text, const std::vector<std::string>& names);

    std::vector<EasyPrefabsStringData> dataList;

protected:
    /// Applies one entry; false (after logging) when its value cannot be stored.
    bool ApplyEntry(const EasyPrefabsStringData& entry);
};

std::string_view TrimBlanks(std::string_view s);

template <class T, class P>
bool EasyPrefabExData::StringToList(std::string_view text, P parse, std::vector<T>& out)
{
    out.clear();
    if (TrimBlanks(text).empty()) return true;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        auto piece = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        auto v = parse(TrimBlanks(piece));
        if (!v) return false;
        out.push_back(*v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}
