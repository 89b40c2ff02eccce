/*
 * Turns the first collision of a road prop into one stunt hit and an optional delayed removal,
 * with a sound whose repeats and audience depend on two flags. The body is kinematic from Awake to
 * Start, then dynamic but asleep. hasHit is the latch: once it is set, OnCollisionEnter does no
 * more than play the repeated sound.
 */
#include "game/levels/stunts/RoadDyItem.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/stunts/StuntDetector.h"

void RoadDyItem::Reflect(engine::TypeBuilder<RoadDyItem>& t)
{
    t.Field("itemName", &RoadDyItem::itemName)
        .Field("hasHit", &RoadDyItem::hasHit)
        .Field("destoryTime", &RoadDyItem::destoryTime)
        .Field("hitSound", &RoadDyItem::hitSound)
        .Field("playSoundOnlyOneTime", &RoadDyItem::playSoundOnlyOneTime)
        .Field("onlyWithPlayer", &RoadDyItem::onlyWithPlayer);
}

void RoadDyItem::Awake()
{
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
}

void RoadDyItem::Start()
{
    if (auto* body = GetGameObject()->GetComponent<engine::Rigidbody>()) {
        body->SetIsKinematic(false);
        // A sleeping dynamic body is not simulated until something wakes it, so the prop stays as
        // placed.
        body->Sleep();
    }
}

void RoadDyItem::OnCollisionEnter(const engine::Collision& collision)
{
    bool byPlayer = false;
    // The tag is read at the root, so a hit by any child part of a player vehicle counts as the
    // player's.
    if (collision.transform) byPlayer = collision.transform->GetRoot()->GetGameObject()->CompareTag("Player");
    const bool sounds = !onlyWithPlayer || byPlayer;
    // Repeat mode has to sound before the hasHit check, or later collisions would be silent.
    if (!playSoundOnlyOneTime && sounds) engine::AudioManager::PlaySound3DAtTransform(hitSound, GetTransform());
    if (hasHit) return;
    if (playSoundOnlyOneTime && sounds) {
        if (onlyWithPlayer)
            engine::AudioManager::PlaySound3DAtTransform(hitSound, GetTransform());
        else
            engine::AudioManager::PlaySound3DFollowTransform(hitSound, GetTransform());
    }
    hasHit = true;
    if (StuntDetector* detector = StuntDetector::single()) detector->AddStunts(itemName, GetGameObject(), 1.0f);
    // Zero or less, such as the default -1, keeps the prop in the level.
    if (destoryTime > 0) engine::Destroy(GetGameObject(), destoryTime);
}
