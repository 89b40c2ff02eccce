#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class GameObjectSelector;

/// Culls the results of the GameObjectSelector on its object. Driven from the editor: its reset, the
/// "Cull Result With Research" entry and, on subclasses, "Cull Result".
class SelectorCondition : public engine::Behaviour {
public:
    using Results = std::vector<engine::Ref<engine::Component>>;

    engine::Ref<GameObjectSelector> targetSelector;

    static void Reflect(engine::TypeBuilder<SelectorCondition>& t);

    /// Editor reset: targets the selector on the same object (adding one when there is none).
    virtual void Reset();
    /// Searches again, then culls.
    virtual void CullResultWithResearch();
    /// Culls the selector's results; nothing in the base.
    virtual void CullResult() {}

    /// Drops destroyed entries, then every entry that occurs again later: the last occurrence stays.
    template <class T>
    static void CullDuplicateItems(std::vector<engine::Ref<T>>& list)
    {
        std::erase_if(list, [](const engine::Ref<T>& item) { return item.IsEmpty(); });
        std::vector<engine::Ref<T>> kept;
        for (size_t i = 0; i < list.size(); ++i) {
            bool later = false;
            for (size_t j = i + 1; j < list.size() && !later; ++j) later = list[j].Get() == list[i].Get();
            if (!later) kept.push_back(list[i]);
        }
        list = std::move(kept);
    }

protected:
    using Test = std::function<bool(engine::Component*)>;
    using TextOf = std::function<std::string(engine::Component*)>;

    /// The selector's results with destroyed entries dropped, or null without a selector.
    Results* PreparedResults();
    /// Sets the selector's type to collect (the reset of conditions that name one).
    void SetSelectorType(const std::string& typeName);
    /// Removes the results that pass `test`, each tested once, front to back.
    static void RemoveWhere(Results& results, const Test& test);
    /// Keeps only the results that pass `test`.
    static void KeepWhere(Results& results, const Test& test);
    /// Once per non-empty word: removes the results whose text contains it.
    static void ExceptWords(Results& results, const std::vector<std::string>& words, const TextOf& text);
    /// With a non-empty list: keeps the results whose text contains any of the words.
    static void ExpectWords(Results& results, const std::vector<std::string>& words, const TextOf& text);
    /// Once per value: removes the results that match it.
    template <class V, class Match>
    static void ExceptValues(Results& results, const std::vector<V>& values, Match match)
    {
        for (const V& v : values) RemoveWhere(results, [&](engine::Component* c) { return match(c, v); });
    }
    /// With a non-empty list: keeps the results that match any value.
    template <class V, class Match>
    static void ExpectValues(Results& results, const std::vector<V>& values, Match match)
    {
        if (values.empty()) return;
        KeepWhere(results, [&](engine::Component* c) {
            for (const V& v : values)
                if (match(c, v)) return true;
            return false;
        });
    }
};
