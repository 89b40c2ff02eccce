#pragma once
#include <vector>

namespace engine {

/// One point of an AnimationCurve: a value at a time with the slopes (value per unit time) arriving
/// at and leaving the point. An infinite outTangent (or the next key's infinite inTangent) makes the
/// curve hold this key's value until the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    /// A key at time 0 with value 0 and flat tangents.
    constexpr Keyframe() = default;
    /// A key with flat tangents.
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    /// From components.
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent)
    {
    }
};

/// A float function of time made of cubic Hermite segments between keys kept sorted by time. Outside
/// the keys the wrap modes decide: hold the end value, repeat, or bounce.
class AnimationCurve {
public:
    /// How the curve continues before its first key (preWrapMode) or after its last (postWrapMode).
    enum class WrapMode { Clamp, Loop, PingPong };

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    /// A curve without keys (evaluates to 0).
    AnimationCurve() = default;
    /// A curve with the given keys, sorted by time; of keys sharing a time only the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1): both tangents are the slope. Equal times give a single key.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// An S-curve from (t0, v0) to (t1, v1) with flat tangents at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The constant `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

    /// The curve's value at `time`: 0 without keys, the only value with one key, else the Hermite segment
    /// around `time` (tangents scaled by the segment's duration), with the wrap modes outside the keys.
    float Evaluate(float time) const;

    /// Adds a key with flat tangents; returns its index, or -1 when a key already sits at exactly `time`.
    int AddKey(float time, float value);
    /// Adds `key`; returns its index, or -1 when a key already sits at exactly key.time.
    int AddKey(const Keyframe& key);
    /// Replaces the key at `index` with `key` and re-sorts; returns the key's new index. When another key
    /// already sits at key.time, or `index` is out of range, nothing changes and `index` (or -1) is returned.
    int MoveKey(int index, const Keyframe& key);
    /// Removes the key at `index`; returns false (and changes nothing) when out of range.
    bool RemoveKey(int index);
    /// Sets the in and out tangent of key `index` to the slope through its neighbours, flattened by
    /// `weight` (0 = that slope, 1 = flat). End keys use their one neighbour. Out-of-range indices are ignored.
    void SmoothTangents(int index, float weight);

    /// Number of keys.
    int Length() const { return static_cast<int>(keys_.size()); }
    /// The keys, sorted by time.
    const std::vector<Keyframe>& Keys() const { return keys_; }
    /// Replaces all keys; they are sorted by time and of keys sharing a time only the first is kept.
    void SetKeys(std::vector<Keyframe> keys);
    /// A copy of key `index`; a default Keyframe when out of range.
    Keyframe operator[](int index) const;

private:
    float EvaluateInside(float time) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
