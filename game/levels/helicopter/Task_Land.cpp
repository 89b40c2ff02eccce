/*
 * Completes as soon as the bay reports success, bypassing the base Update and MissionComplete so
 * that the camera is not switched.
 */
#include "game/levels/helicopter/Task_Land.h"

#include "game/levels/ParkArea.h"

void Task_Land::Update()
{
    if (!isActive || !doOnce) return;
    ParkArea* bay = parkArea.Get();
    if (!bay || !bay->succeed) return;
    doOnce = false;
    ShowBay(false);
    SetControls(true);
    MissionComplete();
}

void Task_Land::MissionComplete()
{
    SetTargetListed(false);
    ShowBay(false);
    MissionNode::MissionComplete();
}
