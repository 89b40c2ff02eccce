/*
 * Spends a tank of spray time while Jump is held and reacts to the helicopter's events. Update
 * turns the held button into single OpenWater and CloseWater calls, with fireMode as the memory of
 * which came last; between them CreatWater runs on a repeating timer. Camera changes, the empty
 * tank and the failure screen go out by name through LevelRulesLink. Start must run first, as it
 * fills the tank and attaches the listeners.
 */
#include "game/vehicles/HelicopterCtrl.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Value.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/vehicles/CarController.h"
#include "game/cameras/SmoothFollow.h"
#include "game/core/SoundSetting.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/LevelRulesLink.h"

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

Helicopter* HelicopterCtrl::Heli() const
{
    return GetGameObject()->GetComponent<Helicopter>();
}

namespace {

bool JumpHeld()
{
    auto* reg = engine::VirtualAxisRegistry::Main();
    if (reg && reg->GetButton("Jump")) return true;
    return engine::CarController::ReadAxis(reg, "Jump") > 0.0f;
}

void SetEmission(engine::ParticleSystem* ps, bool on)
{
    if (ps) ps->Emission().enabled = on;
}

}  // namespace

void HelicopterCtrl::Start()
{
    nowTime = maxTime;
    if (engine::ParticleSystem* ps = water.Get()) {
        // The system plays from the start with emission off, so spraying needs to flip just the
        // emission.
        SetEmission(ps, false);
        ps->Play();
    }
    if (Helicopter* heli = Heli()) {
        // The pairs look crossed but fit: Helicopter raises OnHit when it is destroyed and
        // OnDestroy for each damaging contact.
        heli->OnHit.AddListener(this, &HelicopterCtrl::OnHeilicopterDestroy);
        heli->OnDestroy.AddListener(this, &HelicopterCtrl::OnHeilicopterHit);
        heli->OnFly.AddListener(this, &HelicopterCtrl::OnFly);
    }
    if (engine::GameObject* shadow = wingShadow.Get()) shadow->SetActive(false);
}

void HelicopterCtrl::Update()
{
    if (nowTime <= 0.0f) return;
    if (JumpHeld()) {
        if (!fireMode) {
            fireMode = true;
            OpenWater();
        }
        // The tank is measured in seconds: with maxTime 20 it lasts 20 seconds of held spraying,
        // and letting go only pauses it.
        nowTime -= engine::Time::DeltaTime();
        if (nowTime <= 0.0f) {
            // Cleared here because the next frame returns before the release branch could do it.
            fireMode = false;
            if (!emptyReported_) {
                emptyReported_ = true;
                LevelRulesLink::Call("OutOfPowers");
            }
            CloseWater();
        }
    } else if (fireMode) {
        fireMode = false;
        CloseWater();
    }
    if (engine::GameObject* shadow = wingShadow.Get()) {
        Helicopter* heli = Heli();
        const bool flying = heli && heli->state == Helicopter::HelicoperState::Fly;
        if (shadow->ActiveSelf() != flying) shadow->SetActive(flying);
    }
}

void HelicopterCtrl::OpenWater()
{
    Helicopter* heli = Heli();
    // Frees Horizontal for sideways aiming while LeftHorizontal turns; CloseWater sets easy mode
    // again whatever it was before.
    if (heli) heli->isEasyMode = false;
    SetEmission(water.Get(), true);
    LevelRulesLink::Call("ChangeToWaterCamera");
    // The first copy comes after 0.1 seconds, then one each 0.5; held for a second that makes two,
    // at 0.1 and 0.6.
    InvokeRepeating("CreatWater", 0.1f, 0.5f);
    engine::AudioManager::PlaySound3DFollowTransform("Steam_Loop", GetTransform(), 1.0f);
}

void HelicopterCtrl::CloseWater()
{
    SetEmission(water.Get(), false);
    if (Helicopter* heli = Heli()) heli->isEasyMode = true;
    LevelRulesLink::Call("BackToNowCamera");
    engine::AudioManager::StopSoundGroupOfTransform("Steam_Loop", GetTransform());
    // Without this the timer would go on making water copies after the spray ends.
    CancelInvoke("CreatWater");
}

bool HelicopterCtrl::HaveFirePoint()
{
    const engine::Vector3 me = GetTransform()->GetPosition();
    for (const auto& ref : firePointList) {
        engine::Component* fire = ref.Get();
        if (!fire || !fire->GetGameObject()->ActiveInHierarchy()) continue;
        if (engine::TypeRegistry::GetFieldText(fire, "hasOver") == "True") continue;
        engine::Vector3 p = fire->GetTransform()->GetPosition();
        // Height is levelled out so only horizontal distance counts: offsets of 12 and 16 give
        // exactly 20, which is not within range.
        p.y = me.y;
        if ((p - me).Magnitude() < 20.0f) return true;
    }
    return false;
}

void HelicopterCtrl::GetAllFirePoint()
{
    // Emptied first so that a repeated call does not list a fire twice.
    firePointList.clear();
    for (engine::Component* c : engine::FindObjectsOfTypeName("FirePoint")) firePointList.emplace_back(c);
}

float HelicopterCtrl::GetNowWaterValue() const
{
    // A tank of no size reads as empty instead of dividing by zero; 5 of 20 seconds gives 0.25.
    return maxTime > 0.0f ? nowTime / maxTime : 0.0f;
}

void HelicopterCtrl::CreatWater()
{
    engine::GameObject* original = waterTrigger.Get();
    if (!original) return;
    engine::GameObject* copy =
        engine::Instantiate(original, GetTransform()->GetPosition(), GetTransform()->GetRotation());
    copy->SetActive(true);
    // Each copy lives 5 seconds, so continuous spraying keeps about ten at a time.
    engine::Destroy(copy, 5.0f);
}

void HelicopterCtrl::OnHeilicopterHit()
{
    engine::AudioManager::PlaySound3DAtTransform("BodyHit", GetTransform(), 1.0f);
}

void HelicopterCtrl::OnHeilicopterDestroy()
{
    engine::AudioManager::PlaySound3DAtTransform("Explo", GetTransform(), 1.0f);
    if (SmoothFollow* cam = LevelRulesLink::FollowCamera()) cam->ShakeCamera(1.0f, 10.0f, 30, 90.0f, false);
    Invoke("ShowGameOver", 1.0f);
}

void HelicopterCtrl::ShowGameOver()
{
    // Keeps the failure screen to one showing even if several calls arrive.
    if (failShown_) return;
    failShown_ = true;
    engine::Value reason(std::string("Crashed!"));
    LevelRulesLink::Call("ShowFail", &reason);
}

void HelicopterCtrl::OnFly()
{
    LevelRulesLink::Call("ChangeCamera");
}
