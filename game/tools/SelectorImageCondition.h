/*
 * Declares a condition with two sprite lists, one to remove by and one to keep by.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/tools/SelectorCondition.h"

/// Culls UI images by the sprite they show.
class SelectorImageCondition : public SelectorCondition {
public:
    std::vector<std::shared_ptr<engine::Sprite>> exceptSprites;
    // While empty, it sets no demand and drops nothing.
    std::vector<std::shared_ptr<engine::Sprite>> expectSprites;

    static void Reflect(engine::TypeBuilder<SelectorImageCondition>& t);
    void Reset() override;
    void CullResult() override;
};
