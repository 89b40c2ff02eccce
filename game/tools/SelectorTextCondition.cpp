/*
 * Filters the prepared results by the font style of text components, excluded styles first. The
 * two predicates answer differently for a component that is not a text, so that neither style list
 * culls it.
 */
#include "game/tools/SelectorTextCondition.h"

#include "engine/core/TypeBuilder.h"

void SelectorTextCondition::Reflect(engine::TypeBuilder<SelectorTextCondition>& t)
{
    t.Field("exceptFontsStyle", &SelectorTextCondition::exceptFontsStyle)
        .Field("expectFontsStyle", &SelectorTextCondition::expectFontsStyle)
        .Method("Cull Result", &SelectorTextCondition::CullResult)
        .Method("CullResult", &SelectorTextCondition::CullResult);
}

void SelectorTextCondition::Reset()
{
    // The base reset comes first so that the type set after it is the one that remains.
    SelectorCondition::Reset();
    SetSelectorType("Text");
}

void SelectorTextCondition::CullResult()
{
    Results* results = PreparedResults();
    if (!results) return;
    ExceptValues(*results, exceptFontsStyle, [](engine::Component* c, engine::FontStyle style) {
        auto* text = dynamic_cast<engine::Text*>(c);
        return text && text->fontStyle == style;
    });
    // Results that are not texts stay where the style is expected.
    ExpectValues(*results, expectFontsStyle, [](engine::Component* c, engine::FontStyle style) {
        auto* text = dynamic_cast<engine::Text*>(c);
        // When bold is expected, this is true for a bold text and for an image, and false for a
        // normal text.
        return !text || text->fontStyle == style;
    });
}
