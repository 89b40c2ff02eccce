/*
 * Enters the front end's types in the engine's type registry in one pass. Each entry ties a C++
 * type, with its base where one is given, to a name string. Where a base is itself registered
 * here, its entry stands before those of its derived types. The function keeps no state of its own
 * and works only on the registry it is handed.
 */
#include "game/frontend/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/frontend/CarItemsView.h"
#include "game/frontend/CoinItem.h"
#include "game/frontend/Coins.h"
#include "game/frontend/Cover.h"
#include "game/frontend/DailyBonusControl.h"
#include "game/frontend/DailyPanelW.h"
#include "game/frontend/DestoryFreeModeTip.h"
#include "game/frontend/Garage.h"
#include "game/frontend/GetRewardAnim.h"
#include "game/frontend/HelpCtrl.h"
#include "game/frontend/LevelAndScenePanelControl.h"
#include "game/frontend/LevelIcon.h"
#include "game/frontend/LevelListMaker.h"
#include "game/frontend/LevelSelect.h"
#include "game/frontend/LevelText.h"
#include "game/frontend/LifeSlider.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/ModeSelect.h"
#include "game/frontend/ModeSelectBaseButton.h"
#include "game/frontend/ModeSelectUISetter.h"
#include "game/frontend/ModeSelect_Career.h"
#include "game/frontend/ModeSelect_FreeRide.h"
#include "game/frontend/ModeSelect_Level.h"
#include "game/frontend/ModeUnlockStateItems.h"
#include "game/frontend/NextLevelIsUnlock.h"
#include "game/frontend/OiShowlPanel.h"
#include "game/frontend/OilAddCanvas.h"
#include "game/frontend/OilAdder.h"
#include "game/frontend/OneDayItem.h"
#include "game/frontend/PPAdder.h"
#include "game/frontend/PPAdderCanvas.h"
#include "game/frontend/PlayerInfoWindows.h"
#include "game/frontend/Pokedex.h"
#include "game/frontend/RewardMoneyScript.h"
#include "game/frontend/RewardResponses.h"
#include "game/frontend/SettingPanelW.h"
#include "game/frontend/ShopW.h"
#include "game/frontend/SkipLevelButton.h"
#include "game/frontend/TopBarW.h"
#include "game/frontend/TopToSell.h"
#include "game/frontend/UnlockAnimate.h"
#include "game/frontend/UnlockTypePanel.h"
#include "game/frontend/moneyShow.h"
#include "game/services/ads/SDKComponent.h"
#include "game/ui/NumberShowWithAnim.h"
#include "game/ui/widget/Widget.h"

namespace game {

void RegisterFrontendTypes(engine::TypeRegistry& registry)
{
    // The template arguments are checked by the compiler but the string is not: renaming a class
    // leaves its registered name as it was until the string is edited too.
    registry.Register<ModeInfo, engine::Behaviour>("ModeInfo");
    // The second argument repeats the base from the class declaration, here SDKComponent; when a
    // class changes its base, its entry has to change with it.
    registry.Register<OilAdder, SDKComponent>("OilAdder");
    registry.Register<PPAdder, SDKComponent>("PPAdder");
    registry.Register<OneDayItem, engine::Behaviour>("OneDayItem");
    // The base is OneDayItem, not engine::Behaviour, and that type is entered just above; keep the
    // pair in this order.
    registry.Register<CoinItem, OneDayItem>("CoinItem");
    registry.Register<DailyBonusControl, SDKComponent>("DailyBonusControl");
    registry.Register<Coins, engine::Behaviour>("Coins");
    // The small first letter belongs to the class name, and the string repeats it exactly.
    registry.Register<moneyShow, NumberShowWithAnim>("moneyShow");
    registry.Register<RewardResponses, engine::Behaviour>("RewardResponses");
    registry.Register<RewardMoneyScript, engine::Behaviour>("RewardMoneyScript");
    registry.Register<GetRewardAnim, engine::Behaviour>("GetRewardAnim");
    // The odd spelling is the class's own, shared by its header; changing the string alone would
    // give the type a different registered name.
    registry.Register<OiShowlPanel, engine::Behaviour>("OiShowlPanel");
    registry.Register<OilAddCanvas, SDKComponent>("OilAddCanvas");
    registry.Register<LifeSlider, engine::Behaviour>("LifeSlider");
    registry.Register<PPAdderCanvas, SDKComponent>("PPAdderCanvas");
    // Entered without a base. No include above carries this type's name, so its declaration
    // arrives through one of the other headers; removing an include that looks unused can break
    // this line.
    registry.Register<GDEUnLockItemData>("GDEUnLockItemData");
    registry.Register<UnlockTypePanel, SDKComponent>("UnlockTypePanel");
    registry.Register<Garage, SDKComponent>("Garage");
    // This entry and the next three name a Widget base from the Druvex::Widget namespace, declared
    // through the Widget.h include, instead of a component base.
    registry.Register<TopBarW, Druvex::Widget::Widget>("TopBarW");
    registry.Register<ShopW, Druvex::Widget::Widget>("ShopW");
    registry.Register<SettingPanelW, Druvex::Widget::Widget>("SettingPanelW");
    registry.Register<DailyPanelW, Druvex::Widget::Widget>("DailyPanelW");
    registry.Register<TopToSell, engine::Behaviour>("TopToSell");
    registry.Register<CarItemsView, engine::Behaviour>("CarItemsView");
    registry.Register<Cover, SDKComponent>("Cover");
    // Has to stay ahead of the three mode buttons below, which name it as their base.
    registry.Register<ModeSelectBaseButton, engine::Behaviour>("ModeSelectBaseButton");
    registry.Register<ModeSelect_Career, ModeSelectBaseButton>("ModeSelect_Career");
    registry.Register<ModeSelect_FreeRide, ModeSelectBaseButton>("ModeSelect_FreeRide");
    registry.Register<ModeSelect_Level, ModeSelectBaseButton>("ModeSelect_Level");
    registry.Register<ModeSelect, engine::Behaviour>("ModeSelect");
    registry.Register<HelpCtrl, engine::Behaviour>("HelpCtrl");
    registry.Register<DestoryFreeModeTip, engine::Behaviour>("DestoryFreeModeTip");
    registry.Register<LevelIcon, engine::Behaviour>("LevelIcon");
    registry.Register<LevelListMaker, engine::Behaviour>("LevelListMaker");
    registry.Register<LevelSelect, engine::Behaviour>("LevelSelect");
    registry.Register<LevelAndScenePanelControl, engine::Behaviour>("LevelAndScenePanelControl");
    registry.Register<LevelText, engine::Behaviour>("LevelText");
    registry.Register<NextLevelIsUnlock, engine::Behaviour>("NextLevelIsUnlock");
    registry.Register<SkipLevelButton, SDKComponent>("SkipLevelButton");
    // A nested type without a base, entered before the class that encloses it. Its name joins the
    // two parts with a dot, not with the C++ "::".
    registry.Register<ModeSelectUISetter::ModeItems>("ModeSelectUISetter.ModeItems");
    registry.Register<ModeSelectUISetter, engine::Behaviour>("ModeSelectUISetter");
    registry.Register<ModeUnlockStateItems, engine::Behaviour>("ModeUnlockStateItems");
    registry.Register<UnlockAnimate, engine::Behaviour>("UnlockAnimate");
    registry.Register<PlayerInfoWindows, engine::Behaviour>("PlayerInfoWindows");
    // A new front-end component needs both its include above and an entry in this list.
    registry.Register<Pokedex, engine::Behaviour>("Pokedex");
}

}  // namespace game
