/*
 * Checks that anchors, pivot, anchored position and size delta resolve to the right rectangles,
 * both in local units and in screen pixels. Tests build chains of stretched or pinned rectangles
 * under a canvas, change something, and read the result back, often in the same frame with no step
 * between. The later tests turn to the canvas scaler, whose factor links units to pixels and so
 * affects the rectangles below it. Settings changed after a value was read matter most here,
 * because a remembered result must not survive them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// One row of the placement table: the inputs of a rectangle and its expected outcome. localRect is
// in canvas units measured from the pivot, while screenMin and screenMax are the lower-left and
// upper-right corners in pixels.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect localRect;
    Vector2 screenMin, screenMax;
};

// Screen 1920x1080, reference 960x540 matched on width: scale 2. The panel fills the canvas less
// 30/20 units each side: 900x500 units, 60..1860 x 40..1040 pixels.
const PlacementCase kCases[] = {
    {"centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 20},
     {100, 50},
     {-50, -25, 100, 50},
     {880, 530},
     {1080, 630}},
    {"lower-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {80, 80}, {280, 180}},
    {"upper-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {-100, -50, 100, 50}, {1640, 900}, {1840, 1000}},
    {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-440, -245, 880, 490}, {80, 50}, {1840, 1030}},
    {"top-bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 40}, {-450, -40, 900, 40}, {60, 950}, {1860, 1030}},
    {"middle-band",
     {0.25f, 0},
     {0.75f, 1},
     {0, 0.5f},
     {5, 0},
     {10, -100},
     {0, -200, 460, 400},
     {520, 140},
     {1440, 940}},
};

class RectTransformTest : public ui_test::UiTest {};

TEST_F(RectTransformTest, ResolvesRectanglesUnderAScaledCanvas)
{
    Canvas* canvas = MakeCanvas("Canvas", 0, {960, 540});
    // Stretched anchors make sizeDelta a difference from the parent: 960 - 60 = 900 and 540 - 40 =
    // 500 units.
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, -40});
    for (const PlacementCase& c : kCases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = MakeRect(panel, c.name, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
        // For middle-band the width is half of 900 plus 10 = 460 and the height 500 - 100 = 400.
        // Its pivot lies on the left edge at mid-height, so the local rectangle starts at (0,
        // -200).
        Rect r = rt->GetRect();
        EXPECT_NEAR(r.x, c.localRect.x, 1e-3f);
        EXPECT_NEAR(r.y, c.localRect.y, 1e-3f);
        EXPECT_NEAR(r.width, c.localRect.width, 1e-3f);
        EXPECT_NEAR(r.height, c.localRect.height, 1e-3f);
        auto corners = rt->GetWorldCorners();
        // For middle-band the left edge is 60 + 0.25 * 1800 + 5 * 2 = 520 pixels; anchored offsets
        // are in units and need the scale of 2.
        EXPECT_NEAR(corners[0].x, c.screenMin.x, 1e-2f);
        EXPECT_NEAR(corners[0].y, c.screenMin.y, 1e-2f);
        EXPECT_NEAR(corners[2].x, c.screenMax.x, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.screenMax.y, 1e-2f);
        Vector2 inside = (c.screenMin + c.screenMax) * 0.5f;
        EXPECT_TRUE(rt->ContainsScreenPoint(inside));
        // One pixel beyond the upper-right corner on both axes must already miss.
        EXPECT_FALSE(rt->ContainsScreenPoint(c.screenMax + Vector2(1, 1)));
        EXPECT_EQ(rt->GetAnchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectTransformTest, FollowsTheScreenAndKeepsAnchoredValuesWhenTheParentResizes)
{
    Canvas* canvas = MakeCanvas("Canvas", 0, {960, 540});
    RectTransform* corner = MakeRect(canvas, "Corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100});
    EXPECT_NEAR(corner->GetWorldCorners()[3].x, 1900, 1e-2f);  // lower-right: 20 px from the right edge

    Screen::SetResolution(1280, 720);  // scale 4/3, canvas still 960 units wide
    auto c = corner->GetWorldCorners();
    // The 10 unit margin is now 13.33 pixels, so the corner moves on screen while its anchored
    // position stays as set.
    EXPECT_NEAR(c[3].x, 1280 - 10 * 4.0f / 3.0f, 1e-2f);
    EXPECT_NEAR(c[3].y, 10 * 4.0f / 3.0f, 1e-2f);
    EXPECT_EQ(corner->GetAnchoredPosition(), Vector2(-10, 10));

    // A local position written through the transform becomes the new anchored position.
    Vector3 lp = corner->GetLocalPosition();
    corner->SetLocalPosition(lp + Vector3(-5, 5, 0));
    // The anchors did not move, so the local offset of (-5, 5) is added unchanged to (-10, 10).
    EXPECT_EQ(corner->GetAnchoredPosition(), Vector2(-15, 15));
}

TEST_F(RectTransformTest, OffsetsSizeAlongAnAxisAndScreenPoints)
{
    Canvas* canvas = MakeCanvas("Canvas");  // no scaler: scale 1, canvas is the screen
    RectTransform* rt = MakeRect(canvas, "Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10});
    // With a centred pivot the size delta is split evenly: 20 / 2 = 10 and 10 / 2 = 5 on each
    // side, positive at the lower-left and negative at the upper-right.
    EXPECT_EQ(rt->GetOffsetMin(), Vector2(10, 5));
    EXPECT_EQ(rt->GetOffsetMax(), Vector2(-10, -5));
    rt->SetOffsetMin(Vector2(100, 50));  // moves the lower-left corner only
    EXPECT_EQ(rt->GetWorldCorners()[0].ToVector2(), Vector2(100, 50));
    EXPECT_EQ(rt->GetWorldCorners()[2].ToVector2(), Vector2(1910, 1075));

    // The anchors stay stretched over 1920, so a width of 300 has to be reached through the size
    // delta, 300 - 1920 = -1620.
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    EXPECT_NEAR(rt->GetRect().width, 300, 1e-3f);
    EXPECT_EQ(rt->GetAnchorMin(), Vector2(0, 0));

    Vector2 local;
    ASSERT_TRUE(rt->ScreenPointToLocalPoint(rt->ScreenCenter() + Vector2(7, -3), local));
    // At scale 1 the 7 and -3 pixels are also 7 and -3 units. Local points are measured from the
    // pivot, as GetRect is, so the two can be compared.
    EXPECT_EQ(local, rt->GetRect().Center() + Vector2(7, -3));
}

// Canvas (no scaler, 1920x1080) > stretched panel > stretched inner > stretched child pivoted at its
// lower-left corner: each change above must reach the child's next set and read in the same frame.
TEST_F(RectTransformTest, ChildSetsSeeEveryChangeAboveInTheSameFrame)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* inner = MakeRect(panel, "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* child = MakeRect(inner, "Child", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {-100, -100});
    // The rows build on each other: a change stays in force for the rows after it, so their order
    // is part of the expected numbers. localX is the child's left edge measured from the centre of
    // inner, where inner's pivot lies.
    struct Case {
        const char* name;
        std::function<void()> change;
        Vector2 childSize, childPos;
        float width, localX;
    };
    const Case cases[] = {
        {"first set", [] {}, {-100, -100}, {0, 0}, 1800, -950},
        {"parent's parent resized",
         [&] {
             // Panel and inner become 1920 - 220 = 1700 wide. The child is 1700 - 50 = 1650, with
             // its left edge at -1700 / 2 = -850.
             panel->SetSizeDelta({-220, -20});
         },
         {-50, -100},
         {0, 0},
         1650,
         -850},
        {"parent resized",
         [&] {
             // Inner is now 1700 - 100 = 1600, giving a child of 1550 at -800 + 10 = -790.
             inner->SetSizeDelta({-100, 0});
         },
         {-50, -100},
         {10, 0},
         1550,
         -790},
        {"canvas scale changed unannounced", [&] { canvas->scaleFactor = 2; }, {-40, -100}, {10, 0}, 600, -310},
        {"parent's offset moved",
         [&] {
             // The scale of 2 from the row before left 960 units of canvas, 740 of panel and 640
             // of inner. Inner's right inset then goes from 50 to 60, so it is 630 wide: the child
             // gets 630 - 40 = 590 and starts at -315 + 10 = -305.
             inner->SetOffsetMax({-60, 0});
         },
         {-40, -100},
         {10, 0},
         590,
         -305},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting and reading first gives the child a resolved result from before the change,
        // which the second set must not reuse.
        child->SetSizeDelta({-1, -1});  // the child is set twice in the frame: before and after the change
        (void)child->GetRect();
        c.change();
        child->SetSizeDelta(c.childSize);
        child->SetAnchoredPosition(c.childPos);
        // The expected values are whole or half numbers that a float holds exactly, so no
        // tolerance is needed.
        EXPECT_EQ(child->GetRect().width, c.width);
        EXPECT_EQ(child->GetLocalPosition().x, c.localX);
    }
}

TEST_F(RectTransformTest, ChildSetWhileInactiveIsPlacedWhenShown)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* inner = MakeRect(panel, "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* child = MakeRect(inner, "Child", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {-100, -100});
    Step();
    EXPECT_EQ(child->GetWorldCorners()[0].ToVector2(), Vector2(10, 10));
    child->GetGameObject()->SetActive(false);
    Step();
    // Both the child and an ancestor two levels up change while the child is hidden, and a frame
    // passes before it is shown again. The child must pick up both changes on its return.
    child->SetSizeDelta({-200, -100});
    panel->SetSizeDelta({-420, -20});
    Step();
    child->GetGameObject()->SetActive(true);
    Step();
    // 1920 - 420 = 1500 for panel and inner, less 200 for the child. The panel's left edge is at
    // 420 / 2 = 210, so the child spans 210 to 1510.
    EXPECT_EQ(child->GetRect().width, 1300);
    auto corners = child->GetWorldCorners();
    EXPECT_EQ(corners[0].ToVector2(), Vector2(210, 10));
    EXPECT_EQ(corners[2].ToVector2(), Vector2(1510, 970));
}

struct ScalerCase {
    const char* name;
    ScaleMode mode;
    ScreenMatchMode match;
    // Blend between the width ratio at 0 and the height ratio at 1. Halfway gives the geometric
    // mean, sqrt(1.6 * 1.2) = 1.386, not the average 1.4.
    float weight;
    float expected;
};

TEST_F(RectTransformTest, ScalerModesPickTheirScaleFactor)
{
    Screen::SetResolution(1280, 720);  // against 800x600: width ratio 1.6, height ratio 1.2
    const ScalerCase cases[] = {
        {"constant", ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
        {"width", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0, 1.6f},
        {"height", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1, 1.2f},
        {"half", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.6f * 1.2f)},
        {"expand", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1.2f},
        {"shrink", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 1.6f},
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas(c.name, 0, {800, 600});
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        scaler->uiScaleMode = c.mode;
        scaler->screenMatchMode = c.match;
        scaler->matchWidthOrHeight = c.weight;
        // Set in every case though it counts in constant mode alone; the expected 1.6 and 1.2 show
        // that the other modes ignore it.
        scaler->scaleFactor = 1.5f;
        EXPECT_NEAR(canvas->GetScaleFactor(), c.expected, 1e-4f);
        Rect r = canvas->GetRectTransform()->GetRect();
        // Canvas units times the factor must give back the screen: at 1.6 the canvas is 800x450
        // units, which covers 1280x720.
        EXPECT_NEAR(r.width * c.expected, 1280, 1e-2f);
        EXPECT_NEAR(r.height * c.expected, 720, 1e-2f);
        Destroy(canvas->GetGameObject());
    }
}

// The scaler reuses its last answer: every setting changed on a scaler already asked, and the screen,
// must still give the fresh factor.
TEST_F(RectTransformTest, ScalerFollowsEachSettingChangedAfterAQuestion)
{
    Screen::SetResolution(1280, 720);
    Canvas* canvas = MakeCanvas("reused", 0, {800, 600});
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1.5f);
    scaler->scaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 2.0f);
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    scaler->matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas->GetScaleFactor(), 1.6f, 1e-5f);
    scaler->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->GetScaleFactor(), 1.2f, 1e-5f);
    scaler->screenMatchMode = ScreenMatchMode::Shrink;
    EXPECT_NEAR(canvas->GetScaleFactor(), 1.6f, 1e-5f);
    // Shrink takes the larger ratio, so the width's 2 now wins over the height's 1.2.
    scaler->referenceResolution = {640, 600};  // width ratio 2
    EXPECT_NEAR(canvas->GetScaleFactor(), 2.0f, 1e-5f);
    Screen::SetResolution(1280, 1500);  // height ratio 2.5
    EXPECT_NEAR(canvas->GetScaleFactor(), 2.5f, 1e-5f);
    // A tiny change is a change: the answer is not matched approximately.
    scaler->referenceResolution = {640, 600.001f};
    // The result differs from 2.5 by about 4e-6, which the 1e-5 tolerance used above would let
    // pass; EXPECT_FLOAT_EQ allows just a few units in the last place.
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1500.0f / 600.001f);
}

// A factor asked again with nothing changed comes from the scaler's last answer, matched on the
// settings' bits; every step here must give, bit for bit, what a scaler never asked before gives,
// and asking twice must give the same. Zeros of either sign and a NaN weight are among the steps.
TEST_F(RectTransformTest, ReusedScaleFactorMatchesAFreshScaler)
{
    Screen::SetResolution(1280, 720);
    Canvas* canvas = MakeCanvas("reused", 0, {800, 600});
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Within this test the name hides the fixture's Step(), so no frame can be stepped here by
    // that name.
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // Changes add up from row to row, and the "back" rows return to an earlier value so that an
    // answer from before the detour cannot slip through.
    const Step steps[] = {
        {"unchanged", [] {}},
        {"weight", [&] { scaler->matchWidthOrHeight = 0.25f; }},
        {"weight NaN", [&] { scaler->matchWidthOrHeight = nan; }},
        {"weight NaN again", [] {}},
        {"weight back", [&] { scaler->matchWidthOrHeight = 0.25f; }},
        {"reference",
         [&] {
             scaler->referenceResolution = {800, 600.001f};
         }},
        {"reference zero",
         [&] {
             scaler->referenceResolution = {0.0f, 600};
         }},
        {"reference minus zero",
         [&] {
             // Zero and minus zero compare equal with ==, so this step is a change in the bits
             // alone. Dividing by them gives infinities of opposite sign, so the two may not share
             // an answer.
             scaler->referenceResolution = {-0.0f, 600};
         }},
        {"reference back",
         [&] {
             scaler->referenceResolution = {800, 600};
         }},
        {"expand", [&] { scaler->screenMatchMode = ScreenMatchMode::Expand; }},
        {"constant", [&] { scaler->uiScaleMode = ScaleMode::ConstantPixelSize; }},
        {"factor", [&] { scaler->scaleFactor = 2.0f; }},
        {"factor zero", [&] { scaler->scaleFactor = 0.0f; }},
        {"factor minus zero", [&] { scaler->scaleFactor = -0.0f; }},
        {"factor back", [&] { scaler->scaleFactor = 1.25f; }},
        {"scaler off", [&] { scaler->SetEnabled(false); }},
        {"canvas factor", [&] { canvas->scaleFactor = 3.0f; }},
        {"scaler on", [&] { scaler->SetEnabled(true); }},
        {"screen", [] { Screen::SetResolution(1024, 768); }},
        {"with screen size", [&] { scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const float first = canvas->GetScaleFactor();
        // Nothing changed since the line above, so this is the question the remembered answer may
        // serve.
        const float again = canvas->GetScaleFactor();
        // A new canvas per step has no earlier answer to reuse. It needs every setting copied
        // over, including the enabled flag and the canvas's own factor, since steps change those
        // too.
        Canvas* fresh = MakeCanvas("fresh", 0, {800, 600});
        auto* freshScaler = fresh->GetComponent<CanvasScaler>();
        freshScaler->uiScaleMode = scaler->uiScaleMode;
        freshScaler->scaleFactor = scaler->scaleFactor;
        freshScaler->referenceResolution = scaler->referenceResolution;
        freshScaler->screenMatchMode = scaler->screenMatchMode;
        freshScaler->matchWidthOrHeight = scaler->matchWidthOrHeight;
        freshScaler->SetEnabled(scaler->IsEnabled());
        fresh->scaleFactor = canvas->scaleFactor;
        const float expected = fresh->GetScaleFactor();
        // Comparing bits lets a NaN match an identical NaN and tells zero from minus zero;
        // comparing the floats would do neither.
        EXPECT_EQ(std::bit_cast<uint32_t>(first), std::bit_cast<uint32_t>(expected));
        EXPECT_EQ(std::bit_cast<uint32_t>(again), std::bit_cast<uint32_t>(expected));
        // Another screen size asked of the same scaler is a new question.
        const Vector2 other(640, 960);
        // This also leaves the scaler with an answer for 640x960, so the next step's first
        // question, for the real screen, must not be given that one.
        const float elsewhere = canvas->GetScaleFactor(other);
        EXPECT_EQ(std::bit_cast<uint32_t>(elsewhere), std::bit_cast<uint32_t>(fresh->GetScaleFactor(other)));
        Destroy(fresh->GetGameObject());
    }
}

}  // namespace
