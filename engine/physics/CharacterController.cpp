/*
 * Moves an upright capsule by sweeping it through the physics world. Move pushes it out of
 * overlaps, then rises, goes level and falls in separate SlideMove calls; a blocked level part may
 * be tried again from a raised position to climb a step. Those calls share one hit list and add to
 * flags_, which IsGrounded reads until a later move replaces it. The transform is written once the
 * final position is known, and the hit callbacks come after that. SimpleMove wraps Move and
 * carries a falling speed between calls.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kGap = 0.01f;  // distance kept to whatever the capsule touches
constexpr int kMaxBounces = 4;

}  // namespace

void CharacterController::Reflect(TypeBuilder<CharacterController>& t)
{
    t.Property("height", &CharacterController::GetHeight, &CharacterController::SetHeight)
        .Property("radius", &CharacterController::GetRadius, &CharacterController::SetRadius)
        .Property("slopeLimit", &CharacterController::GetSlopeLimit, &CharacterController::SetSlopeLimit)
        .Property("stepOffset", &CharacterController::GetStepOffset, &CharacterController::SetStepOffset)
        .Property("skinWidth", &CharacterController::GetSkinWidth, &CharacterController::SetSkinWidth)
        .Property("minMoveDistance", &CharacterController::GetMinMoveDistance, &CharacterController::SetMinMoveDistance)
        .Property("detectCollisions", &CharacterController::GetDetectCollisions,
                  &CharacterController::SetDetectCollisions);
}

void CharacterController::SetHeight(float height)
{
    // Less than two radii is accepted here; CapsuleOf raises it when it builds the query shape.
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius)
{
    radius_ = std::max(radius, 1e-3f);
    ShapeChanged();
}

void CharacterController::SetDetectCollisions(bool detect)
{
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    ShapeChanged();  // the world looks at which pairs may touch again
}

void CharacterController::SetSlopeLimit(float degrees)
{
    slopeLimit_ = std::clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::SetStepOffset(float height)
{
    stepOffset_ = std::max(height, 0.0f);
}

void CharacterController::SetSkinWidth(float width)
{
    skinWidth_ = std::max(width, 0.0f);
}

void CharacterController::SetMinMoveDistance(float distance)
{
    minMoveDistance_ = std::max(distance, 0.0f);
}

ColliderShape CharacterController::Shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    s.direction = 1;
    return s;
}

namespace {

struct Capsule {
    PhysicsQueryShape shape;
    float half = 0.0f;  // half the length of the straight part
};

// World size of the capsule. The larger of the x and z scales sets the radius, and the height is
// at least two radii: radius 0.5 and height 2 under scale (3, 1, 1) give 1.5 and max(2, 3) = 3.
Capsule CapsuleOf(const Transform* t, float radius, float height)
{
    Vector3 s = t->GetLossyScale();
    Capsule c;
    c.shape.kind = PhysicsQueryShape::Kind::Capsule;
    c.shape.radius = radius * std::max(std::fabs(s.x), std::fabs(s.z));
    c.shape.height = std::max(height * std::fabs(s.y), 2.0f * c.shape.radius);
    c.half = 0.5f * c.shape.height - c.shape.radius;
    return c;
}

PhysicsQueryFilter FilterFor(const CharacterController* cc)
{
    PhysicsQueryFilter f;
    f.triggers = QueryTriggerInteraction::Ignore;
    f.ignoreObject = cc->GetGameObject();
    f.matrixLayer = cc->GetGameObject()->GetLayer();
    f.rejectSeparating = true;
    return f;
}

}  // namespace

// Adds to flags_, so one move can report several sides. The 0.1 limit does not depend on
// slopeLimit_: a 60 degree slope has normal.y 0.5 and still counts as Below.
void CharacterController::AddFlagFor(Vector3 normal)
{
    // Where the other surface faces decides which side of the capsule it touched.
    if (normal.y > 0.1f)
        flags_ = flags_ | CollisionFlags::Below;
    else if (normal.y < -0.1f)
        flags_ = flags_ | CollisionFlags::Above;
    else
        flags_ = flags_ | CollisionFlags::Sides;
}

Vector3 CharacterController::SlideMove(Vector3 pos, Vector3 motion, bool slide, std::vector<Hit>& hits)
{
    PhysicsSystem* sys = PhysicsSystem::Current();
    Capsule cap = CapsuleOf(GetTransform(), radius_, height_);
    PhysicsQueryFilter filter = FilterFor(this);
    float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad);
    bool horizontal = std::fabs(motion.y) < 1e-6f;
    Vector3 remaining = motion;
    for (int i = 0; i < kMaxBounces; ++i) {
        float len = remaining.Magnitude();
        if (len < 1e-6f) break;
        Vector3 dir = remaining / len;
        RaycastHit hit;
        // Looks kGap past the motion, so a surface just beyond its end still holds the capsule
        // off. With len 1 and a hit at 1.005, travel is 0.995 and the 0.01 gap remains.
        if (!sys->Sweep(cap.shape, pos, dir, len + kGap, filter, &hit)) {
            pos = pos + remaining;
            break;
        }
        float travel = std::clamp(hit.distance - kGap, 0.0f, len);
        pos = pos + dir * travel;
        hits.push_back({hit.collider, hit.point, hit.normal, dir, len - travel});
        AddFlagFor(hit.normal);
        if (!slide) break;
        remaining = dir * (len - travel);
        // Takes out the part pointing into the surface. From (1, 0, 0), a 30 degree slope with
        // normal (-0.5, 0.866, 0) leaves (0.75, 0.433, 0), which climbs. A 60 degree slope leaves
        // (0.25, 0.433, 0), and under a 45 degree limit its y is then cleared.
        remaining = remaining - hit.normal * Vector3::Dot(remaining, hit.normal);
        // Walls too steep to walk deflect a level move sideways, never up them.
        if (horizontal && hit.normal.y < walkable && remaining.y > 0.0f) remaining.y = 0.0f;
    }
    return pos;
}

// Pushes out along the deepest overlap, then queries again, because that push can change the other
// overlaps. After four passes the position is returned even if some overlap is left.
Vector3 CharacterController::Depenetrate(Vector3 pos)
{
    PhysicsSystem* sys = PhysicsSystem::Current();
    Capsule cap = CapsuleOf(GetTransform(), radius_, height_);
    PhysicsQueryFilter filter = FilterFor(this);
    filter.rejectSeparating = false;
    for (int i = 0; i < kMaxBounces; ++i) {
        std::vector<PhysicsPenetration> pens = sys->Penetrations(cap.shape, pos, filter);
        if (pens.empty()) break;
        auto deepest = std::max_element(
            pens.begin(), pens.end(),
            [](const PhysicsPenetration& a, const PhysicsPenetration& b) { return a.depth < b.depth; });
        pos = pos + deepest->normal * (deepest->depth + kGap);
    }
    return pos;
}

CollisionFlags CharacterController::Move(Vector3 motion)
{
    Transform* t = GetTransform();
    PhysicsSystem* sys = PhysicsSystem::Current();
    float dt = Time::DeltaTime();
    if (!sys || !State() || !IsActiveAndEnabled()) {
        t->SetPosition(t->GetPosition() + motion);
        velocity_ = dt > 0.0f ? motion / dt : Vector3::Zero();
        flags_ = CollisionFlags::None;
        return flags_;
    }
    if (motion.Magnitude() < minMoveDistance_) {
        velocity_ = Vector3::Zero();
        // flags_ keeps the previous move's result, so a standing controller stays grounded through
        // frames with almost no motion.
        return flags_;
    }
    // Has to be read before flags_ is cleared below; the step test needs the previous move's
    // answer.
    bool wasGrounded = IsGrounded();
    // Sweeps work on the capsule's world centre, not the object's position, so only the difference
    // between end and start is added to the transform later.
    Vector3 start = t->GetPosition() + t->GetRotation() * Vector3::Scale(t->GetLossyScale(), GetCenter());
    Vector3 pos = Depenetrate(start);
    flags_ = CollisionFlags::None;
    std::vector<Hit> hits;

    Vector3 level(motion.x, 0.0f, motion.z);
    float vertical = motion.y;
    if (vertical > 0.0f) pos = SlideMove(pos, Vector3(0.0f, vertical, 0.0f), true, hits);
    float fall = vertical < 0.0f ? -vertical : 0.0f;
    Vector3 base = pos;
    CollisionFlags baseFlags = flags_;
    size_t baseHits = hits.size();

    // First the plain move: along the ground, then down.
    pos = SlideMove(base, level, true, hits);
    auto progress = [&](Vector3 p) { return Vector2(p.x - base.x, p.z - base.z).Magnitude(); };
    bool blocked = progress(pos) < level.Magnitude() * 0.999f;
    if (fall > 0.0f) pos = SlideMove(pos, Vector3(0.0f, -fall, 0.0f), true, hits);

    // Blocked on level ground: try climbing a step. Rise by the step height, move, settle back
    // down; keep that only when it got further and landed on walkable ground.
    if (blocked && stepOffset_ > 0.0f && (wasGrounded || vertical <= 0.0f)) {
        // Only the hits of the rise carry over, so touches of the plain move go unreported if the
        // step is kept.
        std::vector<Hit> stepHits(hits.begin(), hits.begin() + std::ptrdiff_t(baseHits));
        CollisionFlags plainFlags = flags_;
        flags_ = baseFlags;
        std::vector<Hit> ignored;
        Vector3 raised = SlideMove(base, Vector3(0.0f, stepOffset_, 0.0f), false, ignored);
        flags_ = baseFlags;
        // The way down uses the real rise. If a ceiling stops a 0.3 step at 0.2 and the fall is
        // 0.05, the capsule goes down 0.25.
        float lift = raised.y - base.y;
        Vector3 stepped = SlideMove(raised, level, true, stepHits);
        size_t beforeDown = stepHits.size();
        stepped = SlideMove(stepped, Vector3(0.0f, -(lift + fall), 0.0f), false, stepHits);
        float walkable = std::cos(slopeLimit_ * Mathf::Deg2Rad);
        // Only a hit added by the downward sweep is a landing; otherwise back() could be a wall
        // met earlier.
        bool landed = stepHits.size() > beforeDown && stepHits.back().normal.y >= walkable;
        if (landed && progress(stepped) > progress(pos) + 1e-4f) {
            pos = stepped;
            hits = std::move(stepHits);
        } else {
            flags_ = plainFlags;
        }
    }

    Vector3 moved = pos - start;
    t->SetPosition(t->GetPosition() + moved);
    velocity_ = dt > 0.0f ? moved / dt : Vector3::Zero();
    sys->SyncCollider(this);

    if (!hits.empty()) {
        // Handles first: a callback may destroy what later hits point at.
        std::vector<Ref<Collider>> touched;
        for (const Hit& h : hits) touched.emplace_back(h.collider);
        std::vector<Ref<Behaviour>> receivers;
        for (Behaviour* b : GetGameObject()->GetComponents<Behaviour>())
            if (!dynamic_cast<Collider*>(b) && !dynamic_cast<Rigidbody*>(b)) receivers.emplace_back(b);
        Ref<CharacterController> self(this);
        for (size_t i = 0; i < hits.size(); ++i) {
            const Hit& h = hits[i];
            Collider* other = touched[i].Get();
            if (!self) break;
            if (!other) continue;
            ControllerColliderHit hit;
            hit.controller = this;
            hit.collider = other;
            hit.rigidbody = other->GetAttachedRigidbody();
            hit.gameObject = other->GetGameObject();
            hit.transform = other->GetTransform();
            hit.point = h.point;
            hit.normal = h.normal;
            hit.moveDirection = h.direction;
            hit.moveLength = h.remaining;
            for (auto& ref : receivers) {
                // A receiver called earlier for this same hit may have destroyed the collider or
                // the controller, so both are tested before each call.
                if (!touched[i] || !self) break;
                if (Behaviour* b = ref.Get()) b->OnControllerColliderHit(hit);
            }
        }
    }
    return flags_;
}

bool CharacterController::SimpleMove(Vector3 speed)
{
    float dt = Time::DeltaTime();
    Vector3 g = Physics::GetGravity();
    // Gravity is still added after this reset, so a standing controller keeps touching the ground.
    // With gravity -9.81 and dt 0.02 it moves down about 0.004, and the sweep's extra 0.01 reaches
    // ground one gap away.
    if (IsGrounded()) fallSpeed_ = 0.0f;
    fallSpeed_ += g.y * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    // Also cleared on landing, since a separate Move before the next call could drop the Below
    // flag and let the old speed carry on.
    if (IsGrounded()) fallSpeed_ = 0.0f;
    return IsGrounded();
}

}  // namespace engine
