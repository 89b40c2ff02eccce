#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

/// Puts an object on the ground below (or just above) it.
class SetGroundPosition : public engine::Behaviour {
public:
    engine::LayerMask groundLayer;
    /// Half the length of the search ray, in world units.
    int groundDetectOffset = 1;
    /// Height above the found ground.
    float upOffset = 0.05f;
    bool setTOGroundInAwake = false;
    bool setTOGroundStart = false;
    /// The last snapped position.
    engine::Vector3 groundPosiiton;

    void Awake() override;
    void Start() override;

    /// Snaps the own object.
    void SetTOGround();
    /// Snaps `targetObject` to the ground below it, `targetUpOffset` above it.
    void SetToGroundPosiiton(engine::GameObject* targetObject, float targetUpOffset);
    /// The ground point within `detectOffset` above or below `sourcePosition`: the highest solid hit (or
    /// trigger named like "Ground"), else `detectOffset` below the source.
    static engine::Vector3 GetGroundPosition(engine::Vector3 sourcePosition, int detectOffset, int layerMask);
    engine::Vector3 GetGroundPosition(engine::Vector3 sourcePosition) const;

    static void Reflect(engine::TypeBuilder<SetGroundPosition>& t);
};
