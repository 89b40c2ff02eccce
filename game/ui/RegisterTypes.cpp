#include "game/ui/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/TweenSaver.h"
#include "game/ui/UITween.h"
#include "game/ui/widget/UITBtnTrigger.h"
#include "game/ui/widget/UITween.h"
#include "game/ui/widget/UITweenList.h"

namespace game {

void RegisterUiTypes(engine::TypeRegistry& registry)
{
    // Enumerations first: a field's declared type is read from them when its type registers.
    registry.RegisterEnum<Druvex::Widget::UITween::UITweenType>(
        "Druvex.Widget.UITween.UITweenType",
        {{"uiPosition", 0}, {"uiScale", 1}, {"uiRotate", 2}, {"uiRectTransfrom", 3}, {"uiColor", 4},
         {"CanvasGroupAlpha", 5}, {"FillAmount", 6}, {"uiColorGradient", 7}});
    registry.RegisterEnum<::UITween::UITweenType>(
        "UITween.UITweenType", {{"uiPosition", 0}, {"uiScale", 1}, {"uiRotate", 2}, {"uiRectTransfrom", 3}, {"uiColor", 4}});
    registry.RegisterEnum<Druvex::Widget::UITBtnTrigger::UITweenButtonEventType>(
        "Druvex.Widget.UITBtnTrigger.UITweenButtonEventType", {{"OnClick", 0}, {"OnUp", 1}, {"OnDown", 2}});

    registry.Register<Druvex::Widget::UITween, engine::Behaviour>("Druvex.Widget.UITween");
    registry.Register<::UITween, engine::Behaviour>("UITween");
    registry.Register<TweenSaver, engine::Behaviour>("TweenSaver");
    registry.Register<Druvex::Widget::UITweenList::TweenElement>("Druvex.Widget.UITweenList.TweenElement");
    registry.Register<Druvex::Widget::UITweenList, engine::Behaviour>("Druvex.Widget.UITweenList");
    registry.Register<Druvex::Widget::UITBtnTrigger, engine::Behaviour>("Druvex.Widget.UITBtnTrigger");
}

}  // namespace game
