#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class CharacterController;

/// Which sides of a character controller touched something during its last move (bit flags).
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b)
{
    return CollisionFlags(int(a) | int(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b)
{
    return CollisionFlags(int(a) & int(b));
}
/// True when any of `flags` is set in `value`.
constexpr bool HasAny(CollisionFlags value, CollisionFlags flags)
{
    return (int(value) & int(flags)) != 0;
}

/// One collider a character controller ran into during Move, delivered to OnControllerColliderHit of
/// the controller's object. Pointers are valid during the callback.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;      ///< what was hit
    Rigidbody* rigidbody = nullptr;    ///< its body, or null
    GameObject* gameObject = nullptr;  ///< the hit collider's object
    Transform* transform = nullptr;    ///< its transform
    Vector3 point;                     ///< world point of the touch
    Vector3 normal;                    ///< surface normal there, pointing at the controller
    Vector3 moveDirection;             ///< unit direction the controller was moving in
    float moveLength = 0.0f;           ///< how far it was still going to move when it touched
};

/// An upright capsule moved by the game rather than by forces. Move slides it along what it runs
/// into: walls deflect the motion, slopes up to `slopeLimit` can be walked, steps up to `stepOffset`
/// are climbed. It stands in the world like a kinematic body: bodies bump into it and triggers see it.
class CharacterController : public Collider {
public:
    static void Reflect(TypeBuilder<CharacterController>& t);

    /// Moves by `motion` (world space, not scaled by time) and returns what was touched.
    /// Hits are reported to OnControllerColliderHit of the controller's object before it returns.
    CollisionFlags Move(Vector3 motion);
    /// Moves at `speed` units per second for this frame, with gravity; returns whether it is grounded.
    bool SimpleMove(Vector3 speed);

    /// True when the last move touched ground below.
    bool IsGrounded() const { return HasAny(flags_, CollisionFlags::Below); }
    /// What the last move touched.
    CollisionFlags GetCollisionFlags() const { return flags_; }
    /// The velocity of the last move (distance moved over the frame time).
    Vector3 GetVelocity() const { return velocity_; }

    /// Full height of the capsule including the caps (default 2).
    float GetHeight() const { return height_; }
    void SetHeight(float height);
    /// Radius (default 0.5).
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);
    /// Steepest walkable slope, degrees (default 45).
    float GetSlopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    /// Highest step climbed without jumping (default 0.3).
    float GetStepOffset() const { return stepOffset_; }
    void SetStepOffset(float height);
    /// Thickness of the contact shell (default 0.08), kept as state; moves keep a fixed 0.01 gap.
    float GetSkinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);
    /// Moves shorter than this are not carried out (default 0.001).
    float GetMinMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float distance);
    /// Whether bodies and other controllers collide with this one (default true).
    bool GetDetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    ColliderShape Shape() const override;

private:
    struct Hit {
        Collider* collider = nullptr;
        Vector3 point;
        Vector3 normal;
        Vector3 direction;
        float remaining = 0.0f;
    };
    // Sweeps the capsule centred at `pos` along `motion`, sliding along what it meets for up to a
    // few bounces. `slide` false stops at the first hit. Adds hits and flags.
    Vector3 SlideMove(Vector3 pos, Vector3 motion, bool slide, std::vector<Hit>& hits);
    Vector3 Depenetrate(Vector3 pos);
    void AddFlagFor(Vector3 normal);

    float height_ = 2.0f;
    float radius_ = 0.5f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    bool detectCollisions_ = true;
    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0.0f;
};

}  // namespace engine
