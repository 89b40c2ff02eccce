/*
 * Builds tweens for a transform by pairing a lambda that reads one of its properties with one that
 * writes it, and passing both to Tween::To, Tween::ToEuler or Tween::Shake. The lambdas hold the
 * raw pointer, so null is refused before they are made, and the transform is also passed as the
 * tween's target, which ties the tween's life to it. Single-axis variants share two helpers that
 * pick the component by index, and the uniform-strength and uniform-scale overloads forward to the
 * vector ones.
 */
#include "engine/tween/TransformTween.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Callers must stop on false and return an empty handle. Calls chained on that handle do nothing,
// so a null transform costs one warning and no crash further down the chain. `operation` only
// names the caller in the log.
bool Check(const Transform* transform, const char* operation)
{
    if (transform) return true;
    Log::Warning(std::string("TransformTween::") + operation + ": no transform given; nothing was made.");
    return false;
}

// Single-axis tweens read and write the whole vector at every update, so the other axes stay free
// for anyone else who moves them meanwhile.
Tween Axis(Transform* t, int axis, bool local, float end, float duration, bool snapping)
{
    auto get = [t, axis, local] { return (local ? t->GetLocalPosition() : t->GetPosition())[axis]; };
    auto set = [t, axis, local](float v) {
        // Reading here rather than capturing the vector once is what keeps the other axes free: if
        // x is tweened while other code sets y to 2, the next write carries y = 2 along.
        Vector3 p = local ? t->GetLocalPosition() : t->GetPosition();
        p[axis] = v;
        if (local)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    };
    // The tweened value is a single float, so snapping rounds this axis alone and the others keep
    // their fractions. SetSnapping returns a reference to the temporary handle, which the return
    // copies before the temporary ends.
    return Tween::To(t, get, set, end, duration).SetSnapping(snapping);
}

// Same read-modify-write as Axis, so ScaleX and ScaleY can run together on one transform without
// undoing each other.
Tween ScaleAxis(Transform* t, int axis, float end, float duration)
{
    return Tween::To(
        t, [t, axis] { return t->GetLocalScale()[axis]; },
        [t, axis](float v) {
            Vector3 s = t->GetLocalScale();
            s[axis] = v;
            t->SetLocalScale(s);
        },
        end, duration);
}

}  // namespace

Tween TransformTween::Move(Transform* t, Vector3 end, float duration, bool snapping)
{
    if (!Check(t, "Move")) return {};
    return Tween::To(
               t, [t] { return t->GetPosition(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration)
        .SetSnapping(snapping);
}

Tween TransformTween::MoveX(Transform* t, float end, float duration, bool snapping)
{
    // The index picks the component (0 is x, 1 is y, 2 is z) and the flag picks the space: false
    // for world, true for local.
    return Check(t, "MoveX") ? Axis(t, 0, false, end, duration, snapping) : Tween();
}

Tween TransformTween::MoveY(Transform* t, float end, float duration, bool snapping)
{
    return Check(t, "MoveY") ? Axis(t, 1, false, end, duration, snapping) : Tween();
}

Tween TransformTween::MoveZ(Transform* t, float end, float duration, bool snapping)
{
    return Check(t, "MoveZ") ? Axis(t, 2, false, end, duration, snapping) : Tween();
}

Tween TransformTween::LocalMove(Transform* t, Vector3 end, float duration, bool snapping)
{
    if (!Check(t, "LocalMove")) return {};
    return Tween::To(
               t, [t] { return t->GetLocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration)
        .SetSnapping(snapping);
}

Tween TransformTween::LocalMoveX(Transform* t, float end, float duration, bool snapping)
{
    return Check(t, "LocalMoveX") ? Axis(t, 0, true, end, duration, snapping) : Tween();
}

Tween TransformTween::LocalMoveY(Transform* t, float end, float duration, bool snapping)
{
    return Check(t, "LocalMoveY") ? Axis(t, 1, true, end, duration, snapping) : Tween();
}

Tween TransformTween::LocalMoveZ(Transform* t, float end, float duration, bool snapping)
{
    return Check(t, "LocalMoveZ") ? Axis(t, 2, true, end, duration, snapping) : Tween();
}

Tween TransformTween::Scale(Transform* t, Vector3 end, float duration)
{
    if (!Check(t, "Scale")) return {};
    return Tween::To(
        t, [t] { return t->GetLocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

Tween TransformTween::Scale(Transform* t, float end, float duration)
{
    // The null check is left to the vector overload, so a null transform is reported once.
    return Scale(t, Vector3(end, end, end), duration);
}

Tween TransformTween::ScaleX(Transform* t, float end, float duration)
{
    return Check(t, "ScaleX") ? ScaleAxis(t, 0, end, duration) : Tween();
}

Tween TransformTween::ScaleY(Transform* t, float end, float duration)
{
    return Check(t, "ScaleY") ? ScaleAxis(t, 1, end, duration) : Tween();
}

Tween TransformTween::ScaleZ(Transform* t, float end, float duration)
{
    return Check(t, "ScaleZ") ? ScaleAxis(t, 2, end, duration) : Tween();
}

Tween TransformTween::LocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode)
{
    if (!Check(t, "LocalRotate")) return {};
    // Angles go through ToEuler because a plain Vector3 tween knows nothing of wrapping: from 350
    // to 10 degrees it would turn back through 340, where RotateMode::Shortest goes 20 forward.
    return Tween::ToEuler(
        t, [t] { return t->GetLocalEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); }, endEuler, duration,
        mode);
}

Tween TransformTween::Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode)
{
    if (!Check(t, "Rotate")) return {};
    return Tween::ToEuler(
        t, [t] { return t->GetEulerAngles(); }, [t](Vector3 e) { t->SetEulerAngles(e); }, endEuler, duration, mode);
}

Tween TransformTween::LocalRotateQuaternion(Transform* t, Quaternion end, float duration)
{
    if (!Check(t, "LocalRotateQuaternion")) return {};
    // A quaternion holds an orientation, not a number of turns: 720 degrees is the same end as 0.
    // Use the Euler versions with RotateMode::Beyond360 for full spins.
    return Tween::To(
        t, [t] { return t->GetLocalRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end, duration);
}

Tween TransformTween::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                                    bool snapping, bool fadeOut)
{
    if (!Check(t, "ShakePosition")) return {};
    // The shake writes its captured base plus an offset, all three components at once, so a change
    // made to the local position by other code while it runs is overwritten at the next update.
    // Working in local space lets a moving parent still carry the object.
    return Tween::Shake(
        t, [t] { return t->GetLocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, duration, strength,
        vibrato, randomness, snapping, fadeOut);
}

Tween TransformTween::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                                    bool snapping, bool fadeOut)
{
    // The Vector3 argument selects the other overload, which also does the null check.
    return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping, fadeOut);
}

Tween TransformTween::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                                    bool fadeOut)
{
    if (!Check(t, "ShakeRotation")) return {};
    // The offsets are added to the Euler angles component by component, in degrees. Snapping is
    // fixed to false, so the angles keep their fractions.
    return Tween::Shake(
        t, [t] { return t->GetLocalEulerAngles(); }, [t](Vector3 e) { t->SetLocalEulerAngles(e); }, duration, strength,
        vibrato, randomness, false, fadeOut);
}

Tween TransformTween::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                                    bool fadeOut)
{
    // Each axis gets the full strength as its own limit, so 90 allows up to 90 degrees on x, y and
    // z alike.
    return ShakeRotation(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

}  // namespace engine
