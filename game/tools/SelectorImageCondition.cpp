/*
 * Filters the selector's results by sprite, first removing those that show an excepted one, then
 * keeping those that show an expected one.
 */
#include "game/tools/SelectorImageCondition.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

void SelectorImageCondition::Reflect(engine::TypeBuilder<SelectorImageCondition>& t)
{
    t.Field("exceptSprites", &SelectorImageCondition::exceptSprites)
        .Field("expectSprites", &SelectorImageCondition::expectSprites)
        .Method("Cull Result", &SelectorImageCondition::CullResult)
        .Method("CullResult", &SelectorImageCondition::CullResult);
}

void SelectorImageCondition::Reset()
{
    SelectorCondition::Reset();
    SetSelectorType("Image");
}

void SelectorImageCondition::CullResult()
{
    Results* results = PreparedResults();
    if (!results) return;
    auto shows = [](engine::Component* c, const std::shared_ptr<engine::Sprite>& sprite) {
        auto* image = dynamic_cast<engine::Image*>(c);
        // Compares pointers, so an empty slot in a list matches images without a sprite. A
        // component that isn't an image matches nothing.
        return image && image->GetSprite() == sprite;
    };
    ExceptValues(*results, exceptSprites, shows);
    ExpectValues(*results, expectSprites, shows);
}
