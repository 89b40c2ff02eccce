/*
 * Swaps shared materials on a selection of renderers. Replace follows selector to its target
 * GameObjectSelector, walks that object's results and rewrites each renderer's material list from
 * the paired old and new lists. Reset finds or adds the condition that Replace starts from, so
 * selector has to be set before Replace does anything.
 */
#include "game/tools/MaterialReplace.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "game/tools/GameObjectSelector.h"
#include "game/tools/SelectorRendererCondition.h"

void MaterialReplace::Reflect(engine::TypeBuilder<MaterialReplace>& t)
{
    t.Field("oldMaterials", &MaterialReplace::oldMaterials)
        .Field("newMaterials", &MaterialReplace::newMaterials)
        .Field("selector", &MaterialReplace::selector)
        .Method("Reset", &MaterialReplace::Reset)
        .Method("Replace", &MaterialReplace::Replace);
}

void MaterialReplace::Reset()
{
    auto* condition = GetGameObject()->GetComponent<SelectorRendererCondition>();
    if (!condition) {
        condition = GetGameObject()->AddComponent<SelectorRendererCondition>();
        // Reset runs on a newly added condition, so one already on the object keeps its settings.
        condition->Reset();
    }
    selector = condition;
}

void MaterialReplace::Replace()
{
    SelectorRendererCondition* condition = selector.Get();
    GameObjectSelector* source = condition ? condition->targetSelector.Get() : nullptr;
    if (!source) return;
    for (const auto& result : source->results) {
        auto* renderer = dynamic_cast<engine::Renderer*>(result.Get());
        if (!renderer) continue;
        // All pairs work on this local list, which goes back to the renderer once. With the pairs
        // A to B and B to C, a slot holding A ends as C.
        std::vector<std::shared_ptr<engine::Material>> materials = renderer->GetSharedMaterials();
        // A replacement without its counterpart is skipped rather than read past the list.
        for (size_t i = 0; i < oldMaterials.size() && i < newMaterials.size(); ++i)
            ReplaceMaterial(materials, oldMaterials[i], newMaterials[i]);
        renderer->SetSharedMaterials(std::move(materials));
    }
}

void MaterialReplace::ReplaceMaterial(std::vector<std::shared_ptr<engine::Material>>& materials,
                                      const std::shared_ptr<engine::Material>& oldMaterial,
                                      const std::shared_ptr<engine::Material>& newMaterial)
{
    // This compares pointers: another material object with equal settings does not match, and a
    // null oldMaterial matches empty slots.
    for (auto& m : materials)
        if (m == oldMaterial) m = newMaterial;
}
