/*
 * Tests the helpers that act on a SmoothFollow rig, namely trigger zones that switch its preset
 * and an adjuster that tilts it with a helicopter, and also two orbit cameras that work alone. The
 * rig keeps its stored presets in cameraList and works on a copy in nowFollowData, which is where
 * the effects are read. Trigger and drag handlers are called directly, so no physics contact or
 * pointer is needed. Steps are still run so that new components can start and per-frame work can
 * happen.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/PointerEventData.h"
#include "game/cameras/CameraRotation.h"
#include "game/cameras/CameraTouchCtrl.h"
#include "game/cameras/CameraTriggrt.h"
#include "game/cameras/HelicopterCameraEx.h"
#include "game/cameras/SmoothFollow.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/HelicopterCtrl.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class CameraAidsTest : public testing_support::EngineTest {
protected:
    // The list must not be empty, since its first name becomes the active preset.
    SmoothFollow* Rig(const std::vector<std::string>& presets)
    {
        GameObject* go = GameObject::Create("CameraRig");
        go->SetTag("ZorelCamera");
        auto* rig = go->AddComponent<SmoothFollow>();
        for (const std::string& name : presets) {
            SmoothFollowData d;
            d.name = name;
            rig->cameraList.push_back(d);
        }
        rig->ChangeCameraByName(presets.front(), false);
        return rig;
    }

    // The name is stored as given and need not exist in the rig, which lets a test build a zone
    // that points nowhere.
    CameraTriggrt* Zone(const std::string& cameraName)
    {
        GameObject* go = GameObject::Create("Zone_" + cameraName);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        auto* zone = go->AddComponent<CameraTriggrt>();
        zone->cameraName = cameraName;
        return zone;
    }

    // Returns the collider because that is what the zone handlers take; the tag decides whether
    // they react.
    Collider* Probe(const std::string& tag)
    {
        GameObject* go = GameObject::Create("Probe");
        go->SetTag(tag);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        return box;
    }
};

TEST_F(CameraAidsTest, NestedZonesRestoreThePresetFoundOnEntry)
{
    SmoothFollow* rig = Rig({"Camera", "CamOuter", "CamInner"});
    CameraTriggrt* outer = Zone("CamOuter");
    CameraTriggrt* inner = Zone("CamInner");
    CameraTriggrt* broken = Zone("NoSuchCamera");
    Collider* player = Probe("Player");
    Collider* other = Probe("Untagged");
    Step();

    // The rows run in order on one rig, so each starts from the preset the row before left.
    // Leaving the inner zone goes back to CamOuter, not to the first preset.
    struct Move {
        CameraTriggrt* zone;
        bool enter;
        Collider* who;
        const char* active;
    } moves[] = {
        {outer, true, other, "Camera"},  // only the player's vehicle counts
        {outer, true, player, "CamOuter"}, {inner, true, player, "CamInner"}, {inner, false, player, "CamOuter"},
        {outer, false, player, "Camera"},  {broken, true, player, "Camera"},  // a name the rig does not know: logged,
                                                                              // the preset stays
    };
    for (const Move& m : moves) {
        if (m.enter)
            m.zone->OnTriggerEnter(m.who);
        else
            m.zone->OnTriggerExit(m.who);
        EXPECT_EQ(rig->nowFollowData.name, m.active) << m.zone->cameraName << (m.enter ? " enter" : " exit");
    }
    EXPECT_GE(log.Count(LogLevel::Warning), 1);  // the rig names the missing preset
}

TEST_F(CameraAidsTest, HelicopterPresetFollowsPitchAndRoll)
{
    SmoothFollow* rig = Rig({"Camera"});
    rig->cameraList[0].angleOffset = {10, 20, 0};
    rig->cameraList[0].positionOffset = {0, 5, -8};
    // Chosen again because Rig copied the preset before these offsets were set.
    rig->ChangeCameraByName("Camera", false);
    GameObject* heli = GameObject::Create("Heli");
    GameObject* body = GameObject::Create("Body");
    body->GetTransform()->SetParent(heli->GetTransform(), false);
    auto* h = heli->AddComponent<Helicopter>();
    h->body = body->GetTransform();
    h->SetEnabled(false);  // the attitude comes from the test alone
    rig->target = heli->GetTransform();
    rig->GetGameObject()->AddComponent<HelicopterCameraEx>();
    // 40 x 0.02 = 0.8 s, past the 0.5 s mark.
    Step(40, 0.02);  // the adjuster reads its base 0.5 s after creation

    // Pitch adds to the angle and moves the height: 26 gives 10 + 26 = 36 and 5 + 2 = 7. 334 means
    // -26, so the angle is -16, written as 344, and the height 3. Roll goes into the third angle
    // and leaves the position alone.
    struct Case {
        float pitch, roll;
        Vector3 angle, position;
    } cases[] = {
        {0, 0, {10, 20, 0}, {0, 5, -8}},
        {0, 15, {10, 20, 15}, {0, 5, -8}},
        {26, 0, {36, 20, 0}, {0, 7, -8}},
        {334, 0, {344, 20, 0}, {0, 3, -8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        // The attitude is read from the body child; the helicopter's root stays level.
        body->GetTransform()->SetLocalEulerAngles({c.pitch, 0, c.roll});
        Step(1, 0.02);
        EXPECT_NEAR(Vector3::Distance(rig->nowFollowData.angleOffset, c.angle), 0.0f, 1e-2f);
        EXPECT_NEAR(Vector3::Distance(rig->nowFollowData.positionOffset, c.position), 0.0f, 1e-3f);
    }
    // Only the active copy changes: the list keeps the base.
    EXPECT_NEAR(Vector3::Distance(rig->cameraList[0].positionOffset, {0, 5, -8}), 0.0f, 1e-5f);

    // A controller added late with a fire close by points the camera down; once it goes, no more.
    body->GetTransform()->SetLocalEulerAngles({0, 0, 0});
    auto* ctrl = heli->AddComponent<HelicopterCtrl>();
    Step(1, 0.02);
    // The fire sits at the helicopter's own body, so it counts as close.
    ctrl->firePointList = {engine::Ref<engine::Component>(body->GetTransform())};
    Step(1, 0.02);
    // With a level body the attitude alone would give 10 and 5; the fire makes them 45 and 2 and
    // keeps the other components.
    EXPECT_NEAR(Vector3::Distance(rig->nowFollowData.angleOffset, {45, 20, 0}), 0.0f, 1e-2f);
    EXPECT_NEAR(Vector3::Distance(rig->nowFollowData.positionOffset, {0, 2, -8}), 0.0f, 1e-3f);
    engine::Destroy(ctrl);
    Step(1, 0.02);
    EXPECT_NEAR(Vector3::Distance(rig->nowFollowData.angleOffset, {10, 20, 0}), 0.0f, 1e-2f);
}

TEST_F(CameraAidsTest, OrbitCamerasSpinAndClampPitch)
{
    auto* touch = GameObject::Create("TouchCam")->AddComponent<CameraTouchCtrl>();
    touch->angle = {30, 0, 0};
    // A first step is taken before measuring, so start-up does not count towards the turn.
    Step(1, 0.1);
    float before = touch->angle.y;
    Step(10, 0.1);
    EXPECT_NEAR(touch->angle.y - before, 10.0f, 1e-3f);  // 10 degrees a second without touches

    auto* drag = GameObject::Create("DragCam")->AddComponent<CameraRotation>();
    Step();
    PointerEventData e;
    // The drags add up at 0.2 degrees a unit. X wraps: 20 - 40 = -20 becomes 340. Y is clamped: 20
    // + 80 = 100 stops at 60, then 60 - 200 stops at -10.
    struct Case {
        Vector2 delta;
        float x, y;
    } cases[] = {{{100, 100}, 20, 20}, {{-200, 400}, 340, 60}, {{0, -1000}, 340, -10}};
    for (const Case& c : cases) {
        e.delta = c.delta;
        drag->OnDrag(e);
        EXPECT_NEAR(drag->X, c.x, 1e-3f);
        EXPECT_NEAR(drag->Y, c.y, 1e-3f);
    }
}

}  // namespace
