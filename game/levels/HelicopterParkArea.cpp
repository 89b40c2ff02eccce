/*
 * Watches a helicopter on the landing pad and reports the win once its rotor has stopped. The
 * trigger callbacks only record which vehicle is there and swap the pad marker for a progress bar;
 * Update does the judging each frame. After the win `parkOver` ends all further work in Update.
 */
#include "game/levels/HelicopterParkArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Resources.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/ParkInfo.h"
#include "game/levels/ParkTriger.h"
#include "game/vehicles/Helicopter.h"

void HelicopterParkArea::Reflect(engine::TypeBuilder<HelicopterParkArea>& t)
{
    t.Field("target", &HelicopterParkArea::target)
        .Field("parkOver", &HelicopterParkArea::parkOver)
        .Field("parview", &HelicopterParkArea::parview);
}

void HelicopterParkArea::DestroyBar()
{
    if (engine::GameObject* b = parkare.Get()) engine::Destroy(b);
    // Cleared at once, because OnTriggerEnter makes a new bar only when this reference is empty.
    parkare = nullptr;
}

void HelicopterParkArea::OnTriggerEnter(engine::Collider* other)
{
    if (!ParkTriger::IsProbe(other)) return;
    // The probe is a part of the vehicle, so the root is stored to let Update search the whole
    // vehicle.
    target = other->GetTransform()->GetRoot()->GetGameObject();
    // One bar per stay: a second entry keeps the bar it already has.
    if (!parkare) parkare = engine::Resources::Instantiate("ParkInfo");
    if (parview) parview->SetActive(false);
}

void HelicopterParkArea::OnTriggerExit(engine::Collider* other)
{
    if (!ParkTriger::IsProbe(other)) return;
    target = nullptr;
    DestroyBar();
    if (parview) parview->SetActive(true);
}

void HelicopterParkArea::Update()
{
    if (parkOver) return;
    engine::GameObject* t = target.Get();
    // A wreck switched off or destroyed on the pad leaves no exit: the pad goes back to waiting.
    if (t && !t->ActiveInHierarchy()) t = nullptr;
    if (!t) {
        if (parkare) {
            DestroyBar();
            if (parview) parview->SetActive(true);
        }
        target = nullptr;
        return;
    }
    Helicopter* heli = t->GetComponentInChildren<Helicopter>(true);
    if (!heli) return;
    const bool landed = heli->state == Helicopter::HelicoperState::Land;
    if (engine::GameObject* b = parkare.Get()) {
        // The bar fills as the rotor slows: power 0.25 shows 0.75, and power 0 shows a full bar.
        if (auto* info = b->GetComponent<ParkInfo>()) info->SetBar(1.0f - heli->powerValue);
        b->SetActive(landed);
    }
    // The comparison is exact, so a remainder such as 0.01 keeps the pad waiting.
    if (landed && heli->powerValue == 0.0f) {
        DestroyBar();
        // Set before the rules are called, so the win is reported once.
        parkOver = true;
        if (CarParkGameRule* rules = CarParkGameRule::single()) rules->ShowWin();
        engine::Log::Info("ParkOk");
    }
}
