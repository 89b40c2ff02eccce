#include "game/levels/SuccessNode.h"

#include "game/core/NotificationCenter.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/MissionArrow.h"

void SuccessNode::MissionStart()
{
    MissionNode::MissionStart();
    if (CarParkGameRule* rules = CarParkGameRule::single()) {
        rules->nowNodeTarget = nullptr;
        // Nothing is left to point at: the arrow hides until the level ends.
        if (MissionArrow* arrow = rules->arrow.Get()) arrow->lookTarget = nullptr;
    }
    NotificationCenter::DefaultCenter()->PostNotification(this, "MissionComplete");
}
