/*
 * Drives a bus stop's boarding by sending ParkOK with a vehicle probe, then stepping frames and
 * watching who is on board. The probe's BusRoadInfo supplies the path the passengers walk, and the
 * probe kinds cover a usable path, an empty one, no BusRoadInfo and no vehicle at all. Progress is
 * read from the shared BusContainer, the mission's goOver flag and a ladder that counts PlayDown
 * and PlayUp. The last test runs the same boarding through a whole BusStopNode.
 */
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/scene/Resources.h"
#include "game/cameras/LookAtCamera.h"
#include "game/core/TimeManager.h"
#include "game/levels/ParkCarArea.h"
#include "game/levels/people/BusContainer.h"
#include "game/levels/people/BusParkMission.h"
#include "game/levels/people/BusRoadInfo.h"
#include "game/levels/people/BusStopNode.h"
#include "tests/game/levels/people/PeopleFixture.h"

namespace people_tests {
namespace {

using engine::Vector3;

class BusParkMissionTest : public PeopleFixture {
protected:
    enum class Probe { WithPath, EmptyPath, NoRoadInfo, None };

    /// The vehicle's probe, with a door at x 1.5 and a seat inside.
    engine::GameObject* VehicleProbe(Probe kind)
    {
        // ParkOK then carries a null vehicle, which has to end like a vehicle without BusRoadInfo.
        if (kind == Probe::None) return nullptr;
        auto* probe = engine::GameObject::Create("ParkCube");
        if (kind == Probe::NoRoadInfo) return probe;
        auto* info = probe->AddComponent<BusRoadInfo>();
        // For EmptyPath the component is present but its list stays empty, a different case from
        // having no BusRoadInfo.
        if (kind == Probe::WithPath) info->list = Path({{1.5f, 0, 0}, {0.5f, 1, 0}});
        return probe;
    }
    BusParkMission* Stop(int passengers)
    {
        auto* stop = engine::GameObject::Create("Bay")->AddComponent<BusParkMission>();
        for (int i = 0; i < passengers; ++i) {
            // Three passengers stand at x 3 with z -1, 0 and 1.
            DancePeople* p = Person({3, 0, float(i) - 1});
            p->GetGameObject()->AddComponent<LookAtCamera>();
            stop->list.push_back(p);
        }
        return stop;
    }
    // Goes through the message name, so it also relies on ParkOK being callable by name with an
    // encoded object reference.
    void Park(BusParkMission* stop, engine::GameObject* probe)
    {
        stop->GetGameObject()->SendMessage("ParkOK",
                                           engine::FieldCodec<engine::Ref<engine::GameObject>>::ToValue(probe));
    }
    size_t OnBoard() { return BusContainer::GetSington()->inbusPersons.size(); }
};

// Of three passengers the first is on board within the ParkOK call, the second about 2 s later and
// the third about 4 s later. A passenger counts as on board on setting off, before the walk ends.
TEST_F(BusParkMissionTest, PassengersSetOffTwoSecondsApartAndTheEndIsAnnouncedOnce)
{
    LadderListener* ladder = Ladder();
    BusParkMission* stop = Stop(3);
    Park(stop, VehicleProbe(Probe::WithPath));
    EXPECT_EQ(ladder->downs, 1);
    EXPECT_EQ(stop->GetTransform()->GetLocalScale(), Vector3::Zero()) << "the bay hides";
    EXPECT_EQ(OnBoard(), 1u);
    for (auto& p : stop->list) EXPECT_FALSE(p->GetGameObject()->GetComponent<LookAtCamera>()->IsEnabled());
    // The tolerance of 0.03 s allows for the 0.02 s frame that StepUntil measures in.
    EXPECT_NEAR(StepUntil([&] { return OnBoard() == 2; }, 5), 2.0, 0.03);
    EXPECT_NEAR(StepUntil([&] { return OnBoard() == 3; }, 5), 2.0, 0.03);
    EXPECT_EQ(ladder->ups, 0);
    // StepUntil gives -1 when time runs out, so a result of 0 or more means the boarding ended.
    EXPECT_GE(StepUntil([&] { return stop->goOver; }, 20), 0);
    for (auto& p : stop->list) EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    // Another 0.4 s, in which a repeated announcement would raise the counts above 1.
    Step(20, 0.02);
    EXPECT_EQ(ladder->ups, 1);
    EXPECT_EQ(Lines("doOnce"), 1);
    EXPECT_EQ(OnBoard(), 3u);
}

TEST_F(BusParkMissionTest, StopsWithoutPathOrPassengersStillFinish)
{
    struct Case {
        const char* name;
        bool needGetIn;
        int passengers;
        Probe probe;
        bool over;
        const char* line;
    } cases[] = {
        {"no getting in", false, 2, Probe::WithPath, false, "Start Throw Objects"},
        {"nobody waits", true, 0, Probe::WithPath, true, "nobody waits at this stop"},
        {"no road info", true, 2, Probe::NoRoadInfo, true, "carries no BusRoadInfo"},
        {"no vehicle", true, 2, Probe::None, true, "carries no BusRoadInfo"},
        {"empty path", true, 2, Probe::EmptyPath, true, "has no path to walk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines and Errors are read from this log, so a message from one case must not satisfy the
        // next.
        log.Clear();
        LadderListener* ladder = Ladder();
        BusParkMission* stop = Stop(c.passengers);
        stop->needGetIn = c.needGetIn;
        Park(stop, VehicleProbe(c.probe));
        // 150 frames are 3 s, more than the 2 s between two passengers.
        Step(150, 0.02);
        EXPECT_GE(Lines(c.line), 1);
        EXPECT_EQ(stop->goOver, c.over);
        EXPECT_EQ(ladder->downs, c.needGetIn ? 1 : 0);
        EXPECT_EQ(ladder->ups, c.over ? 1 : 0);
        // The bay keeps its full scale only when nobody has to get in.
        EXPECT_EQ(stop->GetTransform()->GetLocalScale() == Vector3::One(), !c.needGetIn);
        // When the stop finishes without a usable path, its passengers are still put away.
        for (auto& p : stop->list) EXPECT_EQ(p->GetGameObject()->ActiveSelf(), !c.over);
        EXPECT_EQ(Errors(), 0);
        // Each case counts on a ladder of its own, so the old one goes before the next is made.
        engine::DestroyImmediate(ladder->GetGameObject());
    }
}

TEST_F(BusParkMissionTest, TheNextPassengerWaitsAtTimeScaleZero)
{
    BusParkMission* stop = Stop(2);
    Park(stop, VehicleProbe(Probe::WithPath));
    const Vector3 at = stop->list[0]->GetTransform()->GetPosition();
    TimeManager::Set_scale(0);
    // 5 s of frames, well past the 2 s gap, yet the count must not move.
    Step(250, 0.02);
    EXPECT_EQ(OnBoard(), 1u);
    EXPECT_EQ(stop->list[0]->GetTransform()->GetPosition(), at);
    TimeManager::Set_scale(1);
    // The full 2 s are still to run, because no frame was stepped between ParkOK and the freeze.
    EXPECT_NEAR(StepUntil([&] { return OnBoard() == 2; }, 5), 2.0, 0.03);
}

// The list holds the smaller of the wanted count and the template's spots: 5 wanted gives 3. With
// 0 wanted the stop still has to complete.
TEST_F(BusParkMissionTest, ABusStopSeatsOnlyAsManyAsItsSpotsAndCompletesAfterBoarding)
{
    struct Case {
        int wanted;
        size_t waiting;
    } cases[] = {{0, 0}, {2, 2}, {5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        engine::GameObject* go = engine::Resources::Instantiate("Node/BusStopNode");
        ASSERT_NE(go, nullptr);
        auto* node = go->GetComponent<BusStopNode>();
        ASSERT_TRUE(node && node->busParkMission && node->parckAre);
        // Set before the first frame, in which the node initialises.
        node->waitPeopleCount = c.wanted;
        Step();  // initialised at its first frame
        EXPECT_FALSE(node->parckAre->GetGameObject()->ActiveSelf());
        node->MissionStart();
        ASSERT_EQ(node->busParkMission->list.size(), c.waiting);
        Step();
        EXPECT_TRUE(node->isActive);
        // The bay reports the vehicle in.
        node->parckAre->succeed = true;
        Park(node->busParkMission.Get(), VehicleProbe(Probe::WithPath));
        EXPECT_GE(StepUntil([&] { return !node->isActive; }, 30), 0);
        EXPECT_FALSE(node->parckAre->GetGameObject()->ActiveSelf());
        engine::Destroy(go);
    }
}

}  // namespace
}  // namespace people_tests
