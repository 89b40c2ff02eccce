/*
 * Drives a car along linked road points: Update turns it toward the current point and FixedUpdate
 * pushes it along its own forward axis. Once the chain ends, steering stops but the car drives
 * straight on.
 */
#include "game/traffic/AICar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void AICar::Update()
{
    RoadPoint* p = point.Get();
    if (!p) return;
    Transform* tr = GetTransform();
    Vector3 to = p->GetTransform()->GetPosition() - tr->GetPosition();
    if (to.x != 0.0f || to.z != 0.0f) {
        // With x first, yaw is 0 toward +z and 90 toward +x.
        float yaw = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
        float now = Mathf::MoveTowardsAngle(tr->GetEulerAngles().y, yaw, 100.0f * Time::DeltaTime());
        tr->SetRotation(Quaternion::Euler(0.0f, now, 0.0f));
    }
    // Within 3 units the next point takes over.
    if (to.Magnitude() < 3.0f) point = p->next;
}

void AICar::FixedUpdate()
{
    auto* body = GetComponent<Rigidbody>();
    if (!body) return;
    body->SetVelocity(GetTransform()->Forward() * 10.0f);
    body->AddForce(-GetTransform()->Up() * 10000.0f);
}

void AICar::Reflect(TypeBuilder<AICar>& t)
{
    t.Field("point", &AICar::point);
}
