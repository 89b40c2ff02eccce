#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// Builds a random layout: keeps `number` missions and one finish, and starts on a dropped mission.
class LevelCreator : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<LevelCreator>& t);

    /// Needs more than `number` missions and at least one finish; otherwise logs and changes nothing.
    void CreartLevel();

    std::vector<engine::Ref<engine::GameObject>> missionlist;
    std::vector<engine::Ref<engine::GameObject>> finallist;
    engine::Ref<engine::Transform> startpoint;
    int number = 4;
};
