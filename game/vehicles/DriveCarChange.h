#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/DriveType.h"

namespace engine {
class CarController;
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class Helicopter;

/// The level's vehicle hub: holds the player's car and helicopter, creates them from their
/// templates, switches between them behind a black flash and keeps the pool of patient figures.
class DriveCarChange : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<DriveCarChange>& t);

    /// The live hub: the stored one, else the first in the scene, else a new bare one.
    static DriveCarChange* single();
    /// The level rules object (a component of type "CarParkGameRule"), or null.
    static engine::Component* carrule();

    /// The helicopter keys the game data knows; a stored key outside them falls back to "car1".
    static std::string ValidCarKey(const std::string& key);

    /// Creates the car from "Car/car1" at the placement and registers it. Null when it cannot load.
    engine::GameObject* CreateCar(engine::Vector3 position, engine::Quaternion rotation);
    engine::GameObject* CreateCar(engine::Transform* placement);
    /// Registers an existing car object as the player's car (player control off).
    void AddUserCar(engine::GameObject* car);
    /// Creates the chosen helicopter from "Plane/" + the current car key and registers it.
    engine::GameObject* CreatePlane();
    /// Registers an existing helicopter object (unusable, hidden).
    void AddUserHelicopter(engine::GameObject* plane);

    /// Asks for a switch to `usertype` behind a 1 s black flash.
    void ChangeUserDrive(DriveType usertype);
    /// The switch callbacks, run at the middle of the flash.
    void ChangeToCar();
    void ChangeToPlane();
    /// Shows the current vehicle's control set and hides the other.
    void FreshShowControl();
    /// Sets every object of one control set active or inactive.
    void UIShowOrHide(DriveType controltype, bool bol);
    /// Parks the previous patient and draws a new one; null (logged) without figures.
    engine::GameObject* GetRandomPatient();
    /// The current patient's figure in `figures` (same index as in `allPeople`), or null (logged)
    /// when the index is unset or beyond that list.
    engine::GameObject* PatientFrom(const std::vector<engine::Ref<engine::GameObject>>& figures) const;

    void Start() override;
    void Update() override;

    DriveType nowDrivetype = DriveType::nothing;
    std::vector<engine::Ref<engine::GameObject>> CarUserUI;
    std::vector<engine::Ref<engine::GameObject>> PlaneUserUI;
    engine::Ref<engine::CarController> userCar;
    engine::Ref<Helicopter> userHelicopter;
    std::vector<engine::Ref<engine::GameObject>> allPeople;
    int NowPeopleIndex = 0;
    engine::Ref<engine::GameObject> NowPeople;
    engine::Ref<engine::GameObject> instrument;

private:
    static engine::Ref<DriveCarChange> single_;
};
