/*
 * Holds the settings of a filter on what a renderer draws with, which CullResult applies as
 * successive passes over one result list.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/tools/SelectorCondition.h"

/// Culls renderers by material count and by their shared materials, textures and shaders.
class SelectorRendererCondition : public SelectorCondition {
public:
    // Turning on both count flags has the same effect as turning on neither.
    bool requireSingleMatetrial = false;
    bool requireMultiMatetrial = false;
    std::vector<std::shared_ptr<engine::Material>> exceptMaterials;
    std::vector<std::shared_ptr<engine::Material>> expectMaterials;
    std::vector<std::shared_ptr<engine::Texture>> exceptTextures;
    std::vector<std::shared_ptr<engine::Texture>> expectTextures;
    // Only the two texture lists use this property name; material and shader tests ignore it.
    std::string texturePropertyName = "_MainTex";
    std::vector<std::string> exceptShaders;
    std::vector<std::string> expectShaders;

    static void Reflect(engine::TypeBuilder<SelectorRendererCondition>& t);
    void Reset() override;
    void CullResult() override;
};
