/*
 * Spins a pick-up and, at the first trigger entry by something whose root is tagged Player, spawns
 * the effect, reports a stunt hit, plays a sound and destroys the star.
 */
#include "game/levels/stunts/StarItem.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/levels/stunts/StuntDetector.h"

void StarItem::Reflect(engine::TypeBuilder<StarItem>& t)
{
    t.Field("eatEffect", &StarItem::eatEffect);
}

void StarItem::Update()
{
    // Scaling by the frame time keeps the turn rate the same at any frame rate: a 0.02 s frame
    // turns by 6.
    GetTransform()->Rotate(engine::Vector3::Up(), 300.0f * engine::Time::DeltaTime());
}

void StarItem::OnTriggerEnter(engine::Collider* other)
{
    // A second collider of the same car in the same step must not eat the star twice.
    if (eaten_ || !other || !other->GetTransform()->GetRoot()->GetGameObject()->CompareTag("Player")) return;
    eaten_ = true;
    engine::Transform* tr = GetTransform();
    // Without an effect prefab the star is still counted and removed.
    if (!eatEffect.IsEmpty()) eatEffect.Instantiate(tr->GetPosition(), tr->GetRotation());
    if (StuntDetector* detector = StuntDetector::single()) detector->AddStunts("星星", GetGameObject(), 1.0f);
    engine::AudioManager::PlaySound("Eat_Start");
    engine::Destroy(GetGameObject());
}
