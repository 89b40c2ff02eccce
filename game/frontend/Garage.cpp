/*
 * Runs the garage screen around one index, nowCar, into the car list that Awake loads and Start
 * relies on. Swipes, purchases and upgrades change that index or the car's record and then call
 * FreashPage, which redraws lists, models, lock, price and sliders from the records. Try-ons take
 * another path: a ChangeColor or ChangeWheel notification from a list cell ends in TryOn, which
 * writes the item to the car even when it is not owned. OnModePlay puts owned items back before it
 * stores the car and leads on to a level or the level map.
 */
#include "game/frontend/Garage.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/core/GDEDataExtensions.h"
#include "game/core/GDEItemData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/frontend/BuyCarControl.h"
#include "game/frontend/CarItemsView.h"
#include "game/frontend/DailyBonusControl.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/LevelAndScenePanelControl.h"
#include "game/frontend/LevelSelect.h"
#include "game/frontend/PaintItemControl.h"
#include "game/frontend/RewardResponses.h"
#include "game/frontend/SceneSwitch.h"
#include "game/frontend/TopBarW.h"
#include "game/frontend/WheelItemControl.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/WatchAdToUnlockItem.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "game/ui/UITween.h"
#include "game/ui/widget/WidgetManager.h"
#include "game/ui/widget/WidgetName.h"
#include "game/ui/widget/wSingleton.h"

engine::Ref<Garage> Garage::garage;

namespace {
// Reported with the car offers, so a mode's keyword left on the shared panel never names a car.
constexpr const char* kCarKeyword = "Car";

// Null when there is no Main, so callers test the result before reading from it.
std::shared_ptr<GDEUserDataData> User()
{
    Main* main = Main::Sington();
    return main ? main->GetUserData() : nullptr;
}

void SetSlider(const engine::Ref<engine::Slider>& slider, float value)
{
    if (engine::Slider* s = slider.Get()) s->SetValue(value);
}

void Post(engine::Component* sender, const char* name)
{
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->PostNotification(sender, name);
}

Druvex::Widget::WidgetManager* Widgets()
{
    return wSingleton<Druvex::Widget::WidgetManager>::Instance();
}

// A tab, or the button inside it, that is not assigned is skipped, and the other tabs still work.
void BindTab(const engine::Ref<ThreeStateButton>& tab, Garage* garage, void (Garage::*click)())
{
    if (ThreeStateButton* live = tab.Get())
        if (engine::Button* button = live->_button.Get()) button->onClick.AddListener(garage, click);
}

// Tells the chosen tab true and the others false in one pass. Callers hand in the full set of
// tabs, since one left out would keep its old state.
void Choose(const std::vector<engine::Ref<ThreeStateButton>>& buttons, const engine::Ref<ThreeStateButton>& chosen)
{
    for (const engine::Ref<ThreeStateButton>& b : buttons)
        if (ThreeStateButton* live = b.Get()) live->SetChoosed(b == chosen);
}
}  // namespace

// Loads the cars first and then looks for the stored one, because the user record keeps a car's
// key and not its position. With cars A, B and C and the stored key B, nowCar becomes 1; an
// unknown key or a missing record leaves it at 0.
void Garage::Awake()
{
    // The hidden lock and the false flag must agree from the start, because FreashPage moves the
    // lock only when the flag changes.
    UITween::SetTweenHide("CarLock");
    isnowPageLock = false;
    garage = this;
    cars.clear();
    for (const std::string& key : GDEDataExtensions::GetKeysList("Car").value_or(std::vector<std::string>{})) {
        // Keys without a readable record are dropped, so the list holds no null entries and later
        // loops can use cars[i] without a test.
        std::shared_ptr<GDECarData> car;
        if (GDEDataExtensions::TryGetCustom<GDECarData>(key, car) && car) cars.push_back(car);
    }
    nowCar = 0;
    if (std::shared_ptr<GDEUserDataData> user = User())
        for (size_t i = 0; i < cars.size(); ++i)
            if (cars[i]->Key() == user->nowcar()) nowCar = static_cast<int>(i);
    // Only the car on show is built now; the others when the player turns to them.
    carShows.assign(cars.size(), engine::Ref<engine::GameObject>());
    // Kept apart from carShows because an empty reference alone cannot tell a model not yet tried
    // from one that failed to load.
    carShowMade_.assign(cars.size(), false);
    // With no cars, nowCar is 0 and so is the size, so nothing is built.
    if (nowCar < static_cast<int>(cars.size())) CarShow(static_cast<size_t>(nowCar));
}

// Builds the model on the first request and returns the kept reference afterwards. The path is the
// folder plus the car's toshow value, so a value of "bus" would load "ShowBus/bus".
engine::GameObject* Garage::CarShow(size_t i)
{
    if (i >= cars.size() || i >= carShows.size()) return nullptr;
    if (i < carShowMade_.size() && !carShowMade_[i]) {
        // Set before the attempt, so a missing model is warned about once and not tried again at
        // each refresh.
        carShowMade_[i] = true;
        const std::string path = "ShowBus/" + cars[i]->toshow();
        engine::GameObject* show = engine::Resources::Instantiate(path, busSpace.Get());
        if (!show) engine::Log::Warning("Garage: no show model \"" + path + "\"", this);
        carShows[i] = show;
    }
    return carShows[i].Get();
}

void Garage::Start()
{
    FreashPage();
    // Makes the car tab the one open at the start.
    BuyCarClick();
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->AddObserver(this, "ChangeColor");
        center->AddObserver(this, "ChangeWheel");
    }
    // The delayed call keeps a Ref and resolves it when it fires, so a garage destroyed within the
    // 0.2 seconds is simply skipped. nowCar is read at that moment too, so the list jumps to the
    // car then on show.
    engine::Ref<Garage> self(this);
    engine::Tweens::DelayedCall(
        0.2f,
        [self] {
            if (Garage* live = self.Get())
                if (BuyCarControl* control = live->CarControl.Get()) control->JumpTo(live->nowCar);
        },
        true)
        .SetTarget(this);
    if (LoopListView* view = buyCarScroller.Get()) view->onDragEnd.AddListener(this, &Garage::BuyCarDragEnd);
    if (LoopListView* view = paintScroller.Get()) view->onDragEnd.AddListener(this, &Garage::PaintDragEnd);
    if (LoopListView* view = wheelScroller.Get()) view->onDragEnd.AddListener(this, &Garage::WheelDragEnd);
    BindTab(paintButton, this, &Garage::PaintClick);
    BindTab(wheelButton, this, &Garage::WheelClick);
    BindTab(upgredeButton, this, &Garage::UpgradeClick);
    BindTab(buyCarButton, this, &Garage::BuyCarClick);
    // The first-entry question is asked when the call fires, not when it is scheduled. The panel
    // is pushed directly only when there is no top bar.
    engine::Tweens::DelayedCall(
        2.0f,
        [] {
            if (!DailyBonusControl::TodayIsFirstEnterGame()) return;
            // Through the top bar, so its daily button shows the panel as open.
            if (TopBarW* bar = TopBarW::instance())
                bar->OnDailyClick();
            else if (Druvex::Widget::WidgetManager* widgets = Widgets())
                widgets->Push(Druvex::Widget::WidgetName::DailyPanel, true, true, false, false, true);
        },
        true)
        .SetTarget(this);
}

void Garage::OnDestroy()
{
    // Undoes the two registrations made in Start. A name added there needs its removal here, or
    // the center keeps an entry for a garage that is gone.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) {
        center->RemoveObserver(this, "ChangeColor");
        center->RemoveObserver(this, "ChangeWheel");
    }
}

// The bounds-checked way from nowCar to a record. It returns null for an index outside the list,
// so callers test the result instead of indexing cars themselves.
std::shared_ptr<GDECarData> Garage::GetNowCar() const
{
    if (nowCar < 0 || nowCar >= static_cast<int>(cars.size())) return nullptr;
    return cars[static_cast<size_t>(nowCar)];
}

// Rebuilds the page from the current records, so callers change the data first and call this last.
// The list controls and models are handled even when there is no current car; everything after
// that needs a record.
void Garage::FreashPage()
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    if (BuyCarControl* control = CarControl.Get()) control->freshData();
    if (PaintItemControl* control = paintItemControl.Get()) control->FreshView(false);
    if (WheelItemControl* control = wheelControl.Get()) control->FreshView(false);
    // Reads carShows directly for the cars to hide, because going through CarShow would build
    // every unseen model just to switch it off.
    for (size_t i = 0; i < carShows.size(); ++i)
        if (static_cast<int>(i) != nowCar) UnlockTypePanel::ToggleOjectActive(carShows[i].Get(), false);
    if (nowCar >= 0 && nowCar < static_cast<int>(carShows.size()))
        UnlockTypePanel::ToggleOjectActive(CarShow(static_cast<size_t>(nowCar)), true);
    if (!car) return;
    // The lock tween runs only when the locked state changes, so turning from one locked car to
    // another leaves the lock standing. The camera reset is posted at every refresh on a locked
    // car.
    if (!car->isunlcok()) {
        if (!isnowPageLock) {
            UITween::SetTweenTarget("CarLock");
            isnowPageLock = true;
        }
        Post(this, "ResetCamera");
    } else if (isnowPageLock) {
        UITween::SetTweenHide("CarLock");
        isnowPageLock = false;
    }
    if (UnlockTypePanel* panel = unlockPanel.Get()) {
        panel->SetUnlockAnalyticsAction(kCarKeyword);
        // The panel may call back later, so the callback holds a Ref and does nothing once the
        // garage is gone.
        engine::Ref<Garage> self(this);
        panel->SetUnlockData(*car, [self] {
            if (Garage* live = self.Get()) live->UnlockVehicleSuccess();
        });
    }
    if (engine::Text* text = upDateNeedMoney.Get()) text->SetText(std::to_string(car->upDateMoney()));
    // Above 4 means the top level of 5 is reached and no upgrade is left to offer.
    if (car->nowLevel() > 4)
        UITween::HideTween("UpgradeButton");
    else
        UITween::ShowTween("UpgradeButton");
    const float level = static_cast<float>(car->nowLevel());
    const float top = static_cast<float>(kTopLevel);
    // A value is the base plus the gain per level, as a share of 100 for speed and of 60 for
    // handling. With speed 50, speedAdd 4 and level 2, the current slider stands at 0.58 and the
    // maximum one at 0.70. Both sets of sliders get the same numbers.
    for (auto* s : {&speedLevel, &speedLevel2}) SetSlider(*s, (car->speed() + car->speedAdd() * level) / 100.0f);
    for (auto* s : {&speedMaxLevel, &speedMaxLevel2}) SetSlider(*s, (car->speed() + car->speedAdd() * top) / 100.0f);
    for (auto* s : {&handlLevel, &handlLevel2}) SetSlider(*s, (car->handl() + car->handlAdd() * level) / 60.0f);
    for (auto* s : {&handlMaxLevel, &handlMaxLevel2}) SetSlider(*s, (car->handl() + car->handlAdd() * top) / 60.0f);
    // The fill is the share of the top level, so level 3 gives 0.6.
    if (engine::Image* image = levelImage.Get()) image->SetFillAmount(level / top);
    if (car->money() != 0)
        UITween::HideTween("OnlyMoney");
    else
        UITween::ShowTween("OnlyMoney");
}

// Like the other three tab handlers, this shows its own banner and hides the rest, so it works
// whichever tab was open before.
void Garage::BuyCarClick()
{
    UITween::ShowTween("BuyCarBanner");
    for (const char* banner : {"PaintBanner", "WheelBanner", "UpgardeBanner"}) UITween::HideTween(banner);
    Choose({paintButton, wheelButton, upgredeButton, buyCarButton}, buyCarButton);
    FreashPage();
    WatchAdToUnlockItem::CloseInfo();
}

// Needs no refresh of its own: FreashPage keeps the sliders and the upgrade price current while
// another tab is open.
void Garage::UpgradeClick()
{
    UITween::ShowTween("UpgardeBanner");
    for (const char* banner : {"PaintBanner", "WheelBanner", "BuyCarBanner"}) UITween::HideTween(banner);
    Choose({paintButton, wheelButton, upgredeButton, buyCarButton}, upgredeButton);
    WatchAdToUnlockItem::CloseInfo();
}

void Garage::PaintClick()
{
    UITween::ShowTween("PaintBanner");
    for (const char* banner : {"WheelBanner", "BuyCarBanner", "UpgardeBanner"}) UITween::HideTween(banner);
    Choose({paintButton, wheelButton, upgredeButton, buyCarButton}, paintButton);
    // The list must jump to the item on the car and refresh its cells before PaintDragEnd runs,
    // because that step looks for the same item in the centre cells.
    const int i = GetNowPaintNumber();
    if (PaintItemControl* control = paintItemControl.Get()) control->JumpTo(i);
    if (LoopListView* view = paintScroller.Get()) view->RefreshActiveCellViews();
    PaintDragEnd(i);
}

void Garage::WheelClick()
{
    UITween::ShowTween("WheelBanner");
    for (const char* banner : {"PaintBanner", "BuyCarBanner", "UpgardeBanner"}) UITween::HideTween(banner);
    Choose({paintButton, wheelButton, upgredeButton, buyCarButton}, wheelButton);
    // Same order as for paint: find the item, jump, refresh the cells, then treat it as a finished
    // drag.
    const int i = GetNowWheelNumber();
    if (WheelItemControl* control = wheelControl.Get()) control->JumpTo(i);
    if (LoopListView* view = wheelScroller.Get()) view->RefreshActiveCellViews();
    WheelDragEnd(i);
}

void Garage::BuyCarDragEnd(int i)
{
    // An index outside the list leaves the current car on show.
    if (i < 0 || i >= static_cast<int>(cars.size())) {
        engine::Log::Warning("Garage: car index " + std::to_string(i) + " is outside the car list", this);
        return;
    }
    // Must change before the refresh, which picks the model, price and sliders by it.
    nowCar = i;
    FreashPage();
    // The item lists are refreshed once more, now with true, because another car brings its own
    // paint_list and wheel_list.
    if (PaintItemControl* control = paintItemControl.Get()) control->FreshView(true);
    if (WheelItemControl* control = wheelControl.Get()) control->FreshView(true);
}

// Compares keys and not pointers, so the item is found even when the list holds it as a separate
// object. With list keys P1, P2 and P3 and P3 on the car, the result is 2. A result of 0 can mean
// the first item or no match.
int Garage::GetNowPaintNumber() const
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    if (!car || !car->nowpaint()) return 0;
    const std::string key = car->nowpaint()->Key();
    for (size_t i = 0; i < car->paint_list.size(); ++i)
        if (car->paint_list[i] && car->paint_list[i]->Key() == key) return static_cast<int>(i);
    return 0;
}

int Garage::GetNowWheelNumber() const
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    if (!car) return 0;
    const std::string key = car->nowwheel() ? car->nowwheel()->Key() : "";
    engine::Log::Info("cars[nowCar].nowwheel.Key:" + key, this);
    for (size_t i = 0; i < car->wheel_list.size(); ++i) {
        engine::Log::Info("cars[nowCar].nowwheel.Key:" + key, this);
        if (car->wheel_list[i] && car->wheel_list[i]->Key() == key) return static_cast<int>(i);
    }
    return 0;
}

void Garage::PaintDragEnd(int i)
{
    ItemDragEnd(i, true);
}

void Garage::WheelDragEnd(int i)
{
    ItemDragEnd(i, false);
}

// Turns a stopped list into a try-on: it checks the index, looks for the cell that shows the item
// and clicks it. Each way out refreshes the page, also when nothing was tried on.
void Garage::ItemDragEnd(int i, bool paint)
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    const std::vector<std::shared_ptr<GDEItemData>>* items =
        car ? (paint ? &car->paint_list : &car->wheel_list) : nullptr;
    if (!items || i < 0 || i >= static_cast<int>(items->size()) || !(*items)[static_cast<size_t>(i)]) {
        engine::Log::Warning("Garage: item index " + std::to_string(i) + " is outside the car's list", this);
        FreashPage();
        return;
    }
    const std::string key = (*items)[static_cast<size_t>(i)]->Key();
    LoopListView* view = (paint ? paintScroller : wheelScroller).Get();
    // Without a view the cell list is empty and falls under the check for fewer than four cells,
    // which also guards the access to slots 3 and 2 below.
    std::vector<LoopListCell*> cells = view ? view->GetActiveCellViews() : std::vector<LoopListCell*>{};
    // The centre slot is the fourth cell (one waits before the view's edge), or the third.
    if (cells.size() < 4) {
        engine::Log::Warning("Garage: the " + std::string(paint ? "paint" : "wheel") + " list has " +
                                 std::to_string(cells.size()) + " active cells, fewer than 4; nothing is tried on",
                             this);
        FreashPage();
        return;
    }
    CarItemsView* centred = nullptr;
    // Slot 3 is tried before slot 2, and a cell counts only if its item has the wanted key. When
    // neither matches, no cell is clicked, so a neighbouring item is not put on by mistake.
    for (size_t slot : {size_t{3}, size_t{2}}) {
        auto* cell = dynamic_cast<CarItemsView*>(cells[slot]);
        if (cell && cell->_data && cell->_data->Key() == key) {
            centred = cell;
            break;
        }
    }
    if (centred) {
        // Set before the click, so the cell already carries its kind, 1 for paint and 0 for wheel,
        // when OnClick runs.
        centred->type = paint ? 1 : 0;
        centred->OnClick();
    }
    FreashPage();
}

// "GoShop" is also the name under which Reflect registers the method that opens the shop, so a
// rename has to cover both.
void Garage::NotEnoughCash()
{
    InfoWindowsCtrl::AddInfo(GetGameObject(), "Not enough cash!\nDo you want to buy some?", "GoShop", false, "", false,
                             0.0f, "");
}

// Ownership is checked before the balance, so pressing again on an owned car takes no coins. A
// balance equal to the price is enough: 500 coins buy a car for 500 and leave 0.
void Garage::BuyCar()
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    if (!car) return;
    if (car->isunlcok()) {
        engine::Log::Info("Garage: " + car->Key() + " is owned already", this);
        return;
    }
    if (RewardResponses::Balance() < car->money()) {
        NotEnoughCash();
        return;
    }
    // A negative credit is the withdrawal; the balance check above keeps it from going below zero.
    RewardResponses::Credit(-car->money());
    UnlockVehicleSuccess();
}

// The common end of a coin purchase and of the unlock panel's callback; it takes no coins itself.
// The flag is set before the refresh so that FreashPage takes the lock away.
void Garage::UnlockVehicleSuccess()
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    if (!car) return;
    car->Set_isunlcok(true);
    FreashPage();
    Main::PlaySoundEffect("Buy");
}

// Logs the reason for a refusal, with `how` only naming the attempt. An owned car at level 4
// passes, one at level 5 does not.
bool Garage::CanUpgrade(const GDECarData& car, const char* how) const
{
    if (!car.isunlcok()) {
        engine::Log::Info(std::string("Garage: ") + how + " refused, " + car.Key() + " is not owned", this);
        return false;
    }
    if (car.nowLevel() >= kTopLevel) {
        engine::Log::Info(std::string("Garage: ") + how + " refused, " + car.Key() + " is at the top level", this);
        return false;
    }
    return true;
}

void Garage::OnClickUpdate()
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    // Checked before any coins are taken, so a refused upgrade costs nothing.
    if (!car || !CanUpgrade(*car, "upgrade")) return;
    if (RewardResponses::Balance() < car->upDateMoney()) {
        NotEnoughCash();
        return;
    }
    RewardResponses::Credit(-car->upDateMoney());
    UpgradeVehicleSuccess();
}

// Only starts the video. The level rises later, when OnRewardAdCompleted is called on this object,
// and without an SDKManager nothing is started.
void Garage::OnFullUpdate()
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    if (!car || !CanUpgrade(*car, "video upgrade")) return;
    engine::Log::Info(car->fullUpdatekey());
    if (SDKManager* facade = SDKManager::Instance()) facade->WatchRewardAd(this);
}

void Garage::OnRewardAdCompleted()
{
    UpgradeVehicleSuccess();
}

void Garage::UpgradeVehicleSuccess()
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    // Checked again here because the car on show may have changed while a video ran. For a coin
    // upgrade this repeats the check made before payment.
    if (!car || !CanUpgrade(*car, "upgrade")) return;
    // Adds a single level; going from 4 to 5 makes the refresh below hide the upgrade button.
    car->Set_nowLevel(car->nowLevel() + 1);
    FreashPage();
    Main::PlaySoundEffect("upgrade");
}

void Garage::GoShop()
{
    if (Druvex::Widget::WidgetManager* widgets = Widgets())
        widgets->Push(Druvex::Widget::WidgetName::ShopPanle, true, false, false, false, true);
}

// One pass serves both answers: it remembers the first owned car but keeps looking for the stored
// one. With cars 1 and 3 owned, a stored car 3 gives 3, while a stored car 2, which is not owned,
// gives 1.
int Garage::OwnedCarIndex() const
{
    std::shared_ptr<GDEUserDataData> user = User();
    int first = -1;
    for (size_t i = 0; i < cars.size(); ++i) {
        if (!cars[i]->isunlcok()) continue;
        if (user && cars[i]->Key() == user->nowcar()) return static_cast<int>(i);
        if (first < 0) first = static_cast<int>(i);
    }
    return first;
}

// Does nothing when the car on show is owned. When no car is owned at all the locked one stays, so
// a caller that needs an owned car still has to check.
void Garage::ShowOwnedCar()
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    if (!car || car->isunlcok()) return;
    const int owned = OwnedCarIndex();
    if (owned < 0) return;
    engine::Log::Info("Garage: " + car->Key() + " is not owned; playing " + cars[static_cast<size_t>(owned)]->Key(),
                      this);
    nowCar = owned;
    FreashPage();
    // The index was changed here and not by a drag, so the car list has to be moved to match.
    if (BuyCarControl* control = CarControl.Get()) control->JumpTo(nowCar);
}

void Garage::Play()
{
    ShowOwnedCar();  // a locked car on show is never the one played
    if (Druvex::Widget::WidgetManager* widgets = Widgets())
        widgets->Push(Druvex::Widget::WidgetName::ModesSelectPanel, true, true, false, false, true);
}

// The order matters: an owned car is put on show first, then that car's paint and wheel are put
// right, and only then is its key stored.
void Garage::OnModePlay()
{
    ShowOwnedCar();
    CheckCarSurface();
    std::shared_ptr<GDECarData> car = GetNowCar();
    std::shared_ptr<GDEUserDataData> user = User();
    if (!car || !user) return;
    // Still needed after ShowOwnedCar, which leaves a locked car on show when none is owned.
    if (car->isunlcok()) user->Set_nowcar(car->Key());
    if (GameConfiguration::GetGameMode() == GameMode::Treasure_hunt) {
        // Free ride sets the level to 1 and loads at once, without reading or setting firstEnter,
        // so the first career start keeps its own path.
        user->Set_nowlevel(1);
        SceneSwitch::LoadThroughLoading("ingame");
        return;
    }
    // While firstEnter is 0 a career start goes straight into the level; after that it shows the
    // level map instead. Without a settings store it goes straight in each time.
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (store && store->GetInt("firstEnter", 0) != 0) {
        if (Druvex::Widget::WidgetManager* widgets = Widgets()) widgets->Pop(true);
        if (LevelAndScenePanelControl* panel = LevelAndScenePanelControl::instance()) panel->Show();
        if (LevelSelect* map = LevelSelect::instance()) map->FreshMapPosition();
        return;
    }
    SceneSwitch::LoadThroughLoading("ingame");
    if (store) store->SetInt("firstEnter", 1);
}

// Puts the item on the car whether owned or not, but records only owned ones in temppaint or
// tempwheel. Choosing owned paint A and then unowned B leaves nowpaint at B and temppaint at A,
// which is what CheckCarSurface goes back to.
void Garage::TryOn(NotificationCenter::Notification& note, bool paint)
{
    std::shared_ptr<GDECarData> car = GetNowCar();
    engine::Component* sender = note.sender.Get();
    // Only a list cell names the item; any other sender (an item-buy button) is refused.
    auto* cell = dynamic_cast<CarItemsView*>(sender);
    std::shared_ptr<GDEItemData> chosen = cell ? cell->_data : nullptr;
    if (!car || !chosen) {
        engine::Log::Warning(std::string("Garage: ") + (paint ? "ChangeColor" : "ChangeWheel") + " ignored: sender " +
                                 (sender ? sender->GetGameObject()->GetName() : "none") + " is not an item cell",
                             this);
        return;
    }
    std::shared_ptr<GDEItemData> current = paint ? car->nowpaint() : car->nowwheel();
    // Choosing the item already on the car ends here, so opening a tab on the current item plays
    // no sound and posts nothing.
    if (current && current->Key() == chosen->Key()) return;
    Main::PlaySoundEffect(paint ? "Paint" : "WheelUpdate");
    if (chosen->isunlcok()) {
        if (paint)
            car->Set_temppaint(chosen);
        else
            car->Set_tempwheel(chosen);
    }
    if (paint)
        car->Set_nowpaint(chosen);
    else
        car->Set_nowwheel(chosen);
    // Posted after the record is written, so observers that read the car find the new item.
    Post(this, "FreashPartyBusSurface");
}

void Garage::ChangeColor(NotificationCenter::Notification note)
{
    TryOn(note, true);
}

void Garage::ChangeWheel(NotificationCenter::Notification note)
{
    TryOn(note, false);
}

// One unowned item is enough to put both paint and wheel back to their recorded owned choices. The
// notification goes out in each case, even when nothing was changed.
void Garage::CheckCarSurface()
{
    if (std::shared_ptr<GDECarData> car = GetNowCar()) {
        std::shared_ptr<GDEItemData> paint = car->nowpaint();
        std::shared_ptr<GDEItemData> wheel = car->nowwheel();
        if ((paint && !paint->isunlcok()) || (wheel && !wheel->isunlcok())) {
            if (std::shared_ptr<GDEItemData> p = car->temppaint()) car->Set_nowpaint(p);
            if (std::shared_ptr<GDEItemData> w = car->tempwheel()) car->Set_nowwheel(w);
        }
    }
    Post(this, "FreashPartyBusSurface");
}

// The strings are the names by which fields and methods are found, so they must stay in step with
// whatever refers to them. cars is not registered because Awake fills it from the game data, and
// Awake also replaces the contents of carShows.
void Garage::Reflect(engine::TypeBuilder<Garage>& t)
{
    t.Field("unlockPanel", &Garage::unlockPanel)
        .Field("nowCar", &Garage::nowCar)
        .Field("carShows", &Garage::carShows)
        .Field("busSpace", &Garage::busSpace)
        .Field("speedLevel", &Garage::speedLevel)
        .Field("speedMaxLevel", &Garage::speedMaxLevel)
        .Field("handlLevel", &Garage::handlLevel)
        .Field("handlMaxLevel", &Garage::handlMaxLevel)
        .Field("speedLevel2", &Garage::speedLevel2)
        .Field("speedMaxLevel2", &Garage::speedMaxLevel2)
        .Field("handlLevel2", &Garage::handlLevel2)
        .Field("handlMaxLevel2", &Garage::handlMaxLevel2)
        .Field("levelImage", &Garage::levelImage)
        .Field("upDateNeedMoney", &Garage::upDateNeedMoney)
        .Field("paintButton", &Garage::paintButton)
        .Field("wheelButton", &Garage::wheelButton)
        .Field("upgredeButton", &Garage::upgredeButton)
        .Field("buyCarButton", &Garage::buyCarButton)
        .Field("buyCarScroller", &Garage::buyCarScroller)
        .Field("paintScroller", &Garage::paintScroller)
        .Field("wheelScroller", &Garage::wheelScroller)
        .Field("CarControl", &Garage::CarControl)
        .Field("paintItemControl", &Garage::paintItemControl)
        .Field("wheelControl", &Garage::wheelControl)
        .Method("FreashPage", &Garage::FreashPage)
        .Method("BuyCarClick", &Garage::BuyCarClick)
        .Method("UpgradeClick", &Garage::UpgradeClick)
        .Method("PaintClick", &Garage::PaintClick)
        .Method("WheelClick", &Garage::WheelClick)
        .Method("BuyCarDragEnd", &Garage::BuyCarDragEnd)
        .Method("PaintDragEnd", &Garage::PaintDragEnd)
        .Method("WheelDragEnd", &Garage::WheelDragEnd)
        .Method("BuyCar", &Garage::BuyCar)
        .Method("OnClickUpdate", &Garage::OnClickUpdate)
        .Method("OnFullUpdate", &Garage::OnFullUpdate)
        .Method("GoShop", &Garage::GoShop)
        .Method("Play", &Garage::Play)
        .Method("OnModePlay", &Garage::OnModePlay)
        .Method("ChangeColor", &Garage::ChangeColor)
        .Method("ChangeWheel", &Garage::ChangeWheel)
        .Method("CheckCarSurface", &Garage::CheckCarSurface);
}
