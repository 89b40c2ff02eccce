/*
 * Feeds hand-made games to a scroll list of promotion cards and reads back the content size, the
 * pool of cards, the scrollbar value and the references that Reset finds. The fixture builds a
 * view with a ScrollRect, a content object and a hidden card template, then wires them into a
 * separate list object by hand, as a scene would. Filled cards leave display records in the shared
 * manager, so the manager is created before the list. No service runs here: paging is played by
 * calling SetInfos and then AddInfos with the next games.
 */
#include <gtest/gtest.h>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/TimeManager.h"
#include "game/promotion/PromotScrollList.h"
#include "tests/support/EngineFixture.h"

using namespace PromotSystem;

namespace {

// googletest makes a new fixture object for each test, so the pointers below start as null and
// hold what SetUp built for that test alone.
class PromotScrollListTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        manager = PromotSystemManagers::Instance();
        ASSERT_NE(manager, nullptr);
        // One frame lets the manager's own start-up run first, before the list has been given any
        // games.
        Step();
        view = Make("View", nullptr);
        scroll = view->AddComponent<engine::ScrollRect>();
        content = Make("Content", view);
        scroll->content = engine::RectTransform::Of(content->GetTransform());
        engine::GameObject* cardObject = Make("Card", view);
        prefab = cardObject->AddComponent<PromotDetailFillItem>();
        preset = cardObject->AddComponent<engine::LayoutElement>();
        // The template gets one picture slot that points at its Icon child, so a card made from it
        // has a place for the icon of its game.
        prefab->imageInfos.emplace_back();
        prefab->imageInfos[0].image = Make("Icon", cardObject)->AddComponent<engine::Image>();
        engine::GameObject* listObject = Make("List", nullptr);
        list = listObject->AddComponent<PromotScrollList>();
        list->scrollRect = scroll;
        list->itemParent = engine::RectTransform::Of(content->GetTransform());
        list->itemPrefab = prefab;
    }
    // Builds an object with a rect transform, which the size checks need. With a null parent it
    // stays unattached, as List, Holder and Bare do.
    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent)
    {
        engine::GameObject* go = engine::GameObject::CreateWithTransform(name, "RectTransform");
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        return go;
    }
    static engine::RectTransform* Rect(engine::GameObject* go) { return engine::RectTransform::Of(go->GetTransform()); }
    // Ids follow the start number, so two calls give pages that do not overlap: Games(0, 10) makes
    // g0 to g9 and Games(10, 5) makes g10 to g14. Each game carries one icon record with an id of
    // its own.
    static PromotGameList Games(int from, int count)
    {
        PromotGameList games;
        for (int i = from; i < from + count; ++i) {
            auto game = std::make_shared<PromotGame>();
            game->game_id = "g" + std::to_string(i);
            game->name = "Game " + std::to_string(i);
            PromotResponseBodyResourceInfo icon;
            icon.resource_id = "r" + std::to_string(i);
            icon.name = "icon.png";
            // The address stays on the local machine, so a card that asks for its icon sends
            // nothing out to the network.
            icon.url = "https://127.0.0.1:1/icon.png";
            game->resources.push_back(icon);
            games.push_back(game);
        }
        return games;
    }
    // Counts the visible cards in the pool. The handle is tested before it is used, so an empty
    // slot counts as zero instead of being followed.
    int ActiveCards() const
    {
        int n = 0;
        for (const auto& card : list->items) n += card && card->GetGameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }

    PromotSystemManagers* manager = nullptr;
    engine::GameObject* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;
    PromotDetailFillItem* prefab = nullptr;
    engine::LayoutElement* preset = nullptr;
    PromotScrollList* list = nullptr;
};

// Each row of the table gives the list one layout, a number of games and a card size, then
// compares the content's length along one axis with a sum worked out by hand.
TEST_F(PromotScrollListTest, ContentSizeByLayout)
{
    enum Kind { Row, Column, Grid };
    struct Case {
        Kind kind;
        int games;
        float cell, spacing;
        int padding;  // on each side of the axis
        bool horizontal, vertical, limitMin;
        float parentWidth;
        engine::RectAxis axis;
        float expected;  // < 0: content left as it was
    };
    // The row needs 7 * 200 for the cards, 6 * 20 for the gaps and 2 * 10 for padding, 1540 in
    // all. In the first grid three columns of 150 with gaps of 10 take 470 of the 500 wide parent
    // and a fourth would need 630, so ten games make four rows: 4 * 150 + 3 * 10 = 630. A grid
    // that scrolls both ways has no fixed side to count columns from and is left alone.
    const Case cases[] = {
        {Row, 7, 200, 20, 10, true, false, false, 720, engine::RectAxis::Horizontal, 1540},
        {Column, 3, 100, 10, 5, false, true, false, 720, engine::RectAxis::Vertical, 330},
        {Grid, 10, 150, 10, 0, false, true, false, 500, engine::RectAxis::Vertical, 630},
        {Grid, 10, 150, 10, 0, true, true, false, 500, engine::RectAxis::Vertical, -1},
        {Row, 1, 200, 0, 0, true, false, true, 720, engine::RectAxis::Horizontal, 720},
        // Not one card fits across, or the cards have no size: nothing to divide by.
        {Grid, 4, 150, 10, 0, false, true, false, 100, engine::RectAxis::Vertical, -1},
        {Grid, 4, 0, 0, 0, false, true, false, 500, engine::RectAxis::Vertical, -1},
    };
    int at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(at++);
        // A new content object per case keeps the layout group of the case before from taking part
        // in the measurement.
        engine::GameObject* parent = Make("Content", view);
        scroll->content = Rect(parent);
        list->itemParent = Rect(parent);
        Rect(parent)->SetSizeDelta(engine::Vector2(c.parentWidth, 77));
        // The view is 720 wide, and the single card of 200 with limitMin set is expected to give a
        // content of that width, not 200.
        Rect(view)->SetSizeDelta(engine::Vector2(720, 400));
        engine::LayoutGroup* layout = nullptr;
        if (c.kind == Row) {
            auto* row = parent->AddComponent<engine::HorizontalLayoutGroup>();
            row->spacing = c.spacing;
            layout = row;
        } else if (c.kind == Column) {
            auto* column = parent->AddComponent<engine::VerticalLayoutGroup>();
            column->spacing = c.spacing;
            layout = column;
        } else {
            auto* grid = parent->AddComponent<engine::GridLayoutGroup>();
            grid->spacing = engine::Vector2(c.spacing, c.spacing);
            layout = grid;
        }
        // The same padding goes on all four sides, so it counts twice along whichever axis is
        // measured: 5 adds 10 to the column, 300 + 20 + 10 = 330.
        layout->padding.left = layout->padding.right = layout->padding.top = layout->padding.bottom = c.padding;
        list->layoutGroup = layout;
        list->limitMinShowAreaSize = c.limitMin;
        scroll->horizontal = c.horizontal;
        scroll->vertical = c.vertical;
        // The card's size reaches the list through the LayoutElement on the template, so changing
        // it here resizes the cards of the next calculation without building any.
        preset->minWidth = preset->minHeight = c.cell;
        list->infos = Games(0, c.games);
        // Taken just before the call, so the cases with a negative expectation can prove that
        // neither axis was touched.
        const engine::Vector2 before = Rect(parent)->GetSizeDelta();
        list->CaculateScrollContentSize();
        const engine::Rect r = Rect(parent)->GetRect();
        const float got = c.axis == engine::RectAxis::Horizontal ? r.width : r.height;
        if (c.expected < 0)
            EXPECT_EQ(Rect(parent)->GetSizeDelta(), before);
        else
            EXPECT_NEAR(got, c.expected, 1e-3);
    }
}

// Follows one list through a first page, a page that runs over the limit, a shorter list and a
// null answer. The order matters, because each step is checked against the cards the previous one
// left behind.
TEST_F(PromotScrollListTest, LimitCompletesThePagedListAndCardsArePooled)
{
    engine::GameObject* done = Make("Done", view);
    engine::GameObject* more = Make("More", view);
    list->hasLoadAllContentFlags.emplace_back(done);
    list->dragToLoadMoreContentFlags.emplace_back(more);
    // The limit falls inside the second page: 10 + 5 would be 15 games, so g10 and g11 are kept,
    // the other three are dropped, and reaching 12 also marks the list as complete.
    list->maxCountLimit = 12;
    PromotGameList first = Games(0, 10);
    list->SetInfos(&first);
    EXPECT_FALSE(list->hasLoadAllContent);
    EXPECT_TRUE(more->ActiveSelf());
    EXPECT_FALSE(done->ActiveSelf());
    ASSERT_EQ(manager->currentDisplayedEventIds.size(), 10u) << "one display record per filled card";

    PromotGameList page = Games(10, 5);
    list->AddInfos(&page);
    EXPECT_EQ(list->infos.size(), 12u);
    EXPECT_TRUE(list->hasLoadAllContent);
    EXPECT_TRUE(done->ActiveSelf());
    EXPECT_FALSE(more->ActiveSelf());
    EXPECT_EQ(manager->currentDisplayedEventIds.size(), 12u);
    EXPECT_EQ(list->items[11]->gameInfo->game_id, "g11");

    // Six games go into a pool of twelve cards. The first six are filled again and the rest are
    // switched off, so the pool's size and the number of active cards differ from here on.
    PromotGameList fewer = Games(20, 6);
    list->SetInfos(&fewer);
    EXPECT_EQ(list->items.size(), 12u) << "cards are kept, never destroyed";
    EXPECT_EQ(ActiveCards(), 6);
    EXPECT_FALSE(prefab->GetGameObject()->ActiveSelf()) << "the template in the scene stays hidden";

    // Null stands for the end of the data, not for an empty list to show: it sets the complete
    // flag and leaves the six cards in place.
    list->SetInfos(nullptr);
    EXPECT_TRUE(list->hasLoadAllContent);
    EXPECT_EQ(ActiveCards(), 6) << "an empty answer leaves the cards";
}

// Starts each scroll with the game's time scale at zero, so the bar can reach its target only if
// the movement runs on real time.
TEST_F(PromotScrollListTest, ScrollingTweensTheBarOnRealTime)
{
    engine::GameObject* barObject = Make("Bar", view);
    auto* bar = barObject->AddComponent<engine::Scrollbar>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->verticalScrollbar = bar;
    TimeManager::Set_scale(0.0f);
    struct Case {
        ScrollbarValueType type;
        float size, start;
        int action;  // 0: start, 1: end, 2: one page forward
        float expected;
    };
    // With a bar size of 0.2 the hidden part is 0.8 of the content, so one page is 0.2 / 0.8 =
    // 0.25 of the bar's range. From 0.5 that leads to 0.75 when the value grows from zero to one
    // and to 0.25 when it runs the other way. A size of 1.0 would make the divisor zero, and the
    // value has to stay at 0.5.
    const Case cases[] = {
        {ScrollbarValueType::OneToZero, 0.2f, 0.5f, 0, 1.0f},
        {ScrollbarValueType::ZeroToOne, 0.2f, 0.5f, 0, 0.0f},
        {ScrollbarValueType::OneToZero, 0.2f, 0.5f, 1, 0.0f},
        {ScrollbarValueType::ZeroToOne, 0.2f, 0.5f, 2, 0.75f},
        {ScrollbarValueType::OneToZero, 0.2f, 0.5f, 2, 0.25f},
        {ScrollbarValueType::OneToZero, 1.0f, 0.5f, 2, 0.5f},  // all visible: no page to move by
    };
    int at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(at++);
        list->scrollbarValueType = c.type;
        bar->SetSize(c.size);
        bar->SetValueWithoutNotify(c.start);
        if (c.action == 0) list->ScrollToStart();
        if (c.action == 1) list->ScrollToEnd();
        if (c.action == 2) list->ScrollPageOffset(1);
        // Forty frames of a sixtieth make about 0.67 seconds, and the movement has to be finished
        // within them.
        Step(40, 1.0 / 60.0);
        EXPECT_NEAR(bar->GetValue(), c.expected, 1e-4);
    }
    // The scale is set through a static call, not on an object of this test, so it is put back to
    // normal speed at the end.
    TimeManager::Set_scale(1.0f);
}

}  // namespace

namespace {

// The editing tool's reset finds the scroll view below the list, the first child of its content and
// that child's layout; a view without content, or content without children, leaves them unset.
TEST_F(PromotScrollListTest, ResetFindsTheViewTheItemParentAndItsLayout)
{
    // Reset searches below its own object, so the view is moved under the holder that carries the
    // list.
    engine::GameObject* holder = Make("Holder", nullptr);
    view->GetTransform()->SetParent(holder->GetTransform(), false);
    engine::GameObject* grid = Make("Grid", content);
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    // A second child with another kind of layout shows that the first child wins and that the
    // layout is taken from that same child.
    Make("Second", content)->AddComponent<engine::VerticalLayoutGroup>();
    auto* reset = holder->AddComponent<PromotScrollList>();
    reset->Reset();
    EXPECT_EQ(reset->scrollRect.Get(), scroll);
    EXPECT_EQ(reset->itemParent.Get(), Rect(grid));
    EXPECT_EQ(reset->layoutGroup.Get(), layout);

    engine::Destroy(grid);
    // Index 1 still means Second here, because Destroy takes effect later and the grid remains the
    // first child until the frame is stepped.
    engine::Destroy(content->GetTransform()->GetChild(1)->GetGameObject());
    Step();
    // The same component is reset again, so the item parent and layout found before have to be
    // cleared, not just left unassigned.
    reset->Reset();
    EXPECT_EQ(reset->scrollRect.Get(), scroll);
    EXPECT_FALSE(reset->itemParent);
    EXPECT_FALSE(reset->layoutGroup);
    scroll->content = nullptr;
    reset->Reset();
    EXPECT_FALSE(reset->itemParent);
    Make("Bare", nullptr)->AddComponent<PromotScrollList>()->Reset();  // no view at all: nothing to find
}

}  // namespace
