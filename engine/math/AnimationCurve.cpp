/*
 * Evaluates and edits a curve whose keys are kept sorted by time with no two at the same time.
 * Bulk loading establishes that order and single-key edits preserve it, which lets lookups use
 * binary search. Evaluation first folds an outside time back into the key range or returns an end
 * value, then finds the surrounding pair of keys and blends them with a cubic.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b)
{
    return a.time < b.time;
}

float Hermite(const Keyframe& k0, const Keyframe& k1, float time)
{
    // Tangents are slopes per unit of time while s runs from 0 to 1, so they are multiplied by the
    // duration below.
    float duration = k1.time - k0.time;
    // Written as a negation so that a NaN duration also returns here instead of reaching the
    // division.
    if (!(duration > 0.0f)) return k0.value;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float s = (time - k0.time) / duration;
    float s2 = s * s;
    float s3 = s2 * s;
    float m0 = k0.outTangent * duration;
    float m1 = k1.inTangent * duration;
    // At s = 0 the weights leave k0.value and at s = 1 they leave k1.value. With flat tangents,
    // keys (0, 0) and (2, 10) at time 0.5 give s = 0.25, a second weight of 0.15625 and a result
    // of 1.5625.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 + (-2.0f * s3 + 3.0f * s2) * k1.value +
           (s3 - s2) * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Equal times would make the slope divide by zero.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0, 0.0f, 0.0f), Keyframe(t1, v1, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value)
{
    return EaseInOut(t0, value, t1, value);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    // The sort must be stable: std::unique keeps the first of each run of equal times, which is
    // then the one that came first in the input.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    keys.erase(
        std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
        keys.end());
    keys_ = std::move(keys);
}

Keyframe AnimationCurve::operator[](int index) const
{
    if (index < 0 || index >= Length()) return Keyframe();
    return keys_[static_cast<size_t>(index)];
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty()) return 0.0f;
    // Returning here means the wrap below works with at least two keys at different times, hence a
    // length above zero.
    if (keys_.size() == 1) return keys_.front().value;
    float first = keys_.front().time;
    float last = keys_.back().time;
    float length = last - first;
    if (time < first || time > last) {
        WrapMode mode = time < first ? preWrapMode : postWrapMode;
        switch (mode) {
            case WrapMode::Loop:
                // With keys from time 1 to 4, time 5.5 becomes 1 + Repeat(4.5, 3) = 2.5.
                time = first + Mathf::Repeat(time - first, length);
                break;
            case WrapMode::PingPong:
                time = first + Mathf::PingPong(time - first, length);
                break;
            case WrapMode::Clamp:
                return time < first ? keys_.front().value : keys_.back().value;
        }
        // NaN, or float rounding of the wrap, must still land on a segment.
        if (!(time >= first)) time = first;
        if (time > last) time = last;
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const
{
    // First key strictly after `time`; the segment starts at the key before it.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The last key's own time has no later key and ends here. So does a NaN time, which fails both
    // range comparisons in Evaluate and every comparison of the search.
    if (next == keys_.end()) return keys_.back().value;
    if (next == keys_.begin()) return keys_.front().value;
    return Hermite(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(float time, float value)
{
    return AddKey(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    // This is the first key not earlier than the new one, so it is the only one that can share its
    // time, and inserting before it keeps the order.
    auto position = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (position != keys_.end() && position->time == key.time) return -1;
    position = keys_.insert(position, key);
    return static_cast<int>(position - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key)
{
    if (index < 0 || index >= Length()) return -1;
    // The clash check comes before the erase; otherwise AddKey could refuse the key after the old
    // one was gone. Index itself is skipped so a key can keep its time.
    for (int i = 0; i < Length(); ++i)
        if (i != index && keys_[static_cast<size_t>(i)].time == key.time) return index;
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

bool AnimationCurve::RemoveKey(int index)
{
    if (index < 0 || index >= Length()) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

void AnimationCurve::SmoothTangents(int index, float weight)
{
    if (index < 0 || index >= Length() || keys_.size() < 2) return;
    size_t i = static_cast<size_t>(index);
    // At either end the key stands in for its missing neighbour, which leaves the slope to the one
    // it has.
    const Keyframe& before = keys_[i == 0 ? i : i - 1];
    const Keyframe& after = keys_[i + 1 == keys_.size() ? i : i + 1];
    float span = after.time - before.time;
    float slope = span > 0.0f ? (after.value - before.value) / span : 0.0f;
    // Neighbours (0, 0) and (2, 4) give slope 2, and weight 0.25 reduces it to 1.5.
    float tangent = slope * (1.0f - Mathf::Clamp01(weight));
    keys_[i].inTangent = tangent;
    keys_[i].outTangent = tangent;
}

}  // namespace engine
