/*
 * Converts between anchors, pivot, size delta and anchored position on one side and the
 * Transform's local position on the other. Absorb takes over a local position written from
 * outside, and Place writes the local position from the anchored one, so setters absorb first,
 * change their fields, then place. Rectangles are not stored but computed on demand, from the
 * parent's where anchors stretch. Elements driven by a canvas take their values from the screen
 * instead. An element whose shape or placement inputs changed is queued in placed_.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {
// Exact comparison is enough, as the local position is checked against the value last written or
// absorbed. z plays no part.
bool Moved(Vector3 local, Vector2 placed)
{
    return local.x != placed.x || local.y != placed.y;
}

// Unlike ==, this finds a NaN equal to itself, so one does not count as a change each time.
// Vector2 has to be exactly 8 trivially copyable bytes for the cast to compile.
bool SameBits(Vector2 a, Vector2 b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& t)
{
    t.Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("offsetMin", &RectTransform::GetOffsetMin, &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::GetOffsetMax, &RectTransform::SetOffsetMax);
}

RectTransform::~RectTransform()
{
    // Leaves the queue first, so placed_ keeps no pointer to a destroyed element.
    Unqueue();
    if (parts_.layoutGroup || parts_.fitter) LayoutRebuilder::Untrack(this);
}

void RectTransform::MarkPlaced() const
{
    // queued_ is the element's index in placed_, or negative when it is not queued; each element
    // has at most one entry.
    if (queued_ >= 0) return;
    queued_ = int(placed_.size());
    placed_.push_back(const_cast<RectTransform*>(this));
}

void RectTransform::Unqueue() const
{
    if (queued_ < 0) return;
    // Erasing would shift the indices other elements hold, so the slot is nulled and only trailing
    // nulls are popped. From [A, B, C], removing B gives [A, null, C]; removing C then leaves [A].
    placed_[size_t(queued_)] = nullptr;
    queued_ = -1;
    while (!placed_.empty() && !placed_.back()) placed_.pop_back();
}

RectTransform* RectTransform::Of(const Component* c)
{
    return c ? Cast(c->GetTransform()) : nullptr;
}

RectTransform* RectTransform::GetParentRect() const
{
    return Cast(GetParent());
}

// ---------------------------------------------------------------- placement

bool RectTransform::DrivenByCanvas() const
{
    return parts_.canvas && parts_.canvas->DrivesItsRect();
}

// Requires a canvas in parts_. Position, size and scale are overwritten rather than absorbed, so
// outside changes to them do not last.
void RectTransform::DriveFromCanvas() const
{
    auto* self = const_cast<RectTransform*>(this);
    Vector2 screen = Canvas::ScreenSize();
    float s = parts_.canvas->GetScaleFactor();
    Reshape(self->anchorMin_, Vector2::Zero());
    Reshape(self->anchorMax_, Vector2::Zero());
    Reshape(self->pivot_, Vector2(0.5f, 0.5f));
    // The local scale s multiplies this back up to the screen: 1920 pixels at s = 2 give a size of
    // 960.
    Reshape(self->sizeDelta_, Vector2(screen.x / s, screen.y / s));
    Vector2 centre(screen.x * 0.5f, screen.y * 0.5f);
    anchoredPosition_ = centre;
    Vector3 lp = GetLocalPosition();
    if (Moved(lp, centre)) self->SetLocalPosition(Vector3(centre.x, centre.y, lp.z));
    Vector3 scale(s, s, 1.0f);
    Vector3 ls = GetLocalScale();
    if (ls.x != scale.x || ls.y != scale.y || ls.z != scale.z) self->SetLocalScale(scale);
    // With a zero reference, the anchored and local positions are the same point.
    placedRef_ = Vector2::Zero();
    placedLocal_ = centre;
}

void RectTransform::Absorb() const
{
    Vector3 lp = GetLocalPosition();
    if (Moved(lp, placedLocal_)) {
        // With a reference of (100, 50), a local position moved to (130, 40) becomes the anchored
        // position (30, -10).
        anchoredPosition_ = Vector2(lp.x, lp.y) - placedRef_;
        placedLocal_ = Vector2(lp.x, lp.y);
    }
}

// Callers absorb outside moves beforehand; otherwise the write below would discard them.
void RectTransform::Place(Vector2 parentRef) const
{
    if (DrivenByCanvas()) {
        DriveFromCanvas();
        return;
    }
    MarkIfReshaped(parentRef);
    Vector2 want = parentRef + anchoredPosition_;
    Vector3 lp = GetLocalPosition();
    // Writes only on a difference and keeps z, which anchoring does not control.
    if (Moved(lp, want)) const_cast<RectTransform*>(this)->SetLocalPosition(Vector3(want.x, want.y, lp.z));
    placedRef_ = parentRef;
    placedLocal_ = want;
}

void RectTransform::Reshape(float& field, float v) const
{
    // The flag is only raised here, so a change survives later calls with equal values until
    // MarkIfReshaped consumes it.
    if (std::bit_cast<uint32_t>(field) != std::bit_cast<uint32_t>(v)) reshaped_ = true;
    field = v;
}

void RectTransform::Reshape(Vector2& field, Vector2 v) const
{
    if (!SameBits(field, v)) reshaped_ = true;
    field = v;
}

void RectTransform::MarkIfReshaped(Vector2 parentRef) const
{
    // The rectangle may have changed even where its position did not; layout groups and HUD code
    // write the same values every frame, and those must leave the walk of the frame reusable.
    // Compared bit for bit: a value whose bits changed (even -0 for 0) places the element again,
    // which is always right; only unchanged bits leave it.
    if (!reshaped_ && SameBits(parentRef, shapeRef_) && SameBits(anchoredPosition_, shapeAnchored_)) return;
    shapeRef_ = parentRef;
    shapeAnchored_ = anchoredPosition_;
    reshaped_ = false;
    MarkPlaced();
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const
{
    Vector2 span = anchorMax_ - anchorMin_;
    // Between separate anchors the pivot picks the point. In a parent rectangle at (-200, -100)
    // sized 400 by 200, both anchors at (0, 1) give (-200, 100), the upper-left corner.
    Vector2 f(anchorMin_.x + span.x * pivot_.x, anchorMin_.y + span.y * pivot_.y);
    return Vector2(parentRect.x + parentRect.width * f.x, parentRect.y + parentRect.height * f.y);
}

Rect RectTransform::ParentRect() const
{
    RectTransform* p = GetParentRect();
    return p ? p->GetRect() : Rect();
}

void RectTransform::PlaceIn(const Rect& parentRect) const
{
    if (DrivenByCanvas()) {
        DriveFromCanvas();
        return;
    }
    Absorb();
    Place(AnchorReference(parentRect));
}

void RectTransform::UpdatePlacement() const
{
    std::vector<const RectTransform*> chain;
    // Collected from this element up and walked in reverse, since each element's reference point
    // needs its parent's rectangle.
    for (const RectTransform* r = this; r; r = r->GetParentRect()) chain.push_back(r);
    Rect parentRect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->PlaceIn(parentRect);
        // Computed after PlaceIn, which may have refreshed a canvas-driven size.
        parentRect = (*it)->ComputeRect(parentRect.Size());
    }
}

void RectTransform::OnTransformParentChanged()
{
    Rect pr = ParentRect();
    Vector2 ref = AnchorReference(pr);
    Vector3 lp = GetLocalPosition();
    if (Moved(lp, placedLocal_)) {
        // The reparent kept the world position: the new local position decides the anchored one.
        anchoredPosition_ = Vector2(lp.x, lp.y) - ref;
        placedRef_ = ref;
        placedLocal_ = Vector2(lp.x, lp.y);
    } else {
        // The local position did not change, so the anchored position is kept and applied to the
        // new parent's reference.
        Place(ref);
    }
}

// ---------------------------------------------------------------- values

Vector2 RectTransform::GetAnchorMin() const
{
    // Refreshes first, so the answer follows the current screen size and scale factor.
    if (DrivenByCanvas()) DriveFromCanvas();
    return anchorMin_;
}

void RectTransform::SetAnchorMin(Vector2 v)
{
    // Has to run while placedRef_ still matches the old anchors. The anchored position is then
    // kept, so the element moves along with its new reference point.
    Absorb();
    Reshape(anchorMin_, v);
    Place(AnchorReference(ParentRect()));
}

Vector2 RectTransform::GetAnchorMax() const
{
    if (DrivenByCanvas()) DriveFromCanvas();
    return anchorMax_;
}

void RectTransform::SetAnchorMax(Vector2 v)
{
    Absorb();
    Reshape(anchorMax_, v);
    Place(AnchorReference(ParentRect()));
}

Vector2 RectTransform::GetPivot() const
{
    if (DrivenByCanvas()) DriveFromCanvas();
    return pivot_;
}

void RectTransform::SetPivot(Vector2 v)
{
    Absorb();
    Reshape(pivot_, v);
    Place(AnchorReference(ParentRect()));
}

Vector2 RectTransform::GetSizeDelta() const
{
    if (DrivenByCanvas()) DriveFromCanvas();
    return sizeDelta_;
}

void RectTransform::SetSizeDelta(Vector2 v)
{
    Absorb();
    Reshape(sizeDelta_, v);
    Place(AnchorReference(ParentRect()));
}

Vector2 RectTransform::GetAnchoredPosition() const
{
    if (DrivenByCanvas()) DriveFromCanvas();
    Absorb();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v)
{
    Absorb();
    anchoredPosition_ = v;
    Place(AnchorReference(ParentRect()));
}

Vector3 RectTransform::GetAnchoredPosition3D() const
{
    Vector2 a = GetAnchoredPosition();
    return Vector3(a.x, a.y, GetLocalPosition().z);
}

void RectTransform::SetAnchoredPosition3D(Vector3 v)
{
    Absorb();
    anchoredPosition_ = Vector2(v.x, v.y);
    Vector3 lp = GetLocalPosition();
    // x and y are written back unchanged; Place then moves them and keeps the new z.
    if (lp.z != v.z) SetLocalPosition(Vector3(lp.x, lp.y, v.z));
    Place(AnchorReference(ParentRect()));
}

Vector2 RectTransform::GetOffsetMin() const
{
    Vector2 a = GetAnchoredPosition();
    return a - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v)
{
    // Moves the lower-left corner and leaves the opposite one. On one axis with size 100, pivot
    // 0.5 and anchored 10, the offsets are -40 and 60; setting -20 gives size 80 and anchored 20,
    // so the maximum stays 60. GetOffsetMin absorbs on the way.
    Vector2 offset = v - GetOffsetMin();
    Reshape(sizeDelta_, sizeDelta_ - offset);
    anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
    Place(AnchorReference(ParentRect()));
}

Vector2 RectTransform::GetOffsetMax() const
{
    Vector2 a = GetAnchoredPosition();
    return a + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v)
{
    Vector2 offset = v - GetOffsetMax();
    // Here the size grows with the offset, and the pivot's share of it moves the anchored
    // position, which leaves the lower-left corner in place.
    Reshape(sizeDelta_, sizeDelta_ + offset);
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Place(AnchorReference(ParentRect()));
}

Rect RectTransform::ComputeRect(Vector2 parentSize) const
{
    Vector2 span = anchorMax_ - anchorMin_;
    Vector2 size(parentSize.x * span.x + sizeDelta_.x, parentSize.y * span.y + sizeDelta_.y);
    // The origin is the pivot. A parent width of 400, full stretch, size delta -20 and pivot 0.5
    // give width 380 starting at x = -190.
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Rect RectTransform::GetRect() const
{
    if (DrivenByCanvas()) {
        DriveFromCanvas();
        return ComputeRect(Vector2::Zero());
    }
    // Anchors at one point take no share of the parent's size: the chain above need not be resolved
    // (HUD elements are moved every frame, and each move asks for the parent's rectangle).
    if (anchorMin_.x == anchorMax_.x && anchorMin_.y == anchorMax_.y) return ComputeRect(Vector2::Zero());
    return ComputeRect(ParentRect().Size());
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    int i = int(axis);
    Vector2 parentSize = ParentRect().Size();
    Absorb();
    // Subtracts the share the anchors already take: for size 250 in a parent of 400 with anchors
    // 0.25 and 0.75, the delta is 50.
    Reshape(sizeDelta_[i], size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]));
    Place(AnchorReference(ParentRect()));
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size)
{
    int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    Absorb();
    float anchor = end ? 1.0f : 0.0f;
    Reshape(anchorMin_[axis], anchor);
    Reshape(anchorMax_[axis], anchor);
    Reshape(sizeDelta_[axis], size);
    // An inset of 10 with size 100 and pivot 0.5 gives 60 from the left or bottom and -60 from the
    // right or top.
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    Place(AnchorReference(ParentRect()));
}

// ---------------------------------------------------------------- corners and screen points

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    Rect r = GetRect();
    // The order is lower left, upper left, upper right, lower right.
    return {Vector3(r.XMin(), r.YMin(), 0), Vector3(r.XMin(), r.YMax(), 0), Vector3(r.XMax(), r.YMax(), 0),
            Vector3(r.XMax(), r.YMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    // The matrix depends on the local positions of the whole chain, so these are brought up to
    // date first.
    UpdatePlacement();
    std::array<Vector3, 4> c = GetLocalCorners();
    Matrix4x4 m = LocalToWorldMatrix();
    for (auto& p : c) p = m.MultiplyPoint3x4(p);
    return c;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const
{
    UpdatePlacement();
    // Screen-space canvases place their elements in screen pixels; a point maps back along the view axis.
    Matrix4x4 m = LocalToWorldMatrix();
    Vector3 o = m.MultiplyPoint3x4(Vector3::Zero());
    Vector3 ex = m.MultiplyVector(Vector3(1, 0, 0));
    Vector3 ey = m.MultiplyVector(Vector3(0, 1, 0));
    float det = ex.x * ey.y - ex.y * ey.x;
    // The transformed axes are parallel or collapsed on screen, as with a zero scale, so no unique
    // point exists; localPoint stays as it was.
    if (std::fabs(det) < 1e-12f) return false;
    float dx = screenPoint.x - o.x;
    float dy = screenPoint.y - o.y;
    // Solves (dx, dy) = x * ex + y * ey. With scale 2 and origin (100, 50), the screen point (140,
    // 70) gives (20, 10).
    localPoint = Vector2((dx * ey.y - dy * ey.x) / det, (ex.x * dy - ex.y * dx) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const
{
    Vector2 local;
    // A rectangle that cannot be mapped back contains no point.
    return ScreenPointToLocalPoint(screenPoint, local) && GetRect().Contains(local);
}

Vector2 RectTransform::ScreenCenter() const
{
    UpdatePlacement();
    // The rectangle's centre matches the element's own origin only when the pivot is (0.5, 0.5),
    // hence the transform of the centre.
    Vector3 c = TransformPoint(Vector3(GetRect().Center(), 0));
    return Vector2(c.x, c.y);
}

}  // namespace engine
