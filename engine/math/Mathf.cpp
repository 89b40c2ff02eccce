/*
 * Does the scalar maths behind angle wrapping, eased and damped motion, rounding, powers of two
 * and gradient noise. The functions keep no state of their own; SmoothDamp stores its velocity in
 * the caller's variable, which has to be handed back on the next call. The angle functions find
 * the short way round through Repeat and then work on plain numbers, so their results can lie
 * outside 0 to 360. Conversions to int end in SaturatingToInt, and PerlinNoise goes from lattice
 * cell to hash to blended corner values.
 */
#include "engine/math/Mathf.h"

#include <cstdint>

namespace engine {

namespace {

// Float-to-int conversions of NaN or out-of-range values are undefined, so they are pinned first.
int SaturatingToInt(double f)
{
    // NaN has to be caught first: it fails both range comparisons below and would reach the cast.
    if (std::isnan(f)) return 0;
    // The limits are compared as double because INT_MAX has no exact float; it would round up to
    // 2^31.
    if (f >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (f <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

constexpr int kLargestPowerOfTwo = 1 << 30;

// Lattice hash for the noise gradients; integer-only so it is identical everywhere.
uint32_t LatticeHash(uint32_t x, uint32_t y)
{
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Dot product of the offset (dx, dy) with one of eight directions, four diagonal and four along
// the axes, picked by the low three bits of the hash. A hash ending in 1 picks (-1, 1) and gives
// -dx + dy.
float Gradient(uint32_t hash, float dx, float dy)
{
    switch (hash & 7u) {
        case 0:
            return dx + dy;
        case 1:
            return -dx + dy;
        case 2:
            return dx - dy;
        case 3:
            return -dx - dy;
        case 4:
            return dx;
        case 5:
            return -dx;
        case 6:
            return dy;
        default:
            return -dy;
    }
}

// The quintic 6t^5 - 15t^4 + 10t^3 runs from 0 to 1 with zero first and second derivatives at both
// ends, so neighbouring noise cells join without a visible crease.
float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Lattice cell of a coordinate; wraps modulo 2^32 so huge inputs stay defined.
uint32_t Cell(double floored)
{
    double wrapped = std::fmod(floored, 4294967296.0);
    // fmod keeps the sign of its input, so negatives are shifted up: -1 becomes 4294967295, and
    // adding 1u to that wraps to cell 0, which keeps neighbours consistent across the origin.
    if (wrapped < 0) wrapped += 4294967296.0;
    return static_cast<uint32_t>(wrapped);
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values)
{
    if (values.size() == 0) return 0.0f;
    // Seeding from the first element rather than 0 keeps lists of only positive values right: {3,
    // 5} gives 3. A NaN in first place stays, while a later one fails the comparison and is
    // skipped.
    float result = *values.begin();
    for (float v : values) result = v < result ? v : result;
    return result;
}

float Mathf::Max(std::initializer_list<float> values)
{
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values) result = v > result ? v : result;
    return result;
}

int Mathf::Min(std::initializer_list<int> values)
{
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values) result = v < result ? v : result;
    return result;
}

int Mathf::Max(std::initializer_list<int> values)
{
    if (values.size() == 0) return 0;
    int result = *values.begin();
    for (int v : values) result = v > result ? v : result;
    return result;
}

float Mathf::LerpAngle(float a, float b, float t)
{
    // From 350 to 10 the raw difference -340 wraps to 20, so t = 0.5 gives 360, not 180.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta)
{
    // This test prevents overshooting. A negative `maxDelta` fails it unless an input is changed,
    // and the step below then leads away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta)
{
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The goal is restated as current + delta so that the plain version goes the short way: 350
    // toward 10 with a step of 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 flattens both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime)
{
    // Written as a negated comparison so that a NaN step also returns here, with the velocity
    // untouched.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A cheap stand-in for exp(-x) that is accurate for the small steps a frame takes.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    // Speed is limited by shortening the distance the spring sees; `target` is then moved to
    // match, and `originalTarget` keeps the real goal for the overshoot test.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Past the target, or already on it: the plain sign test misses the second case and would let a
    // leftover velocity carry the value through the target once float rounding lands exactly on it.
    float before = originalTarget - current;
    float after = output - originalTarget;
    // Going from 0 to 10, an output of 10.2 makes both differences positive, so the value snaps to
    // 10 and the velocity is cleared.
    if (before == 0.0f || (before > 0.0f) == (after > 0.0f)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime)
{
    // Restates the target as the equivalent angle nearest to `current`, for example 370 for a move
    // from 350 to 10.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::Repeat(float t, float length)
{
    if (!(length > 0.0f)) return 0.0f;
    // floor rather than truncation makes negatives wrap upward: -30 with length 360 gives 330. The
    // clamp absorbs rounding, and a tiny negative t can come out as `length` itself.
    return ClampF(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length)
{
    if (!(length > 0.0f)) return 0.0f;
    // One full bounce takes twice the length: with length 3, t = 4 stays 4 and folds back to 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped 340 becomes -20; a difference of exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::Round(float f)
{
    if (!std::isfinite(f)) return f;
    float down = std::floor(f);
    float fraction = f - down;  // exact: f and its floor are within 1 of each other
    if (fraction > 0.5f) return down + 1.0f;
    if (fraction < 0.5f) return down;
    // Only exact halves get here, and the even neighbour wins: 2.5 has floor 2 and stays there,
    // 3.5 has floor 3 and goes up to 4.
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

int Mathf::RoundToInt(float f)
{
    return SaturatingToInt(Round(f));
}
int Mathf::FloorToInt(float f)
{
    return SaturatingToInt(std::floor(f));
}
int Mathf::CeilToInt(float f)
{
    return SaturatingToInt(std::ceil(f));
}

bool Mathf::Approximately(float a, float b)
{
    // The comparison is strict, so without the Epsilon term two zeros would not count as equal.
    return std::fabs(b - a) < Max(0.000001f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

int Mathf::NextPowerOfTwo(int value)
{
    if (value <= 1) return 1;
    if (value >= kLargestPowerOfTwo) return kLargestPowerOfTwo;
    // Subtracting one first lets an exact power map to itself. The shifts then fill every bit
    // below the highest set one: 20 becomes 19, fills to 31 and returns 32.
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1u);
}

int Mathf::ClosestPowerOfTwo(int value)
{
    if (value <= 1) return 1;
    if (value >= kLargestPowerOfTwo) return kLargestPowerOfTwo;
    int next = NextPowerOfTwo(value);
    if (next == value) return value;
    int previous = next >> 1;
    // 12 lies 4 from both 8 and 16 and goes up to 16; 11 is closer to 8.
    return (next - value) <= (value - previous) ? next : previous;
}

float Mathf::PerlinNoise(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    double fx = std::floor(static_cast<double>(x));
    double fy = std::floor(static_cast<double>(y));
    float dx = static_cast<float>(static_cast<double>(x) - fx);
    float dy = static_cast<float>(static_cast<double>(y) - fy);
    uint32_t ix = Cell(fx);
    uint32_t iy = Cell(fy);

    // Each corner's gradient is applied to the offset from that corner to the point, hence the -1
    // for the far corners. At whole coordinates the near offset and both fades are 0, which leaves
    // 0.5.
    float n00 = Gradient(LatticeHash(ix, iy), dx, dy);
    float n10 = Gradient(LatticeHash(ix + 1u, iy), dx - 1.0f, dy);
    float n01 = Gradient(LatticeHash(ix, iy + 1u), dx, dy - 1.0f);
    float n11 = Gradient(LatticeHash(ix + 1u, iy + 1u), dx - 1.0f, dy - 1.0f);

    float u = Fade(dx);
    float v = Fade(dy);
    float nx0 = LerpUnclamped(n00, n10, u);
    float nx1 = LerpUnclamped(n01, n11, u);
    // The gradient sum stays within [-1, 1]; the clamp only guards float rounding.
    return Clamp01(0.5f + 0.5f * LerpUnclamped(nx0, nx1, v));
}

}  // namespace engine
