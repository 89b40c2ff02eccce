#pragma once
#include "game/levels/MissionNode.h"

/// A grouping or pass-through node: completes as soon as it starts.
class NoUseNode : public MissionNode {
public:
    void MissionStart() override;
};
