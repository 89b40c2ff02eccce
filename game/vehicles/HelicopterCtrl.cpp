#include "game/vehicles/HelicopterCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/Helicopter.h"

void HelicopterCtrl::Reflect(engine::TypeBuilder<HelicopterCtrl>& t)
{
    t.Field("water", &HelicopterCtrl::water)
        .Field("maxTime", &HelicopterCtrl::maxTime)
        .Field("nowTime", &HelicopterCtrl::nowTime)
        .Field("waterTrigger", &HelicopterCtrl::waterTrigger)
        .Field("fireMode", &HelicopterCtrl::fireMode)
        .Field("firePointList", &HelicopterCtrl::firePointList)
        .Field("ladder", &HelicopterCtrl::ladder)
        .Field("hook", &HelicopterCtrl::hook)
        .Field("wingShadow", &HelicopterCtrl::wingShadow)
        .Method("OpenWater", &HelicopterCtrl::OpenWater)
        .Method("CloseWater", &HelicopterCtrl::CloseWater)
        .Method("GetAllFirePoint", &HelicopterCtrl::GetAllFirePoint)
        .Method("CreatWater", &HelicopterCtrl::CreatWater)
        .Method("OnHeilicopterHit", &HelicopterCtrl::OnHeilicopterHit)
        .Method("OnHeilicopterDestroy", &HelicopterCtrl::OnHeilicopterDestroy)
        .Method("OnFly", &HelicopterCtrl::OnFly)
        .Method("ShowGameOver", &HelicopterCtrl::ShowGameOver)
        .Method("HaveFirePoint", &HelicopterCtrl::HaveFirePoint);
}

void HelicopterCtrl::OpenWater() {}

void HelicopterCtrl::CloseWater() {}

bool HelicopterCtrl::HaveFirePoint()
{
    return {};
}

void HelicopterCtrl::GetAllFirePoint() {}

float HelicopterCtrl::GetNowWaterValue() const
{
    return {};
}

void HelicopterCtrl::CreatWater() {}

void HelicopterCtrl::OnHeilicopterHit() {}

void HelicopterCtrl::OnHeilicopterDestroy() {}

void HelicopterCtrl::OnFly() {}

void HelicopterCtrl::ShowGameOver() {}

void HelicopterCtrl::Start() {}

void HelicopterCtrl::Update() {}

Helicopter* HelicopterCtrl::Heli() const
{
    return {};
}
