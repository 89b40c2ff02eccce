/*
 * Sends trigger contacts through Contact, which wears the fire down and, once, hands over to GoOut
 * to stop the effects and report to the level controller.
 */
#include "game/levels/props/FirePoint.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/levels/props/FHLevelDeal.h"

void FirePoint::Reflect(engine::TypeBuilder<FirePoint>& t)
{
    t.Field("hp", &FirePoint::hp).Field("par", &FirePoint::par).Field("hasOver", &FirePoint::hasOver);
}

void FirePoint::Start()
{
    engine::AudioManager::PlaySound3DAtTransform("Fire_Loop", GetTransform());
}

void FirePoint::OnTriggerEnter(engine::Collider* other)
{
    if (!other) return;
    Contact(other->GetGameObject()->CompareTag("Water"));
}

bool FirePoint::Contact(bool water)
{
    // Keeps a fire that is out from closing a second sub-task.
    if (hasOver) return false;
    // A fire already below zero goes out at the first touch; otherwise only water wears it down.
    if (hp >= 0) {
        if (!water) return false;
        --hp;
        // With the default `hp` of 5, five drops bring it to 0 and the fire still burns; the sixth
        // makes it -1 and puts it out.
        if (hp >= 0) return false;
    }
    GoOut();
    return true;
}

void FirePoint::GoOut()
{
    if (engine::ParticleSystem* p = par.Get()) p->Stop();
    // Set before the report below, so code run by the controller already sees this fire as out.
    hasOver = true;
    engine::AudioManager::StopAllSoundsOfTransform(GetTransform());
    engine::Log::Info(GetGameObject()->Name() + ": the fire is out", GetGameObject());
    if (FHLevelDeal* level = GetGameObject()->GetComponentInParent<FHLevelDeal>(true)) level->FinishOneMission();
}
