/*
 * Gives the conditions their link to a selector and the shared filters that shrink its result
 * list. A cull fetches the list through PreparedResults and passes it to the except and expect
 * helpers, which all end in RemoveWhere. The list belongs to the selector and is edited in place,
 * so culls run one after another narrow it further until a new search.
 */
#include "game/tools/SelectorCondition.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/ExtensityMethod.h"
#include "game/tools/GameObjectSelector.h"

void SelectorCondition::Reflect(engine::TypeBuilder<SelectorCondition>& t)
{
    t.Field("targetSelector", &SelectorCondition::targetSelector)
        .Method("Reset", &SelectorCondition::Reset)
        .Method("Cull Result With Research", &SelectorCondition::CullResultWithResearch)
        .Method("CullResultWithResearch", &SelectorCondition::CullResultWithResearch);
}

void SelectorCondition::Reset()
{
    GameObjectSelector* selector = GetGameObject()->GetComponent<GameObjectSelector>();
    // A selector added here gets the reset the editor gives a new component.
    if (!selector) {
        selector = GetGameObject()->AddComponent<GameObjectSelector>();
        selector->Reset();
    }
    targetSelector = selector;
}

void SelectorCondition::CullResultWithResearch()
{
    if (GameObjectSelector* selector = targetSelector.Get()) selector->SearchType();
    // Virtual, so the subclass's filter runs; it is called even without a selector.
    CullResult();
}

SelectorCondition::Results* SelectorCondition::PreparedResults()
{
    GameObjectSelector* selector = targetSelector.Get();
    if (!selector) return nullptr;
    ExtensityMethodLibrary::ExtensityMethod::ClearNullItem(selector->results);
    // Points into the selector, so it is good only while that component lives.
    return &selector->results;
}

void SelectorCondition::SetSelectorType(const std::string& typeName)
{
    if (GameObjectSelector* selector = targetSelector.Get()) selector->targetTypeName = typeName;
}

void SelectorCondition::RemoveWhere(Results& results, const Test& test)
{
    // After a removal the item that took its place is tested next, so each item is tested once.
    for (size_t i = 0; i < results.size();) {
        engine::Component* c = results[i].Get();
        // Null is checked first, so a test never receives a null component.
        if (!c || test(c))
            results.erase(results.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

void SelectorCondition::KeepWhere(Results& results, const Test& test)
{
    // Inverting the test does not rescue null entries; RemoveWhere drops them before asking.
    RemoveWhere(results, [&](engine::Component* c) { return !test(c); });
}

void SelectorCondition::ExceptWords(Results& results, const std::vector<std::string>& words, const TextOf& text)
{
    for (const std::string& w : words) {
        // An empty word is found in every text and would clear the whole list.
        if (w.empty()) continue;
        RemoveWhere(results, [&](engine::Component* c) { return text(c).find(w) != std::string::npos; });
    }
}

void SelectorCondition::ExpectWords(Results& results, const std::vector<std::string>& words, const TextOf& text)
{
    // No words means no demand; without this exit the test would fail for each result and empty
    // the list.
    if (words.empty()) return;
    KeepWhere(results, [&](engine::Component* c) {
        const std::string t = text(c);
        for (const std::string& w : words)
            if (t.find(w) != std::string::npos) return true;
        return false;
    });
}
