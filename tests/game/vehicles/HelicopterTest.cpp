#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "game/core/TimeManager.h"
#include "game/levels/CarParkGameRule.h"
#include "game/vehicles/Helicopter.h"
#include "game/vehicles/HelicopterCtrl.h"
#include "tests/game/vehicles/VehicleFixture.h"

namespace vehicle_tests {
namespace {

using engine::GameObject;
using State = Helicopter::HelicoperState;

// Counts the level-end calls the helicopter makes by name.
class FailRulesStub : public CarParkGameRule {
public:
    // The real rules' lifecycle stays out of these vehicle tests.
    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
    // The helicopter calls these methods by name, so the strings have to match the names it uses.
    static void Reflect(engine::TypeBuilder<FailRulesStub>& t)
    {
        t.Method("OutOfPowers", &FailRulesStub::OutOfPowers).Method("ShowFail", &FailRulesStub::ShowFail);
    }
    void OutOfPowers() { ++outOfPowers; }
    void ShowFail(std::string reason) { fails.push_back(reason); }
    int outOfPowers = 0;
    std::vector<std::string> fails;
};

class HelicopterTest : public VehicleFixture {
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        Eng().Types().Register<FailRulesStub, CarParkGameRule>("FailRulesStub");
        rules = GameObject::Create("Rules")->AddComponent<FailRulesStub>();
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, which puts its top at y = 0, just under the
        // default start height of 0.05.
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
        SetAxis("LeftVertical", 0);
    }

    Helicopter* Make(State state, engine::Vector3 at = {0, 0.05f, 0}, engine::Vector3 euler = {})
    {
        GameObject* go = engine::Resources::Instantiate("Plane/car1", at, engine::Quaternion::Euler(euler));
        heli = go->GetComponent<Helicopter>();
        // State and usability are set before the first frame, so that the helicopter's first
        // update already runs with them.
        heli->state = state;
        heli->isCanUse = true;
        // The counters do not follow the event names: OnHit is raised once, when the wreck is
        // final, and OnDestroy at each damaging hit. Three hull hits thus end with hits at 3 and
        // wrecks at 1.
        heli->OnHit.AddListener([this] { ++wrecks; });
        heli->OnDestroy.AddListener([this] { ++hits; });
        heli->OnFly.AddListener([this] { ++takeOffs; });
        Step(1, 0.02);
        return heli;
    }

    // A contact on `own` (one of the helicopter's colliders) with `other`, closing at `speed`.
    engine::Collision Contact(engine::Collider* own, GameObject* other, float speed = 5.0f)
    {
        engine::Collision c;
        c.relativeVelocity = {0, -speed, 0};
        engine::ContactPoint p;
        p.thisCollider = own;
        c.contacts.push_back(p);
        c.gameObject = other;
        return c;
    }

    engine::Collider* HullCollider() const
    {
        // A contact counts as a hull hit when its collider sits below `uper`; the collider on the
        // helicopter's root does not count.
        return heli->uper->GetGameObject()->GetComponentInChildren<engine::Collider>(true);
    }

    FailRulesStub* rules = nullptr;
    Helicopter* heli = nullptr;
    int wrecks = 0, hits = 0, takeOffs = 0;
};

TEST_F(HelicopterTest, RotorSpoolsUpForTenSecondsThenTakesOff)
{
    Make(State::Land);
    SetAxis("LeftVertical", 1);
    // Power changes by 0.1 a second in both directions: 4 s up give 0.4 and 2 s without input
    // bring it back to 0.2.
    StepSeconds(4.0);
    SetAxis("LeftVertical", 0);
    StepSeconds(2.0);
    EXPECT_NEAR(heli->powerValue, 0.2f, 0.02f);
    heli->powerValue = 0.0f;
    SetAxis("LeftVertical", 1);
    // From 0, 9.9 s give about 0.99 and the helicopter must still be on the ground. The next 0.2 s
    // pass the full value, which starts the flight and switches gravity off.
    StepSeconds(9.9);
    EXPECT_EQ(heli->state, State::Land);
    EXPECT_EQ(takeOffs, 0);
    StepSeconds(0.2);
    EXPECT_EQ(heli->state, State::Fly);
    EXPECT_EQ(takeOffs, 1);
    EXPECT_FALSE(heli->rigibody->GetUseGravity());
    StepSeconds(0.5);  // the hull switched on while resting on the ground
    EXPECT_EQ(heli->hp, 3);
    EXPECT_EQ(hits, 0);
}

TEST_F(HelicopterTest, CeilingHoldsTheHelicopterAtEighty)
{
    Make(State::Fly, {0, 30, 0});
    // Put above the ceiling while still climbing: one frame brings it back to 80 and stops the
    // climb, but the sideways speed of 3 is kept.
    heli->rigibody->SetPosition({0, 85, 0});
    heli->rigibody->SetVelocity({3, 5, 0});
    Step(1, 0.02);
    EXPECT_NEAR(heli->GetTransform()->GetPosition().y, 80.0f, 0.2f);
    EXPECT_NEAR(heli->rigibody->GetVelocity().y, 0.0f, 0.2f);
    EXPECT_NEAR(heli->rigibody->GetVelocity().x, 3.0f, 0.2f);
}

TEST_F(HelicopterTest, OnlyPoweredHullContactsDamage)
{
    struct Case {
        const char* name;
        const char* otherTag;
        bool onHull;
        float power;
        float speed;
        int hpAfter;
    };
    // The first row meets the conditions for damage and takes hp from 3 to 2. Each later row
    // changes one of them, the tag, the collider, the power or the closing speed, and must leave
    // hp at 3.
    const Case cases[] = {
        {"hull hit", "Untagged", true, 1.0f, 5.0f, 2},
        {"air wall", "AirWall", true, 1.0f, 5.0f, 3},
        {"outside Up", "Untagged", false, 1.0f, 5.0f, 3},
        {"rotor stopped", "Untagged", true, 0.0f, 5.0f, 3},
        {"resting on the ground", "Untagged", true, 1.0f, 0.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(State::Fly, {0, 30, 0});
        GameObject* other = GameObject::Create("Other");
        other->SetTag(c.otherTag);
        // Set after Make, because the frame stepped in there may change the power.
        heli->powerValue = c.power;
        engine::Collider* own = c.onHull ? HullCollider() : heli->GetGameObject()->GetComponent<engine::Collider>();
        heli->OnCollisionEnter(Contact(own, other, c.speed));
        EXPECT_EQ(heli->hp, c.hpAfter);
        engine::DestroyImmediate(heli->GetGameObject());
    }
}

TEST_F(HelicopterTest, CrashRunsOnceAndTheWreckNeverFliesAgain)
{
    Make(State::Fly, {0, 30, 0});
    GameObject* other = GameObject::Create("Other");
    // The third hit uses up the 3 hp and starts the crash.
    for (int i = 0; i < 3; ++i) heli->OnCollisionEnter(Contact(HullCollider(), other));
    EXPECT_EQ(heli->state, State::Destroying);
    EXPECT_EQ(hits, 3);
    StepSeconds(1.0);
    heli->OnCollisionEnter(Contact(HullCollider(), other));  // a hit during the crash
    SetAxis("LeftVertical", -1);                             // the ground probe must not land a wreck
    // 2.2 s after the crash began, its delay of 2 s has run out. Had the hit at 1 s started the
    // delay again, the state would still be Destroying.
    StepSeconds(1.2);
    EXPECT_EQ(heli->state, State::Destroy);
    EXPECT_EQ(wrecks, 1);
    EXPECT_FALSE(heli->GetGameObject()->ActiveSelf());
    heli->SetDestory();
    EXPECT_EQ(wrecks, 1);

    // Brought back by the hub and made usable: it stays a wreck.
    heli->GetGameObject()->SetActive(true);
    heli->isCanUse = true;
    SetAxis("LeftVertical", 1);
    // Longer than the 10 s a sound helicopter needs to take off, so a wreck able to spool up would
    // be flying by now. The rules must have heard of one failure in the whole run.
    StepSeconds(12.0);
    EXPECT_EQ(heli->state, State::Destroy);
    EXPECT_EQ(wrecks, 1);
    ASSERT_EQ(rules->fails.size(), 1u);
    EXPECT_EQ(rules->fails[0], "Crashed!");
}

TEST_F(HelicopterTest, CrashDelayStandsStillAtTimeScaleZero)
{
    Make(State::Fly, {0, 30, 0});
    heli->StartDestory();
    TimeManager::Set_scale(0.0f);
    // More than twice the crash delay, yet none of it counts at scale 0. Back at scale 1 the full
    // 2 s still have to pass, hence the 2.1 s below.
    StepSeconds(5.0);
    EXPECT_EQ(heli->state, State::Destroying);
    TimeManager::Set_scale(1.0f);
    StepSeconds(2.1);
    EXPECT_EQ(heli->state, State::Destroy);
}

TEST_F(HelicopterTest, TiltedOnTheGroundBeforeAnyFlightIsDestroyedAtOnce)
{
    // The single frame inside Make is enough to destroy it: before a flight there is no allowance
    // of tilted time to use up.
    Make(State::Land, {0, 0.05f, 0}, {0, 0, 40});
    EXPECT_EQ(heli->state, State::Destroy);
    EXPECT_EQ(wrecks, 1);
}

TEST_F(HelicopterTest, TiltedTimeOnTheGroundAddsUpUntilTheNextFlight)
{
    // A first frame in Fly fills the allowance, which setting the state to Land then starts to
    // use.
    Make(State::Fly, {0, 0.05f, 0});
    heli->state = State::Land;  // just landed: the full allowance of 3 s
    auto hold = [this](float roll, double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 1.1 s gives 55 frames even if the product
        // falls slightly short.
        for (int i = 0; i < int(seconds * 50.0 + 0.5); ++i) {
            // Roll and spin are written before each frame, or the physics would tip the helicopter
            // back onto its skids.
            heli->rigibody->SetRotation(engine::Quaternion::Euler(0, 0, roll));
            heli->rigibody->SetAngularVelocity({});
            Step(1, 0.02);
        }
    };
    hold(40.0f, 2.0);
    // Standing level stops the count but does not refill it: 3 s less 2 s tilted leaves 1 s, which
    // the last 1.1 s use up.
    hold(0.0f, 1.0);
    EXPECT_EQ(heli->state, State::Land);
    EXPECT_NEAR(heli->landTime, 1.0f, 0.05f);
    hold(40.0f, 1.1);
    EXPECT_EQ(heli->state, State::Destroy);
    EXPECT_EQ(wrecks, 1);
}

TEST_F(HelicopterTest, CarRecordSetsTheTopSpeed)
{
    GameObject* go = engine::Resources::Instantiate("Plane/car3");
    Step(1, 0.02);
    // 53 is the base speed of car3, the same figure the hub's test starts from before it adds the
    // upgrade levels.
    EXPECT_EQ(go->GetComponent<Helicopter>()->maxSpeed, 53.0f);
}

TEST_F(HelicopterTest, RotorSwapsBladesForTheDiscExceptOnCarOne)
{
    struct Case {
        const char* key;
        bool discShown;
    } const cases[] = {{"car1", false}, {"car2", true}};
    for (const Case& c : cases) {
        GameObject* go = engine::Resources::Instantiate(std::string("Plane/") + c.key);
        auto* h = go->GetComponent<Helicopter>();
        h->isCanUse = false;
        // Full power is set by hand on a helicopter that cannot be used, so the swap has to follow
        // the power and not the player's control.
        h->powerValue = 1.0f;
        Step(2, 0.02);
        engine::Transform* rotor = go->GetTransform()->Find("Body/MainRotor");
        EXPECT_EQ(rotor->Find("Disc")->GetGameObject()->ActiveSelf(), c.discShown) << c.key;
        EXPECT_EQ(rotor->Find("Blades")->GetGameObject()->ActiveSelf(), !c.discShown) << c.key;
        engine::DestroyImmediate(go);
    }
}

TEST_F(HelicopterTest, WaterTankLastsTwentySecondsOfSpraying)
{
    Make(State::Fly, {0, 30, 0});
    auto* ctrl = heli->GetGameObject()->GetComponent<HelicopterCtrl>();
    SetAxis("Jump", 1);
    // 12 of the 20 s are sprayed, leaving 8 / 20 = 0.4. The 3 s without spraying neither drain nor
    // refill the tank.
    StepSeconds(12.0);
    EXPECT_TRUE(ctrl->fireMode);
    SetAxis("Jump", 0);
    StepSeconds(3.0);
    EXPECT_FALSE(ctrl->fireMode);
    EXPECT_NEAR(ctrl->GetNowWaterValue(), 8.0f / 20.0f, 0.01f);
    SetAxis("Jump", 1);
    // 8.1 s outlast the remaining 8, so spraying ends although the axis is still held, and the
    // rules are told once and not on each further frame.
    StepSeconds(8.1);
    EXPECT_LE(ctrl->nowTime, 0.0f);
    EXPECT_FALSE(ctrl->fireMode);
    EXPECT_EQ(rules->outOfPowers, 1);
}

}  // namespace
}  // namespace vehicle_tests
