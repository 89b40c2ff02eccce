#include "game/ui/TextAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ui/UiText.h"

void TextAnimation::Reflect(engine::TypeBuilder<TextAnimation>& t)
{
    t.Field("delay", &TextAnimation::delay)
        .Field("item", &TextAnimation::item)
        .Field("tipInfo", &TextAnimation::tipInfo)
        .Field("currentLength", &TextAnimation::currentLength)
        .Field("duration", &TextAnimation::duration)
        .Field("startValue", &TextAnimation::startValue)
        .Field("endValue", &TextAnimation::endValue)
        .Field("easeType", &TextAnimation::easeType)
        .Field("loopCount", &TextAnimation::loopCount)
        .Field("loopType", &TextAnimation::loopType)
        .Method("StartTween", &TextAnimation::StartTween)
        .Method("EndTween", &TextAnimation::EndTween);
}

void TextAnimation::StartTween()
{
    engine::Tweens::KillId(engine::TweenId(this));
    currentLength = startValue;
    ApplyValue();
    engine::Tween::To(
        this, [this] { return currentLength; }, [this](float v) { currentLength = v; }, endValue, duration)
        .SetId(engine::TweenId(this))
        .SetLoops(loopCount, loopType)
        .SetUpdate(true)
        .SetEase(easeType)
        .SetDelay(delay)
        .OnUpdate([this] { ApplyValue(); });
}

void TextAnimation::EndTween()
{
    engine::Tweens::KillId(engine::TweenId(this));
}

void TextAnimation::ApplyValue()
{
    engine::Text* text = item.Get();
    if (!text) return;
    const double length = static_cast<double>(game::Utf8Length(tipInfo));
    double n = std::trunc(static_cast<double>(currentLength));
    if (!(n > 0.0)) n = 0.0;  // NaN too
    n = std::min(n, length);
    text->SetText(game::Utf8Prefix(tipInfo, static_cast<size_t>(n)));
}

void TextAnimation::Start()
{
    StartTween();
}

void TextAnimation::OnDestroy()
{
    EndTween();
}
