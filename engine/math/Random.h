#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A seedable pseudo-random generator (xoshiro128**, seeded through splitmix64). The same seed gives the
/// same sequence on every platform: the integer core is exact and the derived floats use only IEEE
/// arithmetic and square roots (rejection sampling, no library trigonometry). Not thread-safe.
class Random {
public:
    /// The whole generator state, for saving and restoring a sequence position.
    using State = std::array<uint32_t, 4>;

    /// A generator seeded with `seed`.
    constexpr explicit Random(uint64_t seed = 0) { InitState(seed); }

    /// Restarts the sequence from `seed`.
    constexpr void InitState(uint64_t seed)
    {
        uint64_t mix = seed;
        uint64_t a = SplitMix64(mix);
        uint64_t b = SplitMix64(mix);
        state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                  static_cast<uint32_t>(b >> 32)};
        // The generator is stuck at all zeros; splitmix64 practically never yields it, but make sure.
        if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0u) state_[0] = 1u;
    }
    /// The current state.
    State GetState() const { return state_; }
    /// Continues from a state taken with GetState; an all-zero state (invalid) is replaced by seed 0.
    void SetState(const State& state);

    /// The next raw 32-bit value.
    uint32_t NextUInt();
    /// Uniform float in [0, 1], both ends included (24-bit resolution).
    float Value();
    /// Uniform int in [min, max) when min < max; `min` when they are equal; when max < min the range is
    /// mirrored to (max, min], so `min` can come up and `max` never does.
    int Range(int min, int max);
    /// Uniform float between min and max, both included (either order).
    float Range(float min, float max);
    /// Uniform point inside or on the unit circle.
    Vector2 InsideUnitCircle();
    /// Uniform point inside or on the unit sphere.
    Vector3 InsideUnitSphere();
    /// Uniform point on the unit sphere (length 1).
    Vector3 OnUnitSphere();
    /// Uniformly distributed rotation.
    Quaternion RotationUniform();
    /// Random colour: hue, saturation, value and alpha each uniform in its range (drawn in that order).
    Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f, float saturationMax = 1.0f,
                   float valueMin = 0.0f, float valueMax = 1.0f, float alphaMin = 1.0f, float alphaMax = 1.0f);

    /// The engine-wide generator (seed 0 at start-up) for game code that has no generator of its own;
    /// main thread only. Owned by the engine; the reference stays valid for the whole run.
    static Random& Global();
    /// Restarts the engine-wide generator from `seed`.
    static void InitGlobalState(uint64_t seed);

private:
    static constexpr uint64_t SplitMix64(uint64_t& x)
    {
        uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, span) without modulo bias; span >= 1.
    uint32_t Below(uint32_t span);

    State state_{};
};

}  // namespace engine
