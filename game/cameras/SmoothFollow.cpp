#include "game/cameras/SmoothFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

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

void SmoothFollow::ChangeCameraByName(const std::string& getCameraName, bool smooth) {}

std::optional<SmoothFollowData> SmoothFollow::ReturnCamera(const std::string& getCameraName) const
{
    return {};
}

void SmoothFollow::GetCameraValue(const std::optional<SmoothFollowData>& data, bool smooth) {}

void SmoothFollow::ChangeCameraByNameWithFade(const std::string& getCameraName, float ftime, float keeptime) {}

void SmoothFollow::FadeChange() {}

void SmoothFollow::ChangeTarget(engine::Transform* newTarget) {}

void SmoothFollow::FreashMessege() {}

void SmoothFollow::FreashCameraData(const std::string& getCameraName, const SmoothFollowData& newData) {}

void SmoothFollow::OverrideCamera(const SmoothFollowData& cdata) {}

void SmoothFollow::ShakeCamera(float duration, float strength, int vibrato, float randmness, bool snapping) {}

void SmoothFollow::ShakeOver() {}

void SmoothFollow::UpdateCamera(bool ignoreTimedeltaTime) {}

void SmoothFollow::FixPosition(engine::Vector3 position) {}

void SmoothFollow::Start() {}

void SmoothFollow::Update() {}

void SmoothFollow::LateUpdate() {}

void SmoothFollow::FixedUpdate() {}

engine::Transform* SmoothFollow::Camera() const
{
    return {};
}

float SmoothFollow::Dt() const
{
    return {};
}

SmoothFollow* SmoothFollow::Find()
{
    return nullptr;
}
