/*
 * Routes a button click to the widget stack. The click listener only schedules a delayed call;
 * when that fires, OnButtonClick looks at the stack and chooses between push and pop.
 * Independently of clicks, Update polls the stack every frame to refresh the state display, so
 * changes made elsewhere show up too.
 */
#include "game/ui/widget/WidgetButton.h"

#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/ui/widget/WidgetManager.h"

using Druvex::Widget::WidgetManager;

void WidgetButton::Reflect(engine::TypeBuilder<WidgetButton>& t)
{
    t.Field("togglePushAndPopClick", &WidgetButton::togglePushAndPopClick)
        .Field("actionDelayTime", &WidgetButton::actionDelayTime)
        .Field("button", &WidgetButton::button)
        .Field("widgetStateItem", &WidgetButton::widgetStateItem)
        .Field("widgetData", &WidgetButton::widgetData)
        .Method("OnButtonClickWithDelay", &WidgetButton::OnButtonClickWithDelay)
        .Method("OnButtonClick", &WidgetButton::OnButtonClick)
        .Method("OnPushClick", &WidgetButton::OnPushClick)
        .Method("OnPopClick", &WidgetButton::OnPopClick);
}

void WidgetButton::OnEnable()
{
    // The listener stays attached while the component is disabled, so enabling it again must not
    // add a second one, which would handle each click twice.
    if (bound_) return;
    bound_ = true;
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get())
        listenerId_ = b->onClick.AddListener(this, &WidgetButton::OnButtonClickWithDelay);
}

void WidgetButton::OnDestroy()
{
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(listenerId_);
}

void WidgetButton::OnButtonClickWithDelay()
{
    engine::Ref<WidgetButton> self(this);
    // The Ref lets the call do nothing if this component is destroyed during the delay.
    engine::Tweens::DelayedCall(actionDelayTime, [self] {
        if (WidgetButton* b = self.Get()) b->OnButtonClick();
    }).SetTarget(this);
}

void WidgetButton::OnButtonClick()
{
    // The stack is examined after the delay, so a widget that reached or left the top since the
    // click decides the outcome.
    if (togglePushAndPopClick && CheckTopWidget(widgetData.id))
        OnPopClick();
    else
        OnPushClick();
}

void WidgetButton::OnPushClick()
{
    widgetData.Push();
}

void WidgetButton::OnPopClick()
{
    WidgetManager* manager = WidgetManager::Instance();
    if (manager && manager->nowStackSize() > 0) manager->Pop(true);
}

bool WidgetButton::CheckTopWidget(Druvex::Widget::WidgetName id)
{
    WidgetManager* manager = WidgetManager::Instance();
    return manager && manager->CheckTopWidget(id);
}

void WidgetButton::Update()
{
    if (ThreeStateButton* state = widgetStateItem.Get()) state->SetChoosed(CheckTopWidget(widgetData.id));
}
