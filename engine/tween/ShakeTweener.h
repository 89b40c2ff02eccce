#pragma once
// Internal to engine/tween: shakes of a Vector3 around its start value.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

/// Moves a value through random offsets (waypoints at equal time steps) and back to where it started.
class ShakeTweener : public TweenCore {
public:
    ShakeTweener(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 strength, int vibrato,
                 float randomness, bool fadeOut, uint64_t seed);

    void Capture() override;
    void Apply(int loopIndex, double loopPosition) override;

    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    uint64_t seed;
    Vector3 base;
    std::vector<Vector3> waypoints;  // offsets; the first and the last are zero
};

}  // namespace engine::detail
