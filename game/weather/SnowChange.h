#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

/// One switch over the snow effects: entry 0 the blizzard, 1 the fast snow, 2 the fluffy snow.
/// At most one is active after any switch.
class SnowChange : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Snows;

    void Awake() override;
    void ChangeToNoSnow();
    void ChangeToBlizzardSnow();
    void ChangeToFastSnow();
    void ChangeToFluffySnow();

    static void Reflect(engine::TypeBuilder<SnowChange>& t);

private:
    void Only(size_t index);
};
