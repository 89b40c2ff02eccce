/*
 * Drives a camera rig that follows a target, shaped by the active preset in nowFollowData. A
 * switch looks a preset up in cameraList, copies it into nowFollowData and announces it with
 * FreashMessege; the update callback chosen by updateType then runs UpdateCamera. That eases
 * wantAngle and wantPosition towards their goals, turns and places the rig, and sets the anchor's
 * local position. Update also measures the target's velocity, which feeds the jump tilt. Shakes
 * move the anchor's first child, so they do not disturb the follow motion.
 */
#include "game/cameras/SmoothFollow.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"
#include "game/core/FadeEffect.h"

void SmoothFollow::Reflect(engine::TypeBuilder<SmoothFollow>& t)
{
    t.Field("updateType", &SmoothFollow::updateType)
        .Field("target", &SmoothFollow::target)
        .Field("nowFollowData", &SmoothFollow::nowFollowData)
        .Field("cameraList", &SmoothFollow::cameraList)
        .Field("wantAngle", &SmoothFollow::wantAngle)
        .Field("wantPosition", &SmoothFollow::wantPosition)
        .Field("jumpangleOffset", &SmoothFollow::jumpangleOffset)
        .Field("AnchorPoint", &SmoothFollow::AnchorPoint)
        .Field("oldSpeed", &SmoothFollow::oldSpeed)
        .Field("targetSpeed", &SmoothFollow::targetSpeed)
        .Field("isShaking", &SmoothFollow::isShaking)
        .Method("FadeChange", &SmoothFollow::FadeChange)
        .Method("FreashMessege", &SmoothFollow::FreashMessege)
        .Method("ShakeOver", &SmoothFollow::ShakeOver);
}

SmoothFollow* SmoothFollow::Find()
{
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("ZorelCamera"))
        if (auto* rig = go->GetComponent<SmoothFollow>()) return rig;
    return engine::FindObjectOfType<SmoothFollow>();
}

float SmoothFollow::Dt() const
{
    // UpdateCamera and FixPosition both take their step from here, so rotation and position ease
    // over the same time.
    return inFixedStep_ ? engine::Time::FixedDeltaTime() : engine::Time::DeltaTime();
}

namespace {

template <class T>
bool SameBits(const T& a, const T& b)
{
    // Compares bytes, not values: 0.0 and -0.0 count as different and cost only a recomputation,
    // while a NaN with the same bits counts as equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

engine::Quaternion SmoothFollow::RigRotation(const engine::Vector3& angles)
{
    if (!rigRotationKnown_ || !SameBits(angles, rigRotationFor_)) {
        rigRotation_ = engine::Quaternion::Euler(angles);
        rigRotationFor_ = angles;
        rigRotationKnown_ = true;
    }
    return rigRotation_;
}

engine::Transform* SmoothFollow::Camera() const
{
    engine::Transform* anchor = AnchorPoint.Get();
    // The camera is taken to be the anchor's first child, so the order of the anchor's children
    // matters.
    return anchor && anchor->ChildCount() > 0 ? anchor->GetChild(0) : nullptr;
}

void SmoothFollow::ChangeCameraByName(const std::string& getCameraName, bool smooth)
{
    GetCameraValue(ReturnCamera(getCameraName), smooth);
}

std::optional<SmoothFollowData> SmoothFollow::ReturnCamera(const std::string& getCameraName) const
{
    for (const auto& data : cameraList)
        if (data.name == getCameraName) return data;
    return std::nullopt;
}

void SmoothFollow::GetCameraValue(const std::optional<SmoothFollowData>& data, bool smooth)
{
    if (!data) {
        engine::Log::Warning("没有这个名字的摄像头.");
        return;
    }
    // A copy is needed because line rotation and line movement change the active preset's offsets
    // as they run.
    nowFollowData = data->Copy();
    FreashMessege();
    if (smooth) return;
    // The first pass may only find AnchorPoint; a later one can then place it. Without a target
    // these passes do nothing.
    for (int i = 0; i < 3; ++i) UpdateCamera(true);
    // Takes the smoothed state from the snapped pose, so the next ordinary update does not glide
    // in from the old view.
    wantAngle = GetTransform()->GetEulerAngles();
    if (engine::Transform* anchor = GetTransform()->Find("AnchorPoint")) wantPosition = anchor->GetLocalPosition();
}

void SmoothFollow::ChangeCameraByNameWithFade(const std::string& getCameraName, float ftime, float keeptime)
{
    // The lookup happens now but is applied in FadeChange. An unknown name therefore still fades,
    // and the warning comes at full black; a second call before then replaces the saved preset.
    sfdsave = ReturnCamera(getCameraName);
    FadeEffect::DoFade(ftime, GetGameObject(), "FadeChange", keeptime);
}

void SmoothFollow::FadeChange()
{
    GetCameraValue(sfdsave, false);
}

void SmoothFollow::ChangeTarget(engine::Transform* newTarget)
{
    target = newTarget;
    FreashMessege();
}

void SmoothFollow::FreashMessege()
{
    GetGameObject()->SendMessage("CameraDataFreash", engine::SendMessageOptions::DontRequireReceiver);
}

void SmoothFollow::FreashCameraData(const std::string& getCameraName, const SmoothFollowData& newData)
{
    for (auto& data : cameraList)
        if (data.name == getCameraName) data = newData;
}

void SmoothFollow::OverrideCamera(const SmoothFollowData& cdata)
{
    for (auto& data : cameraList) {
        if (data.name != cdata.name) continue;
        data = cdata.Copy();
        // Replacing the active preset also discards any offset drift it has built up. There is no
        // snap, so the rig eases to the new values.
        if (nowFollowData.name == cdata.name) nowFollowData = data;
        engine::Log::Info("Override:" + cdata.name);
        return;
    }
}

void SmoothFollow::ShakeCamera(float duration, float strength, int vibrato, float randmness, bool snapping)
{
    if (isShaking || !nowFollowData.useShake) return;
    if (!AnchorPoint.Get()) AnchorPoint = GetTransform()->Find("AnchorPoint");
    engine::Transform* cam = Camera();
    if (!cam) return;
    // The tween may outlast the rig, so its callback holds a Ref and checks it before calling
    // ShakeOver.
    engine::Ref<SmoothFollow> self(this);
    engine::TransformTween::ShakePosition(cam, duration, strength, vibrato, randmness, snapping).OnComplete([self] {
        if (SmoothFollow* rig = self.Get()) rig->ShakeOver();
    });
    isShaking = true;
}

void SmoothFollow::ShakeOver()
{
    if (engine::Transform* cam = Camera()) cam->SetLocalPosition(engine::Vector3());
    // Cleared even when the camera is gone, since a set flag would block every later shake.
    isShaking = false;
}

void SmoothFollow::UpdateCamera(bool ignoreTimedeltaTime)
{
    engine::Transform* tgt = target.Get();
    if (!tgt) return;
    SmoothFollowData& p = nowFollowData;
    const float dt = Dt();
    const engine::Vector3 targetEuler = tgt->GetEulerAngles();

    if (p.motionType == CameraMotionType::Axle3LerpMode) {
        float* want[3] = {&wantAngle.x, &wantAngle.y, &wantAngle.z};
        const float damping[3] = {p.rotationVec3Damping.x, p.rotationVec3Damping.y, p.rotationVec3Damping.z};
        const float goal[3] = {targetEuler.x, targetEuler.y, targetEuler.z};
        const float offset[3] = {p.angleOffset.x, p.angleOffset.y, p.angleOffset.z};
        for (int a = 0; a < 3; ++a) {
            // An axis with damping follows the target's angle plus the offset; zero damping
            // detaches it, and it eases to the offset alone at rate 3. With damping 2 and a step
            // of 0.02, 4% of the gap closes per update: 3.6 of 90 degrees.
            if (damping[a] != 0.0f)
                *want[a] = engine::Mathf::LerpAngle(*want[a], goal[a] + offset[a], damping[a] * dt);
            else
                *want[a] = engine::Mathf::LerpAngle(*want[a], offset[a], 3.0f * dt);
        }
    }

    // With the default limits and jumpRotateValue 1, a vertical speed of 30 gives 20 degrees, not
    // 30. When the effect is off the goal is 0, so a leftover tilt fades out.
    const float jumpGoal = p.useJumpRoateEffect
                               ? engine::Mathf::Clamp(p.jumpRotateValue * targetSpeed.y, p.jumpMinAngle, p.jumpMaxAngle)
                               : 0.0f;
    jumpangleOffset = engine::Mathf::Lerp(jumpangleOffset, jumpGoal, 5.0f * dt);

    // Here the offset is composed with the target's rotation, so it turns in the target's own
    // frame, and one factor blends all axes together.
    if (p.motionType == CameraMotionType::AxleSingleLerpMode) {
        engine::Quaternion q =
            engine::Quaternion::Lerp(engine::Quaternion::Euler(wantAngle),
                                     engine::Quaternion::Euler(targetEuler) * engine::Quaternion::Euler(p.angleOffset),
                                     p.singleRotationDamping * dt);
        wantAngle = q.EulerAngles();
    }

    // Measured in the rig's frame: distance 10 with positionOffset (0, 2, 0) gives (0, 2, -10),
    // behind and above the target.
    const engine::Vector3 anchorGoal = engine::Vector3(0.0f, 0.0f, -p.distance) + p.positionOffset;
    wantPosition = engine::Vector3::Lerp(wantPosition, anchorGoal, p.distanceDamping * dt);

    if (engine::Transform* anchor = AnchorPoint.Get())
        anchor->SetLocalPosition(ignoreTimedeltaTime ? anchorGoal : wantPosition);
    else
        AnchorPoint = GetTransform()->Find("AnchorPoint");

    if (!ignoreTimedeltaTime) {
        // Drift alters only the active copy, so choosing the preset again restarts from the
        // offsets in cameraList. Snapping passes add no drift.
        if (p.useLineRotate) p.angleOffset = p.angleOffset + p.rotateSpeed * dt;
        if (p.useLineMove) p.positionOffset = p.positionOffset + p.lineMoveSpeed * dt;
    }

    if (ignoreTimedeltaTime) {
        GetTransform()->SetRotation(engine::Quaternion::Euler(targetEuler + p.angleOffset));
        GetTransform()->SetPosition(tgt->GetPosition());
    } else {
        // The jump tilt is added to the pitch only here, never to wantAngle, so it cannot pile up
        // from update to update.
        GetTransform()->SetRotation(RigRotation(wantAngle + engine::Vector3(jumpangleOffset, 0.0f, 0.0f)));
        FixPosition(tgt->GetPosition());
    }
}

void SmoothFollow::FixPosition(engine::Vector3 position)
{
    const SmoothFollowData& p = nowFollowData;
    engine::Transform* tgt = target.Get();
    if (!p.usePositionDamping || !tgt) {
        GetTransform()->SetPosition(position);
        return;
    }
    const float dt = Dt();
    // In the target's frame the target is the origin, so easing each coordinate to 0 closes the
    // lag along its own axes. A lag of 3 with damping 5 and a step of 0.02 becomes 2.7; damping 0
    // removes it at once.
    engine::Vector3 l = tgt->InverseTransformPoint(GetTransform()->GetPosition());
    auto axis = [dt](float value, float damping) {
        return damping == 0.0f ? 0.0f : engine::Mathf::Lerp(value, 0.0f, damping * dt);
    };
    l = engine::Vector3(axis(l.x, p.positionDamping.x), axis(l.y, p.positionDamping.y), axis(l.z, p.positionDamping.z));
    GetTransform()->SetPosition(tgt->TransformPoint(l));
}

void SmoothFollow::Start()
{
    FreashMessege();
}

void SmoothFollow::Update()
{
    if (updateType == SmoothFollowUpdateType::Update) UpdateCamera(false);
    engine::Transform* tgt = target.Get();
    if (!tgt) return;
    const float dt = engine::Time::DeltaTime();
    // oldSpeed holds the target's previous position, not a speed. A zero step, as when time stands
    // still, keeps the last velocity and avoids dividing by zero.
    if (dt != 0.0f) targetSpeed = (tgt->GetPosition() - oldSpeed) / dt;
    oldSpeed = tgt->GetPosition();
}

void SmoothFollow::LateUpdate()
{
    if (updateType == SmoothFollowUpdateType::LateUpdate) UpdateCamera(false);
}

void SmoothFollow::FixedUpdate()
{
    if (updateType != SmoothFollowUpdateType::FixedUpdate) return;
    // Makes Dt return the physics step for this call only.
    inFixedStep_ = true;
    UpdateCamera(false);
    inFixedStep_ = false;
}
