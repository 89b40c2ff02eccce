/*
 * Lays trigger points along the road splines and spawns traffic cars when those points ask for
 * them. CreatPoints does the laying out and gives each point its manager and target. During play,
 * Start opens spawning after a delay, and CreatCar then passes each request through a random draw
 * and the cap before adding the new car to npcList. The checkpoint is separate state, which
 * FreashPoint overwrites.
 */
#include "game/traffic/EasyTrafficSystem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "game/traffic/CreatCarTrigger.h"
#include "game/traffic/NpcCar.h"

using namespace engine;

void EasyTrafficSystem::Awake()
{
    // Each manager draws from its own sequence; tests reseed it.
    random_.InitState(Random::Global().NextUInt());
}

void EasyTrafficSystem::Start()
{
    // Both strings have to stay the same as the method names registered in Reflect.
    Invoke("SetAllRoadNoActive", 0.1f);
    Invoke("SetCanUse", 1.0f);
}

void EasyTrafficSystem::SetAllRoadNoActive()
{
    for (const Ref<Spline>& road : roads)
        if (road) road->GetGameObject()->SetActive(false);
}

void EasyTrafficSystem::SetCanUse()
{
    canUse = true;
}

void EasyTrafficSystem::ClearPoints()
{
    // Inactive children are included. The manager's own object is skipped, so a trigger component
    // placed on it cannot destroy the manager.
    for (CreatCarTrigger* point : GetGameObject()->GetComponentsInChildren<CreatCarTrigger>(true))
        if (point->GetGameObject() != GetGameObject()) DestroyImmediate(point->GetGameObject());
}

void EasyTrafficSystem::CreatPoints()
{
    // Old points go first, or a second run would leave two sets along the same roads.
    ClearPoints();
    roads.clear();
    for (Spline* road : GetGameObject()->GetComponentsInChildren<Spline>(true)) roads.emplace_back(road);
    // A step of 0 or less would never get the walk to the end of a road, and the negated test also
    // refuses NaN. By now the old points are gone and roads has been refilled.
    if (!(creatPointDistance > 0.0f)) {
        Log::Error("EasyTrafficSystem: creatPointDistance must be above 0; no trigger points made.", this);
        return;
    }
    for (const Ref<Spline>& ref : roads) {
        Spline* road = ref.Get();
        if (!road) continue;
        road->Refresh();
        float length = road->GetLength();
        // A closed road wraps its relative position, so the length bounds the walk as well.
        for (float d = 0.0f;; d += creatPointDistance) {
            float tf = road->DistanceToRelative(d);
            // An open road of length 25 with spacing 10 gets points at 0, 10 and 20, and the walk
            // ends at 30. The d > 0 part lets even a road of length 0 have its starting point.
            if (!(tf < 1.0f) || (d > 0.0f && d >= length)) break;
            GameObject* go = Resources::Instantiate("CarTriggerPoint", GetTransform());
            // A failed instantiation ends the whole build, leaving the points made so far in
            // place.
            if (!go) return;
            go->SetName("CarTriggerPoint");
            auto* point = go->GetComponent<CreatCarTrigger>();
            if (point) {
                point->rootSystem = this;
                point->GetTarget(road, tf);
            }
            go->GetTransform()->SetPosition(road->GetPosition(tf));
            go->GetTransform()->SetForward(road->GetTangent(tf));
        }
    }
}

void EasyTrafficSystem::CreatCar(CreatCarTrigger* creatPoint)
{
    // Requests that arrive before SetCanUse has run are dropped, not queued.
    if (!canUse || !creatPoint) return;
    // The upper bound is exclusive, as the index draw below relies on, so 0 to 30 refuse and 31 to
    // 99 go on: 69 requests in 100 pass.
    if (random_.Range(0, 100) <= 30) return;
    // Destroyed cars are removed before the count, so they do not use up the cap.
    std::erase_if(npcList, [](const Ref<NpcCar>& car) { return car.IsEmpty(); });
    if (int(npcList.size()) >= maxNpc) return;
    if (cars.empty()) {
        Log::Error("EasyTrafficSystem: no traffic car templates in cars; nothing spawned.", this);
        return;
    }
    const Prefab& chosen = cars[size_t(random_.Range(0, int(cars.size())))];
    Transform* at = creatPoint->GetTransform();
    // The car starts at the trigger and faces along its forward axis, which CreatPoints set to the
    // road's tangent.
    GameObject* go = chosen.Instantiate(at->GetPosition(), Quaternion::LookRotation(at->Forward()));
    if (!go) {
        Log::Error("EasyTrafficSystem: the traffic car template \"" + chosen.path + "\" could not be made.", this);
        return;
    }
    auto* car = go->GetComponent<NpcCar>();
    if (!car) {
        Log::Error("EasyTrafficSystem: the traffic car template \"" + chosen.path + "\" has no NpcCar.", this);
        // Without NpcCar the object could not be tracked in npcList or counted against the cap, so
        // it is removed again.
        Destroy(go);
        return;
    }
    // The target is copied at spawn, so later changes to the trigger's target do not reach this
    // car.
    car->target = creatPoint->target;
    npcList.emplace_back(car);
}

void EasyTrafficSystem::FreashPoint(GameObject* cartarget)
{
    if (!cartarget) return;
    FreashPoint(cartarget->GetTransform()->GetPosition(), cartarget->GetTransform()->GetEulerAngles());
}

void EasyTrafficSystem::FreashPoint(Vector3 targetPosition, Vector3 targetAngle)
{
    // Both overloads end here, so the lift is applied once: a target at height 5 is stored at 6.
    oldCarPosition = targetPosition + Vector3(0.0f, 1.0f, 0.0f);
    oldCarAngle = targetAngle;
}

void EasyTrafficSystem::Reflect(TypeBuilder<EasyTrafficSystem>& t)
{
    t.Field("roads", &EasyTrafficSystem::roads)
        .Field("cars", &EasyTrafficSystem::cars)
        .Field("creatPointDistance", &EasyTrafficSystem::creatPointDistance)
        .Field("npcList", &EasyTrafficSystem::npcList)
        .Field("maxNpc", &EasyTrafficSystem::maxNpc)
        .Field("canUse", &EasyTrafficSystem::canUse)
        .Field("oldCarPosition", &EasyTrafficSystem::oldCarPosition)
        .Field("oldCarAngle", &EasyTrafficSystem::oldCarAngle)
        .Method("SetAllRoadNoActive", &EasyTrafficSystem::SetAllRoadNoActive)
        .Method("SetCanUse", &EasyTrafficSystem::SetCanUse)
        .Method("CreatPoints", &EasyTrafficSystem::CreatPoints)
        .Method("ClearPoints", &EasyTrafficSystem::ClearPoints);
}
