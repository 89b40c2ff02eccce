#include "game/vehicles/CarMachineCtrl.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vehicles/CarInsideRadio.h"
#include "game/vehicles/TruckUi.h"

void CarMachineCtrl::Reflect(engine::TypeBuilder<CarMachineCtrl>& t)
{
    t.Field("leftBackLight", &CarMachineCtrl::leftBackLight)
        .Field("rightBackLight", &CarMachineCtrl::rightBackLight)
        .Field("backRunLight", &CarMachineCtrl::backRunLight)
        .Field("breakLight", &CarMachineCtrl::breakLight)
        .Field("swperRight", &CarMachineCtrl::swperRight)
        .Field("swperLeft", &CarMachineCtrl::swperLeft)
        .Field("nearLight", &CarMachineCtrl::nearLight)
        .Field("farLight", &CarMachineCtrl::farLight)
        .Field("leftFlashUiLight", &CarMachineCtrl::leftFlashUiLight)
        .Field("rightFlashUiLight", &CarMachineCtrl::rightFlashUiLight)
        .Field("nearUiLight", &CarMachineCtrl::nearUiLight)
        .Field("farUiLight", &CarMachineCtrl::farUiLight)
        .Field("noLightUi", &CarMachineCtrl::noLightUi)
        .Field("dirText", &CarMachineCtrl::dirText)
        .Field("speedText", &CarMachineCtrl::speedText)
        .Field("steeringWheel", &CarMachineCtrl::steeringWheel)
        .Field("insideSpeedArrow", &CarMachineCtrl::insideSpeedArrow)
        .Field("insideRpmArrow", &CarMachineCtrl::insideRpmArrow)
        .Field("insideWaterArrow", &CarMachineCtrl::insideWaterArrow)
        .Field("radioui", &CarMachineCtrl::radioui)
        .Field("flashSoundClip", &CarMachineCtrl::flashSoundClip)
        .Field("breakSoundClip", &CarMachineCtrl::breakSoundClip)
        .Field("speedRate", &CarMachineCtrl::speedRate)
        .Field("EngineRPMs", &CarMachineCtrl::EngineRPMs)
        .Field("EngineRPMs_2", &CarMachineCtrl::EngineRPMs_2)
        .Field("SpeedRPMs", &CarMachineCtrl::SpeedRPMs)
        .Field("backFlashType", &CarMachineCtrl::backFlashType)
        .Field("backLightIsOn", &CarMachineCtrl::backLightIsOn)
        .Field("swperOn", &CarMachineCtrl::swperOn)
        .Field("carLightState", &CarMachineCtrl::carLightState)
        .Field("ui", &CarMachineCtrl::ui)
        .Field("canBreak", &CarMachineCtrl::canBreak)
        .Field("flashAudio", &CarMachineCtrl::flashAudio)
        .Field("breakAudio", &CarMachineCtrl::breakAudio)
        .Field("nowWheelAngle", &CarMachineCtrl::nowWheelAngle)
        .Method("OnEngineStart", &CarMachineCtrl::OnEngineStart)
        .Method("OnTrumpet", &CarMachineCtrl::OnTrumpet)
        .Method("OnCarLight", &CarMachineCtrl::OnCarLight)
        .Method("OnSwper", &CarMachineCtrl::OnSwper)
        .Method("LeftFlash", &CarMachineCtrl::LeftFlash)
        .Method("RightFlash", &CarMachineCtrl::RightFlash)
        .Method("TwoFlash", &CarMachineCtrl::TwoFlash)
        .Method("StartBackFreash", &CarMachineCtrl::StartBackFreash)
        .Method("BackFreash", &CarMachineCtrl::BackFreash);
}

void CarMachineCtrl::OnEngineStart() {}

void CarMachineCtrl::OnTrumpet() {}

void CarMachineCtrl::OnCarLight() {}

void CarMachineCtrl::OnSwper() {}

void CarMachineCtrl::LeftFlash() {}

void CarMachineCtrl::RightFlash() {}

void CarMachineCtrl::TwoFlash() {}

void CarMachineCtrl::StartBackFreash(int type) {}

void CarMachineCtrl::BackFreash() {}

void CarMachineCtrl::Start() {}

void CarMachineCtrl::Update() {}

void CarMachineCtrl::OnCollisionEnter(const engine::Collision& collision) {}

engine::CarController* CarMachineCtrl::Car() const
{
    return {};
}

void CarMachineCtrl::SetLamp(const engine::Ref<engine::GameObject>& lamp, bool on) {}

void CarMachineCtrl::WireButtons() {}

float CarMachineCtrl::NeedleAngle(float reading, float factor)
{
    return reading * factor;
}

int CarMachineCtrl::DisplaySpeed(float speed, float speedRate)
{
    return int(speed * speedRate);
}
