/*
 * Instantiates the view prefab once a renderer exists: Awake tries first, then Update retries each
 * frame until Show succeeds in finding one and disables the component.
 */
#include "game/levels/scene/WorldView.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderSystem.h"

void WorldView::Reflect(engine::TypeBuilder<WorldView>& t)
{
    t.Field("view", &WorldView::view).Method("Show", &WorldView::Show);
}

void WorldView::Awake()
{
    Show();
}

void WorldView::Update()
{
    Show();
}

bool WorldView::Show()
{
    if (shown_) return true;
    if (!render_) render_ = engine::RenderSystem::Current();
    if (!render_ || !render_->GetRenderer()) return false;
    shown_ = true;
    SetEnabled(false);  // nothing left to wait for
    return view.Instantiate(GetTransform()) != nullptr;
}
