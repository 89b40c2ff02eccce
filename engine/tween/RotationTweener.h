#pragma once
// Internal to engine/tween: the tween of Euler angles with a rotate mode.
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

/// Tweens Euler angles (degrees). Shortest turns each axis by at most half a turn; Beyond360 and
/// relative tweens move the angles literally; AddLocal composes the turn onto the start rotation.
class RotationTweener : public TweenCore {
public:
    RotationTweener(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 endInput, RotateMode mode);

    void Capture() override;
    void Apply(int loopIndex, double loopPosition) override;
    bool MakeFrom(bool relativeFrom) override;
    void RefreshFrom() override;

    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 input;
    RotateMode mode;
    Vector3 start;
    Vector3 change;
    bool fromCaptured = false;
    Vector3 fromEnd;

private:
    /// The change from `from` towards `to` as the mode and relative flag want it.
    Vector3 ChangeTowards(Vector3 from, Vector3 to) const;
};

}  // namespace engine::detail
