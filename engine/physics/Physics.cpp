/*
 * Gives the game a static front to whichever PhysicsSystem is current, and keeps no state of its
 * own. Calls look up the system each time, pack the layer mask and trigger choice into a filter
 * where a query needs one, and pass the work on. Without a current system queries report a miss or
 * an empty list, setters do nothing, and getters fall back to a fixed answer. Linecast and
 * CheckSphere are built on Raycast and OverlapSphere, so they inherit that behaviour.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

PhysicsQueryFilter MakeFilter(int layerMask, QueryTriggerInteraction triggers)
{
    // The other filter fields keep their defaults: no body or object is left out, and matrixLayer
    // -1 means the layer matrix is not consulted.
    PhysicsQueryFilter f;
    f.layerMask = layerMask;
    f.triggers = triggers;
    return f;
}

}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->Raycast(origin, direction, maxDistance, MakeFilter(layerMask, triggers), nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->Raycast(origin, direction, maxDistance, MakeFilter(layerMask, triggers), &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers)
{
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) return {};
    return s->RaycastAll(origin, direction, maxDistance, MakeFilter(layerMask, triggers));
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers)
{
    Vector3 d = end - start;
    // The segment's length becomes the cast's range, and `d` can go in unnormalised because
    // Raycast accepts any length of direction. From (0,0,0) to (3,4,0) the ray runs along (3,4,0)
    // for at most 5 units. A zero-length segment has no direction, so it counts as a miss.
    float len = d.Magnitude();
    if (len <= 0.0f) return false;
    return Raycast(start, d, hit, len, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers)
{
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s) return false;
    // The default kind is Sphere, so only the radius needs setting; the height matters to capsules
    // alone.
    PhysicsQueryShape shape;
    shape.radius = radius;
    return s->Sweep(shape, origin, direction, maxDistance, MakeFilter(layerMask, triggers), &hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers)
{
    PhysicsSystem* s = PhysicsSystem::Current();
    // Written as a negated comparison so that a NaN radius is turned away together with zero and
    // negative ones.
    if (!s || !(radius > 0.0f)) return {};
    PhysicsQueryShape shape;
    shape.radius = radius;
    return s->Overlap(shape, position, MakeFilter(layerMask, triggers));
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers)
{
    // The mask is passed explicitly because the defaults differ: CheckSphere leaves out the Ignore
    // Raycast layer, OverlapSphere does not.
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

Vector3 Physics::GetGravity()
{
    PhysicsSystem* s = PhysicsSystem::Current();
    // The fallback equals the default in PhysicsSettings; keep the two in step.
    return s ? s->GetGravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(Vector3 gravity)
{
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetGravity(gravity);
}

bool Physics::GetQueriesHitTriggers()
{
    PhysicsSystem* s = PhysicsSystem::Current();
    // Without a system this answers true, the default of the setting, where the other boolean
    // getters answer false.
    return !s || s->GetQueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit)
{
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore)
{
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->IgnoreCollision(a, b, ignore);
}

bool Physics::GetIgnoreCollision(Collider* a, Collider* b)
{
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->GetIgnoreCollision(a, b);
}

void Physics::SyncTransforms()
{
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SyncTransforms();
}

bool Physics::GetAutoSyncTransforms()
{
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->GetAutoSyncTransforms();
}

void Physics::SetAutoSyncTransforms(bool on)
{
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetAutoSyncTransforms(on);
}

}  // namespace engine
