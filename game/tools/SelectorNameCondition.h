#pragma once
#include <string>
#include <vector>

#include "game/tools/SelectorCondition.h"

/// Culls results by words in their parent's name and in their own, compared in upper case.
class SelectorNameCondition : public SelectorCondition {
public:
    std::vector<std::string> parentKeyWords;
    std::vector<std::string> selfExceptWords;
    std::vector<std::string> selfExpectWords;

    static void Reflect(engine::TypeBuilder<SelectorNameCondition>& t);
    void CullResult() override;
};
