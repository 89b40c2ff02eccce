/*
 * Checks how a canvas follows the screen between portrait and landscape: which orientations a
 * configuration admits, when the reference resolution and the two item sets switch, and how the
 * device's orientation is set and put back. The fixture leaves the component on an inactive
 * holder, so a test first prepares the device and the fields and then activates the holder, which
 * applies the orientation at once. Later screen changes take effect only after a delay in stepped
 * time.
 */
#include <gtest/gtest.h>

#include "engine/platform/LocalDevice.h"
#include "engine/platform/PlatformServices.h"
#include "game/promotion/PromotCanvasOrientation.h"
#include "tests/support/EngineFixture.h"

using namespace PromotSystem;
using engine::ScreenOrientation;

namespace {

class PromotCanvasOrientationTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        canvas = engine::GameObject::CreateWithTransform("Canvas", "RectTransform");
        scaler = canvas->AddComponent<engine::CanvasScaler>();
        // A portrait size, so a switch to landscape shows as the two numbers swapped.
        scaler->referenceResolution = engine::Vector2(1080, 1920);
        holder = Make("Holder");
        // Inactive before the component is added: enabling must wait until the test has set the
        // device and the fields.
        holder->SetActive(false);
        orientation = holder->AddComponent<PromotCanvasOrientation>();
        portraitItem = Make("Tall");
        landscapeItem = Make("Wide");
        orientation->portraitStateItems.emplace_back(portraitItem);
        orientation->landscapeStateItems.emplace_back(landscapeItem);
        orientation->_canvasOrientationChangeEvent.AddListener([this] { ++changes; });
    }
    engine::GameObject* Make(const std::string& name)
    {
        engine::GameObject* go = engine::GameObject::CreateWithTransform(name, "RectTransform");
        go->GetTransform()->SetParent(canvas->GetTransform(), false);
        return go;
    }
    // The cast is unchecked and holds only while the platform's current device is the local one.
    engine::LocalDevice& Device()
    {
        return static_cast<engine::LocalDevice&>(engine::PlatformServices::Current()->GetDevice());
    }

    engine::GameObject* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::GameObject* holder = nullptr;
    PromotCanvasOrientation* orientation = nullptr;
    engine::GameObject* portraitItem = nullptr;
    engine::GameObject* landscapeItem = nullptr;
    int changes = 0;
};

TEST_F(PromotCanvasOrientationTest, ConfigurationAllowsOrientations)
{
    struct Case {
        ScreenOrientation config;
        bool portrait, upsideDown, left, right;
        ScreenOrientation target;
        bool available;
    };
    // The two directions of an axis count as one: LandscapeLeft with only the left flag admits
    // LandscapeRight, and AutoRotation with only portrait admits PortraitUpsideDown. A fixed
    // orientation still needs a flag on its axis, so the second row refuses even its own value. In
    // the last row all flags are on, yet fixed Portrait refuses landscape.
    const Case cases[] = {
        {ScreenOrientation::LandscapeLeft, false, false, true, false, ScreenOrientation::LandscapeRight, true},
        {ScreenOrientation::LandscapeLeft, false, false, false, false, ScreenOrientation::LandscapeLeft, false},
        {ScreenOrientation::AutoRotation, false, false, true, true, ScreenOrientation::Portrait, false},
        {ScreenOrientation::AutoRotation, true, false, false, false, ScreenOrientation::PortraitUpsideDown, true},
        {ScreenOrientation::Portrait, true, true, true, true, ScreenOrientation::LandscapeLeft, false},
    };
    for (const Case& c : cases) {
        ScreenOrientationConfig config;
        config.orientation = c.config;
        config.autorotateToPortrait = c.portrait;
        config.autorotateToPortraitUpsideDown = c.upsideDown;
        config.autorotateToLandscapeLeft = c.left;
        config.autorotateToLandscapeRight = c.right;
        EXPECT_EQ(config.IsAvailableOrientation(c.target), c.available) << config.ToString();
    }
    // The clamp folds a reversed direction onto the main one of its axis, so the two compare as
    // equal afterwards.
    EXPECT_EQ(ScreenOrientationConfig::ClampScreenOrientationType(ScreenOrientation::LandscapeRight),
              ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(ScreenOrientationConfig::ClampScreenOrientationType(ScreenOrientation::PortraitUpsideDown),
              ScreenOrientation::Portrait);
}

TEST_F(PromotCanvasOrientationTest, CanvasFollowsTheScreenAfterTheDelay)
{
    // Set before the holder is activated, so that enabling finds a landscape screen over a
    // portrait canvas.
    Device().SetScreenOrientation(ScreenOrientation::LandscapeLeft);
    holder->SetActive(true);
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1920, 1080)) << "changed at once on enabling";
    EXPECT_TRUE(landscapeItem->ActiveSelf());
    EXPECT_FALSE(portraitItem->ActiveSelf());
    // The layout has already switched at this point, but listeners hear of it only once the frame
    // runs.
    EXPECT_EQ(changes, 0);
    Step();
    EXPECT_EQ(changes, 1) << "raised at the end of the frame";

    Device().SetScreenOrientation(ScreenOrientation::Portrait);
    // 30 frames are 0.5 s and still show the old layout. The 40 after them bring the total to
    // about 1.17 s, by which time the delay must have passed.
    Step(30, 1.0 / 60.0);
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1920, 1080)) << "not within the delay";
    Step(40, 1.0 / 60.0);
    EXPECT_EQ(scaler->referenceResolution, engine::Vector2(1080, 1920));
    EXPECT_TRUE(portraitItem->ActiveSelf());
    EXPECT_FALSE(landscapeItem->ActiveSelf());
}

TEST_F(PromotCanvasOrientationTest, DeviceTurnsToTheTemplateAndBack)
{
    Device().SetScreenOrientation(ScreenOrientation::LandscapeLeft);
    orientation->setDeviceOrientation = true;
    orientation->targetScreenOrientation.orientation = ScreenOrientation::Portrait;
    // This is the state to return to on disabling: free rotation, but between the two landscape
    // directions only.
    orientation->oldScreenOrientation.orientation = ScreenOrientation::AutoRotation;
    orientation->oldScreenOrientation.autorotateToLandscapeLeft = true;
    orientation->oldScreenOrientation.autorotateToLandscapeRight = true;
    holder->SetActive(true);
    EXPECT_EQ(Device().GetScreenOrientation(), ScreenOrientation::Portrait);
    // The target configuration sets no autorotate flag, so all four permissions are off while the
    // holder is active.
    EXPECT_EQ(Device().GetAutorotation(), (engine::AutorotationPermissions{false, false, false, false}));
    holder->SetActive(false);
    // AutoRotation is no concrete direction. With only the landscape flags set, the device cannot
    // stay in portrait and ends in LandscapeLeft, with both landscape permissions back on.
    EXPECT_EQ(PromotCanvasOrientation::screenOrientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Device().GetAutorotation(), (engine::AutorotationPermissions{false, false, true, true}));
}

}  // namespace
