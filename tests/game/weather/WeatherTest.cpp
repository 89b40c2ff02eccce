/*
 * Checks the weather pieces: the switch that picks one snow effect, the emitter that keeps ahead
 * of the camera, and the lamp projector tied to its renderer's visibility. Most tests assemble the
 * objects by hand and step a frame; the last one loads the game's own effect templates. Creation
 * order and activation matter throughout, since the switch resets its effects when it comes alive.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/scene/Resources.h"
#include "game/levels/LevelCreater_Helicopter.h"
#include "game/weather/LampCull.h"
#include "game/weather/SnowChange.h"
#include "game/weather/SnowCtrl.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class WeatherTest : public testing_support::EngineTest {};

TEST_F(WeatherTest, SnowSwitchLeavesAtMostOneEffectOn)
{
    // Wired while inactive, as a loaded scene is: the reset runs when the switch is created.
    GameObject* root = GameObject::Create("Weather");
    root->SetActive(false);
    auto* change = root->AddComponent<SnowChange>();
    std::vector<GameObject*> fx;
    for (const char* name : {"Blizzard", "FastSnow", "FluffySnow"}) {
        fx.push_back(GameObject::Create(name));
        change->Snows.emplace_back(fx.back());
    }
    root->SetActive(true);
    // Checked right after activation and again after a frame, so neither the reset nor the first
    // frame may leave an effect on.
    for (GameObject* f : fx) EXPECT_FALSE(f->ActiveSelf());
    Step();
    for (GameObject* f : fx) EXPECT_FALSE(f->ActiveSelf());

    struct Case {
        void (SnowChange::*call)();
        int on;  // index of the one active effect, -1 none
    } cases[] = {
        {&SnowChange::ChangeToBlizzardSnow, 0},
        {&SnowChange::ChangeToFastSnow, 1},
        {&SnowChange::ChangeToFluffySnow, 2},
        {&SnowChange::ChangeToNoSnow, -1},
    };
    for (const Case& c : cases) {
        (change->*c.call)();
        // Index -1 equals none of the positions, so that case demands that all three effects are
        // off.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(fx[size_t(i)]->ActiveSelf(), i == c.on) << c.on << " " << i;
    }
}

TEST_F(WeatherTest, LevelBuildersSnowChoiceSurvivesTheSwitchsFirstFrame)
{
    // The builder starts before the switch in the same frame; its choice must stay.
    struct Case {
        int snowType;
        // The type numbers don't follow the effect order: 1 is FluffySnow (index 2), 2 is FastSnow
        // (index 1) and 3 is Blizzard (index 0). Both 0 and the out-of-range 4 leave everything
        // off.
        int on;  // -1: none
    } cases[] = {{1, 2}, {2, 1}, {3, 0}, {0, -1}, {4, -1}};
    for (const Case& c : cases) {
        // Created before the switch so that it starts first; the other order would not test
        // whether the choice survives.
        auto* builder = GameObject::Create("Builder")->AddComponent<LevelCreater_Helicopter>();
        builder->SnowType = c.snowType;
        GameObject* root = GameObject::Create("Weather");
        root->SetActive(false);
        auto* change = root->AddComponent<SnowChange>();
        std::vector<GameObject*> fx;
        for (const char* name : {"Blizzard", "FastSnow", "FluffySnow"}) {
            fx.push_back(GameObject::Create(name));
            change->Snows.emplace_back(fx.back());
        }
        root->SetActive(true);
        Step();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(fx[size_t(i)]->ActiveSelf(), i == c.on) << c.snowType << " " << i;
        // All cases share one runtime, so builder, switch and effects are removed before the next
        // case builds its own.
        DestroyImmediate(builder->GetGameObject());
        DestroyImmediate(root);
        for (GameObject* f : fx) DestroyImmediate(f);
    }
}

TEST_F(WeatherTest, EmitterStaysAheadOfTheCameraHorizontally)
{
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<Camera>();
    camGo->GetTransform()->SetPosition({1, 10, 2});
    camGo->GetTransform()->SetEulerAngles({60, 90, 0});  // tilted down, facing +x
    GameObject* go = GameObject::Create("SnowEmitter");
    auto* ctrl = go->AddComponent<SnowCtrl>();
    ctrl->distanc = 3.0f;
    ctrl->height = 0.5f;
    Step();
    Vector3 p = go->GetTransform()->GetPosition();
    // The camera's tilt must not count: flattened, its direction is (1, 0, 0), giving x = 1 + 3 =
    // 4 and y = 10 + 0.5. Following the tilted direction would give x = 1 + 3 * cos 60 = 2.5.
    EXPECT_NEAR(p.x, 4.0f, 1e-4f);
    EXPECT_NEAR(p.y, 10.5f, 1e-4f);
    EXPECT_NEAR(p.z, 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(go->GetTransform()->Forward(), {1, 0, 0}), 0.0f, 1e-4f);
}

TEST_F(WeatherTest, LampProjectorFollowsVisibility)
{
    GameObject* lamp = GameObject::Create("Lamp");
    auto* renderer = lamp->AddComponent<MeshRenderer>();
    auto* projector = lamp->AddComponent<Projector>();
    lamp->AddComponent<LampCull>()->light = projector;
    Step();
    // Nothing has reported the lamp visible yet, so the projector starts off. The changes below
    // must take effect at once, with no frame in between.
    EXPECT_FALSE(projector->IsEnabled());
    renderer->SetVisible(true);
    EXPECT_TRUE(projector->IsEnabled());
    renderer->SetVisible(false);
    EXPECT_FALSE(projector->IsEnabled());
}

}  // namespace

namespace {

// Uses the game's content folder, where the effect templates live.
class WeatherContentTest : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return testing_support::TestContentDir() + "/../../content"; }
};

TEST_F(WeatherContentTest, EffectTemplatesLoadWithTheirSwitchesWired)
{
    GameObject* snow = Resources::Instantiate("Weather/SnowEffects");
    GameObject* rain = Resources::Instantiate("Weather/Rain");
    ASSERT_NE(snow, nullptr);
    ASSERT_NE(rain, nullptr);
    // The log is captured from before the runtime boots, so errors while loading the content fail
    // this too.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    auto* change = snow->GetComponent<SnowChange>();
    ASSERT_NE(change, nullptr);
    ASSERT_EQ(change->Snows.size(), 3u);
    // Lets the switch's first frame pass before an effect is chosen.
    Step();
    change->ChangeToFluffySnow();
    EXPECT_EQ(change->Snows[2]->Name(), "FluffySnow");
    EXPECT_TRUE(change->Snows[2]->ActiveSelf());
    EXPECT_FALSE(change->Snows[0]->ActiveSelf());
}

}  // namespace
