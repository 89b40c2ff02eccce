/*
 * Joins road points that touch: a point without a successor takes over that of the point entering
 * it and destroys that point's object. Start destroys the point's own object.
 */
#include "game/traffic/RoadPoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

using namespace engine;

void RoadPoint::Start()
{
    Destroy(GetGameObject());
}

void RoadPoint::OnTriggerEnter(Collider* other)
{
    if (!other || next) return;
    auto* point = other->GetGameObject()->GetComponent<RoadPoint>();
    if (!point || point == this) return;
    next = point->next;
    Destroy(point->GetGameObject());
}

void RoadPoint::Reflect(TypeBuilder<RoadPoint>& t)
{
    t.Field("next", &RoadPoint::next);
}
