/*
 * Tests how a SmoothFollow rig picks presets, follows its target, shakes and fades. The root takes
 * the target's place and heading, the AnchorPoint child holds the distance as a negative local z,
 * and the camera below it takes the shake. SetUp builds this chain; a test then fills cameraList
 * and chooses a preset by name before it steps. Choosing copies the preset into nowFollowData, so
 * later changes to the active view leave the list alone.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/cameras/SmoothFollow.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class SmoothFollowTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, before any object is created.
        EngineTest::SetUp();
        GameObject* rigObject = GameObject::Create("Rig");
        rigObject->SetTag("ZorelCamera");
        GameObject* anchor = GameObject::Create("AnchorPoint");
        anchor->GetTransform()->SetParent(rigObject->GetTransform(), false);
        camera = GameObject::Create("Camera");
        camera->GetTransform()->SetParent(anchor->GetTransform(), false);
        rig = rigObject->AddComponent<SmoothFollow>();
        rig->updateType = SmoothFollowUpdateType::Update;
        targetObject = GameObject::Create("Target");
        rig->ChangeTarget(targetObject->GetTransform());
    }

    // Fields other than name and distance keep their defaults, so a test turns on just the effect
    // it checks.
    SmoothFollowData Preset(std::string name, float distance)
    {
        SmoothFollowData d;
        d.name = std::move(name);
        d.distance = distance;
        return d;
    }

    SmoothFollow* rig = nullptr;
    GameObject* targetObject = nullptr;
    GameObject* camera = nullptr;
};

TEST_F(SmoothFollowTest, UnknownNameKeepsTheActivePreset)
{
    rig->cameraList = {Preset("Camera", 10)};
    // There has to be an active preset first, or the failed switch would have nothing to keep.
    rig->ChangeCameraByName("Camera", false);
    rig->ChangeCameraByName("NoSuchCamera", false);
    EXPECT_EQ(rig->nowFollowData.name, "Camera");
    // The log text is matched literally here and in the fade test, so rewording the message means
    // changing both.
    EXPECT_TRUE(log.Contains("没有这个名字的摄像头."));
}

TEST_F(SmoothFollowTest, SwitchingToTheActiveNameDropsItsDrift)
{
    SmoothFollowData drifting = Preset("Camera", 10);
    drifting.useLineRotate = true;
    drifting.rotateSpeed = Vector3(0, 10, 0);
    rig->cameraList = {drifting};
    rig->ChangeCameraByName("Camera", true);
    // One second at 10 degrees a second drifts the yaw by about 10.
    Step(60, 1.0 / 60.0);
    EXPECT_NEAR(rig->nowFollowData.angleOffset.y, 10.0f, 0.5f);
    EXPECT_EQ(rig->cameraList[0].angleOffset.y, 0.0f);
    // Choosing the name already active still copies the stored preset again, which puts the yaw
    // back to 0.
    rig->ChangeCameraByName("Camera", true);
    EXPECT_EQ(rig->nowFollowData.angleOffset.y, 0.0f);
}

// With a repeated name, lookup and override stop at the first match, while FreashCameraData writes
// to each match. The override also changes the active copy, but FreashCameraData leaves it: the
// list ends as 9 and 9 with the active distance still at 7.
TEST_F(SmoothFollowTest, DuplicateNames)
{
    rig->cameraList = {Preset("A", 1), Preset("A", 2), Preset("B", 3)};
    EXPECT_EQ(rig->ReturnCamera("A")->distance, 1.0f);
    rig->ChangeCameraByName("A", true);
    rig->OverrideCamera(Preset("A", 7));
    EXPECT_EQ(rig->cameraList[0].distance, 7.0f);
    EXPECT_EQ(rig->cameraList[1].distance, 2.0f);
    EXPECT_EQ(rig->nowFollowData.distance, 7.0f);
    EXPECT_TRUE(log.Contains("Override:A"));
    rig->FreashCameraData("A", Preset("A", 9));
    EXPECT_EQ(rig->cameraList[0].distance, 9.0f);
    EXPECT_EQ(rig->cameraList[1].distance, 9.0f);
    EXPECT_EQ(rig->nowFollowData.distance, 7.0f);
}

TEST_F(SmoothFollowTest, SnapPlacesTheRigAndAnchorAtOnce)
{
    targetObject->GetTransform()->SetPosition({5, 2, 7});
    targetObject->GetTransform()->SetEulerAngles({0, 90, 0});
    rig->cameraList = {Preset("Far", 12)};
    // No frame runs in this test, so the anchor is handed over by hand and the values below must
    // come from the switch itself.
    rig->AnchorPoint = rig->GetTransform()->Find("AnchorPoint");
    rig->ChangeCameraByName("Far", false);
    const Vector3 p = rig->GetTransform()->GetPosition();
    EXPECT_NEAR((p - Vector3(5, 2, 7)).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(rig->GetTransform()->GetEulerAngles().y, 90.0f, 1e-2f);
    // A distance of 12 places the anchor 12 behind the root.
    EXPECT_NEAR(rig->AnchorPoint->GetLocalPosition().z, -12.0f, 1e-3f);
    EXPECT_NEAR(rig->wantPosition.z, -12.0f, 1e-3f);
}

TEST_F(SmoothFollowTest, PerAxisDampingZeroHoldsAWorldAngle)
{
    SmoothFollowData yawOnly = Preset("Camera", 10);
    // Only yaw has damping. Pitch and roll ignore the target's 30 and 20 and keep the preset's own
    // 15 and 0, while yaw has ten seconds to reach 60.
    yawOnly.rotationVec3Damping = Vector3(0, 1, 0);
    yawOnly.angleOffset = Vector3(15, 0, 0);
    rig->cameraList = {yawOnly};
    rig->ChangeCameraByName("Camera", true);
    targetObject->GetTransform()->SetEulerAngles({30, 60, 20});
    Step(600, 1.0 / 60.0);
    const Vector3 e = rig->GetTransform()->GetEulerAngles();
    EXPECT_NEAR(e.x, 15.0f, 0.5f);
    EXPECT_NEAR(e.y, 60.0f, 0.5f);
    // The difference is taken on the circle, because a roll just below zero may read as nearly
    // 360.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(e.z, 0.0f), 0.0f, 0.5f);
}

// The rig settles behind a target that stands still, then follows it when it turns again.
TEST_F(SmoothFollowTest, ASettledRigFollowsATargetThatTurnsAgain)
{
    SmoothFollowData yawOnly = Preset("Camera", 10);
    yawOnly.rotationVec3Damping = Vector3(0, 5, 0);
    rig->cameraList = {yawOnly};
    rig->ChangeCameraByName("Camera", true);
    // The repeated 60 leaves the target still for another ten seconds, so the rig is fully settled
    // before the turns to 150 and back to 20.
    for (float yaw : {60.0f, 60.0f, 150.0f, 20.0f}) {
        targetObject->GetTransform()->SetEulerAngles({0, yaw, 0});
        Step(600, 1.0 / 60.0);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(rig->GetTransform()->GetEulerAngles().y, yaw), 0.0f, 0.05f) << yaw;
    }
}

TEST_F(SmoothFollowTest, JumpPitchIsClampedAndLargeStepsReachTheGoal)
{
    SmoothFollowData jumpy = Preset("Camera", 10);
    jumpy.useJumpRoateEffect = true;
    rig->cameraList = {jumpy};
    rig->ChangeCameraByName("Camera", true);
    rig->targetSpeed = Vector3(0, 30, 0);
    // A frame of 0.25 s gives 5 x 0.25 = 1.25, clamped to 1: the pitch reaches its goal at once.
    Step(1, 0.25);
    // Set again so that the direct update sees 30 whatever the step did to the value.
    rig->targetSpeed = Vector3(0, 30, 0);
    rig->UpdateCamera(false);
    // At an upward speed of 30 the pitch goal is 20, and it must be met without overshoot.
    EXPECT_NEAR(rig->jumpangleOffset, 20.0f, 1e-3f);
}

TEST_F(SmoothFollowTest, ShakeIsIgnoredWhileShakingOrWhenThePresetForbidsIt)
{
    rig->cameraList = {Preset("Calm", 10)};
    SmoothFollowData shaky = Preset("Shaky", 10);
    shaky.useShake = true;
    rig->cameraList.push_back(shaky);
    rig->ChangeCameraByName("Calm", true);
    // The Calm preset leaves useShake at its default, so this request must do nothing.
    rig->ShakeCamera(0.5f, 1, 50, 90, false);
    EXPECT_FALSE(rig->isShaking);
    rig->ChangeCameraByName("Shaky", true);
    rig->ShakeCamera(0.5f, 1, 50, 90, false);
    EXPECT_TRUE(rig->isShaking);
    // Asked for again while the first shake is still running.
    rig->ShakeCamera(0.5f, 1, 50, 90, false);
    // 0.8 s is enough for the shake to end, after which the camera must be back at its local
    // origin.
    Step(40, 0.02);
    EXPECT_FALSE(rig->isShaking);
    EXPECT_NEAR(camera->GetTransform()->GetLocalPosition().Magnitude(), 0.0f, 1e-4f);
}

TEST_F(SmoothFollowTest, FadeSwitchSnapsAtFullBlack)
{
    rig->cameraList = {Preset("Camera", 10), Preset("Camera_Ladder", 4)};
    rig->ChangeCameraByName("Camera", false);
    rig->ChangeCameraByNameWithFade("Camera_Ladder", 0.3f, 0.5f);
    // Read before any frame has run: the call only starts the fade, and the old preset stays
    // active until the screen is black.
    EXPECT_EQ(rig->nowFollowData.name, "Camera");
    // Two seconds cover the whole fade.
    Step(120, 1.0 / 60.0);
    EXPECT_EQ(rig->nowFollowData.name, "Camera_Ladder");
    EXPECT_NEAR(rig->GetTransform()->Find("AnchorPoint")->GetLocalPosition().z, -4.0f, 1e-3f);

    // An unknown name still fades; the miss is logged at full black and the preset stays.
    rig->ChangeCameraByNameWithFade("Nope", 0.3f, 0.5f);
    // Nothing may be logged at the call itself, since the name is looked up only at full black.
    EXPECT_FALSE(log.Contains("没有这个名字的摄像头."));
    Step(120, 1.0 / 60.0);
    EXPECT_TRUE(log.Contains("没有这个名字的摄像头."));
    EXPECT_EQ(rig->nowFollowData.name, "Camera_Ladder");
}

}  // namespace
