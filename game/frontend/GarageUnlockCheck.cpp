/*
 * Polls the balance and the car on show, and switches four marker objects on or off from the
 * result. Update runs the countdown and calls FreshState, which re-arms it, drops out early when
 * nothing relevant changed, and otherwise feeds the three static checks. preCoinCount and
 * preCarData hold the inputs of the last full pass.
 */
#include "game/frontend/GarageUnlockCheck.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "game/core/Main.h"
#include "game/frontend/Garage.h"

void GarageUnlockCheck::Reflect(engine::TypeBuilder<GarageUnlockCheck>& t)
{
    t.Field("targetGarage", &GarageUnlockCheck::targetGarage)
        .Field("paintUnlockAvailable", &GarageUnlockCheck::paintUnlockAvailable)
        .Field("tyreUnlockAvailable", &GarageUnlockCheck::tyreUnlockAvailable)
        .Field("upgradeAvailable", &GarageUnlockCheck::upgradeAvailable)
        .Field("buycarAvailable", &GarageUnlockCheck::buycarAvailable)
        .Field("freshInterval", &GarageUnlockCheck::freshInterval)
        .Field("freshLeftTime", &GarageUnlockCheck::freshLeftTime)
        .Field("preCoinCount", &GarageUnlockCheck::preCoinCount)
        .Method("FreshState", &GarageUnlockCheck::FreshState);
}

bool GarageUnlockCheck::CheckItemUnlock(const std::vector<std::shared_ptr<GDEItemData>>& itemList, int coinCount)
{
    // A price equal to the balance counts as affordable: 500 coins light the dot for a 500 item.
    // Null entries are skipped.
    for (const std::shared_ptr<GDEItemData>& item : itemList)
        if (item && !item->isunlcok() && item->money() <= coinCount) return true;
    return false;
}

bool GarageUnlockCheck::CheckUpgrade(const GDECarData& targetCar, int coinCount)
{
    return targetCar.nowLevel() != Garage::kTopLevel && targetCar.upDateMoney() <= coinCount;
}

bool GarageUnlockCheck::CheckBuyCar(const std::vector<std::shared_ptr<GDECarData>>& carList, int coinCount)
{
    for (const std::shared_ptr<GDECarData>& car : carList)
        if (car && !car->isunlcok() && car->money() <= coinCount) return true;
    return false;
}

void GarageUnlockCheck::Update()
{
    // Unscaled: a dialog that pauses the game does not stop the badges.
    if (freshLeftTime < 0.0f) return;
    freshLeftTime -= engine::Time::UnscaledDeltaTime();
    if (freshLeftTime <= 0.0f) FreshState();
}

void GarageUnlockCheck::FreshState()
{
    // Re-armed before the early returns. Otherwise the countdown would stay below zero, Update
    // would return at once from then on, and a garage or user data that turns up later would go
    // unnoticed.
    freshLeftTime = freshInterval;
    Main* main = Main::Sington();
    userData = main ? main->GetUserData() : nullptr;
    Garage* garage = targetGarage.Get();
    if (!userData || !garage) return;
    std::shared_ptr<GDECarData> car = garage->GetNowCar();
    const int balance = userData->money();
    // With no car on show this shortcut is not taken, so the dots are worked out on each pass.
    if (balance == preCoinCount && car == preCarData && car && car->nowLevel() != Garage::kTopLevel) return;
    preCarData = car;
    preCoinCount = balance;
    // Includes the null test, so the && chains below reach into car only when there is one. The
    // buy-car dot does not depend on it.
    const bool owned = car && car->isunlcok();
    auto light = [](const engine::Ref<engine::GameObject>& dot, bool on) {
        if (engine::GameObject* go = dot.Get()) go->SetActive(on);
    };
    light(paintUnlockAvailable, owned && CheckItemUnlock(car->paint_list, balance));
    light(tyreUnlockAvailable, owned && CheckItemUnlock(car->wheel_list, balance));
    light(upgradeAvailable, owned && CheckUpgrade(*car, balance));
    light(buycarAvailable, CheckBuyCar(garage->cars, balance));
}
