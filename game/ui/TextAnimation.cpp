/*
 * ApplyValue turns the animated currentLength into a visible prefix of tipInfo, counting in UTF-8
 * characters so that a multi-byte character is not cut in half.
 */
#include "game/ui/TextAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/ui/UiText.h"

void TextAnimation::Reflect(engine::TypeBuilder<TextAnimation>& t)
{
    t.Field("delay", Own(&TextAnimation::delay))
        .Field("item", &TextAnimation::item)
        .Field("tipInfo", &TextAnimation::tipInfo)
        .Field("currentLength", &TextAnimation::currentLength)
        .Field("duration", Own(&TextAnimation::duration))
        .Field("startValue", Own(&TextAnimation::startValue))
        .Field("endValue", Own(&TextAnimation::endValue))
        .Field("easeType", Own(&TextAnimation::easeType))
        .Field("loopCount", Own(&TextAnimation::loopCount))
        .Field("loopType", Own(&TextAnimation::loopType))
        .Method("StartTween", &TextAnimation::StartTween)
        .Method("EndTween", &TextAnimation::EndTween);
}

void TextAnimation::ApplyValue()
{
    engine::Text* text = item.Get();
    if (!text) return;
    const double length = static_cast<double>(game::Utf8Length(tipInfo));
    // A currentLength of 2.9 shows 2 characters. The limits are applied while the number is still
    // a double, because casting NaN, a negative or a huge value to size_t has no defined result.
    double n = std::trunc(static_cast<double>(currentLength));
    if (!(n > 0.0)) n = 0.0;  // NaN too
    n = std::min(n, length);
    text->SetText(game::Utf8Prefix(tipInfo, static_cast<size_t>(n)));
}
