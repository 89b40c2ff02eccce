/*
 * Crushes a car once wheels have rested on it long enough. Enter and exit messages keep a count of
 * touching wheels, and Update drains `keepTime` while that count is above zero. Break then swaps
 * the models and reports the stunt.
 */
#include "game/levels/stunts/CarItem.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/levels/stunts/StuntDetector.h"

void CarItem::Reflect(engine::TypeBuilder<CarItem>& t)
{
    t.Field("normalState", &CarItem::normalState)
        .Field("breakState", &CarItem::breakState)
        .Field("hitCount", &CarItem::hitCount)
        .Field("keepTime", &CarItem::keepTime)
        .Field("par", &CarItem::par)
        .Field("hasbreak", &CarItem::hasbreak)
        .Method("OnWheelHitEnter", &CarItem::OnWheelHitEnter)
        .Method("OnWheelHitExit", &CarItem::OnWheelHitExit);
}

void CarItem::Start()
{
    if (breakState) breakState->SetActive(false);
}

void CarItem::OnWheelHitEnter()
{
    ++hitCount;
}

void CarItem::OnWheelHitExit()
{
    --hitCount;
}

void CarItem::Update()
{
    // The count only gates the timer, so four wheels drain it no faster than one. Starting from
    // 0.5 s, a contact of 0.3 s leaves 0.2 s for the next.
    if (hasbreak || hitCount <= 0) return;
    // Never reset: the time under wheels adds up over separate contacts.
    keepTime -= engine::Time::DeltaTime();
    if (keepTime < 0) Break();
}

void CarItem::Break()
{
    // Stops Update from counting further, so the crush happens once.
    hasbreak = true;
    engine::Transform* tr = GetTransform();
    engine::Vector3 s = tr->GetLocalScale();
    s.z = 3.6f;
    tr->SetLocalScale(s);
    if (normalState) normalState->SetActive(false);
    if (breakState) {
        breakState->SetActive(true);
        breakState->GetTransform()->Rotate(engine::Vector3::Up(), float(engine::Random::Global().Range(-20, 20)));
    }
    engine::AudioManager::PlaySound3DAtTransform("Explo_Small", tr);
    if (par) par->Play();
    if (StuntDetector* detector = StuntDetector::single()) detector->AddStunts("汽车", GetGameObject(), 1.0f);
}
