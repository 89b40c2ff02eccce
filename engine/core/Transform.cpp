/*
 * Keeps a transform's place in the hierarchy and derives its world placement from local position,
 * rotation and scale. World matrix, inverse, rotation, Euler angles and chain stamp are computed
 * on first request, through the parent's own cached values, and kept until their stale flag is set
 * again. World-space setters convert their argument into the parent's space and end in the local
 * setters. A transform is listed either in its parent's children or, without a parent, in its
 * scene's roots, and reparenting moves it between these lists.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
// The result points at the scene's own list, so edits through it change the real root order. It is
// null without an engine or when the handle yields no scene record.
std::vector<GameObject*>* SiblingRoots(const Transform* t)
{
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    SceneRecord* s = e->GetScene(t->GetGameObject()->GetSceneHandle());
    return s ? &s->roots : nullptr;
}
}  // namespace

void Transform::Reflect(TypeBuilder<Transform>& t)
{
    t.Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .Property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
        .Property("position", &Transform::GetPosition, &Transform::SetPosition)
        .Property("rotation", &Transform::GetRotation, &Transform::SetRotation);
}

const Matrix4x4& Transform::WorldMatrix() const
{
    if (matrixStale_) {
        // The parent's matrix goes on the left, so the local placement applies first. Under an
        // unrotated, unscaled parent at x = 10, a local x of 1 ends at world x = 11. A stale
        // parent refreshes itself first, and so on up to the root.
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        worldMatrix_ = parent_ ? parent_->WorldMatrix() * local : local;
        matrixStale_ = false;
        NoteFresh();
    }
    return worldMatrix_;
}

const Matrix4x4& Transform::WorldInverse() const
{
    if (inverseStale_) {
        // Going through WorldMatrix() brings a stale matrix up to date before it is inverted.
        worldInverse_ = WorldMatrix().Inverse();
        inverseStale_ = false;
        NoteFresh();
    }
    return worldInverse_;
}

const Quaternion& Transform::WorldRotation() const
{
    if (rotationStale_) {
        // Composed from the quaternions and not extracted from the matrix, so scale along the
        // chain cannot distort it.
        worldRotation_ = parent_ ? parent_->WorldRotation() * localRotation_ : localRotation_;
        rotationStale_ = false;
        NoteFresh();
    }
    return worldRotation_;
}

Vector3 Transform::GetEulerAngles() const
{
    if (eulerStale_) {
        worldEuler_ = WorldRotation().EulerAngles();
        eulerStale_ = false;
        NoteFresh();
    }
    return worldEuler_;
}

uint64_t Transform::FindChainStamp() const
{
    // The result is the larger of this transform's stamp and its parent's chain stamp: with 5 here
    // and 9 above it is 9, so a change higher up shows here too.
    chainStamp_ = parent_ ? std::max(placementStamp_, parent_->ChainStamp()) : placementStamp_;
    chainStale_ = false;
    NoteFresh();
    return chainStamp_;
}

Vector3 Transform::GetPosition() const
{
    // Only the parent's matrix is needed, so reading a position does not build this transform's
    // own matrix.
    return parent_ ? parent_->WorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p)
{
    // With an unrotated parent at x = 10 and scale 2, a world x of 14 is stored as local x = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::GetRotation() const
{
    return WorldRotation();
}

void Transform::SetRotation(const Quaternion& q)
{
    // Undoes the parent's rotation first: 120 degrees about Y under a parent turned 90 about Y is
    // stored as 30.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->GetRotation()) * q : q);
}

Vector3 Transform::GetLossyScale() const
{
    Vector3 s = localScale_;
    // Multiplies the scales axis by axis and ignores rotations between the levels, so under a
    // rotated, unevenly scaled parent it only approximates what the world matrix does.
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q)
{
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vector3& dir)
{
    SetRotation(Quaternion::LookRotation(dir, Vector3::Up()));
}

void Transform::SetUp(const Vector3& dir)
{
    SetRotation(Quaternion::FromToRotation(Vector3::Up(), dir));
}

void Transform::SetRight(const Vector3& dir)
{
    SetRotation(Quaternion::FromToRotation(Vector3::Right(), dir));
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    return WorldMatrix();
}

Matrix4x4 Transform::WorldToLocalMatrix() const
{
    return WorldInverse();
}

Vector3 Transform::TransformPoint(const Vector3& p) const
{
    return WorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const
{
    return WorldInverse().MultiplyPoint3x4(p);
}

Vector3 Transform::TransformDirection(const Vector3& d) const
{
    // Applies rotation alone, so the length is kept; TransformVector goes through the matrix and
    // scales as well.
    return GetRotation() * d;
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const
{
    return Quaternion::Inverse(GetRotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const
{
    return WorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const
{
    return WorldInverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& delta, Space relativeTo)
{
    if (relativeTo == Space::World)
        SetPosition(GetPosition() + delta);
    else
        SetPosition(GetPosition() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo)
{
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * GetRotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo)
{
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * GetRotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle)
{
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot: with the pivot at the origin, 180 degrees about Y takes
    // (1, 0, 0) to (-1, 0, 0). The same turn is then applied to the orientation.
    SetPosition(point + q * (GetPosition() - point));
    SetRotation(q * GetRotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp)
{
    Vector3 dir = target - GetPosition();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as
    // it was.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp)
{
    if (target) LookAt(target->GetPosition(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    if (parent == parent_) return;
    // A cycle would keep walks up the parents, such as GetRoot, from ending. A null parent is
    // valid and makes this transform a root.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("Cannot parent '" + GetName() + "' under itself or one of its children.", this);
        return;
    }
    GameObject* go = GetGameObject();
    // Read before any relinking, because OnActiveChanged at the end needs the state under the old
    // parent.
    bool wasActive = go->ActiveInHierarchy();
    // The world placement is kept only when asked for (the loader and the cloner do not).
    Vector3 pos, scale;
    Quaternion rot;
    if (worldPositionStays) {
        // These must be read while the old parent is still linked, since they are computed through
        // it.
        pos = GetPosition();
        rot = GetRotation();
        scale = GetLossyScale();
    }
    int scene = go->GetSceneHandle();

    if (parent_)
        parent_->RemoveChild(this);
    else if (auto* roots = SiblingRoots(this)) {
        // An object just made stands last among the roots: the search starts there.
        auto at = std::find(roots->rbegin(), roots->rend(), go);
        // A reverse iterator's base() lies one element past the one it refers to, hence the step
        // first: for B in [A, B, C], at.base() is C and next(at).base() is B.
        if (at != roots->rend()) roots->erase(std::next(at).base());
    }
    parent_ = parent;
    // The cached world values came through the old parent; they must be stale before the setters
    // below convert through the new one.
    MarkWorldStale();
    if (parent_) {
        parent_->children_.push_back(this);
    } else if (Engine* e = Engine::Current()) {
        go->sceneHandle_ = scene;
        if (SceneRecord* s = e->GetScene(scene)) s->roots.push_back(go);
    }

    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        if (parent_) {
            Vector3 ps = parent_->GetLossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's
            // scale is zero, the world value is stored undivided.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            SetLocalScale(Vector3(div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)));
        } else {
            SetLocalScale(scale);
        }
    }
    MarkChanged();
    ChangeStamp::Raise();  // a new parent changes the hierarchy whatever the transform's kind
    OnTransformParentChanged();
    if (Engine* e = Engine::Current()) e->OnActiveChanged(go, wasActive);
}

void Transform::UnlistFresh(Transform* child)
{
    if (!child->listedFresh_) return;
    // `link` addresses the pointer that leads to the current entry, so the head and later entries
    // are unlinked the same way.
    for (Transform** link = &firstFresh_; *link; link = &(*link)->nextFresh_)
        if (*link == child) {
            *link = child->nextFresh_;
            break;
        }
    // A child has a single nextFresh_, so it can be in one such list at a time and must leave this
    // one completely.
    child->nextFresh_ = nullptr;
    child->listedFresh_ = false;
}

// Leaves the child's parent_ untouched; the caller sets it.
void Transform::RemoveChild(Transform* child)
{
    UnlistFresh(child);
    std::erase(children_, child);
    ChangeStamp::Raise();
}

Transform* Transform::GetRoot() const
{
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)];
}

int Transform::GetSiblingIndex() const
{
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return int(it - parent_->children_.begin());
    }
    if (auto* roots = SiblingRoots(this)) {
        auto it = std::find(roots->begin(), roots->end(), GetGameObject());
        // A root that is not found in the list reports 0, as does one with no list at all.
        return it == roots->end() ? 0 : int(it - roots->begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    auto move = [index](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the erase, so `index` is the final place: moving A to 2 in [A, B, C, D]
        // gives [B, C, A, D], and 9 becomes 3, the end.
        size_t at = size_t(std::clamp(index, 0, int(list.size())));
        list.insert(list.begin() + long(at), item);
        ChangeStamp::Raise();
    };
    if (parent_)
        move(parent_->children_, this);
    else if (auto* roots = SiblingRoots(this))
        move(*roots, GetGameObject());
}

void Transform::SetAsLastSibling()
{
    // With neither parent nor root list the count of 1 gives index 0, and SetSiblingIndex then
    // finds no list to change.
    int count = parent_ ? int(parent_->children_.size()) : (SiblingRoots(this) ? int(SiblingRoots(this)->size()) : 1);
    SetSiblingIndex(count - 1);
}

// Walks down one name per level, taking the first live child that matches and never backtracking:
// if two children are called "a" and only the second holds "b", "a/b" gives null. A trailing slash
// is ignored, but a leading or doubled one looks for a child with an empty name.
Transform* Transform::Find(std::string_view path) const
{
    if (path.empty()) return nullptr;
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (!c->GetGameObject()->IsDestroyed() && c->GetGameObject()->Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself, which SetParent's check relies on; a null argument
// gives false.
bool Transform::IsChildOf(const Transform* parent) const
{
    for (const Transform* t = this; t; t = t->parent_)
        if (t == parent) return true;
    return false;
}

void Transform::DetachChildren()
{
    // Iterates over a copy, because SetParent removes each child from children_ during the loop.
    std::vector<Transform*> children = children_;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

}  // namespace engine
