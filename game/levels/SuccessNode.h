#pragma once
#include "game/levels/MissionNode.h"

/// Ends the level as won: posts "MissionComplete" for the level rules.
class SuccessNode : public MissionNode {
public:
    void MissionStart() override;
};
