/*
 * Drives the looping list view with simulated drags, jumps and reloads, and checks which data
 * indices it shows and where it scrolls. Build makes a fresh view whose callbacks supply the cell
 * count, the cell length and the cells, and every scenario starts from it. Drag feeds pointer
 * moves and waits for the snap, after which the view reports the centred item to the fixture. With
 * cells 100 wide, scroll positions turn directly into cell numbers. Changes to the count, the loop
 * flag or the orientation need a ReloadData before they are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/ui/Image.h"
#include "game/core/TimeManager.h"
#include "game/ui/LoopListCell.h"
#include "game/ui/LoopListView.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// A 500 wide view at the screen's centre (its left edge at x 710) showing five 100 wide cells, the
// centre slot two cells from the leading edge; `items` items repeated `copies` times.
class LoopListViewTest : public ui_test::UiTest {
protected:
    void Build(int items, int copies = 1)
    {
        // Tests that loop over cases call Build repeatedly, so the old canvas goes first, taking
        // the previous view and template with it.
        if (canvas) engine::DestroyImmediate(canvas->GetGameObject());
        canvas = MakeCanvas("Canvas");
        engine::Image* image = MakeImage(canvas, "List", {0, 0}, {500, 100});
        view = image->GetGameObject()->AddComponent<LoopListView>();
        view->dataNumberMuti = copies;
        view->centerNumber = 2;
        prefab = MakeRect(canvas, "CellTemplate", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 80})->GetGameObject();
        prefab->AddComponent<LoopListCell>();
        // The template is only a source for cells and must not be drawn itself.
        prefab->SetActive(false);
        count = items * copies;
        // The count is read through the fixture at call time, so a test can change it later and
        // reload. Every cell is 100 long along the scroll axis, in either orientation.
        view->SetDataSource(
            {[this] { return count; }, [](int) { return 100.0f; }, [this](int) { return view->GetCellView(prefab); }});
        view->onDragEnd.AddListener([this](int i) { centred.push_back(i); });
        view->ReloadData(0.0f);
    }
    // In a looping list the first entry is the cell just before the view, so [1] is the leading
    // cell and [3] the centre slot.
    std::vector<int> ActiveIndices() const
    {
        std::vector<int> indices;
        for (LoopListCell* cell : view->GetActiveCellViews()) indices.push_back(cell->dataIndex);
        return indices;
    }
    // Moves the list by dx and waits until it has snapped. Drag(-300) feeds eleven moves of -30,
    // of which ten count, and brings the list three cells on.
    void Drag(float dx)
    {
        // Eleven moves of a tenth of dx each: the first crosses the drag threshold, so the list
        // follows the other ten.
        Eng().GetSystem<engine::InputScriptRunner>()->Run(engine::InputScript().DragAt({960, 540}, {dx * 1.1f, 0}, 11));
        Step(14);
        Step(10);  // the snap
    }
    // The C++ remainder keeps the sign of a, so n is added before the second one: Mod(-1, 4) is
    // (-1 + 4) % 4 = 3.
    static int Mod(int a, int n) { return ((a % n) + n) % n; }

    engine::Canvas* canvas = nullptr;
    LoopListView* view = nullptr;
    engine::GameObject* prefab = nullptr;
    int count = 0;
    // Items reported at the end of drags, in order. Build does not empty it, so a test that builds
    // repeatedly clears it per case.
    std::vector<int> centred;
};

// With 1, 3 and 4 items the five visible slots must repeat some of them; 9 items fill the view
// without repeats.
const int kItemCounts[] = {1, 3, 4, 9};

TEST_F(LoopListViewTest, ReloadFromAPositionShowsTheViewPlusOneCellBeforeIt)
{
    for (int items : kItemCounts) {
        SCOPED_TRACE(items);
        Build(items);
        std::vector<int> expected;
        // Slot -1 is the cell before the view. With four items the six slots hold 3, 0, 1, 2, 3,
        // 0.
        for (int slot = -1; slot < 5; ++slot) expected.push_back(Mod(slot, items));
        EXPECT_EQ(ActiveIndices(), expected);
        view->ReloadData(0.5f);
        EXPECT_EQ(view->LeadingDataIndex(), items / 2);
        EXPECT_EQ(ActiveIndices()[1], items / 2);
        // Half-way through a cell, a sixth one shows at the far edge.
        EXPECT_EQ(ActiveIndices().size(), items % 2 == 0 ? 6u : 7u);
        // Cells sit side by side from the view's left edge.
        auto cells = view->GetActiveCellViews();
        // With nine items half of the length is 450, so cell 4 leads and lies half outside: 400 -
        // 450 = -50.
        EXPECT_NEAR(engine::RectTransform::Of(cells[1])->GetAnchoredPosition().x,
                    100.0f * (items / 2) - view->GetScrollPosition(), 1e-3f);
    }
}

TEST_F(LoopListViewTest, DraggingWrapsAroundAndReportsTheCentredItem)
{
    struct Case {
        int items;
        int copies;
        float dx;  // pointer movement; left brings later cells in
        int cells;
    } cases[] = {
        {1, 1, -300, 3}, {3, 1, -300, 3}, {4, 1, -300, 3}, {9, 1, -300, 3}, {1, 1, 300, -3},
        {3, 1, 300, -3}, {4, 1, 300, -3}, {9, 1, 300, -3}, {3, 3, 300, -3}, {9, 3, -300, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items x" << c.copies << " dx " << c.dx);
        centred.clear();
        Build(c.items, c.copies);
        Drag(c.dx);
        const int n = c.items * c.copies;
        EXPECT_EQ(view->LeadingDataIndex(), Mod(c.cells, n));
        EXPECT_FALSE(view->IsTweening());
        // However far a drag wraps, the position has to be brought back into one loop length.
        EXPECT_GE(view->GetScrollPosition(), 0.0f);
        EXPECT_LT(view->GetScrollPosition(), view->TotalLength());
        ASSERT_EQ(centred.size(), 1u);
        // The view counts cells over all copies but reports plain items. For 3 items in 3 copies
        // dragged by -3 cells, the leading cell is 6 of 9 and the centre cell 8, reported as item
        // 2.
        EXPECT_EQ(centred[0], Mod(c.cells + 2, c.items));
        EXPECT_EQ(ActiveIndices()[3], Mod(c.cells + 2, n));  // the centre slot, after the cell before the view
    }
}

TEST_F(LoopListViewTest, ASnapGoesToTheNearerCellEdge)
{
    Build(9);
    Drag(-140);  // 1.4 cells
    // 140 is nearer to 100 than to 200. The next drag starts from the snapped 100, so 60 more
    // gives 160, which snaps to 200.
    EXPECT_EQ(view->LeadingDataIndex(), 1);
    Drag(-60);  // 0.6 more
    EXPECT_EQ(view->LeadingDataIndex(), 2);
    EXPECT_EQ(centred, (std::vector<int>{3, 4}));
}

// Targets outside the list wrap: 4 of 3 items lands on 1, -1 of 4 on 3 and 16 of 9 on 7. A jump of
// zero seconds must have completed by the time the call returns.
TEST_F(LoopListViewTest, JumpsMoveAtOnceOrOverTimeThenComplete)
{
    struct Case {
        int items;
        int target;
        float seconds;
    } cases[] = {{1, 5, 0}, {3, 4, 0.2f}, {4, -1, 0.2f}, {9, 16, 0}, {9, 8, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items to " << c.target);
        Build(c.items);
        int completions = 0;
        view->JumpToDataIndex(c.target, c.seconds, [&] { ++completions; });
        if (c.seconds > 0) {
            EXPECT_EQ(completions, 0);
            EXPECT_TRUE(view->IsTweening());
            Step(6);  // 0.1 s: half way, still inside the loop
            EXPECT_EQ(completions, 0);
            EXPECT_GE(view->GetScrollPosition(), 0.0f);
            EXPECT_LT(view->GetScrollPosition(), view->TotalLength());
            Step(7);
        }
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(view->LeadingDataIndex(), Mod(c.target, c.items));
        EXPECT_NEAR(view->GetScrollPosition(), 100.0f * Mod(c.target, c.items), 1e-3f);
        // Further frames show that the completion is not called again.
        Step(20);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(centred.empty());  // a jump is not a drag
    }
}

TEST_F(LoopListViewTest, AJumpAndASnapRunWhileTheGameIsPaused)
{
    Build(9);
    engine::GameObject* holder = engine::GameObject::Create("Pause");
    TimeManager::Set_scale(1.0f);
    TimeManager::FreezeTime(holder);
    Step();
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    bool done = false;
    view->JumpToDataIndex(6, 0.2f, [&] { done = true; });
    // The jump ends although the time scale is zero, so the view has to animate in unscaled time.
    // The drag after it leads with 7, which puts 9, wrapped to item 0, in the centre.
    Step(13);
    EXPECT_TRUE(done);
    EXPECT_EQ(view->LeadingDataIndex(), 6);
    Drag(-100);
    EXPECT_EQ(view->LeadingDataIndex(), 7);
    EXPECT_EQ(centred, std::vector<int>{0});
}

TEST_F(LoopListViewTest, ADragCancelsARunningJumpAndItsCompletion)
{
    Build(9);
    bool done = false;
    view->JumpToDataIndex(4, 0.5f, [&] { done = true; });
    Step(2);
    Drag(-100);
    // Runs past the time at which the jump would have ended, so a completion that was merely
    // delayed would show as well.
    Step(60);
    EXPECT_FALSE(done);
    EXPECT_EQ(centred.size(), 1u);
}

TEST_F(LoopListViewTest, WithoutLoopTheListStopsAtItsEnds)
{
    Build(9);
    view->loop = false;
    view->ReloadData(0.0f);
    // Without the loop nothing precedes cell 0, so there are five cells here and not six.
    EXPECT_EQ(ActiveIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
    Drag(300);
    EXPECT_EQ(view->LeadingDataIndex(), 0);
    view->JumpToDataIndex(8);
    // Nine cells make 900 and the view takes 500, so scrolling ends at 400 and cell 8 cannot lead.
    // Cell 4 does, with cell 3 kept before it.
    EXPECT_NEAR(view->GetScrollPosition(), 400.0f, 1e-3f);  // the last full view
    EXPECT_EQ(ActiveIndices(), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    view->ReloadData(1.0f);
    EXPECT_NEAR(view->GetScrollPosition(), 400.0f, 1e-3f);
}

TEST_F(LoopListViewTest, CellsComeBackFromThePoolAndAnEmptyListShowsNone)
{
    Build(9);
    auto first = view->GetActiveCellViews();
    view->ReloadData(0.0f);
    auto again = view->GetActiveCellViews();
    ASSERT_EQ(first.size(), again.size());
    // Looks up each cell among the earlier ones without regard to order, as the pool may hand them
    // out differently.
    for (LoopListCell* cell : again) EXPECT_NE(std::find(first.begin(), first.end(), cell), first.end());
    count = 0;
    view->ReloadData(0.0f);
    EXPECT_TRUE(view->GetActiveCellViews().empty());
    bool done = false;
    view->JumpToDataIndex(3, 0.2f, [&] { done = true; });
    // With nothing to scroll to, the completion still runs at once despite the 0.2 seconds, so
    // whoever waits for it is not left hanging.
    EXPECT_TRUE(done);
    EXPECT_EQ(view->GetCellView(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("no cell template", engine::LogLevel::Error));
}

TEST_F(LoopListViewTest, AVerticalListRunsDownFromItsTop)
{
    Build(9);
    view->horizontal = false;
    engine::RectTransform::Of(view)->SetSizeDelta({100, 500});
    view->ReloadData(0.0f);
    auto cells = view->GetActiveCellViews();
    ASSERT_EQ(cells.size(), 6u);
    // y points up, so the leading cell sits at 0 and later cells at negative offsets.
    EXPECT_NEAR(engine::RectTransform::Of(cells[1])->GetAnchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_NEAR(engine::RectTransform::Of(cells[2])->GetAnchoredPosition().y, -100.0f, 1e-3f);
    // Eleven moves of 20, the first spent on the threshold, leave 200: two cells, so 2 leads and 4
    // is centred.
    Eng().GetSystem<engine::InputScriptRunner>()->Run(engine::InputScript().DragAt({960, 540}, {0, 220}, 11));
    Step(24);  // pushing the list up brings later cells in
    EXPECT_EQ(view->LeadingDataIndex(), 2);
    EXPECT_EQ(centred, std::vector<int>{4});
}

}  // namespace
