#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

/// Tween shortcuts for transforms. Each returns a Tween whose target is `transform` (so
/// Tweens::KillTarget(transform) stops it, and it dies with the transform), with the system's default
/// ease and settings, ready for chaining. A null transform gives an empty handle and a warning.
class TransformTween {
public:
    /// World position to `end` over `duration` seconds; `snapping` rounds to whole units.
    static Tween Move(Transform* transform, Vector3 end, float duration, bool snapping = false);
    /// One axis of the world position, the other two left as they are at each update.
    static Tween MoveX(Transform* transform, float end, float duration, bool snapping = false);
    static Tween MoveY(Transform* transform, float end, float duration, bool snapping = false);
    static Tween MoveZ(Transform* transform, float end, float duration, bool snapping = false);
    /// Local position to `end` over `duration` seconds.
    static Tween LocalMove(Transform* transform, Vector3 end, float duration, bool snapping = false);
    /// One axis of the local position.
    static Tween LocalMoveX(Transform* transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform* transform, float end, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform* transform, float end, float duration, bool snapping = false);

    /// Local scale to `end`.
    static Tween Scale(Transform* transform, Vector3 end, float duration);
    /// Local scale to (end, end, end).
    static Tween Scale(Transform* transform, float end, float duration);
    /// One axis of the local scale.
    static Tween ScaleX(Transform* transform, float end, float duration);
    static Tween ScaleY(Transform* transform, float end, float duration);
    static Tween ScaleZ(Transform* transform, float end, float duration);

    /// Local Euler angles (degrees) to `endEuler`, turning as `mode` says (see RotateMode).
    static Tween LocalRotate(Transform* transform, Vector3 endEuler, float duration,
                             RotateMode mode = RotateMode::Shortest);
    /// World Euler angles (degrees) to `endEuler`, turning as `mode` says.
    static Tween Rotate(Transform* transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
    /// Local rotation to `end` along the shortest arc.
    static Tween LocalRotateQuaternion(Transform* transform, Quaternion end, float duration);

    /// Shakes the local position around where it stands when the shake starts and puts it back there
    /// at the end (see Tween::Shake for the arguments).
    static Tween ShakePosition(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    /// As ShakePosition with the same strength on every axis.
    static Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    /// Shakes the local Euler angles (degrees of offset per axis) and turns back at the end.
    static Tween ShakeRotation(Transform* transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    /// As ShakeRotation with the same strength on every axis.
    static Tween ShakeRotation(Transform* transform, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace engine
