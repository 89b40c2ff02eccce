/*
 * Animates a row of bars by tweening their size. StartPlay gives each bar its own random start,
 * peak and duration, so they drift out of step; StopPlay replaces those tweens with one that
 * closes the bar. Empty slots are skipped.
 */
#include "game/vehicles/CarInsideRadio.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void CarInsideRadio::Reflect(engine::TypeBuilder<CarInsideRadio>& t)
{
    t.Field("bars", &CarInsideRadio::bars)
        .Method("StartPlay", &CarInsideRadio::StartPlay)
        .Method("StopPlay", &CarInsideRadio::StopPlay);
}

namespace {

// The bar is also the tween's target, which is the key StopPlay uses to kill it.
engine::Tween SizeTo(engine::RectTransform* bar, engine::Vector2 end, float duration)
{
    return engine::Tween::To(
        bar, [bar] { return bar->GetSizeDelta(); }, [bar](engine::Vector2 v) { bar->SetSizeDelta(v); }, end, duration);
}

}  // namespace

void CarInsideRadio::StartPlay()
{
    engine::Random& rng = engine::Random::Global();
    for (const auto& ref : bars) {
        engine::RectTransform* bar = ref.Get();
        if (!bar) continue;
        bar->SetSizeDelta(engine::Vector2(15.0f, float(rng.Range(0, 30))));
        SizeTo(bar, engine::Vector2(15.0f, float(rng.Range(50, 113))), rng.Range(0.3f, 0.5f))
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void CarInsideRadio::StopPlay()
{
    for (const auto& ref : bars) {
        engine::RectTransform* bar = ref.Get();
        if (!bar) continue;
        // The endless tween has to go first, or it would keep writing the size against the closing
        // one.
        engine::Tweens::KillTarget(bar);
        SizeTo(bar, engine::Vector2(15.0f, 0.0f), 0.5f);
    }
}
