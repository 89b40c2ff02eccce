#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/cameras/SmoothFollowData.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The follow camera rig: takes the target's position and a smoothed rotation; the child
/// "AnchorPoint" sets the camera's distance and offset. Behaviour comes from named presets.
class SmoothFollow : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SmoothFollow>& t);

    /// The scene's rig (tagged "ZorelCamera", else the first SmoothFollow), or null.
    static SmoothFollow* Find();

    /// Switches to the preset named `getCameraName`, gliding with `smooth`, else snapping.
    void ChangeCameraByName(const std::string& getCameraName, bool smooth);
    /// The first preset of that name, or none.
    std::optional<SmoothFollowData> ReturnCamera(const std::string& getCameraName) const;
    /// Makes a copy of `data` the active preset (none: logged, the active one stays); snaps unless `smooth`.
    void GetCameraValue(const std::optional<SmoothFollowData>& data, bool smooth);
    /// Switches behind a fade to black; the switch snaps at full black.
    void ChangeCameraByNameWithFade(const std::string& getCameraName, float ftime, float keeptime);
    /// Run by the fade at full black.
    void FadeChange();
    /// Sets the target, then FreashMessege.
    void ChangeTarget(engine::Transform* newTarget);
    /// Asks the rig's object to run "CameraDataFreash" (no receiver required).
    void FreashMessege();
    /// Replaces every preset of that name by `newData`.
    void FreashCameraData(const std::string& getCameraName, const SmoothFollowData& newData);
    /// Replaces the first preset named like `cdata`; the active one too when it bears that name.
    void OverrideCamera(const SmoothFollowData& cdata);
    /// Shakes the camera below the anchor, unless shaking or the preset has no `useShake`.
    void ShakeCamera(float duration, float strength, int vibrato, float randmness, bool snapping);
    /// The end of a shake: the camera back to the anchor's origin.
    void ShakeOver();
    /// One update of the rig; `ignoreTimedeltaTime` is the snapping form.
    void UpdateCamera(bool ignoreTimedeltaTime);
    /// Places the rig at `position`, lagging in the target's frame when the preset asks.
    void FixPosition(engine::Vector3 position);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    SmoothFollowUpdateType updateType = SmoothFollowUpdateType::LateUpdate;
    engine::Ref<engine::Transform> target;
    SmoothFollowData nowFollowData;
    std::vector<SmoothFollowData> cameraList;
    engine::Vector3 wantAngle;
    engine::Vector3 wantPosition;
    float jumpangleOffset = 0.0f;
    engine::Ref<engine::Transform> AnchorPoint;
    std::optional<SmoothFollowData> sfdsave;
    engine::Vector3 oldSpeed;
    engine::Vector3 targetSpeed;
    bool isShaking = false;

private:
    engine::Transform* Camera() const;
    float Dt() const;
    /// Quaternion::Euler(angles); the same angles give the last answer.
    engine::Quaternion RigRotation(const engine::Vector3& angles);
    bool inFixedStep_ = false;
    bool rigRotationKnown_ = false;
    engine::Vector3 rigRotationFor_;
    engine::Quaternion rigRotation_;
};
