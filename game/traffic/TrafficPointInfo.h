#pragma once
#include <vector>

#include "engine/anim/SplineControlPoint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

/// A junction on a road's last control point: the segments a traffic car may take next.
class TrafficPointInfo : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SplineControlPoint>> nextSegments;

    /// A live entry of nextSegments chosen uniformly at random; null (with an error log) when none.
    engine::SplineControlPoint* GetNextTarget();

    static void Reflect(engine::TypeBuilder<TrafficPointInfo>& t);
};
