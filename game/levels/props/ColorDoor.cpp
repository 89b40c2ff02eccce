/*
 * Takes the material from the renderer on its own object at start and runs an endless chain of
 * colour tweens on it.
 */
#include "game/levels/props/ColorDoor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

void ColorDoor::Start()
{
    auto* renderer = GetGameObject()->GetComponent<engine::Renderer>();
    mat = renderer ? renderer->GetMaterial() : nullptr;
    if (!mat) return;
    // The tween callbacks hold this shared pointer by value, so the material outlives `mat` if
    // they do.
    std::shared_ptr<engine::Material> m = mat;
    auto to = [this, m](engine::Color c) {
        return engine::Tween::To(
                   this, [m] { return m->GetColor(); }, [m](engine::Color v) { m->SetColor("_Color", v); }, c, 0.3f)
            .SetEase(engine::Ease::Linear);
    };
    // Red, green and yellow, each at half strength in all four channels.
    engine::Sequence s = engine::Sequence::Create();
    s.Append(to({0.5f, 0.0f, 0.0f, 0.5f})).Append(to({0.0f, 0.5f, 0.0f, 0.5f})).Append(to({0.5f, 0.46f, 0.008f, 0.5f}));
    s.SetTarget(this);
    // Three tweens of 0.3 seconds make a pass of 0.9 seconds.
    s.SetLoops(-1, engine::LoopType::Restart);
}
