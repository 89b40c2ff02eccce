#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/tools/SelectorCondition.h"

/// Culls results by words in their tag and by layer masks.
class SelectorTagAndLayerCondition : public SelectorCondition {
public:
    std::vector<std::string> exceptTags;
    std::vector<std::string> expectTags;
    std::int32_t exceptLayers = 0;
    std::int32_t expectLayers = 0;

    static void Reflect(engine::TypeBuilder<SelectorTagAndLayerCondition>& t);
    void CullResult() override;
};
