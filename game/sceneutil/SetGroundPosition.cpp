/*
 * Drops an object onto the highest acceptable surface near it by casting a ray straight down. The
 * Awake and Start flags and the public methods lead to the same search, which works from the
 * object's current position. The lifted result is both applied and kept in groundPosiiton.
 */
#include "game/sceneutil/SetGroundPosition.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

void SetGroundPosition::Awake()
{
    if (setTOGroundInAwake) SetTOGround();
}

void SetGroundPosition::Start()
{
    if (setTOGroundStart) SetTOGround();
}

void SetGroundPosition::SetTOGround()
{
    SetToGroundPosiiton(GetGameObject(), upOffset);
}

void SetGroundPosition::SetToGroundPosiiton(GameObject* targetObject, float targetUpOffset)
{
    if (!targetObject) return;
    // Switched off while searching so its own colliders are not taken for ground.
    targetObject->SetActive(false);
    Vector3 g = GetGroundPosition(targetObject->GetTransform()->GetPosition(), groundDetectOffset, groundLayer);
    groundPosiiton = g + Vector3(0.0f, targetUpOffset, 0.0f);
    targetObject->GetTransform()->SetPosition(groundPosiiton);
    // The object ends active, whatever its state was before the call.
    targetObject->SetActive(true);
}

// With source y = 10 and offset 1 the ray runs from 11 down to 9. Hits at 9.5 and 10.4 give 10.4;
// without a hit the result stays at 9.
Vector3 SetGroundPosition::GetGroundPosition(Vector3 sourcePosition, int detectOffset, int layerMask)
{
    float d = float(detectOffset);
    Vector3 result = sourcePosition - Vector3(0.0f, d, 0.0f);
    if (detectOffset <= 0) return result;
    // Triggers must be reported here, or the name test below could not accept them.
    for (const RaycastHit& hit : Physics::RaycastAll(sourcePosition + Vector3(0.0f, d, 0.0f), Vector3::Down(), 2.0f * d,
                                                     layerMask, QueryTriggerInteraction::Collide)) {
        if (!hit.collider) continue;
        // The name match is case-sensitive and finds part of a name, so "Ground_01" passes.
        bool qualifies =
            !hit.collider->IsTrigger() || hit.collider->GetGameObject()->Name().find("Ground") != std::string::npos;
        if (qualifies && hit.point.y > result.y) result = hit.point;
    }
    return result;
}

Vector3 SetGroundPosition::GetGroundPosition(Vector3 sourcePosition) const
{
    return GetGroundPosition(sourcePosition, groundDetectOffset, groundLayer);
}

void SetGroundPosition::Reflect(TypeBuilder<SetGroundPosition>& t)
{
    t.Field("groundLayer", &SetGroundPosition::groundLayer)
        .Field("groundDetectOffset", &SetGroundPosition::groundDetectOffset)
        .Field("upOffset", &SetGroundPosition::upOffset)
        .Field("setTOGroundInAwake", &SetGroundPosition::setTOGroundInAwake)
        .Field("setTOGroundStart", &SetGroundPosition::setTOGroundStart)
        .Field("groundPosiiton", &SetGroundPosition::groundPosiiton)
        .Method("SetTOGround", &SetGroundPosition::SetTOGround);
}
