#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The angle mode of a camera preset.
enum class CameraMotionType : int32_t { Axle3LerpMode = 0, AxleSingleLerpMode = 1 };

/// The moment the follow rig updates: every frame, after all per-frame work, or every physics step.
enum class SmoothFollowUpdateType : int32_t { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

/// One named follow-camera preset; always handled by copy.
struct SmoothFollowData {
    static void Reflect(engine::TypeBuilder<SmoothFollowData>& t);

    /// A copy of every field.
    SmoothFollowData Copy() const { return *this; }

    std::string name = "Camera";
    CameraMotionType motionType = CameraMotionType::Axle3LerpMode;
    float distance = 10.0f;
    float distanceDamping = 5.0f;
    engine::Vector3 rotationVec3Damping{1.0f, 1.0f, 1.0f};
    float singleRotationDamping = 1.0f;
    bool usePositionDamping = false;
    engine::Vector3 positionDamping{0.0f, 0.0f, 0.0f};
    bool useJumpRoateEffect = false;
    bool useShake = false;
    bool useLineRotate = false;
    bool useLineMove = false;
    engine::Vector3 rotateSpeed{0.0f, 0.0f, 0.0f};
    engine::Vector3 lineMoveSpeed{0.0f, 0.0f, 0.0f};
    float jumpRotateValue = 1.0f;
    float jumpMaxAngle = 20.0f;
    float jumpMinAngle = -20.0f;
    float distanceScale = 1.0f;
    engine::Vector3 angleOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 positionOffset{0.0f, 0.0f, 0.0f};
    bool isDetectWall = false;
    engine::LayerMask cullLayer;
};
