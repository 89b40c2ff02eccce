/*
 * Tests the props that level tasks are built from: fires with their level controller, ladders, a
 * firework, a fire ring, a landing arrow and a colour-cycling door. Water contacts lower a fire's
 * hp, a fire going out closes one sub-task in FHLevelDeal, and the last one either wins through
 * CarParkGameRule or brings up the landing pad. The ladders answer direct calls and the shared
 * NotificationCenter. Most contacts are made by calling the handlers directly; one test sends real
 * colliders through the physics.
 */
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GDEUserDataData.h"
#include "game/core/Main.h"
#include "game/core/NotificationCenter.h"
#include "game/core/TimeManager.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/levels/CarParkGameRule.h"
#include "game/levels/HelicopterParkArea.h"
#include "game/levels/props/ColorDoor.h"
#include "game/levels/props/FHLevelDeal.h"
#include "game/levels/props/FirePoint.h"
#include "game/levels/props/FireRing.h"
#include "game/levels/props/FireWork.h"
#include "game/levels/props/LadderContro.h"
#include "game/levels/props/LandArrow.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

using engine::GameObject;

class TaskPropsTest : public LevelFixture {
protected:
    // The level rules of a running level, for the fire-level controller's win.
    CarParkGameRule* StartLevel(int level)
    {
        LevelFixture::StartLevel(level);
        // One frame runs before the rules are fetched, so they are read from a level that has
        // begun.
        Step(1, 0.02);
        return CarParkGameRule::single();
    }

    static FirePoint* MakeFire(GameObject* parent, int hp)
    {
        GameObject* go = GameObject::Create("Fire");
        // With a null parent the fire stands alone, outside any FHLevelDeal.
        if (parent) go->GetTransform()->SetParent(parent->GetTransform());
        auto* fire = go->AddComponent<FirePoint>();
        // Has to be set before the next frame or contact, since adding the component leaves hp at
        // its default.
        fire->hp = hp;
        return fire;
    }
};

TEST_F(TaskPropsTest, WaterWearsAFireDownAndItGoesOutBelowZero)
{
    // 'W' a water drop touching the fire, 'o' any other collider; `out` the contact that puts it out.
    struct Case {
        // Zero still burns: a fire goes out when hp is below zero at a contact, so hp 5 takes six
        // drops.
        int hp;
        const char* contacts;
        int out;  // index into contacts, -1 when it burns on
    } cases[] = {
        {5, "WWWWWW", 5},     // five drops bring it to 0; the sixth takes it below
        {5, "WWWWW", -1},     //
        {5, "oooooooo", -1},  // only water wears it down
        {0, "oW", 1},         //
        {2, "WoWoW", 4},      //
        {-1, "o", 0},         // set up below zero: out at the first touch of anything
        {-3, "W", 0},         //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " " + c.contacts);
        GameObject* level = GameObject::Create("FireLevel");
        auto* deal = level->AddComponent<FHLevelDeal>();
        FirePoint* fire = MakeFire(level, c.hp);
        Step();
        // The controller has counted the fire below it during the frame just stepped.
        ASSERT_EQ(deal->totalMission, 1);
        int outAt = -1;
        // Contact is called before outAt is tested, so the remaining contacts still reach a fire
        // that is already out. outAt keeps the first index: for hp 2 and "WoWoW" the drops at 0, 2
        // and 4 bring hp to 1, 0 and -1, giving 4.
        for (int i = 0; c.contacts[i]; ++i)
            if (fire->Contact(c.contacts[i] == 'W') && outAt < 0) outAt = i;
        EXPECT_EQ(outAt, c.out);
        EXPECT_EQ(fire->hasOver, c.out >= 0);
        if (c.out >= 0) {  // more contacts after it is out close no further sub-task
            EXPECT_FALSE(fire->Contact(true));
            EXPECT_FALSE(fire->Contact(false));
        }
        // The sub-task is closed exactly once; a second closing would leave -1.
        EXPECT_EQ(deal->totalMission, c.out >= 0 ? 0 : 1);
        engine::Destroy(level);
        // Lets the destroyed level go before the next case builds its own.
        Step();
    }
}

// Takes the route through the physics: the drop's tag decides whether it is water, and a drop that
// stays inside for five frames costs one hp, not five.
TEST_F(TaskPropsTest, ADropTaggedWaterEnteringTheFireCountsOnce)
{
    FirePoint* fire = MakeFire(nullptr, 1);
    auto* box = fire->GetGameObject()->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({4, 4, 4});
    // Kinematic, so the fire stays in place while still taking part in trigger contacts.
    fire->GetGameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Step(2, 0.02);
    auto drop = [&](const char* tag) {
        GameObject* go = GameObject::Create("Drop");
        go->SetTag(tag);
        auto* b = go->AddComponent<engine::BoxCollider>();
        b->SetIsTrigger(true);
        b->SetSize({1, 1, 1});
        Step(5, 0.02);  // it stays inside: one contact
        return go;
    };
    // Untagged drops leave hp at 1. The two water drops then bring it to 0, where the fire still
    // burns, and to -1, where it is out.
    drop("Untagged");
    EXPECT_EQ(fire->hp, 1);
    drop("Water");
    EXPECT_EQ(fire->hp, 0);
    EXPECT_FALSE(fire->hasOver);
    drop("Water");
    EXPECT_TRUE(fire->hasOver);
}

// Without a pad the last fire stops the game state; with one the game keeps running and the pad
// appears. On level 2 a tip also follows after a delay that runs on scaled time.
TEST_F(TaskPropsTest, TheLastFireWinsTheLevelOrShowsThePad)
{
    struct Case {
        const char* name;
        bool pad;
        int level;
        float scale;  // the time scale while the tip's delay runs
        bool tip;
    } cases[] = {
        {"no pad: the last fire wins", false, 3, 1, false},
        {"a pad: it appears and waits for the landing", true, 3, 1, false},
        {"a pad on career level 2: the tip follows a second later", true, 2, 1, true},
        {"the tip's delay stands still at time scale 0", true, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the fixture for each case, so game state, sounds, log and objects do not carry
        // over. The first TearDown undoes the framework's own SetUp, and the last SetUp is left
        // for the framework to undo.
        TearDown();
        SetUp();
        CarParkGameRule* rules = StartLevel(c.level);
        ASSERT_NE(rules, nullptr);
        GameObject* level = GameObject::Create("FireLevel");
        auto* deal = level->AddComponent<FHLevelDeal>();
        // With hp -1 a single contact of any kind puts a fire out.
        FirePoint* fires[2] = {MakeFire(level, -1), MakeFire(level, -1)};
        GameObject* pad = nullptr;
        GameObject* marker = nullptr;
        if (c.pad) {
            pad = GameObject::Create("Pad");
            pad->GetTransform()->SetParent(level->GetTransform());
            marker = GameObject::Create("PadView");
            // Starts hidden so that the check below can show it was switched on at start-up, while
            // the pad itself was switched off.
            marker->SetActive(false);
            pad->AddComponent<HelicopterParkArea>()->parview = marker;
        }
        Step();
        // Two fires count as two sub-tasks; the pad adds none.
        EXPECT_EQ(deal->totalMission, 2);
        EXPECT_EQ(engine::AudioManager::PlayingVoiceCount("Fire_Loop"), 2);  // one at each fire
        if (c.pad) {
            EXPECT_EQ(deal->park.Get(), pad);
            EXPECT_FALSE(pad->ActiveSelf());
            EXPECT_TRUE(marker->ActiveSelf());
        }
        fires[0]->Contact(false);
        // One fire is still burning, so the level must not end yet.
        EXPECT_EQ(rules->gameState, CarParkGameRule::GameState::running);
        fires[1]->Contact(false);
        EXPECT_EQ(engine::AudioManager::PlayingVoiceCount("Fire_Loop"), 0);
        EXPECT_EQ(engine::AudioManager::PlayingVoiceCount("missioncomcomplete"), 1);
        // Takes the count to -1. The end is tied to reaching zero, so neither the win nor the pad
        // comes a second time.
        deal->FinishOneMission();  // beyond the count: nothing more
        EXPECT_EQ(deal->totalMission, -1);
        EXPECT_EQ(rules->gameState, c.pad ? CarParkGameRule::GameState::running : CarParkGameRule::GameState::stop);
        if (c.pad) {
            EXPECT_TRUE(pad->ActiveSelf());
        }
        // Set after the last fire is out, so it affects the tip's delay and not the steps before
        // it.
        TimeManager::Set_scale(c.scale);
        // 60 frames are 1.2 s, just past the one-second delay at scale 1.
        Step(60, 0.02);
        EXPECT_EQ(Lines("no tip template"), 0);
        // The tip is accepted under its plain name or with the suffix of an instantiated copy.
        EXPECT_EQ(GameObject::Find("Tip4") != nullptr || GameObject::Find("Tip4(Clone)") != nullptr, c.tip);
    }
}

TEST_F(TaskPropsTest, LaddersLowerAndRiseOnACallAndOnTheNotification)
{
    // Both ladders share this controller, yet each animator keeps a current state of its own,
    // which the checks rely on.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->layers.emplace_back();
    controller->layers.back().name = "Base";
    // The controller needs only these two states, named exactly as LadderContro plays them.
    for (const char* s : {"LadderAnimation_Down", "LadderAnimation_Up"}) {
        controller->layers.back().states.emplace_back();
        controller->layers.back().states.back().name = s;
    }
    LadderContro* ladders[2];
    // The loop variable is a reference to the array's pointer, so assigning l fills the array.
    for (auto*& l : ladders) {
        GameObject* go = GameObject::Create("Ladder");
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller);
        l = go->AddComponent<LadderContro>();
        l->ladderAnimator = animator;
    }
    Step();
    auto state = [](LadderContro* l) { return l->ladderAnimator->GetCurrentAnimatorStateInfo(0).name; };
    // A direct call moves this one ladder; the notifications below must move both, whatever state
    // each was in.
    ladders[0]->PlayDown();
    EXPECT_EQ(state(ladders[0]), "LadderAnimation_Down");
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "PlayUp");
    for (auto* l : ladders) EXPECT_EQ(state(l), "LadderAnimation_Up");
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "PlayDown");
    for (auto* l : ladders) EXPECT_EQ(state(l), "LadderAnimation_Down");
}

TEST_F(TaskPropsTest, SmallPropsAnswerTheirContactsAndCycleTheirColours)
{
    // The firework goes off only for the player's vehicle; the ring's fire goes out on any collision.
    auto* work = GameObject::Create("FireWork")->AddComponent<FireWork>();
    work->effect = GameObject::Create("Effect")->AddComponent<engine::ParticleSystem>();
    // Stopped first, so that playing later can only come from the contact.
    work->effect->Stop();
    GameObject* other = GameObject::Create("Other");
    auto* otherBox = other->AddComponent<engine::BoxCollider>();
    // The same collider is used twice and only its tag changes in between, so the tag alone
    // decides.
    work->OnTriggerEnter(otherBox);
    EXPECT_FALSE(work->effect->IsPlaying());
    other->SetTag("Player");
    work->OnTriggerEnter(otherBox);
    EXPECT_TRUE(work->effect->IsPlaying());
    auto* ring = GameObject::Create("Ring")->AddComponent<FireRing>();
    ring->t0 = GameObject::Create("T0");
    ring->t1 = GameObject::Create("T1");
    // An empty Collision is enough, because the ring reacts to being hit and not to what hit it.
    ring->OnCollisionEnter(engine::Collision{});
    EXPECT_FALSE(ring->t0->ActiveSelf());
    EXPECT_FALSE(ring->t1->ActiveSelf());

    // The landing arrow keeps its right axis towards the camera, level.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    // Seen from the arrow at the origin, the camera is 10 away in x and 20 up. With the height
    // dropped the direction is (1, 0, 0); with it kept, x would be only about 0.45.
    cam->GetTransform()->SetPosition({10, 20, 0});
    auto* arrow = GameObject::Create("Arrow")->AddComponent<LandArrow>();
    Step();
    EXPECT_NEAR(arrow->GetTransform()->Right().x, 1.0f, 1e-4f);
    EXPECT_NEAR(arrow->GetTransform()->Right().y, 0.0f, 1e-4f);

    // The door's own material: red, green, then yellow, each at half strength, 0.3 s apart.
    GameObject* doorObject = GameObject::Create("Door");
    // The door is given a shared material but must colour a material of its own, which Material()
    // returns.
    doorObject->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());
    auto* door = doorObject->AddComponent<ColorDoor>();
    // A frame of zero length starts the door without using up any of its colour cycle.
    Step(1, 0.0);
    ASSERT_TRUE(door->Material());
    // Half of each channel, alpha included, so full red (1, 0, 0, 1) becomes (0.5, 0, 0, 0.5).
    const engine::Color colours[] = {{0.5f, 0, 0, 0.5f}, {0, 0.5f, 0, 0.5f}, {0.5f, 0.46f, 0.008f, 0.5f}};
    for (int i = 0; i < 3; ++i) {
        // The pass lasts 0.9 s and then starts over, so the last colour is read just before its end.
        Step(i < 2 ? 15 : 14, 0.02);
        // The first two colours are read at 0.3 s and 0.6 s. The third takes 14 frames, 0.28 s,
        // plus 0.0195 s, which makes 0.8995 s and stays 0.0005 s short of the restart.
        if (i == 2) Step(1, 0.0195);
        const engine::Color got = door->Material()->GetColor();
        const engine::Color& want = colours[i];
        EXPECT_NEAR(got.r, want.r, 3e-3f) << i;
        EXPECT_NEAR(got.g, want.g, 3e-3f) << i;
        EXPECT_NEAR(got.b, want.b, 3e-3f) << i;
        EXPECT_NEAR(got.a, want.a, 3e-3f) << i;
    }
}

}  // namespace
}  // namespace level_tests
