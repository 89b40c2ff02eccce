#pragma once
#include <string>

#include "game/tools/SelectorCondition.h"

/// Keeps the results whose object has (or, with expectComponent false, lacks) a component of a type.
class SelectorComponentCondition : public SelectorCondition {
public:
    std::string targetComponentName = "Collider";
    bool expectComponent = true;

    static void Reflect(engine::TypeBuilder<SelectorComponentCondition>& t);
    void Reset() override;
    void CullResult() override;
};
