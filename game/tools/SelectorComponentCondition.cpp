/*
 * Filters the selector's results by whether each result's object carries the component named in
 * targetComponentName.
 */
#include "game/tools/SelectorComponentCondition.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

void SelectorComponentCondition::Reflect(engine::TypeBuilder<SelectorComponentCondition>& t)
{
    t.Field("targetComponentName", &SelectorComponentCondition::targetComponentName)
        .Field("expectComponent", &SelectorComponentCondition::expectComponent)
        .Method("Cull Result", &SelectorComponentCondition::CullResult)
        .Method("CullResult", &SelectorComponentCondition::CullResult);
}

void SelectorComponentCondition::Reset()
{
    // Must come first: it sets the selector that SetSelectorType writes to.
    SelectorCondition::Reset();
    SetSelectorType("Transform");
}

void SelectorComponentCondition::CullResult()
{
    Results* results = PreparedResults();
    if (!results) return;
    KeepWhere(*results, [this](engine::Component* c) {
        // Presence is compared with the wish: with expectComponent false, an object lacking the
        // component gives false == false and stays.
        return (c->GetGameObject()->GetComponent(targetComponentName) != nullptr) == expectComponent;
    });
}
