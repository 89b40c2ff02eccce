#include "game/vehicles/DriveCarChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CarController.h"
#include "game/vehicles/Helicopter.h"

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
        .Method("ChangeToCar", &DriveCarChange::ChangeToCar)
        .Method("ChangeToPlane", &DriveCarChange::ChangeToPlane)
        .Method("FreshShowControl", &DriveCarChange::FreshShowControl)
        .Method("CreatePlane", &DriveCarChange::CreatePlane)
        .Method("GetRandomPatient", &DriveCarChange::GetRandomPatient);
}

engine::GameObject* DriveCarChange::CreateCar(engine::Vector3 position, engine::Quaternion rotation)
{
    return {};
}

engine::GameObject* DriveCarChange::CreateCar(engine::Transform* placement)
{
    return {};
}

void DriveCarChange::AddUserCar(engine::GameObject* car) {}

engine::GameObject* DriveCarChange::CreatePlane()
{
    return {};
}

void DriveCarChange::AddUserHelicopter(engine::GameObject* plane) {}

void DriveCarChange::ChangeUserDrive(DriveType usertype) {}

void DriveCarChange::ChangeToCar() {}

void DriveCarChange::ChangeToPlane() {}

void DriveCarChange::FreshShowControl() {}

void DriveCarChange::UIShowOrHide(DriveType controltype, bool bol) {}

engine::GameObject* DriveCarChange::GetRandomPatient()
{
    return {};
}

engine::GameObject* DriveCarChange::PatientFrom(const std::vector<engine::Ref<engine::GameObject>>& figures) const
{
    return {};
}

void DriveCarChange::Update() {}

engine::Ref<DriveCarChange> DriveCarChange::single_;

DriveCarChange* DriveCarChange::single()
{
    return single_.Get();
}

engine::Component* DriveCarChange::carrule()
{
    return nullptr;
}

std::string DriveCarChange::ValidCarKey(const std::string& key)
{
    return key;
}
