/*
 * Turns one chosen pointer event into a show or hide of every tween name in ids; the other two
 * events do nothing.
 */
#include "game/ui/widget/UITBtnTrigger.h"

#include "engine/core/TypeBuilder.h"
#include "game/ui/widget/UITween.h"

namespace Druvex::Widget {

void UITBtnTrigger::Reflect(engine::TypeBuilder<UITBtnTrigger>& t)
{
    t.Field("type", &UITBtnTrigger::type).Field("useShow", &UITBtnTrigger::useShow).Field("ids", &UITBtnTrigger::ids);
}

void UITBtnTrigger::OnPointerClick(engine::PointerEventData& eventData)
{
    if (type == UITweenButtonEventType::OnClick) Trigger();
}

void UITBtnTrigger::OnPointerUp(engine::PointerEventData& eventData)
{
    if (type == UITweenButtonEventType::OnUp) Trigger();
}

void UITBtnTrigger::OnPointerDown(engine::PointerEventData& eventData)
{
    if (type == UITweenButtonEventType::OnDown) Trigger();
}

void UITBtnTrigger::Trigger()
{
    // A copy, because the plays could change ids, or destroy this component and ids with it,
    // before the last name is done.
    const std::vector<std::string> names = ids;
    if (useShow)
        UITween::ShowTween(names, true);
    else
        UITween::HideTween(names, true);
}

}  // namespace Druvex::Widget
