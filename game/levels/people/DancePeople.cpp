/*
 * Moves a person along a path, lifts it at the end and takes it out of the scene. WalkToTarget
 * stores the path and sets walkToTarget; Update then walks towards each point before the last,
 * switches once through BeginClimb, and climbs until a screen fade calls changeOver. nowPoint is
 * the whole progress state: below the last index the person walks, at it the person climbs. The
 * Play methods set animations only and leave this movement alone.
 */
#include "game/levels/people/DancePeople.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "game/core/FadeEffect.h"

using engine::Transform;
using engine::Vector3;

void DancePeople::Reflect(engine::TypeBuilder<DancePeople>& t)
{
    t.Field("danceArray", &DancePeople::danceArray)
        .Field("walkPoints", &DancePeople::walkPoints)
        .Field("nowPoint", &DancePeople::nowPoint)
        .Field("walkToTarget", &DancePeople::walkToTarget)
        .Field("directionPoint", &DancePeople::directionPoint)
        .Field("isMale", &DancePeople::isMale)
        .Method("changeOver", &DancePeople::changeOver)
        .Method("PlayIdle", &DancePeople::PlayIdle)
        .Method("PlayClimb", &DancePeople::PlayClimb)
        .Method("PlayHandUp", &DancePeople::PlayHandUp)
        .Method("PlayRun", &DancePeople::PlayRun)
        .Method("PlayWalk", &DancePeople::PlayWalk)
        .Method("PlaySwim", &DancePeople::PlaySwim)
        .Method("SetSpeed", &DancePeople::SetSpeed);
}

// Searched for on each call and null when the person has no Animator; callers check, so such a
// person still moves, just without animation.
engine::Animator* DancePeople::Character() const
{
    return GetGameObject()->GetComponentInChildren<engine::Animator>();
}

void DancePeople::WalkToTarget(const std::vector<engine::Ref<Transform>>& points)
{
    // nowPoint is not set back to 0 here, which is why a person can walk just one path.
    walkPoints = points;
    if (walkPoints.empty() || !walkPoints.back()) {
        engine::Log::Warning("DancePeople: " + GetGameObject()->Name() + " has no path to walk; it gets in at once",
                             GetGameObject());
        changeOver();
        return;
    }
    walkToTarget = true;
    if (engine::Animator* a = Character()) a->CrossFadeInFixedTime("run", 0.1f);
}

void DancePeople::changeOver()
{
    // Deactivating is also the signal to BusParkMission, which counts an inactive passenger as in.
    walkToTarget = false;
    GetGameObject()->SetActive(false);
}

bool DancePeople::IsClimbing() const
{
    return walkToTarget && !walkPoints.empty() && nowPoint >= int(walkPoints.size()) - 1;
}

void DancePeople::Update()
{
    if (!walkToTarget) return;
    // For an empty path this is -1, which the next line turns into a null end.
    const int last = int(walkPoints.size()) - 1;
    Transform* end = last >= 0 ? walkPoints[last].Get() : nullptr;
    if (!end) {
        // The vehicle that carried the path is gone: nothing left to walk to.
        engine::Log::Warning("DancePeople: the path of " + GetGameObject()->Name() + " is gone; it gets in at once",
                             GetGameObject());
        changeOver();
        return;
    }
    const float dt = engine::Time::DeltaTime();
    // With four points, indexes 0 to 2 are walked to and index 3 is the climb.
    if (nowPoint < last) {
        Transform* target = walkPoints[nowPoint].Get();
        if (target)
            Walk(target, dt);
        else
            ++nowPoint;  // a point that is gone is passed over
        // Checked inside the walking branch so that BeginClimb runs in the one frame in which
        // nowPoint reaches the last index.
        if (nowPoint >= last) BeginClimb();
        return;
    }
    Climb(end, dt);
}

void DancePeople::Walk(Transform* target, float dt)
{
    Transform* self = GetTransform();
    Vector3 to = target->GetPosition() - self->GetPosition();
    // Height is ignored, so the person stays upright and a point above or below can still be
    // reached.
    to.y = 0;
    // Standing right on the point leaves no direction to look in, so the turn is skipped.
    if (to.SqrMagnitude() > 1e-12f) {
        engine::Quaternion facing = engine::Quaternion::LookRotation(to, Vector3::Up());
        self->SetRotation(engine::Quaternion::RotateTowards(self->GetRotation(), facing, kTurnSpeed * dt));
    }
    // Moves along its own facing, not straight at the point, so a person still turning walks a
    // curve. At a frame time of 0.02 s it turns at most 10 degrees and advances 0.008 units.
    self->Translate(Vector3::Forward() * (kWalkSpeed * dt), engine::Space::Self);
    Vector3 left = target->GetPosition() - self->GetPosition();
    left.y = 0;
    if (left.Magnitude() < kReachDistance) ++nowPoint;
}

void DancePeople::BeginClimb()
{
    Transform* self = GetTransform();
    Transform* first = walkPoints.front().Get();
    Transform* second = walkPoints.size() > 1 ? walkPoints[1].Get() : nullptr;
    if (first && second) {
        // The climb faces along the first leg of the path, whatever way the person arrived: points
        // (0,0,0) and (0,1,2) give (0,0,2). If either point is gone, the rotation stays as it is.
        Vector3 dir = second->GetPosition() - first->GetPosition();
        dir.y = 0;
        if (dir.SqrMagnitude() > 1e-12f) self->SetRotation(engine::Quaternion::LookRotation(dir, Vector3::Up()));
    }
    if (engine::Animator* a = Character()) a->Play("ClimbUp");
    // Safe to dereference because Update has just checked the last point. Only x and z are taken
    // from it, so the person stands directly beneath or above it and rises from its own height.
    Vector3 p = walkPoints.back()->GetPosition();
    p.y = self->GetPosition().y;
    self->SetPosition(p);
}

void DancePeople::Climb(Transform* last, float dt)
{
    Transform* self = GetTransform();
    self->Translate(Vector3::Up() * (kClimbSpeed * dt), engine::Space::Self);
    // The climber only rises: one that is already above the point would never come within reach.
    const bool near = (self->GetPosition() - last->GetPosition()).Magnitude() < kClimbEndDistance;
    const bool above = self->GetPosition().y > last->GetPosition().y;
    // A running fade ignores the request, so it is repeated until a fade of its own takes it.
    if (near || above) FadeEffect::DoFade(0.5f, GetGameObject(), "changeOver", 0.0f);
}

void DancePeople::PlayFromRandomPoint(std::string_view state)
{
    // The random start keeps people who share a state from moving in step.
    if (engine::Animator* a = Character()) a->Play(state, -1, engine::Random::Global().Range(0.0f, 0.9f));
}

void DancePeople::PlayIdle()
{
    PlayFromRandomPoint("IdleStand");
}

void DancePeople::PlayClimb()
{
    PlayFromRandomPoint("ClimbUp");
}

void DancePeople::PlayHandUp()
{
    PlayFromRandomPoint("Gesture_Hand_up_look_around");
}

void DancePeople::PlayRun()
{
    PlayFromRandomPoint("run");
}

void DancePeople::PlayWalk()
{
    PlayFromRandomPoint("IdleWalk");
}

void DancePeople::PlaySwim()
{
    PlayFromRandomPoint("SwimIdle");
}

// Takes no speed: it sets the animator's playback speed to 1.
void DancePeople::SetSpeed()
{
    if (engine::Animator* a = Character()) a->SetSpeed(1.0f);
}
