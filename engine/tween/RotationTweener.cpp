/*
 * Animates Euler angles as a start plus a scaled change. Capture fixes both for a normal tween,
 * while MakeFrom and RefreshFrom fix them for a tween that runs from the input back to the
 * target's own value; Apply then only scales the change and hands the result to the setter.
 */
#include "engine/tween/RotationTweener.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine::detail {

RotationTweener::RotationTweener(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 endInput,
                                 RotateMode rotateMode)
    : getter(std::move(get)), setter(std::move(set)), input(endInput), mode(rotateMode)
{
}

Vector3 RotationTweener::ChangeTowards(Vector3 from, Vector3 to) const
{
    if (mode == RotateMode::Shortest)
        return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y), Mathf::DeltaAngle(from.z, to.z)};
    return to - from;
}

void RotationTweener::Capture()
{
    // RefreshFrom has already set start and change, and reading the target now would return the
    // start value it wrote.
    if (isFrom) return;
    start = getter();
    if (mode == RotateMode::AddLocal || relative)
        change = input;  // a turn given as such is taken literally
    else
        change = ChangeTowards(start, input);
}

void RotationTweener::Apply(int loopIndex, double loopPosition)
{
    // Incremental loops add one whole change per finished pass: halfway through pass 2, a linear
    // ease gives 2.5 changes.
    const float increments = loopType == LoopType::Incremental ? float(loopIndex) : 0.0f;
    const float f = Fraction(loopIndex, loopPosition) + increments;
    if (mode == RotateMode::AddLocal && !isFrom) {
        setter((Quaternion::Euler(start) * Quaternion::Euler(change * f)).EulerAngles());
        return;
    }
    setter(start + change * f);
}

bool RotationTweener::MakeFrom(bool relativeFrom)
{
    if (started) return false;
    isFrom = true;
    relative = relativeFrom;
    RefreshFrom();
    return true;
}

void RotationTweener::RefreshFrom()
{
    if (!isFrom || started || !TargetAlive()) return;
    // Read once only, since the setter below moves the target off this value.
    if (!fromCaptured) {
        fromEnd = getter();
        fromCaptured = true;
    }
    start = relative || mode == RotateMode::AddLocal ? fromEnd + input : input;
    // Ends on fromEnd either way: with fromEnd 30 and a relative input of 90, start is 120 and
    // change is -90.
    change = relative || mode == RotateMode::AddLocal ? -input : ChangeTowards(start, fromEnd);
    setter(start);
}

}  // namespace engine::detail
