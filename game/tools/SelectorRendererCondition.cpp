/*
 * Narrows the prepared results by material count, then by materials, textures and shaders, with
 * the except list ahead of the expect list each time. The lambdas answer only whether one
 * component has one given value, and ExceptValues and ExpectValues apply them to the configured
 * lists. Every test reads materials through MaterialsOf, so a component that is not a renderer
 * counts as having none.
 */
#include "game/tools/SelectorRendererCondition.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/Renderer.h"

namespace {

const std::vector<std::shared_ptr<engine::Material>>& MaterialsOf(engine::Component* c)
{
    // Static, so the reference returned for a component that is not a renderer outlives the call.
    static const std::vector<std::shared_ptr<engine::Material>> none;
    auto* renderer = dynamic_cast<engine::Renderer*>(c);
    return renderer ? renderer->GetSharedMaterials() : none;
}

}  // namespace

void SelectorRendererCondition::Reflect(engine::TypeBuilder<SelectorRendererCondition>& t)
{
    t.Field("requireSingleMatetrial", &SelectorRendererCondition::requireSingleMatetrial)
        .Field("requireMultiMatetrial", &SelectorRendererCondition::requireMultiMatetrial)
        .Field("exceptMaterials", &SelectorRendererCondition::exceptMaterials)
        .Field("expectMaterials", &SelectorRendererCondition::expectMaterials)
        .Field("exceptTextures", &SelectorRendererCondition::exceptTextures)
        .Field("expectTextures", &SelectorRendererCondition::expectTextures)
        .Field("texturePropertyName", &SelectorRendererCondition::texturePropertyName)
        .Field("exceptShaders", &SelectorRendererCondition::exceptShaders)
        .Field("expectShaders", &SelectorRendererCondition::expectShaders)
        .Method("Cull Result", &SelectorRendererCondition::CullResult)
        .Method("CullResult", &SelectorRendererCondition::CullResult);
}

void SelectorRendererCondition::Reset()
{
    // The base reset runs first so that it cannot overwrite the type set next.
    SelectorCondition::Reset();
    SetSelectorType("Renderer");
}

void SelectorRendererCondition::CullResult()
{
    Results* results = PreparedResults();
    if (!results) return;
    // Equal flags, both off or both on, put no limit on the count.
    if (requireSingleMatetrial != requireMultiMatetrial) {
        const bool single = requireSingleMatetrial;
        KeepWhere(*results, [&](engine::Component* c) {
            const size_t n = MaterialsOf(c).size();
            // Single also covers zero: n = 0 and n = 1 pass it, while n = 2 passes only multi.
            return single ? n <= 1 : n > 1;
        });
    }
    auto hasMaterial = [](engine::Component* c, const std::shared_ptr<engine::Material>& m) {
        // Compares pointers, so a copy with identical settings does not match, while a null m
        // matches an empty material slot.
        for (const auto& own : MaterialsOf(c))
            if (own == m) return true;
        return false;
    };
    ExceptValues(*results, exceptMaterials, hasMaterial);
    ExpectValues(*results, expectMaterials, hasMaterial);
    auto hasTexture = [this](engine::Component* c, const std::shared_ptr<engine::Texture>& tex) {
        // Empty slots are skipped before the lookup. A null tex matches a material whose
        // texturePropertyName lookup gives null.
        for (const auto& own : MaterialsOf(c))
            if (own && own->GetTexture(texturePropertyName) == tex) return true;
        return false;
    };
    ExceptValues(*results, exceptTextures, hasTexture);
    ExpectValues(*results, expectTextures, hasTexture);
    auto hasShader = [](engine::Component* c, const std::string& shader) {
        // The whole shader name has to be equal; part of a name is no match.
        for (const auto& own : MaterialsOf(c))
            if (own && own->GetShader() == shader) return true;
        return false;
    };
    ExceptValues(*results, exceptShaders, hasShader);
    ExpectValues(*results, expectShaders, hasShader);
}
