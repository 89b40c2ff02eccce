/*
 * Keeps the player's car and helicopter and decides which of them is driven. The create methods
 * load a vehicle and register it with its controls off, which has to happen before a switch to it
 * can succeed. ChangeUserDrive checks the request and queues the swap behind the flash;
 * ChangeToCar or ChangeToPlane then moves the camera, markers, current vehicle and control over
 * and refreshes the on-screen sets. Both set nowDrivetype, which Update and the control sets go
 * by. Patient figures are drawn by an index that parallel lists can share.
 */
#include "game/vehicles/DriveCarChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/scene/Resources.h"
#include "engine/vehicles/CarController.h"
#include "game/cameras/SmoothFollow.h"
#include "game/core/BlackScreen.h"
#include "game/vehicles/CarComponent.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/LevelRulesLink.h"
#include "game/vehicles/UserCarRecord.h"

engine::Ref<DriveCarChange> DriveCarChange::single_;

void DriveCarChange::Reflect(engine::TypeBuilder<DriveCarChange>& t)
{
    t.Field("nowDrivetype", &DriveCarChange::nowDrivetype)
        .Field("CarUserUI", &DriveCarChange::CarUserUI)
        .Field("PlaneUserUI", &DriveCarChange::PlaneUserUI)
        .Field("userCar", &DriveCarChange::userCar)
        .Field("userHelicopter", &DriveCarChange::userHelicopter)
        .Field("allPeople", &DriveCarChange::allPeople)
        .Field("NowPeopleIndex", &DriveCarChange::NowPeopleIndex)
        .Field("NowPeople", &DriveCarChange::NowPeople)
        .Field("instrument", &DriveCarChange::instrument)
        .Method("ChangeUserDrive", &DriveCarChange::ChangeUserDrive)
        .Method("ChangeToCar", &DriveCarChange::ChangeToCar)
        .Method("ChangeToPlane", &DriveCarChange::ChangeToPlane)
        .Method("FreshShowControl", &DriveCarChange::FreshShowControl);
}

DriveCarChange* DriveCarChange::single()
{
    if (DriveCarChange* live = single_.Get()) return live;
    DriveCarChange* found = engine::FindObjectOfType<DriveCarChange>(true);
    if (!found) found = engine::GameObject::Create("DriveCarChange")->AddComponent<DriveCarChange>();
    // Remembered whether found or newly made, so later calls skip the scene search while this hub
    // lives.
    single_ = found;
    return found;
}

engine::Component* DriveCarChange::carrule()
{
    return LevelRulesLink::Rules();
}

std::string DriveCarChange::ValidCarKey(const std::string& key)
{
    // Just the returned key is replaced; the stored choice stays as it was.
    if (UserCarRecord::IsCarKey(key)) return key;
    engine::Log::Warning("DriveCarChange: car key '" + key + "' is not a car of the game data; using car1");
    return "car1";
}

engine::GameObject* DriveCarChange::CreateCar(engine::Vector3 position, engine::Quaternion rotation)
{
    engine::Log::Info("创建汽车");
    engine::GameObject* car = engine::Resources::Instantiate("Car/car1", position, rotation);
    if (!car) return nullptr;
    // The one car template stands for whichever car the player chose: put that car's record on it,
    // unless its own record holder names one.
    engine::Component* holder = car->GetComponent("PartyBus");
    if (!holder || engine::TypeRegistry::GetFieldText(holder, "CarName").empty())
        UserCarRecord::ApplyToCar(car, UserCarRecord::CurrentKey());
    // The car is returned even if registration fails for want of a controller, so a non-null
    // result does not prove that userCar was set.
    AddUserCar(car);
    return car;
}

engine::GameObject* DriveCarChange::CreateCar(engine::Transform* placement)
{
    // A null placement is not a failure: the car then appears at the origin, unrotated.
    if (!placement) return CreateCar(engine::Vector3(), engine::Quaternion::Identity());
    return CreateCar(placement->GetPosition(), placement->GetRotation());
}

void DriveCarChange::AddUserCar(engine::GameObject* car)
{
    auto* controller = car ? car->GetComponent<engine::CarController>() : nullptr;
    if (!controller) {
        engine::Log::Error("DriveCarChange: the car has no car controller", car);
        return;
    }
    userCar = controller;
    // Control stays off until ChangeToCar turns it on, so creating a car does not yet make it
    // drivable.
    controller->SetCanControl(false);
}

engine::GameObject* DriveCarChange::CreatePlane()
{
    // Unlike the car, which has one shared template, the helicopter is loaded by key: car1 loads
    // "Plane/car1".
    const std::string key = UserCarRecord::CurrentKey();
    engine::GameObject* plane = engine::Resources::Instantiate("Plane/" + key);
    if (!plane) return nullptr;
    AddUserHelicopter(plane);
    return plane;
}

void DriveCarChange::AddUserHelicopter(engine::GameObject* plane)
{
    auto* heli = plane ? plane->GetComponent<Helicopter>() : nullptr;
    if (!heli) {
        engine::Log::Error("DriveCarChange: the helicopter object has no Helicopter", plane);
        return;
    }
    userHelicopter = heli;
    heli->isCanUse = false;
    plane->SetActive(false);
}

void DriveCarChange::ChangeUserDrive(DriveType usertype)
{
    engine::Log::Info(DriveTypeName(nowDrivetype) + "切换至" + DriveTypeName(usertype));
    // A first request for the car passes because nowDrivetype starts as nothing; nothing itself
    // can't be requested.
    if (usertype == nowDrivetype || usertype == DriveType::nothing) return;
    const bool toPlane = usertype == DriveType::plane;
    // Tested before the flash, so the screen does not go black for a switch that can't happen. The
    // callbacks test again, as the vehicle may be gone by then.
    if (toPlane ? !userHelicopter.Get() : !userCar.Get()) {
        engine::Log::Warning("DriveCarChange: no " + DriveTypeName(usertype) + " has been created; no switch");
        return;
    }
    // The callback runs later, so it holds a Ref and looks the hub up again instead of keeping a
    // raw pointer to an object that may have been destroyed.
    engine::Ref<DriveCarChange> self(this);
    BlackScreen::PlayBlack(
        [self, toPlane] {
            if (DriveCarChange* hub = self.Get()) toPlane ? hub->ChangeToPlane() : hub->ChangeToCar();
        },
        1.0f);
}

void DriveCarChange::ChangeToCar()
{
    engine::CarController* car = userCar.Get();
    if (!car) {
        engine::Log::Warning("DriveCarChange: no car to switch to");
        return;
    }
    // Set after the null test, so a failed switch keeps the old type, and before FreshShowControl,
    // which reads it.
    nowDrivetype = DriveType::car;
    LevelRulesLink::SetCameraIndex(0);
    LevelRulesLink::SetCurrentVehicle(car->GetGameObject());
    if (SmoothFollow* cam = LevelRulesLink::FollowCamera()) {
        cam->ChangeTarget(car->GetTransform());
        auto names = LevelRulesLink::CameraList(false);
        // An empty camera list keeps the present view, though the camera already follows the new
        // target.
        if (!names.empty()) cam->ChangeCameraByName(names.front(), false);
    }
    car->SetCanControl(true);
    LevelRulesLink::SetMarkerEnabled(car->GetGameObject(), true);
    if (Helicopter* heli = userHelicopter.Get()) {
        heli->isCanUse = false;
        LevelRulesLink::SetMarkerEnabled(heli->GetGameObject(), false);
        // Update leaves the helicopter hidden from here on, because nowDrivetype is no longer
        // plane.
        heli->GetGameObject()->SetActive(false);
    }
    FreshShowControl();
}

void DriveCarChange::ChangeToPlane()
{
    Helicopter* heli = userHelicopter.Get();
    if (!heli) {
        engine::Log::Warning("DriveCarChange: no helicopter to switch to");
        return;
    }
    heli->isCanUse = true;
    LevelRulesLink::SetCurrentVehicle(heli->GetGameObject());
    nowDrivetype = DriveType::plane;
    LevelRulesLink::SetCameraIndex(0);
    if (SmoothFollow* cam = LevelRulesLink::FollowCamera()) {
        cam->ChangeTarget(heli->GetTransform());
        auto names = LevelRulesLink::CameraList(true);
        if (!names.empty()) cam->ChangeCameraByName(names.front(), false);
    }
    LevelRulesLink::SetMarkerEnabled(heli->GetGameObject(), true);
    // Undoes the hiding done by AddUserHelicopter or by an earlier ChangeToCar.
    heli->GetGameObject()->SetActive(true);
    // The car is treated differently from the helicopter in ChangeToCar: it loses its control,
    // marker and isPlayLight flag, but its object is not deactivated.
    if (engine::CarController* car = userCar.Get()) {
        if (auto* fittings = car->GetGameObject()->GetComponent<CarComponent>()) fittings->isPlayLight = false;
        car->SetCanControl(false);
        LevelRulesLink::SetMarkerEnabled(car->GetGameObject(), false);
    }
    FreshShowControl();
}

void DriveCarChange::FreshShowControl()
{
    UIShowOrHide(nowDrivetype, true);
    // Hiding comes second, so an object listed in both sets ends up hidden.
    UIShowOrHide(nowDrivetype == DriveType::car ? DriveType::plane : DriveType::car, false);
}

void DriveCarChange::UIShowOrHide(DriveType controltype, bool bol)
{
    // Any type other than car selects the helicopter's list, nothing included.
    for (const auto& entry : controltype == DriveType::car ? CarUserUI : PlaneUserUI)
        if (engine::GameObject* go = entry.Get()) go->SetActive(bol);
}

engine::GameObject* DriveCarChange::GetRandomPatient()
{
    // The last figure may have been attached elsewhere, so it is brought back under the hub at
    // local zero and hidden before the next draw.
    if (engine::GameObject* previous = NowPeople.Get()) {
        previous->GetTransform()->SetParent(GetTransform(), false);
        previous->GetTransform()->SetLocalPosition(engine::Vector3());
        previous->SetActive(false);
    }
    // Cleared before the empty test, so a failed draw doesn't leave the old patient current;
    // PatientFrom relies on this.
    NowPeople = nullptr;
    if (allPeople.empty()) {
        engine::Log::Warning("DriveCarChange: no patient figures; the rescue goes on without one");
        return nullptr;
    }
    // The previous figure is not excluded, so the same one can be drawn twice running. The drawn
    // figure is not activated here; that is left to the caller.
    NowPeopleIndex = engine::Random::Global().Range(0, int(allPeople.size()));
    NowPeople = allPeople[size_t(NowPeopleIndex)];
    if (!NowPeople.Get()) engine::Log::Warning("DriveCarChange: the drawn patient figure is gone");
    return NowPeople.Get();
}

engine::GameObject* DriveCarChange::PatientFrom(const std::vector<engine::Ref<engine::GameObject>>& figures) const
{
    // The index alone can't show whether a patient is current, since it starts at 0 and keeps its
    // old value after a failed draw, so NowPeople is tested too. With index 3, a list of three
    // figures gives null.
    if (!NowPeople.Get() || NowPeopleIndex < 0 || size_t(NowPeopleIndex) >= figures.size()) {
        engine::Log::Warning("DriveCarChange: no patient figure at index " + std::to_string(NowPeopleIndex));
        return nullptr;
    }
    return figures[size_t(NowPeopleIndex)].Get();
}

// Brings the helicopter back if its object was deactivated while it is the current vehicle; in the
// other modes it may stay hidden.
void DriveCarChange::Update()
{
    if (nowDrivetype != DriveType::plane) return;
    Helicopter* heli = userHelicopter.Get();
    if (!heli) return;
    engine::GameObject* go = heli->GetGameObject();
    if (go->ActiveSelf()) return;
    engine::Log::Info(std::string("显示飞机") + (go->ActiveSelf() ? "True" : "False"));
    go->SetActive(true);
}

// The filter captures nothing and asks for the pause state on each call, so it does not depend on
// this hub staying alive. Without an input system none is installed.
void DriveCarChange::Start()
{
    // The gear pedal and the other on-screen pads take no presses while the level is paused.
    if (engine::InputSystem* input = engine::InputSystem::Current())
        input->SetControlPressFilter([] { return LevelRulesLink::IsPaused(); });
}
