#include "game/levels/SuccessNode.h"

#include "game/core/NotificationCenter.h"
#include "game/levels/CarParkGameRule.h"

void SuccessNode::MissionStart()
{
    MissionNode::MissionStart();
    if (CarParkGameRule* rules = CarParkGameRule::single()) rules->nowNodeTarget = nullptr;
    NotificationCenter::DefaultCenter()->PostNotification(this, "MissionComplete");
}
