/*
 * Ties a pointer object to a tab's button: Start subscribes to the click, OnClick marks the tab
 * chosen and destroys the pointer's own object, and OnDestroy unsubscribes with the handle Start
 * kept.
 */
#include "game/frontend/GarageTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"

void GarageTip::Reflect(engine::TypeBuilder<GarageTip>& t)
{
    t.Field("targetButton", &GarageTip::targetButton).Method("OnClick", &GarageTip::OnClick);
}

void GarageTip::Start()
{
    // Without a tab or its button nothing is subscribed and listener_ stays 0.
    if (ThreeStateButton* tab = targetButton.Get())
        if (engine::Button* button = tab->_button.Get())
            listener_ = button->onClick.AddListener(this, &GarageTip::OnClick);
}

void GarageTip::OnClick()
{
    if (ThreeStateButton* tab = targetButton.Get()) tab->SetChoosed(true);
    engine::Destroy(GetGameObject());
}

void GarageTip::OnDestroy()
{
    // The tab outlives the pointer; its click must not keep calling into a destroyed tip.
    if (ThreeStateButton* tab = targetButton.Get())
        if (engine::Button* button = tab->_button.Get()) button->onClick.RemoveListener(listener_);
}
