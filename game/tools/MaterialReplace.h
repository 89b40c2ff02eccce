#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
template <class T>
class TypeBuilder;
}
class SelectorRendererCondition;

/// Developer tool: swaps materials on the renderers that the selector beside it selected.
class MaterialReplace : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<engine::Material>> oldMaterials;
    std::vector<std::shared_ptr<engine::Material>> newMaterials;
    engine::Ref<SelectorRendererCondition> selector;

    static void Reflect(engine::TypeBuilder<MaterialReplace>& t);

    /// Editor reset: the renderer condition on the same object (added when there is none).
    void Reset();
    /// For each selected renderer, replaces oldMaterials[i] by newMaterials[i], in order (so the
    /// replacements chain).
    void Replace();
    /// Replaces every entry equal to oldMaterial by newMaterial.
    static void ReplaceMaterial(std::vector<std::shared_ptr<engine::Material>>& materials,
                                const std::shared_ptr<engine::Material>& oldMaterial,
                                const std::shared_ptr<engine::Material>& newMaterial);
};
