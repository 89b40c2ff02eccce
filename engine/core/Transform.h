#pragma once
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

template <class T>
class TypeBuilder;

/// Position, rotation and scale of an object, and its place in the hierarchy.
class Transform : public Component {
private:
    // What a change of placement seldom touches comes first, beside the component's own fields, so
    // that the next cache line holds all that a setter reads and writes (see below).
    Vector3 localScale_ = Vector3::One();
    mutable Transform* nextFresh_ = nullptr;  // on the parent's list of fresh children

public:
    Transform() : Component(Kind::Transform) {}
    ~Transform() override = default;
    static void Reflect(TypeBuilder<Transform>& t);

    Vector3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p)
    {
        bool same = Same(p, localPosition_);
        localPosition_ = p;
        MarkChanged(same);
    }
    Quaternion GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { SetNormalizedLocalRotation(q.Normalized()); }
    /// SetLocalRotation(q) for a caller that holds `unit` = q.Normalized() already: stored as given.
    void SetNormalizedLocalRotation(const Quaternion& unit)
    {
        bool same = Same(unit, localRotation_);
        localRotation_ = unit;
        MarkChanged(same);
    }
    Vector3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s)
    {
        bool same = Same(s, localScale_);
        localScale_ = s;
        MarkChanged(same);
    }
    /// Local Euler angles in degrees, each read back in 0..360.
    Vector3 GetLocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& p);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& q);
    /// World Euler angles in degrees, each in 0..360 (GetRotation().EulerAngles(), kept while nothing
    /// on the way up turns: several scripts read a car's heading every frame).
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    /// The world scale, approximated when the hierarchy is skewed.
    Vector3 GetLossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return GetRotation() * Vector3::Forward(); }
    Vector3 Right() const { return GetRotation() * Vector3::Right(); }
    Vector3 Up() const { return GetRotation() * Vector3::Up(); }
    /// Turns the object so its forward axis points along `dir`.
    void SetForward(const Vector3& dir);
    void SetUp(const Vector3& dir);
    void SetRight(const Vector3& dir);

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotates a direction from local to world space (no scale).
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    /// Rotates and scales a vector from local to world space.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    /// Turns forward towards `target`, with `worldUp` as the up hint.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::Up());

    Transform* GetParent() const { return parent_; }
    /// Reparents; with `worldPositionStays` the world placement is kept, else the local one.
    /// Null moves the object to its scene's root. Refuses cycles with an error log.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* GetRoot() const;
    int ChildCount() const { return int(children_.size()); }
    /// The child at `index`, or null when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A child by name, or by a path of names separated by '/'; null when none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* parent) const;
    void DetachChildren();

    /// Set whenever position, rotation or scale changes; cleared by whoever reads it.
    bool hasChanged = false;
    /// Every real change of a transform's local placement or parent takes a stamp from a process-wide
    /// count that only grows. True when this transform or one of its ancestors changed after the count
    /// read `count` (PlacementCount() then), so a world pose worked out at that count may be stale;
    /// always true for 0.
    bool PlacedSince(uint64_t count) const { return count == 0 || ChainStamp() > count; }
    /// The current value of the placement count. Main thread only.
    static uint64_t PlacementCount() { return placementCount_; }
    /// True for the UI's rectangle transforms.
    bool PlacesUi() const { return placesUi_; }

protected:
    virtual void OnTransformParentChanged() {}
    /// Called on a real change of the local placement of a transform with `placesUi_` set.
    virtual void OnUiPlacementChanged() {}
    /// True for the UI's rectangles, whose placement changes are reported to OnUiPlacementChanged.
    bool placesUi_ = false;

private:
    friend class GameObject;
    friend class Engine;
    // `same`: the setter wrote the value already held, which moves nothing the stamp's caches read.
    void MarkChanged(bool same = false)
    {
        hasChanged = true;
        if (!same) {
            placementStamp_ = ++placementCount_;
            MarkWorldStale();
        }
        // A rectangle tells the UI which element moved, so that only its subtree is placed again.
        if (placesUi_ && !same) OnUiPlacementChanged();
    }
    // Bit for bit, so a cached world pose is kept only when it would be worked out the same.
    static bool Same(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    static bool Same(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    void RemoveChild(Transform* child);
    /// Drops the cached world pose of this transform and of everything below it.
    void MarkWorldStale()
    {
        // A stale transform has a stale subtree, so the walk stops where it finds one; below a
        // fresh one it visits only the children that filled a cache since (the rest are stale).
        if (matrixStale_ && inverseStale_ && rotationStale_ && eulerStale_ && chainStale_) return;
        matrixStale_ = inverseStale_ = rotationStale_ = eulerStale_ = chainStale_ = true;
        for (Transform* c = firstFresh_; c;) {
            Transform* next = c->nextFresh_;
            c->nextFresh_ = nullptr;
            c->listedFresh_ = false;
            c->MarkWorldStale();
            c = next;
        }
        firstFresh_ = nullptr;
    }
    /// Called as a cache is filled: the parent's walk must now reach this transform. Its parent is
    /// fresh already, as caches fill parents first.
    void NoteFresh() const
    {
        if (listedFresh_ || !parent_) return;
        listedFresh_ = true;
        nextFresh_ = parent_->firstFresh_;
        parent_->firstFresh_ = const_cast<Transform*>(this);
    }
    /// Takes `child` off this transform's list of fresh children.
    void UnlistFresh(Transform* child);
    /// The cached local-to-world matrix, worked out parents first when stale.
    const Matrix4x4& WorldMatrix() const;
    const Matrix4x4& WorldInverse() const;
    const Quaternion& WorldRotation() const;
    /// The greatest placement stamp on the way up (this transform's own included).
    uint64_t ChainStamp() const { return chainStale_ ? FindChainStamp() : chainStamp_; }
    uint64_t FindChainStamp() const;

    // The stale flags beside the change flag, the local placement, the parent and the stamps: a
    // setter, and the walk that marks a subtree stale, then touch one cache line of a transform.
    // World pose caches are read back while their flag is clear. A clear flag implies clear flags
    // on the parent chain: the caches are filled parents first and cleared over whole subtrees.
    mutable bool matrixStale_ = true;
    mutable bool inverseStale_ = true;
    mutable bool rotationStale_ = true;
    // Cleared only after the world rotation it is worked from, so a clear flag implies a clear
    // rotation flag, which in turn implies clear flags up the chain.
    mutable bool eulerStale_ = true;
    mutable bool chainStale_ = true;
    // On the parent's list of fresh children. Every child with a clear flag is on it; a listed child
    // may be stale again.
    mutable bool listedFresh_ = false;
    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Transform* parent_ = nullptr;
    uint64_t placementStamp_ = 0;
    static inline uint64_t placementCount_ = 0;
    // The list of children that filled a cache since this transform was last marked stale, linked
    // through the children's nextFresh_.
    mutable Transform* firstFresh_ = nullptr;
    std::vector<Transform*> children_;
    mutable Quaternion worldRotation_ = Quaternion::Identity();
    mutable Vector3 worldEuler_;
    mutable uint64_t chainStamp_ = 0;
    mutable Matrix4x4 worldMatrix_;
    mutable Matrix4x4 worldInverse_;
};

}  // namespace engine
