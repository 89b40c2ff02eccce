/*
 * Checks a paged list of promoted games: the page count, where it settles after a drag, the page
 * dots and the automatic advance when idle. The fixture puts a horizontal scroll view, its list
 * and the page selector on one object. Page p rests at content x = p * pageOffset, so with the
 * default of -600 page 1 is at -600. Tests move the content and send the drag events themselves,
 * then step frames until the selector has settled.
 */
#include <gtest/gtest.h>

#include "engine/ui/PointerEventData.h"
#include "game/core/TimeManager.h"
#include "game/promotion/EmptyTouchAutoActionDeal.h"
#include "game/promotion/PromotScrollListPagePoint.h"
#include "game/promotion/PromotScrollListPageSelect.h"
#include "tests/support/EngineFixture.h"

using namespace PromotSystem;

namespace {

class PromotPagingTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        view = Make("View", nullptr);
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        content = engine::RectTransform::Of(Make("Content", view)->GetTransform());
        scroll->content = content;
        list = view->AddComponent<PromotScrollList>();
        list->scrollRect = scroll;
        select = view->AddComponent<PromotScrollListPageSelect>();
        select->scrollList = list;
        select->pageOffset = -600;
        // Seven games give seven pages at one card per page and three pages at three cards per
        // page; the tests below rely on both.
        Games(7);
    }
    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent)
    {
        engine::GameObject* go = engine::GameObject::CreateWithTransform(name, "RectTransform");
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }
    void Games(int n)
    {
        // The list is rebuilt rather than added to, so it holds exactly n games after each call.
        list->infos.clear();
        for (int i = 0; i < n; ++i) list->infos.push_back(std::make_shared<PromotGame>());
    }
    float X() const { return content->GetAnchoredPosition().x; }
    void MoveContent(float x) { content->SetAnchoredPosition(engine::Vector2(x, 0)); }
    /// A drag that moves the content by `offset` over `seconds`.
    void Drag(float offset, double seconds)
    {
        engine::PointerEventData data;
        const float from = X();
        // Rounded to the nearest frame at 60 per second: 1.0 s gives 60 frames and 0.2 s gives 12.
        const int frames = int(seconds * 60 + 0.5);
        // No begin event is sent; this first OnDrag, made before the content moves, reports the
        // starting position.
        select->OnDrag(data);
        for (int i = 1; i <= frames; ++i) {
            // Worked out from the start each time instead of summed, so rounding does not build up
            // and the last frame lands on the full offset.
            MoveContent(from + offset * float(i) / float(frames));
            select->OnDrag(data);
            Step();
        }
        select->OnEndDrag(data);
    }

    engine::GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    PromotScrollList* list = nullptr;
    PromotScrollListPageSelect* select = nullptr;
};

TEST_F(PromotPagingTest, PageCountFromGamesAndCardsPerPage)
{
    struct Case {
        int games, perPage, pages;
    };
    // Cards per page of 0 count as 1 rather than dividing by zero.
    const Case cases[] = {{7, 3, 3}, {0, 3, 1}, {6, 3, 2}, {4, 0, 4}, {1, 1, 1}};
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.games) + "/" + std::to_string(c.perPage));
        Games(c.games);
        select->pageElementCount = c.perPage;
        Step();
        EXPECT_EQ(select->maxPage(), c.pages);
    }
}

TEST_F(PromotPagingTest, DragsSnapFlickOrReturn)
{
    struct Case {
        float offset;
        double seconds;
        int page;
    };
    // The two short leftward drags both last 0.2 s and differ only in length, so the smallest move
    // that counts as a flick lies between 20 and 40 units at that duration.
    const Case cases[] = {
        {-320, 1.0, 1},  // past half a page: the page follows the drag
        {-40, 0.2, 1},   // a short flick steps one page
        {-20, 0.2, 0},   // too short a move: back to where it was
        {40, 0.2, 0},    // a flick towards before the first page stays on it
    };
    select->pageElementCount = 1;
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // Each row starts again from page 0, because the row before may have ended on page 1.
        select->SetAndClampNowPageIndex(0, true);
        Step();
        Drag(c.offset, c.seconds);
        Step(120);
        EXPECT_EQ(select->nowPage(), c.page);
        EXPECT_NEAR(X(), -600.0f * float(c.page), 0.01f);
        EXPECT_FALSE(select->inSnapingPosition());
    }
}

TEST_F(PromotPagingTest, LinearSnapSpeedAndZeroPageOffset)
{
    // A positive offset puts the later pages at positive x, so page 1 now rests at +600.
    select->pageOffset = 600;
    select->forceLinerMoveTime = 0.5f;
    Step();
    select->SetAndClampNowPageIndex(1);
    Step(15, 1.0 / 60.0);  // 0.25 s at 1200 units per second
    // One frame at this speed covers 20 units, so the tolerance of 1 allows no frame too many or
    // too few.
    EXPECT_NEAR(X(), 300, 1.0f);
    Step(30);
    EXPECT_NEAR(X(), 600, 0.01f);

    select->pageOffset = 0;  // every value is on page 0; nothing divides by it
    // The content stands at 600 when this drag begins and at 350 when it ends. With an offset of
    // zero the only resting place is 0, so it still has to travel there.
    Drag(-250, 1.0);
    Step(120);
    EXPECT_EQ(select->GetPageOffset(-250), 0);
    EXPECT_NEAR(X(), 0, 0.01f);
}

TEST_F(PromotPagingTest, DotsOnePerPageAroundTheOrigin)
{
    engine::GameObject* dots = Make("Dots", view);
    auto* point = dots->AddComponent<PromotScrollListPagePoint>();
    point->scrollPageSelect = select;
    point->useNativeSize = false;
    point->spriteChangeState = false;
    point->colorChangeState = true;
    point->colorOn = engine::Color(1, 0, 0, 1);
    // The prefab is itself a child of the dots object, yet the list of points must hold only one
    // entry per page.
    point->pointPrefab = Make("Dot", dots)->AddComponent<engine::Image>();
    select->pageElementCount = 3;  // 7 games: 3 pages
    Step(2);
    point->FreshPointIndex(true);
    ASSERT_EQ(point->pointList.size(), 3u);
    // Three dots 50 units apart and centred on the origin: dot i stands at (i - 1) * 50.
    const float xs[] = {-50, 0, 50};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(engine::RectTransform::Of(point->pointList[i].Get())->GetAnchoredPosition().x, xs[i], 1e-4);
    select->SetAndClampNowPageIndex(2);
    point->FreshPointIndex();
    // The green channel tells the states apart: colorOn is pure red with green 0, and a dot for
    // another page is expected to have green 1.
    EXPECT_EQ(point->pointList[2]->color.g, 0.0f);
    EXPECT_EQ(point->pointList[0]->color.g, 1.0f);
}

TEST_F(PromotPagingTest, IdleAdvanceStepsPagesByLoopType)
{
    select->pageElementCount = 3;  // 3 pages
    auto* idle = view->AddComponent<EmptyTouchAutoActionDeal>();
    idle->pageSelect = select;
    struct Case {
        EmptyTouchAutoActionDeal::LoopType loop;
        std::vector<int> pages;
    };
    // With three pages, Restart goes from page 2 back to 0, while Yoyo turns round at both ends: 2
    // to 1, then 0 to 1.
    const Case cases[] = {{EmptyTouchAutoActionDeal::LoopType::Restart, {1, 2, 0, 1}},
                          {EmptyTouchAutoActionDeal::LoopType::Yoyo, {1, 2, 1, 0, 1}}};
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.loop));
        idle->moveLoopType = c.loop;
        // Set for each row so that both loop types begin by moving forward.
        idle->moveDirection = 1;
        select->SetAndClampNowPageIndex(0, true);
        // Called by hand so the idle wait begins anew for each row. After 110 frames, about 1.83
        // s, the page must not have changed; the 15 frames that follow take it past the 2 s.
        idle->Start();
        Step(110, 1.0 / 60.0);  // just under the 2 s idle wait
        EXPECT_EQ(select->nowPage(), 0);
        std::vector<int> seen;
        Step(15);
        seen.push_back(select->nowPage());
        for (size_t i = 1; i < c.pages.size(); ++i) {
            // Later advances come sooner than the first: exactly one is expected in each block of
            // 60 frames.
            Step(60);
            seen.push_back(select->nowPage());
        }
        EXPECT_EQ(seen, c.pages);
    }
}

TEST_F(PromotPagingTest, IdleAdvanceScrollsTheContentWithinItsRangeOnRealTime)
{
    engine::GameObject* other = Make("Other", nullptr);
    auto* otherScroll = other->AddComponent<engine::ScrollRect>();
    otherScroll->horizontal = true;
    otherScroll->vertical = false;
    // With inertia off and movement unrestricted, the limit seen below should come from
    // contentPositionRange and not from the scroll view.
    otherScroll->inertia = false;
    otherScroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    engine::RectTransform* moved = engine::RectTransform::Of(Make("Content", other)->GetTransform());
    otherScroll->content = moved;
    auto* idle = other->AddComponent<EmptyTouchAutoActionDeal>();
    idle->scrollRect = otherScroll;
    idle->contentPositionRange = engine::Vector2(-500, 500);
    idle->elementOffset = 300;
    TimeManager::Set_scale(0.0f);
    std::vector<float> seen;
    for (int i = 0; i < 3; ++i) {
        // Called directly, so no idle wait is involved. No page selector is assigned here, so the
        // content itself is moved by elementOffset, and it must move although the game time scale
        // is zero.
        idle->AutoAction();
        Step(40);
        seen.push_back(moved->GetAnchoredPosition().x);
    }
    TimeManager::Set_scale(1.0f);
    ASSERT_EQ(seen.size(), 3u);
    // From 0 the first step reaches 300; the second would reach 600 and is held at 500; the third
    // starts from the upper end, so it jumps to -500.
    EXPECT_NEAR(seen[0], 300, 0.01f);
    EXPECT_NEAR(seen[1], 500, 0.01f) << "clamped to the range";
    EXPECT_NEAR(seen[2], -500, 0.01f) << "back to the start";
}

}  // namespace
