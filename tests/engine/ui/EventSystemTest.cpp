/*
 * Checks which object receives a touch, in what order the events reach it and what selection does
 * afterwards. Touches are fed directly or by a script, frames are stepped, and probe components
 * attached to the images write down what the event system sent them. The tests then compare these
 * records, or the clicks of real buttons, with the expected sequence. Overlapping elements,
 * parents and groups are arranged so that one property at a time decides who gets the event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Records every pointer event it receives, with the pointer data the game reads.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Add("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Add("exit", e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Add("init", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("end", e); }

    std::vector<std::string> events;
    // Holds copies, one for each entry in events and at the same index. A test can thus look at
    // the pointer as it was at that moment, even though the pointer has since moved on.
    std::vector<PointerEventData> data;
    // Off by default, so that tests on presses and drags can compare whole sequences without hover
    // events in between. It has to be set before the touch for the first enter to be kept.
    bool recordHover = false;

private:
    void Add(const std::string& what, const PointerEventData& e)
    {
        // Leaves before either list grows, which keeps events and data the same length.
        if (!recordHover && (what == "enter" || what == "exit")) return;
        events.push_back(what);
        data.push_back(e);
    }
};

// Counts, in a tally that outlives it, the frames it was told its object is selected.
class SelectedProbe : public Behaviour, public IUpdateSelectedHandler {
public:
    void OnUpdateSelected(BaseEventData&) override { ++*tally; }
    // Must be set before a frame runs with the object selected, because the handler writes through
    // it without a check. The counter belongs to the test, so it can still be read after the probe
    // is destroyed.
    int* tally = nullptr;
};

class EventSystemTest : public ui_test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Eng().Types().Register<PointerProbe, Behaviour>("PointerProbe");
        Eng().Types().Register<SelectedProbe, Behaviour>("SelectedProbe");
    }
    int Count(const PointerProbe* p, const std::string& what)
    {
        return int(std::count(p->events.begin(), p->events.end(), what));
    }
};

// Changes one property at a time under the same point and watches whether the front probe, the
// back button or neither gets the click.
TEST_F(EventSystemTest, TheTopmostElementTakesTheClickUnlessAGroupLetsThePointerThrough)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* backImage = MakeImage(canvas, "Back", {0, 0}, {400, 400});
    auto* back = backImage->GetGameObject()->AddComponent<Button>();
    int backClicks = 0;
    back->onClick.AddListener([&] { ++backClicks; });
    // It spans x 910 to 1110 and the back image 760 to 1160, so both lie under the centre and only
    // the drawing order decides.
    Image* front = MakeImage(canvas, "Front", {50, 0}, {200, 200});  // later sibling: drawn on top
    auto* frontProbe = front->GetGameObject()->AddComponent<PointerProbe>();
    Vector2 centre(960, 540);

    Tap(centre);
    EXPECT_EQ(Count(frontProbe, "click"), 1);
    EXPECT_EQ(backClicks, 0);

    auto* group = front->GetGameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    Tap(centre);
    EXPECT_EQ(Count(frontProbe, "click"), 1);
    EXPECT_EQ(backClicks, 1);

    // A graphic that is not a raycast target lets the pointer through as well.
    group->blocksRaycasts = true;
    // The group blocks again by now, so the click can reach the back button only because of this
    // flag. It stays off for the rest of the test.
    front->raycastTarget = false;
    Tap(centre);
    EXPECT_EQ(backClicks, 2);

    // A non-interactable group still catches the pointer, but the button inside it does nothing.
    auto* backGroup = backImage->GetGameObject()->AddComponent<CanvasGroup>();
    backGroup->interactable = false;
    // The count stays at 2, as the touch still lands on the back button, which refuses it.
    Tap(centre);
    EXPECT_EQ(backClicks, 2);
    EXPECT_FALSE(back->IsInteractable());

    // A canvas with a higher sorting order is on top even when it comes first in the hierarchy.
    backGroup->interactable = true;
    Canvas* overlay = MakeCanvas("Overlay", 5);
    // Puts the overlay before the other canvas in the hierarchy, so that its sorting order alone
    // can bring it to the top.
    overlay->GetTransform()->SetAsFirstSibling();
    auto* cover = MakeImage(overlay, "Cover", {0, 0}, {100, 100})->GetGameObject()->AddComponent<PointerProbe>();
    Tap(centre);
    EXPECT_EQ(Count(cover, "click"), 1);
    EXPECT_EQ(backClicks, 2);
    // x 1080 is outside the cover, which spans 910 to 1010. It is inside the front image, but that
    // is no longer a raycast target, so the back button gets its third click.
    Tap(centre + Vector2(120, 0));  // beside the cover, on the back button
    EXPECT_EQ(backClicks, 3);
}

// Fixes the full order of events for a drag on one object, and the pointer data at its start and
// end.
TEST_F(EventSystemTest, DragEventsArriveInOrderWithPointerData)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* probe = MakeImage(canvas, "Handle", {0, 0}, {400, 400})->GetGameObject()->AddComponent<PointerProbe>();
    InputScriptRunner* runner = Eng().GetSystem<InputScriptRunner>();
    // Moves finger 3 by 100 in five moves, 20 for each. The press and the release take frames of
    // their own, and eight frames are enough for the script to finish.
    runner->Run(InputScript().DragAt({960, 540}, {100, 0}, 5, 3));
    Step(8);
    EXPECT_FALSE(runner->IsRunning());
    // The first move brings both "begin" and "drag", so five moves give five drags. The click
    // still arrives because the object that took the press also took the drag, and "end" comes
    // after it.
    std::vector<std::string> expected{"down", "init", "begin", "drag",  "drag", "drag",
                                      "drag", "drag", "up",    "click", "end"};
    EXPECT_EQ(probe->events, expected);
    ASSERT_EQ(probe->data.size(), expected.size());
    // Index 3 is the first "drag" in the list above: one move of 20 from x 960 gives 980, while
    // pressPosition stays at the start.
    const PointerEventData& firstDrag = probe->data[3];
    EXPECT_EQ(firstDrag.pointerId, 3);
    EXPECT_TRUE(firstDrag.dragging);
    EXPECT_EQ(firstDrag.delta, Vector2(20, 0));
    EXPECT_EQ(firstDrag.position, Vector2(980, 540));
    EXPECT_EQ(firstDrag.pressPosition, Vector2(960, 540));
    EXPECT_EQ(firstDrag.clickCount, 1);
    EXPECT_EQ(probe->data.back().position, Vector2(1060, 540));
    // The entry for the press still says it is not dragging. This works because the probe stored a
    // copy then.
    EXPECT_FALSE(probe->data[0].dragging);
}

// Shows that a press on a button turns into a drag of the list around it, and that the button then
// does not count it as a click.
TEST_F(EventSystemTest, ADragTakenByAParentCancelsTheChildsClick)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* list = MakeImage(canvas, "List", {0, 0}, {600, 600});
    auto* listProbe = list->GetGameObject()->AddComponent<PointerProbe>();
    // The item reaches 100 above the centre and the drag only 60, so the finger is still on the
    // button when it lifts. The click is lost to the drag, not to leaving the button.
    Image* item = MakeImage(list, "Item", {0, 0}, {200, 200});
    auto* button = item->GetGameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The button has no drag handler, so the list above it takes the drag and the press.
    Eng().GetSystem<InputScriptRunner>()->Run(InputScript().DragAt({960, 540}, {0, 60}, 3));
    Step(6);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Count(listProbe, "begin"), 1);
    EXPECT_EQ(Count(listProbe, "end"), 1);
    // The list has a click handler but gets no click either, as taking over the drag does not make
    // the press its own.
    EXPECT_EQ(Count(listProbe, "click"), 0);
    // A plain tap afterwards shows that the button has not been left blocked by the cancelled
    // press.
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

// Follows one finger from a child onto its parent, then checks which presses set and clear the
// selection.
TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchyAndPressesSelect)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakeImage(canvas, "Panel", {0, 0}, {600, 600});
    auto* panelProbe = panel->GetGameObject()->AddComponent<PointerProbe>();
    panelProbe->recordHover = true;
    // The child spans x 810 to 910 and the button 1060 to 1160, so x 960 lies on the panel alone.
    Image* child = MakeImage(panel, "Child", {-100, 0}, {100, 100});
    auto* childProbe = child->GetGameObject()->AddComponent<PointerProbe>();
    childProbe->recordHover = true;
    auto* button = MakeImage(panel, "Button", {150, 0}, {100, 100})->GetGameObject()->AddComponent<Button>();

    Input().FeedTouchDown(0, {860, 540});  // on the child
    Step();
    Input().FeedTouchMove(0, {960, 540});  // onto the panel only
    Step();
    Input().FeedTouchUp(0, {960, 540});
    Step();
    // The child hears "exit" first but still gets the drag events, since it took the press. There
    // is no click, because the finger was lifted off the child.
    EXPECT_EQ(childProbe->events,
              (std::vector<std::string>{"enter", "down", "init", "exit", "begin", "drag", "up", "end"}));
    // Entering the child enters the panel too, and moving from the child to the panel does not
    // leave it. Its one "exit" comes when the finger is lifted.
    EXPECT_EQ(panelProbe->events, (std::vector<std::string>{"enter", "exit"}));

    EventSystem* es = EventSystem::Current();
    Tap({1110, 540});
    EXPECT_EQ(es->GetCurrentSelectedGameObject(), button->GetGameObject());
    // The state is Selected and not Normal because the tap is over and its selection remains.
    EXPECT_EQ(button->GetCurrentState(), SelectionState::Selected);
    Tap({960, 540});  // pressing something that cannot be selected clears the selection
    EXPECT_EQ(es->GetCurrentSelectedGameObject(), nullptr);
}

// A finger held still over the HUD follows what comes and goes under it: an element that moves away,
// turns off as a target, is hidden or shown, and one moving elsewhere leaves it where it is.
TEST_F(EventSystemTest, AHeldFingerFollowsWhatChangesUnderIt)
{
    // At the start the finger is over Front, with Back behind it. Needle lies 500 to the right,
    // where turning it never brings it under the finger.
    Canvas* canvas = MakeCanvas("Canvas");
    Image* back = MakeImage(canvas, "Back", {0, 0}, {600, 600});
    Image* front = MakeImage(canvas, "Front", {0, 0}, {200, 200});
    Image* needle = MakeImage(canvas, "Needle", {500, 0}, {20, 100});
    auto* probe = front->GetGameObject()->AddComponent<PointerProbe>();
    probe->recordHover = true;
    EventSystem* es = EventSystem::Current();
    // Gives the name of the object under finger 0, or an empty string when there is none. The
    // lookup is made anew on each call, so it reflects the frame just run.
    auto over = [es] {
        GameObject* go = es->GetPointerData(0)->pointerEnter.Get();
        return go ? go->Name() : std::string();
    };
    Input().FeedTouchDown(0, {960, 540});
    Step(3);
    EXPECT_EQ(over(), "Front");
    // Something in the UI changes in each of these frames, yet the finger has to stay on Front
    // with no extra enter or exit.
    for (int i = 1; i <= 3; ++i) {  // turning elsewhere every frame
        needle->GetTransform()->SetLocalEulerAngles({0, 0, 10.0f * float(i)});
        Step();
        EXPECT_EQ(over(), "Front");
    }
    // Moves Front to span x 1160 to 1360, clear of the finger at 960. The finger itself sends
    // nothing new, so the change must come from the layout.
    front->GetRectTransform()->SetAnchoredPosition({300, 0});
    Step();
    EXPECT_EQ(over(), "Back");
    front->GetRectTransform()->SetAnchoredPosition({0, 0});
    Step();
    EXPECT_EQ(over(), "Front");
    front->raycastTarget = false;
    Step();
    EXPECT_EQ(over(), "Back");
    front->raycastTarget = true;
    Step();
    EXPECT_EQ(over(), "Front");
    front->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(over(), "Back");
    front->GetGameObject()->SetActive(true);
    Step();
    EXPECT_EQ(over(), "Front");
    // Both go in the same frame, so that the finger does not simply fall through to Back.
    back->GetGameObject()->SetActive(false);
    front->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(over(), "");
    // By now Front has had four enters but only two exits: one when it moved away and one when it
    // stopped being a target.
    Input().FeedTouchUp(0, {960, 540});
    Step();
    // Hidden, it hears no exit (an inactive object gets no events).
    EXPECT_EQ(probe->events,
              (std::vector<std::string>{"enter", "down", "init", "exit", "enter", "exit", "enter", "enter"}));
}

// Names the button by its path, so the script has to find where it lies on the screen. Nested
// parents and an offset make that more than the centre point.
TEST_F(EventSystemTest, AScriptedTapByPathClicksAButton)
{
    Canvas* canvas = MakeCanvas("Canvas", 0, {960, 540});
    Image* panel = MakeImage(canvas, "Panel", {0, 0}, {800, 400});
    auto* button = MakeImage(panel, "Play", {300, -150}, {120, 60})->GetGameObject()->AddComponent<Button>();
    std::vector<int64_t> clickFrames;
    button->onClick.AddListener([&] { clickFrames.push_back(Time::FrameCount()); });

    auto script = InputScript::Parse("wait-frames 2\ntap Canvas/Panel/Play\n", "session.txt");
    ASSERT_TRUE(script) << script.error();
    Eng().GetSystem<InputScriptRunner>()->Run(std::move(script.value()));
    // Both frames are used up by the script's wait, so a click this early would mean the wait was
    // cut short.
    Step(2);
    EXPECT_TRUE(clickFrames.empty());
    Step(3);
    ASSERT_EQ(clickFrames.size(), 1u);
    EXPECT_EQ(Eng().GetSystem<InputScriptRunner>()->FailedSteps(), 0);

    // A missing object is reported with the script's line and skipped.
    auto bad = InputScript::Parse("tap Canvas/Nope\ntap Canvas/Panel/Play\n", "session.txt");
    Eng().GetSystem<InputScriptRunner>()->Run(std::move(bad.value()));
    Step(4);
    // The message gives the script's name and the line number of the step, counted from 1. The
    // second tap still runs, which brings the clicks to 2.
    EXPECT_TRUE(log.Contains("session.txt:1: no active object at 'Canvas/Nope'", LogLevel::Error));
    EXPECT_EQ(clickFrames.size(), 2u);
}

}  // namespace

TEST_F(EventSystemTest, UpdateSelectedFollowsTheHandlersOfTheSelectedObjectAsTheyChange)
{
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* a = MakeImage(canvas, "A", {0, 0}, {100, 100})->GetGameObject();
    GameObject* b = MakeImage(canvas, "B", {200, 0}, {100, 100})->GetGameObject();
    int tally[3] = {};  // the first and second handler on A, the one on B
    // Sets the counter right after adding the probe and before a frame runs, since the handler
    // needs it on its first call.
    auto add = [&](GameObject* go, int i) {
        auto* p = go->AddComponent<SelectedProbe>();
        p->tally = &tally[i];
        return p;
    };
    SelectedProbe* first = add(a, 0);
    SelectedProbe* second = nullptr;
    add(b, 2);
    EventSystem* events = Eng().GetSystem<EventSystem>();
    events->SetSelectedGameObject(a);
    // Runs a frame before the table starts, so the first row measures a settled selection and not
    // the act of selecting.
    Step();

    struct Change {
        const char* what;
        std::function<void()> apply;
        int calls[3];  // what each handler gets in the next frame
    };
    // The rows build on each other and cannot be reordered. The row that destroys the second
    // handler uses the pointer stored by the row that added it, which works because the lambdas
    // hold it by reference. After the object is deactivated and activated, the calls return
    // without a new selection, so the selection is kept meanwhile. The last row expects one call,
    // as the second handler is gone by then.
    const Change changes[] = {
        {"nothing", [] {}, {1, 0, 0}},
        {"a second handler added", [&] { second = add(a, 1); }, {1, 1, 0}},
        {"the first disabled", [&] { first->SetEnabled(false); }, {0, 1, 0}},
        {"the first enabled", [&] { first->SetEnabled(true); }, {1, 1, 0}},
        {"the object deactivated", [&] { a->SetActive(false); }, {0, 0, 0}},
        {"the object activated", [&] { a->SetActive(true); }, {1, 1, 0}},
        {"the second destroyed", [&] { Destroy(second); }, {1, 0, 0}},
        {"another object selected", [&] { events->SetSelectedGameObject(b); }, {0, 0, 1}},
        {"the first object selected again", [&] { events->SetSelectedGameObject(a); }, {1, 0, 0}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Taken before the change is applied, so that each row is judged by the calls of its own
        // frame and not by the running totals.
        const int before[3] = {tally[0], tally[1], tally[2]};
        c.apply();
        Step();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(tally[i] - before[i], c.calls[i]) << "handler " << i;
    }
}
