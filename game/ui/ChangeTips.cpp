/*
 * Shows tips in turn, each a sprite and a caption taken at the same index. Start draws an index,
 * and Change steps on, arranges its own next call and fades both graphics in. ChangeText uses
 * FadeIn for its label as well.
 */
#include "game/ui/ChangeTips.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ChangeTips::Reflect(engine::TypeBuilder<ChangeTips>& t)
{
    t.Field("strs", &ChangeTips::strs)
        .Field("nowIndex", &ChangeTips::nowIndex)
        .Field("changetime", &ChangeTips::changetime)
        .Field("tipsImage", &ChangeTips::tipsImage)
        .Field("tipsSprite", &ChangeTips::tipsSprite)
        .Field("tipsText", &ChangeTips::tipsText)
        .Field("tipstexts", &ChangeTips::tipstexts)
        .Method("Change", &ChangeTips::Change);
}

int ChangeTips::TipCount() const
{
    // With 5 strs, 4 sprites and 3 captions the cycle has 3 tips. The entries of strs are not
    // shown, but their number still limits it.
    return static_cast<int>(std::min({strs.size(), tipsSprite.size(), tipstexts.size()}));
}

void ChangeTips::FadeIn(engine::Graphic* graphic)
{
    if (!graphic) return;
    engine::Color c = graphic->GetColor();
    c.a = 0.0f;
    graphic->SetColor(c);
    engine::Tween::To(
        graphic, [graphic] { return graphic->GetColor().a; },
        [graphic](float a) {
            // The colour is read afresh at each step, so a colour set by others during the fade is
            // kept and only the alpha is overwritten.
            engine::Color now = graphic->GetColor();
            now.a = a;
            graphic->SetColor(now);
        },
        1.0f, 0.5f)
        .SetUpdate(false);
}

void ChangeTips::Start()
{
    const int count = TipCount();
    if (count == 0) return;
    nowIndex = engine::Random::Global().Range(0, count);
    Change();
}

void ChangeTips::Change()
{
    const int count = TipCount();
    if (count == 0) return;
    ++nowIndex;
    if (nowIndex >= count || nowIndex < 0) nowIndex = 0;
    const auto index = static_cast<size_t>(nowIndex);
    engine::Image* image = tipsImage.Get();
    engine::Text* caption = tipsText.Get();
    if (image) image->SetSprite(tipsSprite[index]);
    if (caption) caption->SetText(tipstexts[index]);
    Invoke("Change", changetime);
    // Either graphic may be missing: FadeIn returns on null, and the cycle goes on.
    FadeIn(image);
    FadeIn(caption);
}
