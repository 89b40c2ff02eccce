#include "game/ui/widget/RegisterTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "game/ui/DropDownItem.h"
#include "game/ui/DropDownItemElement.h"
#include "game/ui/FillInfo.h"
#include "game/ui/FinalPosition.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "game/ui/MessageBox.h"
#include "game/ui/Tip.h"
#include "game/ui/widget/CompositieWidget.h"
#include "game/ui/widget/MainBackButton.h"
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

void RegisterWidgetTypes(engine::TypeRegistry& registry)
{
    using namespace Druvex::Widget;

    // Enumerations first: content writes them by name, and fields read their names at registration.
    registry.RegisterEnum<WidgetName>("Druvex.Widget.WidgetName", {{"TopBar", 0},
                                                                   {"ShopPanle", 1},
                                                                   {"SettingPanel", 2},
                                                                   {"DailyPanel", 3},
                                                                   {"LevelSelectPanel", 4},
                                                                   {"None", 9},
                                                                   {"ModesSelectPanel", 10}});
    registry.RegisterEnum<FinalPosition::PositionType>("FinalPosition.PositionType", {{"Money", 0},
                                                                                      {"Gold", 1},
                                                                                      {"Hp", 2},
                                                                                      {"LevelTime", 3},
                                                                                      {"ChallengeTime", 4},
                                                                                      {"Score", 5},
                                                                                      {"Bullet", 6},
                                                                                      {"Gun", 7},
                                                                                      {"None", 8},
                                                                                      {"Oil", 9},
                                                                                      {"FWindow", 10},
                                                                                      {"CheckPoints", 11},
                                                                                      {"TokenKeys", 12}});
    registry.RegisterEnum<DropDownItem::DropDownDirction>("DropDownItem.DropDownDirction",
                                                          {{"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}});

    // Records, then the asset that lists them.
    registry.Register<WidgetData>("WidgetData");
    registry.Register<WidgetPushData>("Druvex.Widget.WidgetPushData");
    registry.Register<CompositieWidget::TabWidgetElement>("Druvex.Widget.CompositieWidget.TabWidgetElement");
    registry.Register<WidgetDatabase>("WidgetDatabase");

    // The stack and its widgets.
    registry.Register<Widget, engine::Behaviour>("Druvex.Widget.Widget");
    registry.Register<CompositieWidget, Widget>("Druvex.Widget.CompositieWidget");
    registry.Register<WidgetManager, engine::Behaviour>("Druvex.Widget.WidgetManager");
    registry.Register<WidgetButton, engine::Behaviour>("WidgetButton");
    registry.Register<popButton, engine::Behaviour>("popButton");
    registry.Register<WidgetConflictDetect, engine::Behaviour>("WidgetConflictDetect");
    registry.Register<WidgetPopAndCacheButton, engine::Behaviour>("WidgetPopAndCacheButton");
    registry.Register<MainBackButton, engine::Behaviour>("MainBackButton");

    // Dialogs, anchors, the tip overlay and the contact panel.
    registry.Register<FinalPosition, engine::Behaviour>("FinalPosition");
    registry.Register<InfoWindowsCtrl, engine::Behaviour>("InfoWindowsCtrl");
    registry.Register<MessageBox, engine::Behaviour>("MessageBox");
    registry.Register<Tip, engine::Behaviour>("Tip");
    registry.Register<FillInfo, engine::Behaviour>("FillInfo");

    // The drop-down.
    registry.Register<DropDownItemElement, engine::Behaviour>("DropDownItemElement");
    registry.Register<DropDownItem, engine::Behaviour>("DropDownItem");
}

}  // namespace game
