/*
 * Makes the widget system's enumerations, records and components known to the type registry under
 * fixed names. Order matters: enumerations come before the classes whose fields use them, element
 * records before the classes that list them, and Widget before CompositieWidget, which names it as
 * base. Each component passes its base class as the second template argument, while plain records
 * have none.
 */
#include "game/ui/widget/RegisterTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "game/ui/widget/CompositieWidget.h"
#include "game/ui/widget/MainBackButton.h"
#include "game/ui/widget/UITBtnTrigger.h"
#include "game/ui/widget/UITween.h"
#include "game/ui/widget/UITweenList.h"
#include "game/ui/widget/Widget.h"
#include "game/ui/widget/WidgetButton.h"
#include "game/ui/widget/WidgetConflictDetect.h"
#include "game/ui/widget/WidgetData.h"
#include "game/ui/widget/WidgetDatabase.h"
#include "game/ui/widget/WidgetManager.h"
#include "game/ui/widget/WidgetName.h"
#include "game/ui/widget/WidgetPopAndCacheButton.h"
#include "game/ui/widget/WidgetPushData.h"
#include "game/ui/widget/popButton.h"

namespace game {

// The using directive lets the classes be written without their namespace, including Widget, whose
// class and namespace share one name. The registered names are the strings, and those keep their
// own spelling, such as uiRectTransfrom or ShopPanle: respelling one here would break its match
// with content that names it.
void RegisterWidgetTypes(engine::TypeRegistry& registry)
{
    using namespace Druvex::Widget;

    // Enumerations first: content writes them by name, and fields read their names at registration.
    registry.RegisterEnum<UITween::UITweenType>("Druvex.Widget.UITween.UITweenType", {{"uiPosition", 0},
                                                                                      {"uiScale", 1},
                                                                                      {"uiRotate", 2},
                                                                                      {"uiRectTransfrom", 3},
                                                                                      {"uiColor", 4},
                                                                                      {"CanvasGroupAlpha", 5},
                                                                                      {"FillAmount", 6},
                                                                                      {"uiColorGradient", 7}});
    // The numbers equal those of the enum in UITBtnTrigger.h; a change there has to be repeated
    // here.
    registry.RegisterEnum<UITBtnTrigger::UITweenButtonEventType>("Druvex.Widget.UITBtnTrigger.UITweenButtonEventType",
                                                                 {{"OnClick", 0}, {"OnUp", 1}, {"OnDown", 2}});
    // The numbers are not consecutive: None is 9 and ModesSelectPanel 10, so a new entry needs its
    // value checked against the enum.
    registry.RegisterEnum<WidgetName>("Druvex.Widget.WidgetName", {{"TopBar", 0},
                                                                   {"ShopPanle", 1},
                                                                   {"SettingPanel", 2},
                                                                   {"DailyPanel", 3},
                                                                   {"LevelSelectPanel", 4},
                                                                   {"None", 9},
                                                                   {"ModesSelectPanel", 10}});

    // The widget tween, its lists and its button trigger; widgets refer to the tween.
    registry.Register<UITween, engine::Behaviour>("Druvex.Widget.UITween");
    registry.Register<UITweenList::TweenElement>("Druvex.Widget.UITweenList.TweenElement");
    registry.Register<UITweenList, engine::Behaviour>("Druvex.Widget.UITweenList");
    registry.Register<UITBtnTrigger, engine::Behaviour>("Druvex.Widget.UITBtnTrigger");

    // Records, then the asset that lists them.
    registry.Register<WidgetData>("WidgetData");
    registry.Register<WidgetPushData>("Druvex.Widget.WidgetPushData");
    // A tab is registered apart from its owner because CompositieWidget holds tabs by value, as
    // currentElement and in tabWidgets.
    registry.Register<CompositieWidget::TabWidgetElement>("Druvex.Widget.CompositieWidget.TabWidgetElement");
    registry.Register<WidgetDatabase>("WidgetDatabase");

    // The stack and its widgets.
    registry.Register<Widget, engine::Behaviour>("Druvex.Widget.Widget");
    registry.Register<CompositieWidget, Widget>("Druvex.Widget.CompositieWidget");
    registry.Register<WidgetManager, engine::Behaviour>("Druvex.Widget.WidgetManager");
    // From here on the registered names carry no Druvex.Widget prefix.
    registry.Register<WidgetButton, engine::Behaviour>("WidgetButton");
    registry.Register<popButton, engine::Behaviour>("popButton");
    registry.Register<WidgetConflictDetect, engine::Behaviour>("WidgetConflictDetect");
    registry.Register<WidgetPopAndCacheButton, engine::Behaviour>("WidgetPopAndCacheButton");
    registry.Register<MainBackButton, engine::Behaviour>("MainBackButton");
}

}  // namespace game
