#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GDECarData.h"
#include "game/core/GDEItemData.h"
#include "game/core/GDEUserDataData.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class Garage;

/// The red dots of the garage tabs: lit while something of that tab can be bought with the coins at
/// hand. Checked every `freshInterval` seconds of unscaled time, recomputed only when the balance or
/// the car on show changed (always for a car at the top level).
class GarageUnlockCheck : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<GarageUnlockCheck>& t);

    /// Some item of the list is not owned and costs at most `coinCount`.
    static bool CheckItemUnlock(const std::vector<std::shared_ptr<GDEItemData>>& itemList, int coinCount);
    /// The car is below the top level and one upgrade costs at most `coinCount`.
    static bool CheckUpgrade(const GDECarData& targetCar, int coinCount);
    /// Some car of the list is not owned and costs at most `coinCount`.
    static bool CheckBuyCar(const std::vector<std::shared_ptr<GDECarData>>& carList, int coinCount);
    void FreshState();

    void Update() override;

    engine::Ref<Garage> targetGarage;
    engine::Ref<engine::GameObject> paintUnlockAvailable, tyreUnlockAvailable, upgradeAvailable, buycarAvailable;
    float freshInterval = 0.2f;
    float freshLeftTime = 0.0f;
    int preCoinCount = -1;
    std::shared_ptr<GDEUserDataData> userData;
    std::shared_ptr<GDECarData> preCarData;
};
