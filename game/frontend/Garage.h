#pragma once
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GDECarData.h"
#include "game/core/NotificationCenter.h"
#include "game/frontend/UnlockTypePanel.h"
#include "game/services/ads/SDKComponent.h"
#include "game/ui/LoopListView.h"
#include "game/ui/ThreeStateButton.h"

class BuyCarControl;
class CarItemsView;
class PaintItemControl;
class WheelItemControl;

/// The garage: the cars of the game data one at a time, buying, unlocking and upgrading the car on
/// show, trying paints and wheels on, and starting a mode with it.
class Garage : public SDKComponent {
public:
    /// The top upgrade level.
    static constexpr int kTopLevel = 5;

    engine::Ref<UnlockTypePanel> unlockPanel;
    int nowCar = 0;
    std::vector<std::shared_ptr<GDECarData>> cars;
    /// One show model per car, made when that car is first shown (empty until then).
    std::vector<engine::Ref<engine::GameObject>> carShows;
    engine::Ref<engine::Transform> busSpace;
    engine::Ref<engine::Slider> speedLevel, speedMaxLevel, handlLevel, handlMaxLevel;
    engine::Ref<engine::Slider> speedLevel2, speedMaxLevel2, handlLevel2, handlMaxLevel2;
    engine::Ref<engine::Image> levelImage;
    engine::Ref<engine::Text> upDateNeedMoney;
    bool isnowPageLock = false;
    engine::Ref<ThreeStateButton> paintButton, wheelButton, upgredeButton, buyCarButton;
    engine::Ref<LoopListView> buyCarScroller, paintScroller, wheelScroller;
    engine::Ref<BuyCarControl> CarControl;
    engine::Ref<PaintItemControl> paintItemControl;
    engine::Ref<WheelItemControl> wheelControl;

    /// The live garage.
    static engine::Ref<Garage> garage;

    void FreashPage();
    /// The car on show; none without cars.
    std::shared_ptr<GDECarData> GetNowCar() const;
    void BuyCarClick();
    void UpgradeClick();
    void PaintClick();
    void WheelClick();
    void BuyCarDragEnd(int i);
    /// Index in the car's paint_list / wheel_list of the item on the car; 0 when it is not there.
    int GetNowPaintNumber() const;
    int GetNowWheelNumber() const;
    /// The paint / wheel list stopped on item `i`: the centred cell tries it on, then the page refreshes.
    void PaintDragEnd(int i);
    void WheelDragEnd(int i);
    /// Buys the car on show with coins; an owned car costs nothing more.
    void BuyCar();
    void UnlockVehicleSuccess();
    /// Upgrades with coins; nothing for a car not owned or at the top level.
    void OnClickUpdate();
    /// Upgrades by video; not offered for a car not owned or at the top level.
    void OnFullUpdate();
    void OnRewardAdCompleted() override;
    void UpgradeVehicleSuccess();
    void GoShop();
    /// Opens the mode panel; a locked car on show gives way to the last owned car first.
    void Play();
    /// A mode was chosen: the car is stored (only an owned one) and the level (or the level map) follows.
    void OnModePlay();
    /// Try-on of a paint / wheel sent by a list cell.
    void ChangeColor(NotificationCenter::Notification note);
    void ChangeWheel(NotificationCenter::Notification note);
    /// Puts the last owned paint and wheel back when a tried-on one is not owned.
    void CheckCarSurface();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<Garage>& t);

private:
    // The stored current car when owned, else the first owned car; -1 when none is owned.
    int OwnedCarIndex() const;
    // Puts the owned car of OwnedCarIndex on show in place of a locked one.
    void ShowOwnedCar();
    // The show model of car `i`, made on first use; null when it has none.
    engine::GameObject* CarShow(size_t i);
    std::vector<bool> carShowMade_;
    bool CanUpgrade(const GDECarData& car, const char* how) const;
    void NotEnoughCash();
    void TryOn(NotificationCenter::Notification& note, bool paint);
    void ItemDragEnd(int i, bool paint);
};
