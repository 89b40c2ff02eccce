/*
 * Tracks the traffic cars inside a trigger volume and turns the player's entries into calls on the
 * traffic manager. Enter and exit events maintain occupyCars, and a car is requested only while
 * that list is empty.
 */
#include "game/traffic/CreatCarTrigger.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/traffic/EasyTrafficSystem.h"

using namespace engine;

void CreatCarTrigger::GetTarget(Spline* road, float tf)
{
    if (!road) return;
    std::vector<SplineControlPoint*> points = road->GetControlPoints();
    for (SplineControlPoint* point : points) {
        // Relies on the points coming in rising order. With points at 0, 0.4 and 0.8, a tf of 0.5
        // picks 0.8, while 0.9 leaves the loop without a match.
        if (point && point->GetRelativePosition() >= tf) {
            target = point;
            return;
        }
    }
    // Past the last point of a loop the road runs on to its first point.
    if (road->closed && !points.empty() && points.front()) target = points.front();
}

void CreatCarTrigger::ClearEmpty()
{
    std::erase_if(occupyCars, [](const Ref<GameObject>& car) { return car.IsEmpty(); });
}

void CreatCarTrigger::OnTriggerEnter(Collider* other)
{
    if (!other) return;
    GameObject* go = other->GetGameObject();
    int npcLayer = LayerMask::NameToLayer("NpcCar");
    if (npcLayer >= 0 && go->GetLayer() == npcLayer) {
        // An object that enters again, for example with a second collider, is not listed twice.
        if (std::find(occupyCars.begin(), occupyCars.end(), go) == occupyCars.end()) occupyCars.emplace_back(go);
    }
    if (go->Name() == "CarMainTrigger") {
        // Destroyed cars are pruned before the test, or a stale entry would go on blocking the
        // spawn.
        ClearEmpty();
        if (occupyCars.empty() && rootSystem) rootSystem->CreatCar(this);
    }
    // The checkpoint is this trigger's own placement, not that of the object that entered.
    if (go->Name() == "ParkCube" && rootSystem)
        rootSystem->FreashPoint(GetTransform()->GetPosition(), GetTransform()->GetEulerAngles());
}

void CreatCarTrigger::OnTriggerExit(Collider* other)
{
    if (!other) return;
    GameObject* go = other->GetGameObject();
    int npcLayer = LayerMask::NameToLayer("NpcCar");
    if (npcLayer >= 0 && go->GetLayer() == npcLayer)
        std::erase_if(occupyCars, [go](const Ref<GameObject>& car) { return car.Get() == go; });
}

void CreatCarTrigger::Reflect(TypeBuilder<CreatCarTrigger>& t)
{
    t.Field("rootSystem", &CreatCarTrigger::rootSystem)
        .Field("target", &CreatCarTrigger::target)
        .Field("occupyCars", &CreatCarTrigger::occupyCars);
}
