#pragma once
#include <vector>

#include "engine/ui/Text.h"
#include "game/tools/SelectorCondition.h"

/// Culls UI texts by font style. The engine draws texts without font assets, so there is no font list.
class SelectorTextCondition : public SelectorCondition {
public:
    std::vector<engine::FontStyle> exceptFontsStyle;
    std::vector<engine::FontStyle> expectFontsStyle;

    static void Reflect(engine::TypeBuilder<SelectorTextCondition>& t);
    void Reset() override;
    void CullResult() override;
};
