/*
 * Gives a vehicle a probe collider as its child and a bay a separate center trigger, then reports
 * contacts by calling the trigger handlers and steps time forward. The center keeps the hit count
 * and the target, and the bay turns these, together with the vehicle's speed or flight state, into
 * hold time, a progress bar and finally success. Contacts must go to the center made last, which
 * MakeBay leaves in the shared field. The landing pad has no such center and takes its contacts
 * itself.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/HelicopterParkArea.h"
#include "game/levels/ParkArea.h"
#include "game/levels/ParkCarArea.h"
#include "game/levels/ParkInfo.h"
#include "game/levels/ParkTriger.h"
#include "game/vehicles/Helicopter.h"
#include "tests/game/levels/LevelFixture.h"

namespace level_tests {
namespace {

class ParkCarAreaTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        vehicle = engine::GameObject::Create("Vehicle");
        body = vehicle->AddComponent<engine::Rigidbody>();
        // Without gravity the steps do not add a falling speed to the one a test sets.
        body->SetUseGravity(false);
        probeObj = engine::GameObject::Create("ParkCube");
        // As a child of the vehicle, the probe goes inactive together with it.
        probeObj->GetTransform()->SetParent(vehicle->GetTransform(), false);
        probe = probeObj->AddComponent<engine::BoxCollider>();
        other = engine::GameObject::Create("Body")->AddComponent<engine::BoxCollider>();
    }

    // Serves the car bay and the helicopter bay alike. The center is a child of the bay, so
    // destroying the bay's object removes both and the next case starts with an empty place.
    template <class Bay>
    Bay* MakeBay(bool isCar, bool needLanded)
    {
        auto* go = engine::GameObject::Create("Bay");
        auto* c = engine::GameObject::Create("Center");
        c->GetTransform()->SetParent(go->GetTransform(), false);
        center = c->AddComponent<ParkTriger>();
        Bay* bay = go->AddComponent<Bay>();
        // The links and flags are set before the first step, so the bay never runs a frame without
        // them.
        bay->center = center;
        bay->isCar = isCar;
        bay->needLanded = needLanded;
        return bay;
    }
    // Returns -1 when there is no bar, which keeps a missing bar apart from an empty one with fill
    // 0.
    static float BarFill(ParkCarArea* bay) { return bay->bar ? bay->bar->Fill() : -1.0f; }

    engine::GameObject* vehicle = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::GameObject* probeObj = nullptr;
    engine::BoxCollider* probe = nullptr;
    engine::BoxCollider* other = nullptr;
    ParkTriger* center = nullptr;
};

TEST_F(ParkCarAreaTest, OnlyTheProbeCounts)
{
    ParkCarArea* bay = MakeBay<ParkCarArea>(true, false);
    center->OnTriggerEnter(other);
    EXPECT_EQ(center->hitCount, 0);
    center->OnTriggerEnter(probe);
    EXPECT_EQ(center->hitCount, 1);
    EXPECT_EQ(center->target.Get(), probeObj->GetTransform());
    center->OnTriggerExit(probe);
    EXPECT_EQ(center->hitCount, 0);
    EXPECT_FALSE(center->target);
    (void)bay;
}

TEST_F(ParkCarAreaTest, SpeedLimitByFlags)
{
    struct Case {
        bool isCar, needLanded;
        float speed;
        bool completes;
    } cases[] = {
        {false, false, 50.0f, true}, {false, false, 100.0f, false}, {true, false, 0.9f, true},
        {true, false, 1.0f, false},  {false, true, 0.5f, true},     {true, false, 0.0f, true},
    };
    // With both flags off the limit is 100, and with one of them set it is much lower: 0.9
    // completes and 1.0 does not. The limit itself is already too fast, as the rows with 100 and
    // 1.0 show.
    for (const auto& c : cases) {
        ParkCarArea* bay = MakeBay<ParkCarArea>(c.isCar, c.needLanded);
        center->OnTriggerEnter(probe);
        // Vertical speed never counts.
        body->SetVelocity(engine::Vector3(c.speed, 30.0f, 0));
        // At most 60 steps of 0.05, so 3 seconds, are given to the hold; the rows that must fail
        // use all of them.
        for (int i = 0; i < 60 && !bay->succeed; ++i) {
            // Set again before each step so that the whole hold sees the same speed.
            body->SetVelocity(engine::Vector3(c.speed, 30.0f, 0));
            Step(1, 0.05);
        }
        EXPECT_EQ(bay->succeed, c.completes) << c.isCar << c.needLanded << " " << c.speed;
        engine::DestroyImmediate(bay->GetGameObject());
    }
}

TEST_F(ParkCarAreaTest, HoldCompletesOnTheFrameItReachesTheTimeAndTheBarTrailsByOne)
{
    ParkCarArea* bay = MakeBay<ParkCarArea>(true, false);
    // Four steps of 0.25 fill this hold exactly, and quarters add up without rounding error.
    bay->completeTime = 1.0f;
    center->OnTriggerEnter(probe);
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(bay->progress, 0.25f);
    // The bar shows the progress of the frame before: 0 after the first step, 0.25 after the
    // second.
    EXPECT_FLOAT_EQ(BarFill(bay), 0.0f);
    Step(1, 0.25);
    EXPECT_FLOAT_EQ(BarFill(bay), 0.25f);
    // One frame over the limit resets the hold; the bar stays with its fill.
    body->SetVelocity(engine::Vector3(5, 0, 0));
    Step(1, 0.02);
    EXPECT_EQ(bay->time, 0.0f);
    EXPECT_FLOAT_EQ(BarFill(bay), 0.25f);
    body->SetVelocity(engine::Vector3());
    // The hold starts again from 0, so three steps give 0.75 and the bar shows 0.5; the time held
    // before the reset does not count.
    Step(3, 0.25);
    EXPECT_FALSE(bay->succeed);
    EXPECT_FLOAT_EQ(bay->progress, 0.75f);
    EXPECT_FLOAT_EQ(BarFill(bay), 0.5f);
    Step(1, 0.25);
    EXPECT_TRUE(bay->succeed);
    EXPECT_FLOAT_EQ(bay->time, 1.0f);
    EXPECT_FALSE(bay->bar);  // the bar goes with the completed hold
    EXPECT_EQ(bay->parkedProbe.Get(), probeObj);
    // Done is final, and the completing probe stays known after it left.
    center->OnTriggerExit(probe);
    Step(2, 0.25);
    EXPECT_TRUE(bay->succeed);
    EXPECT_EQ(bay->parkedProbe.Get(), probeObj);
}

TEST_F(ParkCarAreaTest, AProbeSwitchedOffInsideLeavesAnEmptyBay)
{
    ParkCarArea* bay = MakeBay<ParkCarArea>(true, false);
    center->OnTriggerEnter(probe);
    Step(1, 0.5);
    EXPECT_TRUE(bay->bar);
    vehicle->SetActive(false);  // the wreck goes away without an exit contact
    Step(2, 0.5);
    EXPECT_FALSE(bay->bar);
    EXPECT_FALSE(bay->succeed);
    // The time stands where the probe left it, at the 0.5 of the single step before; the two later
    // steps add nothing.
    EXPECT_FLOAT_EQ(bay->time, 0.5f);
}

TEST_F(ParkCarAreaTest, HelicopterBayWantsTheFlightStateOfItsFlags)
{
    auto* heli = vehicle->AddComponent<Helicopter>();
    using S = Helicopter::HelicoperState;
    struct Case {
        bool needLanded;
        S state;
        bool completes;
    } cases[] = {{false, S::Fly, true}, {false, S::Land, false}, {true, S::Land, true}, {true, S::Fly, false}};
    // The flag and the state must agree: a bay that needs a landing wants Land, the other wants
    // Fly. The vehicle stands still throughout, so speed cannot be what fails a case.
    for (const auto& c : cases) {
        ParkArea* bay = MakeBay<ParkArea>(false, c.needLanded);
        center->OnTriggerEnter(probe);
        for (int i = 0; i < 12; ++i) {
            // Written before each step so that the state holds for all 12 steps, 3 seconds in
            // total.
            heli->state = c.state;
            body->SetVelocity(engine::Vector3());
            Step(1, 0.25);
        }
        EXPECT_EQ(bay->succeed, c.completes) << c.needLanded << int(c.state);
        engine::DestroyImmediate(bay->GetGameObject());
    }
}

TEST_F(ParkCarAreaTest, LandingPadMakesOneBarPerStay)
{
    auto* pad = engine::GameObject::Create("Pad")->AddComponent<HelicopterParkArea>();
    pad->OnTriggerEnter(probe);
    engine::GameObject* bar = pad->parkare.Get();
    ASSERT_NE(bar, nullptr);
    // A second entry without an exit must keep the same bar object, not replace it.
    pad->OnTriggerEnter(probe);
    EXPECT_EQ(pad->parkare.Get(), bar);
    pad->OnTriggerExit(probe);
    EXPECT_FALSE(pad->parkare);

    // A wreck switched off on the pad sends no exit: the pad waits again, bar gone, marker back.
    auto* marker = engine::GameObject::Create("Marker");
    pad->parview = marker;
    pad->OnTriggerEnter(probe);
    EXPECT_FALSE(marker->ActiveSelf());
    vehicle->SetActive(false);
    Step(1, 0.1);
    EXPECT_FALSE(pad->parkare);
    EXPECT_FALSE(pad->target);
    EXPECT_TRUE(marker->ActiveSelf());
    // Losing the probe ends the stay without counting as a finished parking.
    EXPECT_FALSE(pad->parkOver);
}

}  // namespace
}  // namespace level_tests
