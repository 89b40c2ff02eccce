#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A waiting person: walks a boarding path to the vehicle, climbs at its end and, at the full black
/// of a screen fade of its own, leaves the scene (deactivated). Walks one path in its life.
class DancePeople : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<DancePeople>& t);

    /// Walking speed along the person's forward axis, units per second.
    static constexpr float kWalkSpeed = 0.4f;
    /// Largest turn per second while walking, degrees.
    static constexpr float kTurnSpeed = 500.0f;
    /// Horizontal distance under which a path point counts as reached.
    static constexpr float kReachDistance = 1.0f;
    /// Climbing speed along the person's up axis, units per second.
    static constexpr float kClimbSpeed = 1.0f;
    /// Distance to the last point under which the climb is over.
    static constexpr float kClimbEndDistance = 3.0f;

    void Update() override;

    /// Starts walking `points` (the first is walked to first, the last is where the climb ends).
    /// An empty path (or one whose last point is gone) cannot be walked: logged, and the person gets
    /// in at once.
    void WalkToTarget(const std::vector<engine::Ref<engine::Transform>>& points);
    /// Run by name by the screen fade at full black: the person is in and leaves the scene.
    void changeOver();

    void PlayIdle();
    void PlayClimb();
    void PlayHandUp();
    void PlayRun();
    void PlayWalk();
    void PlaySwim();
    void SetSpeed();

    /// True while the person climbs at the end of its path.
    bool IsClimbing() const;

    std::vector<std::string> danceArray;
    std::vector<engine::Ref<engine::Transform>> walkPoints;
    int nowPoint = 0;
    bool walkToTarget = false;
    std::vector<engine::Ref<engine::Transform>> directionPoint;
    bool isMale = true;

private:
    engine::Animator* Character() const;
    /// Plays `state` from a random point of its first 90 %.
    void PlayFromRandomPoint(std::string_view state);
    void Walk(engine::Transform* target, float dt);
    void BeginClimb();
    void Climb(engine::Transform* last, float dt);
};
