/*
 * Turns the pages of a shared PageSelect with two arrow buttons. A click changes nowPage, and
 * Update reads it back each frame to show or hide the arrows, so page changes made elsewhere are
 * followed too. The listener ids taken in Start are what OnDestroy needs to unhook them.
 */
#include "game/frontend/Pokedex.h"

#include "engine/core/GameObject.h"

void Pokedex::Start()
{
    if (engine::Button* b = RightButton.Get()) rightListener_ = b->onClick.AddListener(this, &Pokedex::OnRight);
    if (engine::Button* b = LeftButton.Get()) leftListener_ = b->onClick.AddListener(this, &Pokedex::OnLeft);
}

void Pokedex::OnDestroy()
{
    if (engine::Button* b = RightButton.Get()) b->onClick.RemoveListener(rightListener_);
    if (engine::Button* b = LeftButton.Get()) b->onClick.RemoveListener(leftListener_);
}

void Pokedex::Update()
{
    const PageSelect* state = pages.Get();
    if (!state) return;
    if (engine::Button* b = RightButton.Get()) {
        // Pages count from 0: with maxPage 3 the right arrow shows on pages 0 and 1 and hides on
        // 2.
        const bool show = state->nowPage < state->maxPage - 1;
        // SetActive is called only on a change, not every frame.
        if (b->GetGameObject()->ActiveSelf() != show) b->GetGameObject()->SetActive(show);
    }
    if (engine::Button* b = LeftButton.Get()) {
        const bool show = state->nowPage > 0;
        if (b->GetGameObject()->ActiveSelf() != show) b->GetGameObject()->SetActive(show);
    }
}

void Pokedex::OnRight()
{
    // The bound is tested again because the method is also exposed by name and the arrow is
    // refreshed only in Update.
    if (PageSelect* state = pages.Get(); state && state->nowPage < state->maxPage - 1) ++state->nowPage;
}

void Pokedex::OnLeft()
{
    if (PageSelect* state = pages.Get(); state && state->nowPage > 0) --state->nowPage;
}

void Pokedex::Reflect(engine::TypeBuilder<Pokedex>& t)
{
    t.Field("pages", &Pokedex::pages)
        .Field("RightButton", &Pokedex::RightButton)
        .Field("LeftButton", &Pokedex::LeftButton)
        .Method("OnRight", &Pokedex::OnRight)
        .Method("OnLeft", &Pokedex::OnLeft);
}
