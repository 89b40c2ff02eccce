/*
 * Drives small stateful UI components through their public calls and checks the sprites, active
 * flags, page numbers and offsets that result. Each test builds its objects with the helpers of
 * the support headers, sets fields on the component, calls it and, where the effect belongs to a
 * later frame, advances time with Step before checking. One fixture registers a probe component
 * that counts messages, and a second one derives from it to fix the screen size for the drag
 * tests. Setup order matters in several tests: children and sibling components exist before the
 * component that looks them up is added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "game/ui/ChangeImage.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/ONOFF.h"
#include "game/ui/PagePoint1.h"
#include "game/ui/PageSelect.h"
#include "game/ui/SelectType1.h"
#include "game/ui/ThreeStateButton.h"
#include "game/ui/TwoStateButton.h"
#include "game/ui/UITween.h"
#include "tests/game/ui/ControlsTestSupport.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Image;
using engine::Vector2;
using namespace controls_test;

namespace {

/// Counts the show and hide messages of its object.
class ShowHideProbe : public engine::Behaviour {
public:
    int shows = 0;
    int hides = 0;
    void ZORELUIShow() { ++shows; }
    void ZORELUIHide() { ++hides; }
    // The tests never call the two counters directly. They rise only through the method names
    // registered here, so these strings have to match the messages that are sent.
    static void Reflect(engine::TypeBuilder<ShowHideProbe>& t)
    {
        t.Method("ZORELUIShow", &ShowHideProbe::ZORELUIShow).Method("ZORELUIHide", &ShowHideProbe::ZORELUIHide);
    }
};

class StateButtonsTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Registered before a test body runs, because the ChangeImage test adds the probe with
        // AddComponent.
        Eng().Types().Register<ShowHideProbe, engine::Behaviour>("ControlsTest.ShowHideProbe");
    }
};

TEST_F(StateButtonsTest, TwoStateButtonSwapsIconsAndWithoutIsHideShowsOnlyWhenSelected)
{
    struct Step {
        int call;  // -1 normal, -2 select, else ChangeTo(call)
        // Index into the button's three icons that must be showing after the call.
        int icon;
        bool active;
    };
    struct Case {
        bool isHide;
        std::vector<Step> steps;
    };
    // The steps of a case run on one button, so each starts from the state the previous one left.
    // With isHide false, only normal and ChangeTo(0) deactivate the object, and the next call has
    // to activate it again. ChangeTo(7) is past the three icons: it falls back to icon 0, yet the
    // object stays active because the state asked for is not 0.
    const Case cases[] = {
        {true, {{-2, 1, true}, {-1, 0, true}, {2, 2, true}, {0, 0, true}}},
        {false, {{-1, 0, false}, {-2, 1, true}, {2, 2, true}, {0, 0, false}, {7, 0, true}}},
    };
    for (const Case& c : cases) {
        GameObject* go = MakeUi("Light");
        auto* image = go->AddComponent<Image>();
        auto* button = go->AddComponent<TwoStateButton>();
        button->isHide = c.isHide;
        button->icons = {MakeSprite("off"), MakeSprite("on"), MakeSprite("high")};
        for (const Step& s : c.steps) {
            if (s.call == -1)
                button->ChangeToNormal();
            else if (s.call == -2)
                button->ChangeToSelect();
            else
                button->ChangeTo(s.call);
            EXPECT_EQ(image->GetSprite(), button->icons[s.icon]) << "isHide " << c.isHide << " call " << s.call;
            EXPECT_EQ(go->ActiveSelf(), s.active) << "isHide " << c.isHide << " call " << s.call;
        }
    }
}

// The button keeps its image between calls: an image added late, or one destroyed and replaced,
// is the one that shows the icon.
TEST_F(StateButtonsTest, TwoStateButtonShowsOnTheImageItHasNow)
{
    GameObject* go = MakeUi("Light");
    auto* button = go->AddComponent<TwoStateButton>();
    button->icons = {MakeSprite("off"), MakeSprite("on")};
    button->ChangeToSelect();  // no image yet: nothing to show on
    auto* first = go->AddComponent<Image>();
    button->ChangeToSelect();
    EXPECT_EQ(first->GetSprite(), button->icons[1]);
    // Destroyed at once rather than at the end of the frame, so the second image is the only one
    // on the object when the button next needs it.
    engine::DestroyImmediate(first);
    auto* second = go->AddComponent<Image>();
    button->ChangeToNormal();
    EXPECT_EQ(second->GetSprite(), button->icons[0]);
}

TEST_F(StateButtonsTest, ThreeStateButtonHidesItsLitDotWhileSelected)
{
    GameObject* go = MakeUi("Tab");
    go->AddComponent<engine::Button>();
    GameObject* dot = MakeUi("RedPoint", {10, 10}, go);
    auto* dotImage = dot->AddComponent<Image>();
    GameObject* overlay = MakeUi("SelectedImage", {10, 10}, go);
    // Added after both children, because the asserts that follow expect the dot and the overlay to
    // be found without a Step or any assignment. The children's names are the only hint the test
    // gives the component.
    auto* tab = go->AddComponent<ThreeStateButton>();
    ASSERT_EQ(tab->redPoint.Get(), dotImage);
    ASSERT_EQ(tab->selectedObj.Get(), overlay);
    ASSERT_TRUE(tab->_button);
    // Two flags decide whether the dot is seen. The object's active flag holds the lit state,
    // while selection hides the dot through the image's enabled flag, so deselecting can bring it
    // back without another SetLight.
    auto dotVisible = [&] { return dot->ActiveSelf() && dotImage->IsEnabled(); };

    tab->SetLight(true);
    tab->SetChoosed(true);
    EXPECT_TRUE(tab->choosed);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_FALSE(dotVisible());
    EXPECT_TRUE(dot->ActiveSelf()) << "still lit";
    tab->SetChoosed(false);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_TRUE(dotVisible());
    tab->SetResPoint(false);
    EXPECT_FALSE(dotVisible());

    // Without a dot, an overlay or a button the calls must still pass, and the chosen state is
    // still recorded.
    auto* bare = MakeUi("Bare")->AddComponent<ThreeStateButton>();
    bare->SetResPoint(true);  // no dot: nothing
    bare->SetLight(true);
    bare->SetChoosed(true);
    EXPECT_TRUE(bare->choosed);
}

TEST_F(StateButtonsTest, OnOffShowsTheImageOfTheToggleState)
{
    GameObject* go = MakeUi("Sound");
    auto* toggle = go->AddComponent<engine::Toggle>();
    auto* on = MakeUi("On", {10, 10}, go)->AddComponent<Image>();
    auto* off = MakeUi("Off", {10, 10}, go)->AddComponent<Image>();
    auto* onOff = go->AddComponent<ONOFF>();
    onOff->on = on;
    onOff->off = off;
    toggle->SetIsOn(true);
    // The images are checked only after a frame has run. Testing both toggle values ensures that
    // neither result is just the state the images started in.
    Step();
    EXPECT_TRUE(on->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(off->GetGameObject()->ActiveSelf());
    toggle->SetIsOn(false);
    Step();
    EXPECT_FALSE(on->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(off->GetGameObject()->ActiveSelf());
}

class PagingTest : public StateButtonsTest {
protected:
    void SetUp() override
    {
        StateButtonsTest::SetUp();
        // Read before the resolution changes, so that TearDown can give later tests the size they
        // would have had.
        savedWidth = engine::Screen::Width();
        savedHeight = engine::Screen::Height();
        engine::Screen::SetResolution(800, 480);  // one screen pixel = one canvas unit
    }
    void TearDown() override
    {
        engine::Screen::SetResolution(savedWidth, savedHeight);
        StateButtonsTest::TearDown();
    }

    SelectType1* MakePager()
    {
        GameObject* view = MakeUi("Pages", {800, 480});
        // The tests expect a page step of 1280 units, so a width of 6400 holds five pages,
        // numbered 0 to 4.
        GameObject* content = MakeUi("Content", {6400, 480}, view);
        // The resting y is not zero, so a pager that reset the other axis would be noticed.
        RectOf(content)->SetAnchoredPosition(Vector2(0, 20));
        return AddConfigured<SelectType1>(view, [&](SelectType1& s) { s.rectTransfrom = RectOf(content); });
    }

    /// Presses, drags the content to `offset` (in steps of the pager's gain), the last drag event with
    /// `lastDelta` pixels, and lets go.
    void DragTo(SelectType1* pager, float offset, float lastDelta)
    {
        engine::PointerEventData e;
        e.dragging = true;
        pager->OnPointerDown(e);
        const float gain = pager->moveScale * pager->screenScale;
        // What the first ten moves must cover so that the final one lands on the offset. For
        // offset -500 and lastDelta -60, a gain of 1 leaves -440, or -44 pixels a move; a gain of
        // 2 would leave -380, or -19 pixels a move.
        const float before = offset - lastDelta * gain;
        const int moves = 10;
        for (int i = 0; i < moves; ++i) {
            e.delta = Vector2(before / gain / moves, 0);
            pager->OnDrag(e);
        }
        e.delta = Vector2(lastDelta, 0);
        pager->OnDrag(e);
        // The event still carries lastDelta here, and the drag ends before the pointer is
        // released.
        pager->OnEndDrag(e);
        pager->OnPointerUp(e);
    }

    float Offset(SelectType1* pager) const
    {
        // Measured from the pager's rest position, so page n lies at -1280 * n and dragging left
        // gives negative values.
        return pager->rectTransfrom->GetAnchoredPosition().x - pager->oldAnchoredPosition.x;
    }

    int savedWidth = 0;
    int savedHeight = 0;
};

TEST_F(PagingTest, DragEndsOnThePageItReachedOrFlicksOnePage)
{
    struct Case {
        float offset;
        float lastDelta;
        int page;
    };
    // Pages are 1280 wide. -700 is 0.55 pages and goes to 1. -500 is 0.39 pages: it stays on 0
    // after a last delta of -20, but -60 counts as a flick and goes to 1. -1400 is 1.09 pages, and
    // flicking back ends on 1, not 0. -1800 is 1.41 pages and goes to 1. -6000 is 4.69 pages, and
    // even with a flick onward the result stops at the last page, 4.
    for (Case c : {Case{-700, -10, 1}, Case{-500, -60, 1}, Case{-500, -20, 0}, Case{-1400, 60, 1}, Case{-1800, 0, 1},
                   Case{-6000, -80, 4}}) {
        SelectType1* pager = MakePager();
        DragTo(pager, c.offset, c.lastDelta);
        EXPECT_FALSE(pager->draging);
        // The page is chosen on release while the content is still where the drag left it; the
        // slide happens in the frames stepped below. The tolerance covers rounding over eleven
        // added moves.
        EXPECT_NEAR(Offset(pager), c.offset, 1e-2);
        EXPECT_EQ(pager->nowPage, c.page) << "offset " << c.offset << " last delta " << c.lastDelta;
        // 120 frames of 1/30 s give the slide four seconds to come within one unit of its page.
        Step(120, 1.0 / 30);
        EXPECT_NEAR(Offset(pager), -1280.0f * c.page, 1.0f) << "settles on its page";
        EXPECT_FLOAT_EQ(pager->rectTransfrom->GetAnchoredPosition().y, 20) << "the other axis stays at rest";
        engine::DestroyImmediate(pager->GetGameObject());
    }
}

TEST_F(PagingTest, FixLimitKeepsTheContentWithinTheFirstAndLastPageAndOutsideStepsSlideIt)
{
    SelectType1* pager = MakePager();
    pager->fixLimit = true;
    engine::PointerEventData e;
    e.dragging = true;
    e.delta = Vector2(100, 0);  // to the right from page 0
    pager->OnPointerDown(e);
    pager->OnDrag(e);
    EXPECT_FLOAT_EQ(Offset(pager), 0);
    e.delta = Vector2(-10000, 0);
    pager->OnDrag(e);
    // The limit holds during the drag itself: the content stops at -5120, the offset of page 4.
    // Without fixLimit the previous test drags as far as -6000.
    EXPECT_FLOAT_EQ(Offset(pager), -1280.0f * 4);
    pager->OnEndDrag(e);

    pager->nowPage = 2;  // as the page arrows do
    // No drag is running, so the change of nowPage alone must move the content back from -5120 to
    // -2560.
    Step(120, 1.0 / 30);
    EXPECT_NEAR(Offset(pager), -2560, 1.0f);
}

TEST_F(StateButtonsTest, PageDotsAreBuiltAfterATenthOfASecondAndMarkTheCurrentPage)
{
    GameObject* go = MakeUi("Dots");
    auto* pages = go->AddComponent<PageSelect>();
    pages->maxPage = 5;
    pages->nowPage = 2;
    auto* dots = go->AddComponent<PagePoint1>();
    dots->selector = pages;
    dots->choosePoint = MakeSprite("on");
    dots->noChoosePoint = MakeSprite("off");
    // Two frames add up to 0.0625 s, short of the 0.1 s delay. The four that follow bring the
    // total to 0.1875 s, which leaves time for both building and marking.
    Step(2, 0.03125);
    EXPECT_TRUE(dots->points.empty());
    Step(4, 0.03125);  // built at 0.1 s after the start, marked on the next frame
    ASSERT_EQ(dots->points.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        Image* dot = dots->points[i].Get();
        ASSERT_TRUE(dot);
        EXPECT_EQ(dot->GetGameObject()->Name(), "point" + std::to_string(i));
        EXPECT_EQ(dot->GetTransform()->GetParent(), go->GetTransform());
        EXPECT_EQ(dot->GetRectTransform()->GetAnchoredPosition().x, 10.0f * i);
        EXPECT_EQ(dot->GetSprite(), i == 2 ? dots->choosePoint : dots->noChoosePoint);
    }
    // Page 9 is valid for ten pages, but the five dots end at index 4, so the mark is clamped
    // there and dot 2 loses it.
    pages->nowPage = 9;  // outside the dots: the last one is marked
    pages->maxPage = 10;
    Step();
    EXPECT_EQ(dots->points.size(), 5u) << "the dots are fixed once built";
    EXPECT_EQ(dots->points[4]->GetSprite(), dots->choosePoint);
    EXPECT_EQ(dots->points[2]->GetSprite(), dots->noChoosePoint);
}

TEST_F(StateButtonsTest, ChangeImageGroupKeepsOneMemberActiveAndReplaysNothingForTheSameName)
{
    const std::string group = "StateButtonsTest.Group";
    std::vector<ChangeImage*> members;
    std::vector<ShowHideProbe*> probes;
    for (const char* name : {"A", "B", "C"}) {
        GameObject* go = MakeUi(name);
        // The tween and the probe go on before ChangeImage, which is expected to have found the
        // tween by the asserts below. No Image or Button is added here, yet both fields must be
        // filled.
        go->AddComponent<UITween>();
        probes.push_back(go->AddComponent<ShowHideProbe>());
        members.push_back(AddConfigured<ChangeImage>(go, [&](ChangeImage& c) {
            c.TypeName = group;
            c.ImageName = name;
            c.isImageChange = true;
            c.ActivateImage = MakeSprite("lit");
            c.NoActivateImage = MakeSprite("dim");
        }));
    }
    ASSERT_TRUE(members[0]->_image);
    ASSERT_TRUE(members[0]->button) << "a button is added when missing";
    ASSERT_TRUE(members[0]->UiAnimation);

    // The members start inactive, so this activates B and leaves A and C nothing to undo.
    ChangeImage::ChangeImageState(group, "B");
    Step();
    EXPECT_TRUE(members[1]->isActivate);
    EXPECT_FALSE(members[0]->isActivate);
    EXPECT_EQ(members[1]->_image->GetSprite(), members[1]->ActivateImage);
    EXPECT_EQ(probes[1]->shows, 1);
    EXPECT_EQ(probes[0]->hides, 0) << "already inactive: no tween";

    ChangeImage::ChangeImageState(group, "B");
    Step();
    EXPECT_EQ(probes[1]->shows, 1) << "the same name again replays nothing";

    // One call does both halves of the switch: A becomes active and gets a show, B becomes
    // inactive and gets a hide.
    ChangeImage::ChangeImageState(group, "A");
    Step();
    EXPECT_TRUE(members[0]->isActivate);
    EXPECT_FALSE(members[1]->isActivate);
    EXPECT_EQ(members[1]->_image->GetSprite(), members[1]->NoActivateImage);
    EXPECT_EQ(probes[0]->shows, 1);
    EXPECT_EQ(probes[1]->hides, 1);

    // The raw pointers at index 2 of both vectors dangle from here on and must not be read.
    engine::DestroyImmediate(members[2]->GetGameObject());
    ChangeImage::ChangeImageState(group, "C");  // the destroyed member does not react
    // Naming C still deactivates A although no living member answers to C, so the group ends with
    // none active. The flag changes within the call, without a Step.
    EXPECT_FALSE(members[0]->isActivate);

    // An unknown group is reported as an error that includes its name.
    ChangeImage::ChangeImageState("StateButtonsTest.Nope", "A");
    EXPECT_TRUE(log.Contains("不存在该类型--->StateButtonsTest.Nope", engine::LogLevel::Error));
}

TEST_F(StateButtonsTest, ListenerIsSharedByItsOwnersAndTakesItsSevenEventsFromTheTrigger)
{
    GameObject* go = MakeUi("Arrow");
    EventTriggerListener* listener = EventTriggerListener::Get(go);
    // The first Get adds the listener to the object and later calls return the same one, so
    // several owners can share it.
    ASSERT_EQ(EventTriggerListener::Get(go), listener);
    std::vector<std::string> calls;
    listener->onDown.push_back([&](GameObject* g) { calls.push_back("first " + g->Name()); });
    // Owners append to the list instead of assigning it, which keeps earlier callbacks; they run
    // in the order they were added.
    EventTriggerListener::Get(go)->onDown.push_back([&](GameObject* g) { calls.push_back("second " + g->Name()); });
    int configuredDown = 0, configuredDrag = 0;
    // PointerDown is served by the listener's own list, so this entry must stay silent, while the
    // Drag entry below is still run by the underlying trigger.
    listener->GetOrAddEntry(engine::EventTriggerType::PointerDown).callback.AddListener([&](engine::BaseEventData*) {
        ++configuredDown;
    });
    listener->GetOrAddEntry(engine::EventTriggerType::Drag).callback.AddListener([&](engine::BaseEventData*) {
        ++configuredDrag;
    });

    engine::PointerEventData e;
    listener->OnPointerDown(e);
    listener->OnPointerUp(e);  // no callbacks: nothing
    listener->OnDrag(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"first Arrow", "second Arrow"}));
    EXPECT_EQ(configuredDown, 0) << "the trigger's own entry for these events does not run";
    EXPECT_EQ(configuredDrag, 1) << "other events keep the trigger's behaviour";
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
}

}  // namespace
