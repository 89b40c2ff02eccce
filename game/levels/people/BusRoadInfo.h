#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The boarding path a passenger-taking vehicle carries on its "ParkCube" probe, in walking order;
/// the climb ends at the last point.
class BusRoadInfo : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<BusRoadInfo>& t);

    /// The boarding path of the vehicle whose probe is `probe`: its BusRoadInfo's list, or an empty
    /// path (logged) when the probe is gone or carries none.
    static std::vector<engine::Ref<engine::Transform>> PathOf(engine::GameObject* probe);

    std::vector<engine::Ref<engine::Transform>> list;
    std::vector<engine::Ref<engine::Transform>> ladderPoint;
};
