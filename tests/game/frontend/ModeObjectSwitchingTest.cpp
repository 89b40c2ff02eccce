// Scene objects switched by the mode being played (ModeSelectUISetter) and by the modes' lock
// states (ModeUnlockStateItems).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/frontend/GameConfiguration.h"
#include "game/frontend/ModeInfo.h"
#include "game/frontend/ModeSelect.h"
#include "game/frontend/ModeSelectUISetter.h"
#include "game/frontend/ModeSelect_Career.h"
#include "game/frontend/ModeSelect_FreeRide.h"
#include "game/frontend/ModeSelect_Level.h"
#include "game/frontend/ModeUnlockStateItems.h"
#include "tests/game/frontend/FrontendTestSupport.h"

namespace {

using Objects = std::vector<engine::Ref<engine::GameObject>>;

// Sets up a career button, a free-ride button and four objects that the tests address by index.
// The order of the names in SetUp is therefore part of every expectation below.
class ModeObjectSwitchingTest : public frontend_test::FrontendTest {
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        ModeInfo::GetSington();
        career = engine::GameObject::Create("Career")->AddComponent<ModeSelect_Career>();
        freeRide = engine::GameObject::Create("FreeRide")->AddComponent<ModeSelect_FreeRide>();
        for (const char* name : {"CareerHud", "FreeHud", "Shared", "NoMode"}) objects.emplace_back(Make(name));
    }
    // Objects start inactive, so one found active has been switched on by the code under test.
    static engine::GameObject* Make(const char* name)
    {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    bool Active(size_t i) const { return objects[i]->ActiveSelf(); }
    // Fills the whole list before a frame runs, so the setter's start finds it complete. Object 2
    // is listed under both modes, and only the career entry has an init action, which careerInits
    // counts.
    ModeSelectUISetter* MakeSetter()
    {
        auto* setter = engine::GameObject::Create("Setter")->AddComponent<ModeSelectUISetter>();
        setter->modeItems.resize(3);
        setter->modeItems[0].modeType = career;
        setter->modeItems[0].items = {objects[0], objects[2]};
        setter->modeItems[0].initAction.AddListener([this] { ++careerInits; });
        setter->modeItems[1].modeType = freeRide;
        setter->modeItems[1].items = {objects[1], objects[2]};
        setter->modeItems[2].items = {objects[3]};  // no mode: never current
        return setter;
    }

    ModeSelect_Career* career = nullptr;
    ModeSelect_FreeRide* freeRide = nullptr;
    Objects objects;  // CareerHud, FreeHud, Shared, NoMode
    int careerInits = 0;
};

TEST_F(ModeObjectSwitchingTest, TheSetterShowsTheCurrentModesObjectsAndFollowsSetModeUI)
{
    // The mode is stored before the setter exists, because the setter applies the current mode
    // when it starts.
    GameConfiguration::ChangeGameMode(GameMode::Normal);
    MakeSetter();
    Step();  // applied at start
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    EXPECT_TRUE(Active(2));  // listed under the current and another mode: ends active
    EXPECT_FALSE(Active(3));
    EXPECT_EQ(careerInits, 1);

    // No frame is stepped after this, so the objects must already have switched when the call
    // returns.
    freeRide->SaveChangeMode();  // stores free ride, posts "SetModeUI"
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_TRUE(Active(2));
    // Leaving the career must not run its init action again.
    EXPECT_EQ(careerInits, 1);
}

TEST_F(ModeObjectSwitchingTest, TheSetterReadsFlagsByPositionAndAllShowsEverything)
{
    // Flags match modeItems by index and missing ones count as false: {true} turns on objects 0
    // and 2 alone, {false, true, false} turns on 1 and 2. With all set, even the object without a
    // mode shows, but no init action runs.
    struct Case {
        const char* name;
        std::vector<bool> flags;
        bool all;
        bool active[4];
        int inits;
    } cases[] = {
        {"flags shorter than the items", {true}, false, {true, false, true, false}, 1},
        {"second only", {false, true, false}, false, {false, true, true, false}, 0},
        {"none", {}, false, {false, false, false, false}, 0},
        {"all, no init action", {}, true, {true, true, true, true}, 0},
    };
    ModeSelectUISetter* setter = MakeSetter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each object first gets the opposite of what is expected, so a call that left one
        // untouched would fail. The pointer difference gives the object's index.
        for (auto& o : objects) o->SetActive(!c.active[&o - &objects[0]]);
        careerInits = 0;
        setter->SetModeUI(c.flags, c.all);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Active(i), c.active[i]) << i;
        EXPECT_EQ(careerInits, c.inits);
    }
}

TEST_F(ModeObjectSwitchingTest, LockStateItemsFollowTheFreeRideUnlockEveryFrame)
{
    // Career is always open; free ride shows its lock until it is unlocked.
    career->hasUnLockStateItems = {objects[2]};
    // Object 2 is listed by both modes on purpose. While free ride is locked, the career wants it
    // shown and free ride wants it hidden, and showing must win whatever the list order does.
    freeRide->hasUnLockStateItems = {objects[1], objects[2]};
    freeRide->lockStateItems = {objects[0]};
    auto* items = engine::GameObject::Create("LockItems")->AddComponent<ModeUnlockStateItems>();
    items->modeList = {career, freeRide};
    Step();
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    EXPECT_TRUE(Active(2));  // shown by the career, hidden by free ride's lock: stays shown

    // Only the stored state changes here; the component is not told, so the next frame has to pick
    // it up.
    ModeInfo::GetSington()->Set_FreeModeIsUnLock(true);
    Step();
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_TRUE(Active(2));

    // Each entry of the second list removes one match, not all. Taking object 0 out of {0, 1, 0}
    // drops the first and leaves {1, 0}, so an object listed twice needs two entries to vanish.
    std::vector<engine::GameObject*> all = {objects[0].Get(), objects[1].Get(), objects[0].Get()};
    ModeUnlockStateItems::CullItems(all, {objects[0].Get()});
    EXPECT_EQ(all, (std::vector<engine::GameObject*>{objects[1].Get(), objects[0].Get()}));  // one occurrence
}

TEST_F(ModeObjectSwitchingTest, ModeListsAreGatheredLeftToRightInactiveButtonsIncluded)
{
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    auto* select = panel->AddComponent<ModeSelect>();
    auto* items = panel->AddComponent<ModeUnlockStateItems>();
    // Created out of order, so creation order and screen order differ: sorted by x, -200, 50 and
    // 300 give made[1], made[2], made[0].
    const float xs[] = {300, -200, 50};
    std::vector<ModeSelectBaseButton*> made;
    for (float x : xs) {
        engine::GameObject* go = engine::GameObject::Create("Mode");
        go->GetTransform()->SetParent(panel->GetTransform());
        go->GetTransform()->SetPosition({x, 0, 0});
        made.push_back(go->AddComponent<ModeSelect_Level>());
    }
    // The middle button is switched off, so a search that skipped inactive objects would find two
    // buttons instead of three.
    made[2]->GetGameObject()->SetActive(false);
    select->GetModeList();
    items->GetModeList();
    const std::vector<ModeSelectBaseButton*> expected = {made[1], made[2], made[0]};
    // Both components sit on the same panel and must come to the same list, since each gathers its
    // own.
    for (auto* list : {&select->modeList, &items->modeList}) {
        ASSERT_EQ(list->size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*list)[i].Get(), expected[i]) << i;
    }
    EXPECT_FALSE(made[0]->isUnlock());  // a level mode keeps the base's answers
    EXPECT_FALSE(made[0]->IsCurrentMode());
}

}  // namespace
