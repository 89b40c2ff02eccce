/*
 * Checks how layout groups, the size fitter, text and images arrive at their sizes. The tests
 * build a small tree under a canvas, set layout fields directly, then force a canvas update so
 * that the results can be read without waiting for a frame. Positions are compared through a
 * helper that measures from the parent's upper-left corner with y pointing down, while the
 * transforms themselves have y pointing up. The canvases have no scaler, so a unit equals a pixel
 * and world corners can be compared with sizes in units.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture2D.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class LayoutTest : public ui_test::UiTest {
protected:
    // The child's rectangle relative to the parent's upper-left corner: (x, y down, width, height).
    Rect FromTopLeft(RectTransform* parent, RectTransform* child)
    {
        // Corners run from lower-left (0) through upper-left (1) and upper-right (2) to
        // lower-right (3). Subtracting the child's top from the parent's turns y up into y down.
        auto pc = parent->GetWorldCorners();
        auto cc = child->GetWorldCorners();
        return Rect(cc[1].x - pc[1].x, pc[1].y - cc[1].y, cc[2].x - cc[1].x, cc[1].y - cc[0].y);
    }
    RectTransform* Child(RectTransform* parent, const std::string& name, Vector2 size)
    {
        // The centred anchors and zero position are just a start; a group that controls the child
        // replaces them during the layout pass.
        return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    }
};

TEST_F(LayoutTest, HorizontalGroupSharesSpaceByPreferredAndFlexibleSizes)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* row = MakeRect(canvas, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 100});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // Leaves 500 - 20 = 480 across and 100 - 10 = 90 down for the children.
    group->padding = {10, 10, 5, 5};
    group->spacing = 20;
    // With forced expansion off, the leftover width goes by flexibleWidth alone, so A stays at its
    // preferred 100.
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = true;
    RectTransform* a = Child(row, "A", {0, 0});
    auto* ae = a->GetGameObject()->AddComponent<LayoutElement>();
    ae->preferredWidth = 100;
    RectTransform* b = Child(row, "B", {0, 0});
    auto* be = b->GetGameObject()->AddComponent<LayoutElement>();
    be->preferredWidth = 50;
    be->flexibleWidth = 1;
    RectTransform* skipped = Child(row, "Skipped", {30, 30});
    // An ignored child takes neither width nor a spacing gap, and keeps the 30x30 it was made
    // with.
    skipped->GetGameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;

    Canvas::ForceUpdateCanvases();
    // Inner width 480: 100 + 20 + 50 = 170 preferred, the 310 left over goes to the flexible child.
    Rect ra = FromTopLeft(row, a), rb = FromTopLeft(row, b);
    EXPECT_NEAR(ra.x, 10, 1e-3f);
    EXPECT_NEAR(ra.width, 100, 1e-3f);
    // 10 padding + 100 for A + 20 spacing = 130. B then gets 50 + 310 = 360 and ends at 490, which
    // leaves the right padding free.
    EXPECT_NEAR(rb.x, 130, 1e-3f);
    EXPECT_NEAR(rb.width, 360, 1e-3f);
    EXPECT_NEAR(ra.y, 5, 1e-3f);
    EXPECT_NEAR(ra.height, 90, 1e-3f);
    EXPECT_EQ(skipped->GetSizeDelta(), Vector2(30, 30));
    // 10 + 100 + 20 + 50 + 10 = 190: padding counts, the ignored child does not.
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(row), 190, 1e-3f);

    // An inactive child leaves the row at the next pass.
    a->GetGameObject()->SetActive(false);
    Step();
    // With A gone, its width and the gap after it go too, so B starts right at the padding.
    EXPECT_NEAR(FromTopLeft(row, b).x, 10, 1e-3f);
}

TEST_F(LayoutTest, VerticalGroupWithAFitterGrowsWithTextLines)
{
    Canvas* canvas = MakeCanvas("Canvas");
    // Anchors and pivot are at the top, so when the fitter raises the height from 0 the column
    // grows downwards and its top edge stays put.
    RectTransform* column = MakeRect(canvas, "Column", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 0});
    auto* group = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->childForceExpandHeight = false;
    column->GetGameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* text = Child(column, "Label", {0, 0})->GetGameObject()->AddComponent<Text>();
    text->fontSize = 20;                     // 10 px per character
    text->text = "one two three four five";  // 23 characters: two lines at 200 px
    RectTransform* iconRect = Child(column, "Icon", {0, 0});
    iconRect->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = 64;

    Canvas::ForceUpdateCanvases();
    // 200 px hold 20 characters. "one two three four" takes 18, and adding " five" would make 23,
    // so the break falls at that space.
    EXPECT_EQ(text->GetLines(200), (std::vector<std::string>{"one two three four", "five"}));
    // The preferred width is that of the unwrapped text, 23 * 10, even though the column is
    // narrower.
    EXPECT_NEAR(text->GetPreferredWidth(), 230, 1e-3f);
    EXPECT_NEAR(column->GetRect().height, 2 * 20 + 10 + 64, 1e-3f);
    // The icon starts below two lines of 20 and one gap of 10, so the label's height must come
    // from the wrapped width, not from a single line.
    EXPECT_NEAR(FromTopLeft(column, iconRect).y, 50, 1e-3f);
}

TEST_F(LayoutTest, GridFillsCellsFromItsStartCorner)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* grid = MakeRect(canvas, "Grid", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {350, 400});
    auto* g = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    std::vector<RectTransform*> cells;
    // The 1x1 size is deliberately unlike the cell size, so a cell the grid failed to resize would
    // show.
    for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, "C" + std::to_string(i), {1, 1}));

    Canvas::ForceUpdateCanvases();  // 350 wide holds 3 columns of 100 + 10
    EXPECT_EQ(FromTopLeft(grid, cells[0]).Position(), Vector2(0, 0));
    // A step is cell plus gap: 2 * 110 = 220 across and 50 + 5 = 55 down. Three columns need 320
    // of the 350; a fourth would need 430.
    EXPECT_EQ(FromTopLeft(grid, cells[2]).Position(), Vector2(220, 0));
    EXPECT_EQ(FromTopLeft(grid, cells[3]).Position(), Vector2(0, 55));
    EXPECT_EQ(cells[4]->GetSizeDelta(), Vector2(100, 50));

    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    g->startAxis = GridLayoutGroup::Axis::Vertical;
    g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    g->constraintCount = 2;
    // The three columns take 320 of 350. Aligned right, the spare 30 stays on the left, so the
    // first cell is at 350 - 100 = 250 and the last column at 30.
    g->childAlignment = TextAnchor::UpperRight;
    Canvas::ForceUpdateCanvases();  // 2 rows, 3 columns filled top-down from the right
    EXPECT_EQ(FromTopLeft(grid, cells[0]).Position(), Vector2(250, 0));
    EXPECT_EQ(FromTopLeft(grid, cells[1]).Position(), Vector2(250, 55));
    EXPECT_EQ(FromTopLeft(grid, cells[2]).Position(), Vector2(140, 0));
    EXPECT_EQ(FromTopLeft(grid, cells[4]).Position(), Vector2(30, 0));
}

TEST_F(LayoutTest, RichTextRunsAndImageSizes)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* text = Child(canvas->GetRectTransform(), "T", {100, 30})->GetGameObject()->AddComponent<Text>();
    text->color = Color::White();
    text->text = "Get <color=#ff0000>100</color> <b>coins</b> <color=nope>x</color>";
    auto runs = text->GetRuns();
    // The indexing below reaches runs[3], so a shorter list has to stop the test here.
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Get ");
    EXPECT_EQ(runs[1].text, "100");
    EXPECT_EQ(runs[1].color, Color::Red());
    // runs[2] is the single space between the two tagged words, which is why "coins" comes fourth.
    EXPECT_EQ(runs[3].text, "coins");
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(text->GetPlainText(), "Get 100 coins <color=nope>x</color>");  // tags that do not parse stay as text
    text->supportRichText = false;
    EXPECT_EQ(text->GetPlainText(), text->text);

    // Two sprite pixels per UI unit.
    auto sprite = Sprite::Create(Texture2D::Create(128, 64), Rect(0, 0, 128, 64), Vector2(0.5f, 0.5f), 200);
    auto* image = Child(canvas->GetRectTransform(), "I", {10, 10})->GetGameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->SetNativeSize();
    // 128 / 2 by 64 / 2. The same native width is then reported as the image's preferred width.
    EXPECT_EQ(image->GetRectTransform()->GetSizeDelta(), Vector2(64, 32));
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(image->GetRectTransform()), 64, 1e-4f);
    image->SetFillAmount(1.5f);
    // The setter clamps to 1, which a direct write to the field would not go through.
    EXPECT_EQ(image->fillAmount, 1.0f);
    image->GetRectTransform()->SetSizeDelta({100, 100});
    image->preserveAspect = true;
    // The sprite is 2:1, so in a 100x100 rectangle it fills the width and takes 50 of the height.
    // Measured from the centred pivot, that band starts at -25.
    Rect drawn = image->GetDrawingRect();
    EXPECT_NEAR(drawn.width, 100, 1e-4f);
    EXPECT_NEAR(drawn.height, 50, 1e-4f);
    EXPECT_NEAR(drawn.y, -25, 1e-4f);
}

}  // namespace
