/*
 * Checks how a level scene looks and how helper components place things in it. SceneChanger is
 * tested first with presets made here, then in the real "ingame" scene, where the level record's
 * weather value selects the preset. The remaining tests cover SceneUIItem, which pins a UI element
 * to a world target, SceneFaceCanvas, which turns a panel to the camera, and SetIKPosition, which
 * makes a limb reach. These components do their work during frames, so objects are fully set up
 * before Step is called and results are read after it.
 */
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GDELevelDataData.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/TimeManager.h"
#include "game/levels/scene/SceneChanger.h"
#include "game/levels/scene/SceneFaceCanvas.h"
#include "game/levels/scene/SceneUIItem.h"
#include "game/levels/scene/SetIKPosition.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class ScenePresentationTest : public LevelFixture {
protected:
    // Gives each preset values that reveal its index. Preset i has light intensity i + 1 and fog
    // density 0.01 * (i + 1), rain belongs to index 2 alone, and fog starts at index 2. Index 2
    // therefore means intensity 3, density 0.03, rain and fog.
    SceneChanger* Changer(int presets)
    {
        auto* go = engine::GameObject::Create("SceneChanger");
        auto* c = go->AddComponent<SceneChanger>();
        c->light = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
        c->rain = engine::GameObject::Create("Rain");
        for (int i = 0; i < presets; ++i) {
            WeatherData w;
            w.lightValue = float(i + 1);
            w.rain = i == 2;
            w.fog = i >= 2;
            w.fogDensity = 0.01f * float(i + 1);
            c->weatherList.push_back(w);
        }
        return c;
    }
    static engine::Camera* MainCamera()
    {
        auto* go = engine::GameObject::Create("Main Camera");
        // Components look the camera up without being handed a pointer, so it carries the main
        // camera tag as well as the name.
        go->SetTag("MainCamera");
        return go->AddComponent<engine::Camera>();
    }
};

TEST_F(ScenePresentationTest, WeatherValuePicksItsPresetAndOneWithoutAPresetChangesNothing)
{
    // Weather values count from 1 and presets from 0, so weather 3 applies index 2. Weather 0
    // picks one of the first two presets, which is why it applies nothing when there is only one.
    // Values past the list, such as 5 with four presets, and negative ones are refused.
    struct Case {
        int presets;
        int weather;
        std::set<int> applied;  // empty: nothing applied, logged
    } cases[] = {
        {4, 3, {2}}, {4, 1, {0}}, {4, 4, {3}}, {4, 0, {0, 1}}, {4, 5, {}}, {4, -1, {}}, {1, 0, {}}, {0, 1, {}},
    };
    for (const Case& c : cases) {
        // Weather 0 may give a different preset each time, so it is tried 40 times and each result
        // must lie in the allowed set. The other values have one fixed outcome and need one try.
        for (int draw = 0; draw < (c.weather == 0 ? 40 : 1); ++draw) {
            SceneChanger* changer = Changer(c.presets);
            // No preset has intensity 0.25, so finding it afterwards proves that the light was
            // left alone.
            changer->light->intensity = 0.25f;
            // The log keeps lines from earlier cases, so the check is for one more line than
            // before and not for a total.
            const int before = Lines("has no preset");
            const bool ok = changer->ApplyWeather(c.weather);
            EXPECT_EQ(ok, !c.applied.empty()) << c.weather;
            if (c.applied.empty()) {
                EXPECT_EQ(changer->appliedIndex, -1);
                EXPECT_FLOAT_EQ(changer->light->intensity, 0.25f);
                EXPECT_EQ(Lines("has no preset"), before + 1);
            } else {
                EXPECT_TRUE(c.applied.count(changer->appliedIndex)) << c.weather << " gave " << changer->appliedIndex;
                EXPECT_FLOAT_EQ(changer->light->intensity, float(changer->appliedIndex + 1));
                EXPECT_EQ(changer->rain->ActiveSelf(), changer->appliedIndex == 2);
                EXPECT_EQ(engine::RenderSettings::GetFog(), changer->appliedIndex >= 2);
                EXPECT_FLOAT_EQ(engine::RenderSettings::GetFogDensity(), 0.01f * float(changer->appliedIndex + 1));
            }
            engine::DestroyImmediate(changer->GetGameObject());
        }
    }
}

TEST_F(ScenePresentationTest, ChangerAppliesTheLevelsPresetShortlyAfterCreation)
{
    // The 0.1 s wait runs on game time: frozen, the scene keeps its look.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        TimeManager::Set_scale(scale);
        SceneChanger* changer = Changer(4);
        // Three frames are 0.06 s, still inside the 0.1 s wait; three more make 0.12 s, just past
        // it. At scale 0 both checks find the changer untouched.
        Step(3, 0.02);
        EXPECT_EQ(changer->appliedIndex, -1);
        Step(3, 0.02);
        EXPECT_EQ(changer->appliedIndex != -1, scale > 0);  // the current level's record chose one
        TimeManager::Set_scale(1);
        engine::DestroyImmediate(changer->GetGameObject());
    }
}

TEST_F(ScenePresentationTest, PinnedElementFollowsItsTargetScaledToTheCanvas)
{
    // The screen is twice the canvas size in both directions, 2560x1440 against 1280x720, so each
    // scale is canvas over screen, 0.5.
    engine::Screen::SetResolution(2560, 1440);
    engine::Camera* cam = MainCamera();
    auto* canvas = engine::GameObject::CreateWithTransform("UICanvas", "RectTransform");
    static_cast<engine::RectTransform*>(canvas->GetTransform())->SetSizeDelta({1280, 720});
    auto* layer = engine::GameObject::CreateWithTransform("Marks", "RectTransform");
    layer->GetTransform()->SetParent(canvas->GetTransform(), false);
    auto* element = engine::GameObject::CreateWithTransform("Mark", "RectTransform");
    auto* item = element->AddComponent<SceneUIItem>();
    item->TargetCanvas = "UICanvas";
    item->TargetUILayer = "Marks";
    auto* target = engine::GameObject::Create("Target");
    // The target is placed by working back from a screen point, 10 units in front of the camera.
    // It projects to pixel (2000, 1000), which becomes (1000, 500) on the canvas.
    target->GetTransform()->SetPosition(cam->ScreenToWorldPoint({2000, 1000, 10}));
    item->target = target->GetTransform();
    // The first frame finds the canvas and layer by name, moves the element under the layer and
    // places it, so the names and the target must be set before it.
    Step(1, 0.02);
    EXPECT_FLOAT_EQ(item->XScale(), 0.5f);
    EXPECT_FLOAT_EQ(item->YScale(), 0.5f);
    EXPECT_EQ(element->GetTransform()->GetParent(), layer->GetTransform());
    auto pos = static_cast<engine::RectTransform*>(element->GetTransform())->GetAnchoredPosition();
    EXPECT_NEAR(pos.x, 1000, 0.05);
    EXPECT_NEAR(pos.y, 500, 0.05);
    // Behind the camera it is still placed at its projected point.
    target->GetTransform()->SetPosition(cam->GetTransform()->GetPosition() - cam->GetTransform()->Forward() * 5.0f);
    Step(1, 0.02);
    EXPECT_TRUE(element->ActiveSelf());
    pos = static_cast<engine::RectTransform*>(element->GetTransform())->GetAnchoredPosition();
    // pointSave holds the projected point in screen pixels, so it is halved before it is compared
    // with the canvas position.
    EXPECT_NEAR(pos.x, item->pointSave.x * 0.5f, 0.05);
}

TEST_F(ScenePresentationTest, PinnedElementWithoutItsCanvasOrLayerIsRemoved)
{
    struct Case {
        const char* canvas;
        const char* layer;
        const char* error;
    } cases[] = {{"Nowhere", "Marks", "NoTargetCanvas"}, {"UICanvas", "Nowhere", "NoTargetUILayer"}};
    // The canvas and its layer both exist, so each case fails on the one name it gets wrong. In
    // the first case the layer name is right, yet the missing canvas is what gets reported.
    auto* canvas = engine::GameObject::CreateWithTransform("UICanvas", "RectTransform");
    engine::GameObject::Create("Marks")->GetTransform()->SetParent(canvas->GetTransform(), false);
    for (const Case& c : cases) {
        auto* element = engine::GameObject::CreateWithTransform("Mark", "RectTransform");
        auto* item = element->AddComponent<SceneUIItem>();
        item->TargetCanvas = c.canvas;
        item->TargetUILayer = c.layer;
        // The element is destroyed during the step. A Ref reads null after that, while the raw
        // pointer would dangle.
        engine::Ref<engine::GameObject> ref(element);
        Step(1, 0.02);
        EXPECT_EQ(Lines(c.error), 1) << c.error;
        EXPECT_EQ(ref.Get(), nullptr) << c.error;
    }
}

TEST_F(ScenePresentationTest, PanelFacesTheCameraAndALimbReachesWithARisingWeight)
{
    engine::Camera* cam = MainCamera();
    cam->GetTransform()->SetPosition({0, 0, -10});
    auto* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<SceneFaceCanvas>();
    // The panel sits 10 units along +x from the camera at equal height and depth, so facing the
    // camera means a forward vector of (-1, 0, 0).
    panel->GetTransform()->SetPosition({10, 0, -10});
    Step(1, 0.02);
    EXPECT_NEAR(panel->GetTransform()->Forward().x, -1.0f, 1e-4f);

    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorLayerDef layer;
    // The reach is applied through the animator's IK goals, so this layer has its IK pass on; one
    // plain state is enough to keep the animator playing.
    layer.ikPass = true;
    layer.states.push_back({});
    layer.states.back().name = "IdleStand";
    controller->layers.push_back(layer);
    auto* person = engine::GameObject::Create("Person");
    auto* anim = person->AddComponent<engine::Animator>();
    anim->SetController(controller);
    auto* reach = person->AddComponent<SetIKPosition>();
    reach->animator = anim;
    reach->type = engine::AvatarIKGoal::LeftHand;
    auto* handle = engine::GameObject::Create("Handle");
    handle->GetTransform()->SetPosition({2, 1, 0});
    reach->target = handle->GetTransform();
    reach->offset = {0, 0.5f, 0};
    Step(10, 0.02);  // 0.2 s
    // About 0.4 after 0.2 s means the weight grows by roughly 2 per second. The tolerance of 0.05
    // covers one frame's growth of 0.04, whichever side of the first frame the counting begins.
    EXPECT_NEAR(reach->weight, 0.4f, 0.05f);
    EXPECT_NEAR(anim->GetIKPositionWeight(engine::AvatarIKGoal::LeftHand), reach->weight, 1e-5f);
    // The goal is the handle plus the offset, (2, 1, 0) + (0, 0.5, 0), and it is already in full
    // while the weight is still rising.
    EXPECT_EQ(anim->GetIKPosition(engine::AvatarIKGoal::LeftHand), engine::Vector3(2, 1.5f, 0));
    // After 40 frames, 0.8 s, the same rate would give 1.6, so exactly 1 shows that the weight is
    // capped.
    Step(30, 0.02);
    EXPECT_FLOAT_EQ(reach->weight, 1.0f);
}

}  // namespace
}  // namespace level_tests

namespace level_tests {
namespace {

TEST_F(ScenePresentationTest, LevelSceneDressesItselfInTheRecordsPreset)
{
    // Every level record's weather has a preset in the level scene.
    for (int n = 1; n <= 40; ++n) {
        const int w = Main::Sington()->GetNowLevelData(n)->weather();
        EXPECT_TRUE(w >= 0 && w <= 4) << "level " << n << " weather " << w;
    }
    Main::Sington()->GetUserData()->Set_nowlevel(3);
    const int w = Main::Sington()->GetNowLevelData(3)->weather();
    // The value must not be 0 here, because 0 chooses between two presets and the expected index w
    // - 1 would no longer be certain.
    ASSERT_GT(w, 0);
    ASSERT_TRUE(Rt().Scenes().LoadScene("ingame"));
    // Ten frames are 0.2 s, enough for the changer's 0.1 s wait after the scene has loaded.
    Step(10, 0.02);
    auto* changer = engine::FindObjectOfType<SceneChanger>();
    ASSERT_NE(changer, nullptr);
    EXPECT_EQ(changer->weatherList.size(), 4u);
    EXPECT_EQ(changer->appliedIndex, w - 1);
    const WeatherData& preset = changer->weatherList[size_t(w - 1)];
    EXPECT_EQ(engine::RenderSettings::GetSkybox()->GetColor("_Tint"), preset.skyColor);
    EXPECT_EQ(changer->water->GetColor("_horizonColor"), preset.waterColor);
    EXPECT_FLOAT_EQ(changer->light->intensity, preset.lightValue);
    EXPECT_EQ(changer->rain->ActiveSelf(), preset.rain);
    EXPECT_EQ(engine::RenderSettings::GetFog(), preset.fog);
    // Called last because it changes the sky on top of the preset that the checks above compare.
    changer->SetBigSnow();
    EXPECT_FLOAT_EQ(changer->sky->GetFloat("_Exposure"), 0.83f);
}

}  // namespace
}  // namespace level_tests
