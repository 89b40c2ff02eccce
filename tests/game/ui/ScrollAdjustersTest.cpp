/*
 * Checks the helpers around scrolling views: the size and range arithmetic, the request for more
 * contents on a pull past the end, the fading and draggable scrollbars, and a text log that wraps
 * its lines. The arithmetic is called through static functions with plain numbers or small layout
 * groups. The behaviour over time is driven by placing content or a handle by hand and stepping
 * frames, since pulls and fades are judged as frames pass. Lists come from one fixture that counts
 * their requests in a shared counter, and a second fixture builds on it to add a complete
 * scrollbar. Expected lengths are mostly written out as sums, so a changed padding or spacing can
 * be followed term by term.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/ScrollRectAdjust.h"
#include "game/ui/ScrollableText.h"
#include "game/ui/ScrollbarAdjust.h"
#include "tests/game/ui/ControlsTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::LogLevel;
using engine::RectTransform;
using engine::Vector2;
using namespace controls_test;

namespace {

class ScrollAdjustersTest : public testing_support::EngineTest {
protected:
    /// A view of 400 x 400 scrolling along one axis, its content `length` long anchored and pivoted at
    /// the top (vertical) or the left (horizontal), left where it is put.
    ScrollRectAdjust* MakeList(bool vertical, float length)
    {
        GameObject* view = MakeUi("View", {400, 400});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = !vertical;
        scroll->vertical = vertical;
        // Unrestricted movement without inertia keeps the scroll rect from pulling the content
        // back or letting it glide, so a position set by Place holds while frames pass.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        GameObject* content = MakeUi("Content", vertical ? Vector2(400, length) : Vector2(length, 400), view);
        RectTransform* rect = RectOf(content);
        // One point serves as both anchors and the pivot: top centre for a vertical list, left
        // centre for a horizontal one. At position zero the content's start therefore meets the
        // view's start.
        const Vector2 corner = vertical ? Vector2(0.5f, 1.0f) : Vector2(0.0f, 0.5f);
        rect->SetAnchorMin(corner);
        rect->SetAnchorMax(corner);
        rect->SetPivot(corner);
        rect->SetAnchoredPosition(Vector2::Zero());
        // The content is linked before the adjuster is added; the tests use the adjuster's
        // contentRectTransform straight afterwards.
        scroll->content = rect;
        auto* adjust = view->AddComponent<ScrollRectAdjust>();
        // All lists made in one test add to the same counter, so a test that makes several has to
        // reset it between them.
        adjust->requestMoreContensEvent.AddListener([this] { ++requests; });
        return adjust;
    }
    static void Place(ScrollRectAdjust* adjust, Vector2 position)
    {
        adjust->contentRectTransform->SetAnchoredPosition(position);
    }

    int requests = 0;
};

TEST_F(ScrollAdjustersTest, ElementsPerLineAndLineLengths)
{
    struct Case {
        float layout, element, space, padding;
        int perLine;
    };
    // The count is (layout - padding + space) / (element + space) rounded down, and at least 1:
    // (1000 - 40 + 20) / 220 = 4.45 gives 4, and 170 / 220 still gives 1. In the last two cases
    // the divisor is zero, and the answer is 1 as well.
    for (Case c : {Case{1000, 200, 20, 40, 4}, Case{460, 200, 20, 0, 2}, Case{150, 200, 20, 0, 1},
                   Case{1000, 0, 0, 0, 1}, Case{1000, -20, 20, 0, 1}}) {
        EXPECT_EQ(ScrollRectAdjust::GetMaxElementCount(c.layout, c.element, c.space, c.padding), c.perLine)
            << c.layout << " " << c.element << " " << c.space << " " << c.padding;
    }
    // Four elements have three gaps: 4 x 200 + 3 x 20 + 40 = 900.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(4, 200, 20, 40), 900);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(1, 200, 20, 40), 240);
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(0, 200, 20, 40), 40) << "no elements: no gaps either";
}

TEST_F(ScrollAdjustersTest, NormalizedPositionOfAnElementsLine)
{
    struct Case {
        int index, total, perLine;
        float expected;
    };
    for (Case c : {Case{0, 10, 2, 0.0f}, Case{9, 10, 2, 1.0f}, Case{4, 10, 2, 0.6f}, Case{4, 20, 2, 0.2f},
                   Case{3, 10, 0, 0.3f}, Case{0, 0, 2, 0.0f}, Case{5, 0, 0, 0.0f}}) {
        EXPECT_NEAR(ScrollRectAdjust::CacualteNormalizedPosition(c.index, c.total, c.perLine), c.expected, 1e-6)
            << c.index << " of " << c.total << " by " << c.perLine;
    }
}

TEST_F(ScrollAdjustersTest, ContentPositionRangeAlongOneAxis)
{
    struct Case {
        float view, content, anchor;  // anchors and pivot at `anchor`
        float min, max, freeMove, anchorOffset, pivotOffset;
    };
    // The free movement is content - view, not below 0. The offsets are (0.5 - anchor) x view and
    // (pivot - 0.5) x content; their sum is the middle of the range, with half the free movement
    // on either side. For the first case -200 + 500 = 300, and 300 ± 300 gives 0 to 600. Content
    // shorter than its view has a single resting position, here -200 + 50 = -150.
    for (Case c : {Case{400, 1000, 1.0f, 0, 600, 600, -200, 500}, Case{400, 1000, 0.0f, -600, 0, 600, 200, -500},
                   Case{400, 1000, 0.5f, -300, 300, 600, 0, 0}, Case{400, 100, 1.0f, -150, -150, 0, -200, 50}}) {
        Vector2 range;
        float freeMove = 0, anchorOffset = 0, pivotOffset = 0;
        ScrollRectAdjust::GetPositionRange(range, freeMove, anchorOffset, pivotOffset, c.view, c.content, c.anchor,
                                           c.anchor, c.anchor);
        EXPECT_FLOAT_EQ(range.x, c.min) << "anchor " << c.anchor << " content " << c.content;
        EXPECT_FLOAT_EQ(range.y, c.max) << "anchor " << c.anchor << " content " << c.content;
        EXPECT_FLOAT_EQ(freeMove, c.freeMove);
        EXPECT_FLOAT_EQ(anchorOffset, c.anchorOffset);
        EXPECT_FLOAT_EQ(pivotOffset, c.pivotOffset);
    }
    ScrollRectAdjust* list = MakeList(true, 1000);
    Vector2 range;
    // The overload that takes the rectangles, with axis 1 for vertical, must arrive at the same
    // range as the plain numbers of the first case.
    ScrollRectAdjust::GetPositionRange(range, list->scrollRectRectTransform.Get(), list->contentRectTransform.Get(), 1);
    EXPECT_FLOAT_EQ(range.x, 0);
    EXPECT_FLOAT_EQ(range.y, 600);
    float freeMove = 0, anchorOffset = 0, pivotOffset = 0;
    // The range is 0 to 600 with a tolerance of 10. -11 lies beyond the low end by more than that,
    // while 610 is exactly 10 past the high end and does not count. The flag is true for the
    // low-end call and false for the high-end one.
    EXPECT_TRUE(ScrollRectAdjust::CheckAnchorPositionRange(range, freeMove, anchorOffset, pivotOffset, -11, 10, true,
                                                           400, 1000, 1, 1, 1));
    EXPECT_FALSE(ScrollRectAdjust::CheckAnchorPositionRange(range, freeMove, anchorOffset, pivotOffset, 610, 10, false,
                                                            400, 1000, 1, 1, 1));
}

TEST_F(ScrollAdjustersTest, GridAndColumnLengths)
{
    GameObject* gridObject = MakeUi("Grid", {500, 300});
    auto* grid = gridObject->AddComponent<engine::GridLayoutGroup>();
    grid->padding = {10, 10, 5, 5};
    grid->spacing = Vector2(10, 20);
    // Four cells a row: (500 - 20 + 10) / 110.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(10, Vector2(100, 80), grid, 1, 0), 10 + 3 * 80 + 2 * 20);
    EXPECT_EQ(grid->cellSize.x, 100) << "the cell size is written into the grid";
    // Without cells no row gap is added: 5 + 5 of padding and the extra 6 make 16.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(0, Vector2(100, 80), grid, 1, 6), 16);
    RectOf(gridObject)->SetSizeDelta(Vector2(50, 300));  // narrower than one cell: one a row
    EXPECT_FLOAT_EQ(ScrollRectAdjust::GetMinLayoutSize(10, Vector2(100, 80), grid, 1, 0), 10 + 10 * 80 + 9 * 20);

    ScrollRectAdjust* list = MakeList(true, 100);
    RectTransform* content = list->contentRectTransform.Get();
    auto* column = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->padding = {0, 0, 3, 7};
    column->spacing = 4;
    // The preset is a measure for one element and is no child of the column; the number of
    // elements comes from the first argument.
    auto* preset = MakeUi("Preset")->AddComponent<engine::LayoutElement>();
    preset->minHeight = 30;
    // Padding 3 + 7, the extra 6, five elements of 30 and four gaps of 4 make 182. The call also
    // writes that length to the content, as the next check shows.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(5, column, preset, 1, content, 6, nullptr), 10 + 6 + 150 + 16);
    EXPECT_FLOAT_EQ(content->GetRect().height, 182);
    // The same 182 is raised to the view's 400 here, because this overload knows the scroll rect.
    EXPECT_FLOAT_EQ(ScrollRectAdjust::CaculateLayoutSize(5, column, preset, list->scrollRect.Get(), 6), 400)
        << "at least the view";
    EXPECT_FLOAT_EQ(content->GetRect().height, 400);
}

TEST_F(ScrollAdjustersTest, LayoutLengthWithoutWhatItNeedsLogsAndChangesNothing)
{
    ScrollRectAdjust* list = MakeList(true, 100);
    RectTransform* content = list->contentRectTransform.Get();
    auto* column = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(5, nullptr, nullptr, 1, content, 0, nullptr), 0);
    // The two spaces at the end belong to the text that is looked for, so trimming the logged
    // message would break this check.
    EXPECT_TRUE(log.Contains("target layoutGroup is null.  ", LogLevel::Error));
    EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(5, column, nullptr, 1, content, 0, nullptr), 0);
    EXPECT_TRUE(log.Contains("target layoutElementPreset is null.  ", LogLevel::Error));
    EXPECT_FLOAT_EQ(content->GetRect().height, 100);

    list->scrollRect->horizontal = true;  // both ways
    // An ambiguous direction yields axis 0 with an error, while a scroll rect with both directions
    // off yields axis 1.
    EXPECT_EQ(ScrollRectAdjust::GetScrollRectDirectionAxis(list->scrollRect.Get()), 0);
    EXPECT_TRUE(log.Contains("View-> Unknow scroll Direction ", LogLevel::Error));
    auto* preset = MakeUi("Preset")->AddComponent<engine::LayoutElement>();
    // Column and preset are both valid here, so only the two-way scrolling can make the result 0.
    EXPECT_EQ(ScrollRectAdjust::CaculateLayoutSize(5, column, preset, list->scrollRect.Get(), 0), 0);
    list->scrollRect->horizontal = list->scrollRect->vertical = false;
    EXPECT_EQ(ScrollRectAdjust::GetScrollRectDirectionAxis(list->scrollRect.Get()), 1);
    EXPECT_FLOAT_EQ(content->GetRect().height, 100);
}

TEST_F(ScrollAdjustersTest, PullPastTheEndAsksForMoreOncePerPull)
{
    ScrollRectAdjust* list = MakeList(true, 1000);
    // The content's range ends at 600, so 615 is 15 past it, more than the 10 allowed before a
    // pull counts.
    Place(list, Vector2(0, 615));
    Step(4, 0.125);
    EXPECT_TRUE(list->inOutRangeState);
    EXPECT_EQ(requests, 0) << "0.5 s is not more than 0.5 s";
    Step(1, 0.125);
    EXPECT_EQ(requests, 1);
    Step(20, 0.125);
    EXPECT_EQ(requests, 1) << "once per pull";
    // Back inside the range for one frame ends the pull. The next one must again last more than
    // 0.5 s, hence five frames of 0.125 s.
    Place(list, Vector2(0, 300));
    Step(1, 0.125);
    Place(list, Vector2(0, 615));
    Step(5, 0.125);
    EXPECT_EQ(requests, 2);
}

TEST_F(ScrollAdjustersTest, WhatCountsAsAPull)
{
    struct Case {
        bool vertical;
        float length;
        Vector2 position;
        bool pull;
    };
    // Only the far end counts: above 600 for a vertical list, below -600 for a horizontal one.
    // Content shorter than the view has one resting position instead of a range, and 11 units from
    // it count in the scrolling direction only: -139 against -150 is a pull, -161 is not.
    const Case cases[] = {
        {true, 1000, {0, 615}, true},  {true, 1000, {0, 610}, false},  // exactly 10 is not a pull
        {true, 1000, {0, -15}, false}, {true, 100, {0, -139}, true},   // smaller than the view: range -150
        {true, 100, {0, -161}, false}, {false, 1000, {-615, 0}, true}, {false, 1000, {15, 0}, false},
        {false, 100, {139, 0}, true},  {false, 100, {161, 0}, false},  // smaller: range 150
    };
    for (const Case& c : cases) {
        // The counter is shared by every list of the test, so it starts at zero for each case, and
        // the list is destroyed at the end so that it cannot add to the next.
        requests = 0;
        ScrollRectAdjust* list = MakeList(c.vertical, c.length);
        Place(list, c.position);
        // Six frames are 0.75 s, past the 0.5 s a pull must last and too short for a second
        // request to be expected.
        Step(6, 0.125);
        EXPECT_EQ(requests == 1, c.pull) << (c.vertical ? "vertical " : "horizontal ") << c.length << " at "
                                         << c.position.x << ", " << c.position.y;
        engine::DestroyImmediate(list->GetGameObject());
    }
}

TEST_F(ScrollAdjustersTest, ScrollbarFadesOutOverTheLastSecondAfterAReset)
{
    GameObject* bar = MakeUi("Bar");
    auto* group = bar->AddComponent<engine::CanvasGroup>();
    auto* adjust = GameObject::Create("Watcher")->AddComponent<ScrollRectAdjust>();
    adjust->autoHideScrollbarCanvasGroup = group;
    adjust->ResetAutoHideTimeLeft();
    struct Case {
        int frames;  // cumulative frames of 0.25 s
        float alpha;
    };
    int done = 0;
    // The bar stays opaque for 4 s and fades over the fifth, its alpha being the seconds left, at
    // most 1: 4.5 s after the reset 0.5 s are left. After 5 s it stays at 0 instead of going
    // negative.
    for (Case c : {Case{15, 1.0f}, Case{16, 1.0f}, Case{18, 0.5f}, Case{20, 0.0f}, Case{24, 0.0f}}) {
        // The frame numbers count from the reset, so only the difference from the previous case is
        // stepped.
        Step(c.frames - done, 0.25);
        done = c.frames;
        EXPECT_NEAR(group->GetAlpha(), c.alpha, 1e-5) << "at " << c.frames * 0.25 << " s";
    }
    adjust->ResetAutoHideTimeLeft();
    Step(1, 0.25);
    EXPECT_EQ(group->GetAlpha(), 1.0f);
}

// The numbers in these tests follow from the bar's size: a handle of 0.25 x 400 = 100 leaves 300
// of travel, so its centre runs from -150 to 150 and the value is (y + 150) / 300.
class ScrollbarAdjustTest : public ScrollAdjustersTest {
protected:
    /// A bottom-to-top bar 20 x 400 with handle size 0.25 and its adjuster, started.
    void SetUp() override
    {
        ScrollAdjustersTest::SetUp();
        barObject = MakeUi("Bar", {20, 400});
        bar = barObject->AddComponent<engine::Scrollbar>();
        bar->direction = engine::Scrollbar::Direction::BottomToTop;
        bar->SetSize(0.25f);
        bar->SetValue(0.0f);
        GameObject* area = MakeUi("Sliding Area", {0, 0}, barObject);
        // Anchors in opposite corners with a size of zero make the sliding area exactly as large
        // as the bar.
        RectOf(area)->SetAnchorMin(Vector2(0, 0));
        RectOf(area)->SetAnchorMax(Vector2(1, 1));
        GameObject* handleObject = MakeUi("Handle", {0, 0}, area);
        handleImage = handleObject->AddComponent<engine::Image>();
        adjust = AddConfigured<ScrollbarAdjust>(barObject, [&](ScrollbarAdjust& a) {
            a.scrollbar = bar;
            a.scrollBarRect = RectOf(barObject);
            a.handle = RectOf(handleObject);
            a.expandScrollBarAreaValue = 3.0f;
        });
        // One frame lets the adjuster start and make its copy of the handle, which the tests use
        // at once.
        Step();
    }
    float CopyY() const { return adjust->targetCloneHandle->GetAnchoredPosition().y; }

    GameObject* barObject = nullptr;
    engine::Scrollbar* bar = nullptr;
    engine::Image* handleImage = nullptr;
    ScrollbarAdjust* adjust = nullptr;
};

TEST_F(ScrollbarAdjustTest, CopyFollowsTheValueAndDraggingItSetsTheValue)
{
    // The copy takes the place of the handle: the original's image is switched off and the bar's
    // target graphic points to the copy. The assertion stops the test before CopyY follows a null
    // reference.
    ASSERT_TRUE(adjust->targetCloneHandle);
    EXPECT_FALSE(handleImage->IsEnabled());
    EXPECT_FLOAT_EQ(adjust->targetCloneHandle->GetRect().height, 100);
    EXPECT_FLOAT_EQ(CopyY(), -150);
    EXPECT_EQ(bar->GetTargetGraphic(), adjust->targetCloneHandle->GetGameObject()->GetComponent<engine::Image>());

    RectTransform* area = adjust->expandArea.Get();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->GetGameObject()->Name(), "ExpandScrollArea");
    // The bar's width of 20 times expandScrollBarAreaValue 3. The area widens what can be touched,
    // and its zero alpha keeps it out of sight.
    EXPECT_FLOAT_EQ(area->GetRect().width, 60);
    EXPECT_FLOAT_EQ(area->GetRect().height, 400);
    EXPECT_EQ(area->GetGameObject()->GetComponent<engine::Image>()->GetColor().a, 0.0f);

    bar->SetValue(1.0f);
    Step();
    EXPECT_FLOAT_EQ(CopyY(), 150);

    // The flag turns the direction around: the bar now takes its value from the copy's position,
    // (75 + 150) / 300 = 0.75, where before the copy followed the value.
    adjust->drag = true;
    adjust->targetCloneHandle->SetAnchoredPosition(Vector2(0, 75));
    Step();
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.75f);

    engine::PointerEventData pointer;
    // The sideways 3 is dropped and 45 becomes the height of the copy: (45 + 150) / 300 = 0.65.
    pointer.position = Vector2(3, 45);
    adjust->OnPointerDown(pointer);
    EXPECT_EQ(adjust->targetCloneHandle->GetAnchoredPosition().x, 0) << "kept on the bar";
    Step();
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.65f);
    pointer.position = Vector2(0, 900);
    adjust->OnDrag(pointer);
    // The clamp is applied inside OnDrag, before a frame passes; the bar's value follows only with
    // the next step.
    EXPECT_FLOAT_EQ(CopyY(), 150) << "clamped to the bar";
    Step();
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
}

TEST_F(ScrollbarAdjustTest, NothingToScrollKeepsTheValueAndAMissingPartSwitchesItOff)
{
    bar->SetValue(0.4f);
    // A handle as long as the bar leaves no travel, so there is no position to derive a value from
    // even while dragging.
    bar->SetSize(1.0f);
    adjust->drag = true;
    Step();
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.4f);
    // The missing reference is noticed during the next frame, and the adjuster then disables
    // itself.
    adjust->scrollbar = nullptr;
    Step();
    EXPECT_FALSE(adjust->IsEnabled());
}

TEST_F(ScrollAdjustersTest, LogWrapsColoursAndKeepsItsHeight)
{
    GameObject* go = MakeUi("Log", {140, 50});
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(14);
    auto* console = AddConfigured<ScrollableText>(go, [&](ScrollableText& s) { s.textCompoment = text; });
    Step();
    // The limit comes from the width and the font size: 140 / 14 = 10 characters.
    EXPECT_EQ(console->widthCharLimit, 10);
    EXPECT_FLOAT_EQ(RectOf(go)->GetRect().height, 140) << "pageCount lines high";

    console->Append("123456789012345", engine::Color(0, 1, 0, 1));
    console->Append("white");
    // Each wrapped line carries a colour tag of its own. A continuation is indented by four
    // spaces, and the tags do not count towards the ten characters. A message appended without a
    // colour is white.
    const std::vector<std::string> expected{"<color=#00FF00FF>1234567890</color>", "<color=#00FF00FF>    12345</color>",
                                            "<color=#FFFFFFFF>white</color>"};
    EXPECT_EQ(console->messages, expected);
    EXPECT_EQ(text->GetText(), "\n" + expected[0] + "\n" + expected[1] + "\n" + expected[2]);
    EXPECT_FLOAT_EQ(RectOf(go)->GetRect().height, 140);

    // Trailing spaces and tabs are cut, and lines left empty are dropped.
    EXPECT_EQ(console->SplitLines("a  \n\nb\t"), (std::vector<std::string>{"a", "b"}));
    console->Append("");
    EXPECT_EQ(text->GetText().back(), '\n') << "an empty message adds an empty line";
    for (int i = 0; i < 10; ++i) console->Append("line");
    // Three earlier lines and ten new ones make 13, at 14 each; the empty message does not add to
    // the height. Up to ten lines the height stays at 140.
    EXPECT_FLOAT_EQ(RectOf(go)->GetRect().height, 13 * 14);

    console->widthCharLimit = 0;  // not measured: nothing is cut, nothing loops
    EXPECT_EQ(console->SplitLines("123456789012345"), (std::vector<std::string>{"123456789012345"}));
    console->ClearMessage();
    EXPECT_TRUE(console->messages.empty());
    EXPECT_EQ(text->GetText(), "");
    EXPECT_FLOAT_EQ(RectOf(go)->GetRect().height, 140);
}

}  // namespace
