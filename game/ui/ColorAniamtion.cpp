/*
 * Colours a graphic from a gradient, with currentValue as the place on it. The inherited tween
 * works on that value through Current, and ApplyValue carries it over to the graphic.
 */
#include "game/ui/ColorAniamtion.h"

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"

void ColorAniamtion::Reflect(engine::TypeBuilder<ColorAniamtion>& t)
{
    // The fields wrapped in Own are inherited: a pointer to such a member has the base class's
    // type, not ColorAniamtion's.
    t.Field("delay", Own(&ColorAniamtion::delay))
        .Field("duration", Own(&ColorAniamtion::duration))
        .Field("item", &ColorAniamtion::item)
        .Field("currentValue", &ColorAniamtion::currentValue)
        .Field("startValue", Own(&ColorAniamtion::startValue))
        .Field("endValue", Own(&ColorAniamtion::endValue))
        .Field("easeType", Own(&ColorAniamtion::easeType))
        .Field("loopCount", Own(&ColorAniamtion::loopCount))
        .Field("loopType", Own(&ColorAniamtion::loopType))
        .Field("colorGradient", &ColorAniamtion::colorGradient)
        .Method("StartTween", &ColorAniamtion::StartTween)
        .Method("EndTween", &ColorAniamtion::EndTween);
}

void ColorAniamtion::ApplyValue()
{
    if (engine::Graphic* graphic = item.Get()) graphic->SetColor(colorGradient.Evaluate(currentValue));
}
