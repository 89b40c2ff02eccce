/*
 * Pushes one configured widget when its button is clicked, then fires an event for other
 * listeners.
 */
#include "game/ui/widget/popButton.h"

#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/ui/widget/WidgetManager.h"

void popButton::Reflect(engine::TypeBuilder<popButton>& t)
{
    t.Field("_tWidgetType", &popButton::_tWidgetType)
        .Field("btnShow", &popButton::btnShow)
        .Method("ShopOnClick", &popButton::ShopOnClick);
}

void popButton::OnEnable()
{
    // Keeps a repeated enable from adding a second listener, which would run the handler twice per
    // click.
    if (bound_) return;
    bound_ = true;
    button_ = GetComponent<engine::Button>();
    if (engine::Button* b = button_.Get()) listenerId_ = b->onClick.AddListener(this, &popButton::ShopOnClick);
}

void popButton::OnDestroy()
{
    if (engine::Button* b = button_.Get()) b->onClick.RemoveListener(listenerId_);
}

void popButton::ShopOnClick()
{
    // The push may destroy this button, so the Ref is tested before btnShow is touched. The event
    // fires even when nothing could be pushed.
    engine::Ref<popButton> self(this);
    if (auto* manager = Druvex::Widget::WidgetManager::Instance())
        manager->Push(_tWidgetType, true, false, false, false, true);
    else
        engine::Log::Error("No WidgetManager in the scene to push " + Druvex::Widget::ToString(_tWidgetType),
                           GetGameObject());
    if (self) btnShow.Invoke();
}
