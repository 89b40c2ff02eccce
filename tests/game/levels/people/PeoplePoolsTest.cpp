/*
 * Checks the pools that hand out standing spots and person templates, and the people made from
 * them. Both pools move an entry to a used list when it is drawn, but spots run out while
 * templates start a new pass. CreatePeople draws from both, so the spots limit how many people it
 * makes. The last test reaches the loader through BusContainer and checks that each template it
 * lists can play the needed animator states.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Resources.h"
#include "game/levels/people/BusContainer.h"
#include "game/levels/people/PeoplePositions.h"
#include "game/levels/people/PeoplePrefabLoader.h"
#include "tests/game/levels/people/PeopleFixture.h"

namespace people_tests {
namespace {

class PeoplePoolsTest : public PeopleFixture {
protected:
    PeoplePositions* Spots(int count)
    {
        auto* go = engine::GameObject::Create("Spots");
        auto* spots = go->AddComponent<PeoplePositions>();
        for (int i = 0; i < count; ++i) {
            auto* spot = engine::GameObject::Create("Spot");
            spot->GetTransform()->SetParent(go->GetTransform());
            // Spots lie at x 0, 2, 4 and so on, all at z 5, which later tells a person placed at a
            // spot from one left at the origin.
            spot->GetTransform()->SetPosition({float(i) * 2, 0, 5});
            spots->emptyGetInPosition.push_back(spot->GetTransform());
        }
        return spots;
    }
    PeoplePrefabLoader* Loader(const std::vector<std::string>& templates)
    {
        auto* loader = engine::GameObject::Create("Loader")->AddComponent<PeoplePrefabLoader>();
        for (const auto& t : templates) loader->dancePeoplePrefabList.push_back({t});
        return loader;
    }
};

TEST_F(PeoplePoolsTest, SpotsAreHiddenAndEachIsTakenOnce)
{
    PeoplePositions* spots = Spots(3);
    Step();
    for (auto& s : spots->emptyGetInPosition) EXPECT_FALSE(s->GetGameObject()->ActiveSelf());
    // A set drops duplicates, so three entries prove three different spots. The null check is
    // separate because null would count as an entry.
    std::set<engine::Transform*> taken;
    for (int i = 0; i < 3; ++i) taken.insert(spots->RandomGetInPosition());
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_FALSE(taken.count(nullptr));
    EXPECT_EQ(spots->RandomGetInPosition(), nullptr) << "the pool does not refill";
    EXPECT_EQ(spots->usedGetInPositionList.size(), 3u);
    // Only the get-in list was filled, and the get-off draw does not fall back on it.
    EXPECT_EQ(spots->RandomGetOffPosition(), nullptr);
}

TEST_F(PeoplePoolsTest, TemplatesAreDealtOncePerPass)
{
    PeoplePrefabLoader* loader = Loader({"People/Man1", "People/Man2", "People/Woman1", "People/Woman2"});
    std::set<std::string> pass;
    for (int i = 0; i < 4; ++i) pass.insert(loader->RandomDancePeoplePrefab().path);
    EXPECT_EQ(pass.size(), 4u);
    EXPECT_FALSE(loader->RandomDancePeoplePrefab().IsEmpty());
    // After four draws the pool is empty. The fifth refills it and takes one, leaving 1 used and 3
    // free.
    EXPECT_EQ(loader->usedDancePeoplePrefabList.size(), 1u) << "the fifth begins a new pass";
    EXPECT_EQ(loader->dancePeoplePrefabList.size(), 3u);

    PeoplePrefabLoader* empty = Loader({});
    EXPECT_TRUE(empty->RandomDancePeoplePrefab().IsEmpty());
    EXPECT_EQ(Lines("no person template to hand out"), 1);
}

// The number made is the wanted count capped by the spots: 3 spots and 5 wanted give 3 people,
// even from a single template. A count of zero or below, no spots or no templates gives none.
TEST_F(PeoplePoolsTest, CreatesOnlyAsManyPeopleAsThereAreSpotsAndTemplates)
{
    struct Case {
        int spots;
        int count;
        std::vector<std::string> templates;
        size_t made;
    } cases[] = {
        {3, 2, {"People/Man1", "People/Woman1"}, 2},
        {3, 5, {"People/Man1"}, 3},  // templates come round again; spots do not
        {2, 0, {"People/Man1"}, 0},
        {2, -1, {"People/Man1"}, 0},
        {0, 2, {"People/Man1"}, 0},
        {2, 2, {}, 0},
    };
    for (const auto& c : cases) {
        // Puts both numbers in one trace value: 3 spots and 5 wanted show as 305.
        SCOPED_TRACE(c.spots * 100 + c.count);
        PeoplePositions* spots = Spots(c.spots);
        auto people = Loader(c.templates)->CreatePeople(spots, c.count);
        ASSERT_EQ(people.size(), c.made);
        for (auto& p : people) {
            ASSERT_TRUE(p);
            const engine::Vector3 at = p->GetTransform()->GetPosition();
            EXPECT_EQ(at.z, 5.0f) << "stands at a spot";
        }
    }
    EXPECT_EQ(Loader({"People/Man1"})->CreatePeople(nullptr, 2).size(), 0u);
    // Having zero spots is no error, nor is a count of 0 or -1. Only the case without templates
    // and the null spots each log one.
    EXPECT_EQ(Errors(), 2) << "the empty loader and the missing spots";
}

TEST_F(PeoplePoolsTest, TheContainerMakesItsLoaderFromTheTemplateUnderEitherSpelling)
{
    EXPECT_TRUE(engine::Resources::Exists(BusContainer::kLoaderTemplateAlt));
    BusContainer* bus = BusContainer::GetSington();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->GetGameObject()->Name(), "BusContainerSington");
    // A second call must return the same object, since the boarded passengers are kept on it.
    EXPECT_EQ(BusContainer::GetSington(), bus);
    PeoplePrefabLoader* loader = bus->Loader();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->dancePeoplePrefabList.size(), 4u);
    EXPECT_EQ(Errors(), 0);

    // Every person template walks, calls and plays the states the tasks name.
    const char* states[] = {"run",      "ClimbUp",  "IdleStand",   "Gesture_Hand_up_look_around",
                            "IdleWalk", "SwimIdle", "BenchLieDown"};
    for (const auto& prefab : loader->dancePeoplePrefabList) {
        SCOPED_TRACE(prefab.path);
        engine::GameObject* go = prefab.Instantiate();
        ASSERT_NE(go, nullptr);
        ASSERT_NE(go->GetComponent<DancePeople>(), nullptr);
        auto* animator = go->GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // States are looked up by name on layer 0, so renaming one in a controller fails here with
        // that name in the message.
        for (const char* s : states) EXPECT_TRUE(animator->HasState(0, s)) << s;
        EXPECT_NE(go->GetComponent("LookAtCamera"), nullptr);
    }
    EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace people_tests
