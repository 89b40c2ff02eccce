/*
 * Filters the prepared results by tag, then by layer mask, with exclusions ahead of expectations
 * in both. Each step narrows the same list, so a result has to survive all the steps that are
 * switched on.
 */
#include "game/tools/SelectorTagAndLayerCondition.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/ExtensityMethod.h"

void SelectorTagAndLayerCondition::Reflect(engine::TypeBuilder<SelectorTagAndLayerCondition>& t)
{
    t.Field("exceptTags", &SelectorTagAndLayerCondition::exceptTags)
        .Field("expectTags", &SelectorTagAndLayerCondition::expectTags)
        .Field("exceptLayers", &SelectorTagAndLayerCondition::exceptLayers)
        .Field("expectLayers", &SelectorTagAndLayerCondition::expectLayers)
        .Method("Cull Result", &SelectorTagAndLayerCondition::CullResult)
        .Method("CullResult", &SelectorTagAndLayerCondition::CullResult);
}

void SelectorTagAndLayerCondition::CullResult()
{
    Results* results = PreparedResults();
    if (!results) return;
    // Tags are handed over as they are, with no upper-casing at this point.
    auto tag = [](engine::Component* c) { return c->GetGameObject()->GetTag(); };
    ExceptWords(*results, exceptTags, tag);
    ExpectWords(*results, expectTags, tag);
    auto inMask = [](engine::Component* c, std::int32_t mask) {
        return ExtensityMethodLibrary::ExtensityMethod::IsInLayerMask(c->GetGameObject(), mask);
    };
    if (exceptLayers != 0) RemoveWhere(*results, [&](engine::Component* c) { return inMask(c, exceptLayers); });
    // A mask of 0 means no restriction. Without this check no layer would be in the mask and every
    // result would be dropped.
    if (expectLayers != 0) KeepWhere(*results, [&](engine::Component* c) { return inMask(c, expectLayers); });
}
