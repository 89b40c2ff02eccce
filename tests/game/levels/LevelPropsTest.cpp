#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicles/CarController.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/EasyParkTrigger.h"
#include "game/levels/LevelTip2.h"
#include "game/levels/LoadTipTrigger.h"
#include "game/levels/props/ColorDoor.h"
#include "game/levels/props/FirePointInfo.h"
#include "game/levels/props/FireRing.h"
#include "game/levels/props/FireWork.h"
#include "game/levels/props/Pai.h"
#include "game/levels/scene/SceneFaceCanvas.h"
#include "game/levels/scene/SceneUIItem.h"
#include "game/levels/scene/SetIKPosition.h"
#include "game/levels/stunts/CarItem.h"
#include "game/levels/stunts/PositionFixedTrigger.h"
#include "game/vehicles/DriveCarChange.h"
#include "game/weather/LampCull.h"
#include "game/weather/LightChange.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class LevelPropsTest : public LevelFixture {
protected:
    engine::GameObject* PlayerCar() const
    {
        DriveCarChange* hub = DriveCarChange::single();
        return hub && hub->userCar ? hub->userCar->GetGameObject() : nullptr;
    }

    /// Puts the player's car at `at`, heading along +z at `speed`.
    void PlaceCar(engine::Vector3 at, float speed)
    {
        engine::GameObject* car = PlayerCar();
        ASSERT_NE(car, nullptr);
        car->GetTransform()->SetPositionAndRotation(at, engine::Quaternion::Identity());
        auto* body = car->GetComponent<engine::Rigidbody>();
        body->SetPosition(at);
        body->SetRotation(engine::Quaternion::Identity());
        body->SetAngularVelocity(engine::Vector3::Zero());
        body->SetVelocity({0, 0, speed});
    }
};

TEST_F(LevelPropsTest, StuntRoadPropsWorkAsThePlayerDrivesIt)
{
    bool aligned = false;  // the ramp alignment took the car in
    CarParkGameRule* rules = PlayScript(11, "level11.txt", 20.0, [&] {
        if (auto* align = engine::FindObjectOfType<PositionFixedTrigger>(); align && align->target) aligned = true;
    });
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->win);
    EXPECT_TRUE(aligned);
    auto* firework = engine::FindObjectOfType<FireWork>();
    ASSERT_NE(firework, nullptr);
    EXPECT_TRUE(firework->effect->IsPlaying());  // set off by the car in the finish bay
    // The door and the board keep cycling their colours.
    auto* door = engine::FindObjectOfType<ColorDoor>();
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->Material(), nullptr);
    EXPECT_NE(door->Material()->GetColor(), engine::Color(1, 1, 1, 1));
    auto* board = engine::FindObjectOfType<Pai>();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->mat, nullptr);
    EXPECT_LT(board->mat->GetColor().a, 1.0f);
    auto* party = engine::FindObjectOfType<LightChange>();
    ASSERT_NE(party, nullptr);
    EXPECT_NE(party->GetComponent<engine::Light>()->color, engine::Color::White());
    // The finish sign faces the camera.
    auto* sign = engine::FindObjectOfType<SceneFaceCanvas>();
    ASSERT_NE(sign, nullptr);
    Step(1, 0.02);
    const engine::Vector3 toCamera =
        (engine::Camera::Main()->GetTransform()->GetPosition() - sign->GetTransform()->GetPosition()).Normalized();
    EXPECT_GT(engine::Vector3::Dot(sign->GetTransform()->Forward(), toCamera), 0.99f);
    // The ring of fire beside the road is still burning.
    auto* ring = engine::FindObjectOfType<FireRing>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->t0->ActiveSelf());
}

TEST_F(LevelPropsTest, CarDrivenIntoTheRingOfFirePutsItOut)
{
    StartLevel(11);
    Step(50, 0.02);  // the level builds its nodes and puts the car at its start
    auto* ring = engine::FindObjectOfType<FireRing>();
    ASSERT_NE(ring, nullptr);
    const engine::Vector3 at = ring->GetTransform()->GetPosition();
    PlaceCar(at + engine::Vector3(0, 0.2f, -5), 8);
    Step(60, 0.02);
    EXPECT_FALSE(ring->t0->ActiveSelf());
    EXPECT_FALSE(ring->t1->ActiveSelf());
}

TEST_F(LevelPropsTest, CrushableCarBreaksUnderThePlayersWheels)
{
    StartLevel(11);
    Step(50, 0.02);  // the level builds its nodes and puts the car at its start
    auto* crush = engine::FindObjectOfType<CarItem>();
    ASSERT_NE(crush, nullptr);
    EXPECT_FALSE(crush->hasbreak);  // nothing stands on it yet
    PlaceCar(crush->GetTransform()->GetPosition() + engine::Vector3(0, 1.3f, 0), 0);
    Step(100, 0.02);
    EXPECT_GT(crush->hitCount, 0);
    EXPECT_TRUE(crush->hasbreak);
}

TEST_F(LevelPropsTest, StopAidInEachBayBringsTheParkedCarToRest)
{
    struct Case {
        int level;
        const char* script;
        int bays;
        double seconds;
    } cases[] = {
        {1, "level1.txt", 1, 12}, {3, "level3.txt", 1, 20}, {4, "level4.txt", 1, 20}, {5, "level5.txt", 2, 30}};
    int logged = 0;  // the captured log runs on over the cases
    for (const Case& c : cases) {
        TearDown();  // a fresh run per level
        SetUp();
        CarParkGameRule* rules = PlayScript(c.level, c.script, c.seconds);
        ASSERT_NE(rules, nullptr);
        EXPECT_TRUE(rules->win) << c.level;
        int stopped = 0;
        for (EasyParkTrigger* aid : engine::FindObjectsOfType<EasyParkTrigger>()) stopped += aid->parkOk;
        EXPECT_EQ(stopped, c.bays) << c.level;
        EXPECT_EQ(Lines("parkok") - logged, c.bays) << c.level;
        logged = Lines("parkok");
    }
}

TEST_F(LevelPropsTest, BayMarkerIsPinnedOnTheScreenOverTheBay)
{
    StartLevel(1);
    Step(50, 0.02);
    auto* marker = engine::FindObjectOfType<SceneUIItem>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetTransform()->GetParent()->GetGameObject()->Name(), "Layer");
    EXPECT_TRUE(marker->GetGameObject()->ActiveInHierarchy());
    // Where the camera, which follows the car after the marker has moved, now shows the bay: within a pixel.
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(marker->target->GetPosition());
    EXPECT_NEAR(marker->pointSave.x, screen.x, 1.0f);
    EXPECT_NEAR(marker->pointSave.y, screen.y, 1.0f);
    EXPECT_GT(screen.z, 0.0f);  // ahead of the camera
    auto* rect = static_cast<engine::RectTransform*>(marker->GetTransform());
    EXPECT_EQ(rect->GetAnchoredPosition(),
              engine::Vector2(marker->pointSave.x * marker->XScale(), marker->pointSave.y * marker->YScale()));
    EXPECT_EQ(Lines("NoTargetCanvas") + Lines("NoTargetUILayer"), 0);
    // The point it follows bobs over the bay.
    const float before = marker->target->GetLocalPosition().y;
    Step(25, 0.02);
    EXPECT_NE(marker->target->GetLocalPosition().y, before);
}

TEST_F(LevelPropsTest, FirstLevelGivesItsArrowHintOnceAsTheCarSetsOff)
{
    auto hintShown = [] {
        for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
            if (t->GetText() == "Follow the arrow to the marked bay.") return true;
        return false;
    };
    StartLevel(1);
    Step(50, 0.02);
    EXPECT_FALSE(hintShown());
    ASSERT_NE(engine::FindObjectOfType<LoadTipTrigger>(), nullptr);
    auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/level1.txt");
    ASSERT_TRUE(bool(script));
    CarParkGameRule* rules = RunScript(std::move(script.value()), 12.0, [] {});
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->win);
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(engine::FindObjectOfType<LoadTipTrigger>(), nullptr);
}

TEST_F(LevelPropsTest, FreeRideReportsTheCarLeavingTheWorld)
{
    StartLevel(0, true);
    Step(50, 0.02);
    EXPECT_EQ(Lines("PostNotification: OutSide"), 0);
    PlaceCar({398, 0.3f, 0}, 0);
    Step(10, 0.02);
    EXPECT_GT(Lines("PostNotification: OutSide"), 0);  // posted; nothing in the game observes it yet
}

TEST_F(LevelPropsTest, PeopleAtTheBusStopsWaveTheBusDown)
{
    StartLevel(10);
    Step(50, 0.02);
    auto wavers = engine::FindObjectsOfType<SetIKPosition>();
    ASSERT_EQ(wavers.size(), 2u);  // one per stop
    for (SetIKPosition* w : wavers) {
        EXPECT_FLOAT_EQ(w->GetTransform()->GetPosition().y, 0.05f);  // set down on the ground
        EXPECT_FLOAT_EQ(w->animator->GetIKPositionWeight(engine::AvatarIKGoal::RightHand), 1.0f);
        EXPECT_EQ(w->animator->GetIKPosition(engine::AvatarIKGoal::RightHand), w->target->GetPosition());
    }
}

TEST_F(LevelPropsTest, NightStreetLampsCastLightOnlyWhileInView)
{
    StartLevel(8);
    Step(50, 0.02);
    auto lamps = engine::FindObjectsOfType<LampCull>();
    ASSERT_GE(lamps.size(), 2u);
    engine::RenderSystem::Current()->UpdateVisibility();  // what a drawn frame does first
    auto lit = [&] {
        int n = 0;
        for (LampCull* lamp : lamps) n += lamp->light->IsEnabled();
        return n;
    };
    EXPECT_GT(lit(), 0);  // the lamps along the road ahead
    // The camera turned back to the start: every lamp is out of view.
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    camera->GetTransform()->SetPositionAndRotation({0, 3, -5}, engine::Quaternion::LookRotation({0, 0, -1}));
    engine::RenderSystem::Current()->UpdateVisibility();
    EXPECT_EQ(lit(), 0);
}

TEST_F(LevelPropsTest, FireLevelShowsTheFireButtonTipOnTheWayToTheFire)
{
    auto tipShown = [] {
        for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
            if (t->GetText().find("fire button") != std::string::npos) return true;
        return false;
    };
    StartLevel(34);
    Step(5, 0.02);
    auto* marker = engine::FindObjectOfType<FirePointInfo>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->firePointTransform->GetPosition(), engine::Vector3(0, 0, 40));  // at the fire
    EXPECT_NE(engine::FindObjectOfType<LevelTip2>(), nullptr);
    EXPECT_FALSE(tipShown());
    auto script = engine::InputScript::LoadFile(std::string(GAME_SOURCE_DIR) + "/content/scripts/level34.txt");
    ASSERT_TRUE(bool(script));
    CarParkGameRule* rules = RunScript(std::move(script.value()), 42.0, [] {});
    ASSERT_NE(rules, nullptr);
    EXPECT_FALSE(rules->fail);  // the tip hides none of the flight controls: the level is won
    EXPECT_EQ(rules->gameState, CarParkGameRule::GameState::stop);
    EXPECT_TRUE(tipShown());
    EXPECT_EQ(engine::FindObjectOfType<LevelTip2>(), nullptr);  // it comes once
}

}  // namespace
}  // namespace level_tests
