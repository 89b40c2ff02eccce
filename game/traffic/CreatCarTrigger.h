#pragma once
#include <vector>

#include "engine/anim/Spline.h"
#include "engine/anim/SplineControlPoint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

class EasyTrafficSystem;

/// A trigger point along a road: asks the manager for a traffic car when the player's car passes it
/// empty, and stores the recovery checkpoint when the player's parking probe passes.
class CreatCarTrigger : public engine::Behaviour {
public:
    engine::Ref<EasyTrafficSystem> rootSystem;
    /// The control point that cars spawned here drive to.
    engine::Ref<engine::SplineControlPoint> target;
    /// Traffic car objects inside the volume.
    std::vector<engine::Ref<engine::GameObject>> occupyCars;

    /// `target` becomes the first control point of `road` at or after `tf`; past the last point of a
    /// closed road, its first point; otherwise kept when there is none.
    void GetTarget(engine::Spline* road, float tf);
    /// Drops destroyed entries from occupyCars.
    void ClearEmpty();

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<CreatCarTrigger>& t);
};
