/*
 * Runs the base start, then completes in the same call.
 */
#include "game/levels/NoUseNode.h"

void NoUseNode::MissionStart()
{
    MissionNode::MissionStart();
    MissionComplete();
}
