/*
 * Starts one endless colour tween on the material at start, or none if no material is set.
 */
#include "game/levels/props/Pai.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

bool Pai::show = true;

void Pai::Reflect(engine::TypeBuilder<Pai>& t)
{
    t.Field("mat", &Pai::mat);
}

void Pai::Start()
{
    std::shared_ptr<engine::Material> m = mat;
    if (!m) return;
    // Each way takes 0.8 seconds, so a full pulse from the starting colour and back lasts 1.6.
    engine::Tween::To(
        this, [m] { return m->GetColor(); }, [m](engine::Color v) { m->SetColor("_Color", v); },
        engine::Color(0.5f, 0.5f, 0.5f, 0.5f), 0.8f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
