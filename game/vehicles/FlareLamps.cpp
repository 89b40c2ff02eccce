/*
 * Reads the lens flare found at start once per late update, turns its brightness into one lamp
 * index and switches the lamps to match.
 */
#include "game/vehicles/FlareLamps.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/LensFlare.h"
#include "engine/render/RenderSystem.h"

void FlareLamps::Reflect(engine::TypeBuilder<FlareLamps>& t)
{
    t.Field("lamps", &FlareLamps::lamps).Field("peak", &FlareLamps::peak);
}

void FlareLamps::Start()
{
    flare_ = GetGameObject()->GetComponent<engine::LensFlare>();
}

void FlareLamps::LateUpdate()
{
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render || !render->GetRenderer()) return;
    Show();
}

void FlareLamps::Show()
{
    const engine::LensFlare* f = flare_.Get();
    const float b = f ? f->brightness : 0.0f;
    // With peak 1, brightness 0.5 picks lamp 0, 0.49 picks lamp 1, and 0 gives -1, which matches
    // no lamp; so does a missing flare.
    const int lit = b <= 0.0f ? -1 : b >= 0.5f * peak ? 0 : 1;
    for (size_t i = 0; i < lamps.size(); ++i)
        if (engine::GameObject* lamp = lamps[i].Get(); lamp && lamp->ActiveSelf() != (int(i) == lit))
            lamp->SetActive(int(i) == lit);
}
