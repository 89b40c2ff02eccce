/*
 * Drives buttons, a slider, an input field, directional pads and an event trigger with touches,
 * scripts and direct writes, then checks what they show and report. The tests work alike: they
 * build a canvas with a control, feed input or write a field, run frames with Step and read the
 * outcome, since touches and control states are taken up when a frame runs. An element placed at
 * {0, 0} lies under the screen point {960, 540}, so an offset from that point equals an offset in
 * the layout. Steps within a test build on what earlier ones left, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/scene/ContentLoader.h"
#include "engine/storage/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DPadAxis.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class ControlsTest : public ui_test::UiTest {};

// Walks one button through normal, pressed, selected and disabled. The exact tint comparisons hold
// only once the fade has ended, which is why ten frames pass before each of them.
TEST_F(ControlsTest, AButtonTintsItsTargetGraphicByState)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage(canvas, "Button", {0, 0}, {200, 100});
    auto* button = image->GetGameObject()->AddComponent<Button>();
    ASSERT_EQ(button->GetTargetGraphic(), image);  // the graphic on its own object by default
    EXPECT_EQ(image->GetTint(), button->colors.normalColor);

    // The button is 200 by 100 around the centre, so this point is inside it and the same point
    // serves for the release.
    Input().FeedTouchDown(0, {960, 540});
    Step(10);  // longer than the 0.1 s fade
    EXPECT_EQ(button->GetCurrentState(), SelectionState::Pressed);
    EXPECT_EQ(image->GetTint(), button->colors.pressedColor);
    // The drawn colour is the graphic's own colour multiplied by the tint. The button therefore
    // changes the look without overwriting image->color.
    EXPECT_EQ(image->GetDrawColor(), image->color * button->colors.pressedColor);
    Input().FeedTouchUp(0, {960, 540});
    Step(10);
    EXPECT_EQ(image->GetTint(), button->colors.selectedColor);  // the press selected it

    // A canvas group that turns interaction off shows the disabled colour at the next frame.
    canvas->GetGameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Step(10);
    EXPECT_EQ(button->GetCurrentState(), SelectionState::Disabled);
    EXPECT_EQ(image->GetTint(), button->colors.disabledColor);
}

// A button reads the canvas groups above it afresh after each kind of change that can alter them.
TEST_F(ControlsTest, AButtonFollowsTheGroupsAboveItThroughEachChange)
{
    // Panel holds Inner, which holds the button, while Other stands beside Panel. A group on Panel
    // thus reaches the button through Inner, and Other offers a place that no group covers.
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* inner = MakeRect(panel, "Inner", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* other = MakeRect(canvas, "Other", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* button = MakeImage(inner, "Button", {0, 0}, {200, 100})->GetGameObject()->AddComponent<Button>();
    // Runs one frame before reading, so each check sees the state after the controls were
    // refreshed with the change just made.
    auto state = [&] {
        Step();
        return button->GetCurrentState();
    };
    ASSERT_EQ(state(), SelectionState::Normal);
    auto* outer = panel->GetGameObject()->AddComponent<CanvasGroup>();
    // This flag stays false until the group is destroyed further down. Every switch back to Normal
    // before that must come from the group being disabled, ignored or no longer above the button.
    outer->interactable = false;
    EXPECT_EQ(state(), SelectionState::Disabled) << "group added above";
    outer->SetEnabled(false);
    EXPECT_EQ(state(), SelectionState::Normal) << "group disabled";
    outer->SetEnabled(true);
    EXPECT_EQ(state(), SelectionState::Disabled) << "group enabled";
    // The new group is itself interactable, so with its parents ignored nothing blocks the button,
    // although the outer group still says no.
    auto* near = inner->GetGameObject()->AddComponent<CanvasGroup>();
    near->ignoreParentGroups = true;
    EXPECT_EQ(state(), SelectionState::Normal) << "nearer group ignores its parents";
    near->ignoreParentGroups = false;
    EXPECT_EQ(state(), SelectionState::Disabled) << "and then does not";
    // Only the parent changes here, and neither group is touched. The button has to notice that
    // the groups above it are now different ones.
    button->GetTransform()->SetParent(other, false);
    EXPECT_EQ(state(), SelectionState::Normal) << "moved out from under the groups";
    button->GetTransform()->SetParent(inner, false);
    EXPECT_EQ(state(), SelectionState::Disabled) << "moved back";
    // Takes the outer group away at once, leaving the nearer one, which is interactable and so
    // gives Normal.
    DestroyImmediate(outer);
    EXPECT_EQ(state(), SelectionState::Normal) << "group destroyed";
    // A plain field write, with no call that could tell the button about it. The value must be
    // read again in the next frame.
    near->interactable = false;
    EXPECT_EQ(state(), SelectionState::Disabled) << "flag of the remaining group";
}

// A button with no canvas group above, refreshed from its own flags while nothing changes, follows
// its interactable field written directly and the presses between.
TEST_F(ControlsTest, AButtonWithNoGroupsFollowsItsOwnFlagWrittenDirectly)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* button = MakeImage(canvas, "Button", {0, 0}, {200, 100})->GetGameObject()->AddComponent<Button>();
    // Lets a few frames pass with no change, so that the button is already being refreshed from
    // its own flags when the field is written.
    Step(3);
    button->interactable = false;
    Step();
    EXPECT_EQ(button->GetCurrentState(), SelectionState::Disabled);
    Step(2);
    button->interactable = true;
    Step();
    EXPECT_EQ(button->GetCurrentState(), SelectionState::Normal);
    Input().FeedTouchDown(0, {960, 540});
    Step();
    EXPECT_EQ(button->GetCurrentState(), SelectionState::Pressed);
    // The finger is still down from the step above, so Pressed and Disabled both apply, and
    // Disabled has to win.
    button->interactable = false;
    Step();
    EXPECT_EQ(button->GetCurrentState(), SelectionState::Disabled) << "held down";
}

// A button whose disabled look turns another control off, from inside the UI's pass over the controls.
class SwitchingButton : public Button {
public:
    // Not owned, and null means there is nothing to turn off. A control set here must still exist
    // whenever this button becomes disabled, since only null is checked before the call.
    Behaviour* switchOff = nullptr;

protected:
    // The base transition runs first, so this button's own look is handled before the other
    // control is touched. Leaving the disabled state does not turn the other control on again; the
    // test does that itself.
    void DoStateTransition(SelectionState state, bool instant) override
    {
        Button::DoStateTransition(state, instant);
        if (state == SelectionState::Disabled && switchOff) switchOff->SetEnabled(false);
    }
};

// The pass over the controls reuses its list while nothing changes; a change made by one control's
// refresh is seen by the controls after it in the same pass.
TEST_F(ControlsTest, TheControlsPassSeesAChangeMadeByAnEarlierControl)
{
    Canvas* canvas = MakeCanvas("Canvas");
    // The three are created in the order in which the pass is expected to visit them: the one that
    // disturbs the pass, the one it turns off, and one after that to show the pass goes on.
    auto* first = MakeImage(canvas, "First", {-300, 0}, {100, 100})->GetGameObject()->AddComponent<SwitchingButton>();
    auto* second = MakeImage(canvas, "Second", {0, 0}, {100, 100})->GetGameObject()->AddComponent<Button>();
    auto* third = MakeImage(canvas, "Third", {300, 0}, {100, 100})->GetGameObject()->AddComponent<Button>();
    first->switchOff = second;
    Step(3);  // frames that change nothing keep the list
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    // This frame takes up the added group while it is still interactable. The flag write that
    // follows is then the only difference in the next frame.
    Step();
    group->interactable = false;  // no change stamp: the kept list is used
    Step();
    EXPECT_EQ(first->GetCurrentState(), SelectionState::Disabled);
    EXPECT_FALSE(second->IsEnabled());
    // The group covers this button too, so a refresh would have made it Disabled. Normal is simply
    // what its last refresh left.
    EXPECT_EQ(second->GetCurrentState(), SelectionState::Normal) << "turned off before its turn: not refreshed";
    EXPECT_EQ(third->GetCurrentState(), SelectionState::Disabled);
    group->interactable = true;
    // Needed because the first button only turns others off. Without it the second would stay out
    // of the pass and its check below would prove nothing.
    second->SetEnabled(true);
    Step();
    EXPECT_EQ(second->GetCurrentState(), SelectionState::Normal);
    EXPECT_EQ(third->GetCurrentState(), SelectionState::Normal);
}

// Checks the slider's value against the pointer position, then rounding, clamping and which
// setters raise the event.
TEST_F(ControlsTest, ASliderFollowsThePointerAndMovesItsFillAndHandle)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* bar = MakeImage(canvas, "Slider", {0, 0}, {400, 40});
    auto* slider = bar->GetGameObject()->AddComponent<Slider>();
    RectTransform* fillArea = MakeRect(bar, "FillArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Fill and handle each sit in an area of their own under the bar. The slider moves them
    // through their anchors, as the checks on GetAnchorMax and GetAnchorMin show.
    slider->fillRect = MakeRect(fillArea, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* handleArea = MakeRect(bar, "HandleArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    slider->handleRect = MakeRect(handleArea, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The bar is 400 wide around x 960, so it spans 760 to 1160. A tap at 1060 is 300 along, 300 /
    // 400 = 0.75, and on the range 0 to 10 that gives 7.5.
    Tap({960 + 100, 540});  // three quarters along
    EXPECT_NEAR(slider->GetValue(), 7.5f, 1e-3f);
    EXPECT_NEAR(slider->fillRect->GetAnchorMax().x, 0.75f, 1e-4f);
    EXPECT_NEAR(slider->handleRect->GetAnchorMin().x, 0.75f, 1e-4f);

    slider->wholeNumbers = true;
    // The finger goes from x 1060 to 1060 - 300 = 760, the left end of the bar, in three moves.
    // The six frames leave room for the press and the release as well.
    Eng().GetSystem<InputScriptRunner>()->Run(InputScript().DragAt({960 + 100, 540}, {-300, 0}, 3));
    Step(6);
    EXPECT_EQ(slider->GetValue(), 0.0f);  // dragged past the start: clamped
    // With wholeNumbers on, 3.4 is stored as 3, and the listener is given the rounded value too.
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->GetValue(), 3.0f);
    EXPECT_EQ(values.back(), 3.0f);
    // The value changes to 5 without an event, so the last recorded one is still the 3 from the
    // call before.
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(values.back(), 3.0f);
}

// Follows text from code and from typing through the character limit, a backspace and the closing
// newline, then tries the filter for whole numbers.
TEST_F(ControlsTest, AnInputFieldTakesTypedTextAndReportsTheEndOfEditing)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* field = MakeImage(canvas, "Name", {0, 0}, {300, 50})->GetGameObject()->AddComponent<InputField>();
    auto* label =
        MakeRect(field, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->GetGameObject()->AddComponent<Text>();
    // The placeholder is a second Text on top of the same field. It is turned off as soon as the
    // field holds text.
    auto* hint =
        MakeRect(field, "Hint", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->GetGameObject()->AddComponent<Text>();
    field->textComponent = label;
    field->placeholder = hint;
    field->characterLimit = 8;
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](std::string s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

    field->SetText("ab");  // from code: reported too
    EXPECT_EQ(changed, (std::vector<std::string>{"ab"}));
    EXPECT_FALSE(hint->IsEnabled());
    // The field already holds "ab", so "cdefgh" fills it to 8 and "ijk" is dropped. The backspace
    // then removes the "h", leaving "abcdefg". The newline is sent after a frame's wait; it ends
    // the editing and takes the focus away rather than adding to the text.
    Eng().GetSystem<InputScriptRunner>()->Run(
        InputScript().Tap("Canvas/Name").Type("cdefghijk\b").WaitFrames(1).Type("\n"));
    Step(6);
    EXPECT_EQ(label->GetText(), "abcdefg");  // cut at 8, then one erased
    // Exactly one report is expected. Neither SetText nor the single keystrokes count as an end of
    // editing.
    EXPECT_EQ(ended, (std::vector<std::string>{"abcdefg"}));
    EXPECT_FALSE(field->IsFocused());

    // Under this type the letter is dropped while the leading minus and the digits stay, so
    // "-12a3" becomes "-123".
    field->contentType = InputField::ContentType::IntegerNumber;
    field->SetText("-12a3");
    EXPECT_EQ(field->GetText(), "-123");
}

// Covers a pad's whole life on one axis: registering, pressing, releasing by finger id, ignoring
// filtered presses and leaving the registry.
TEST_F(ControlsTest, TheDPadWritesItsAxisIgnoresPressesWhenToldAndReleasesAFinger)
{
    Canvas* canvas = MakeCanvas("Canvas");
    auto* pad = MakeImage(canvas, "Pedal", {0, 0}, {200, 200})->GetGameObject()->AddComponent<DPadAxis>();
    // The pad is off while its axis name is set, so that turning it on again registers the axis
    // under "Vertical".
    pad->SetEnabled(false);
    pad->axisName = "Vertical";
    pad->multiplier = -3;
    pad->SetEnabled(true);
    VirtualAxisRegistry* main = VirtualAxisRegistry::Main();
    ASSERT_TRUE(main->AxisExists("Vertical"));
    EXPECT_FALSE(VirtualAxisRegistry::Second()->AxisExists("Vertical"));

    Input().FeedTouchDown(2, {960, 540});
    Step();
    // The multiplier of -3 would give -3; the axis keeps to -1 as its lowest value.
    EXPECT_EQ(main->GetAxis("Vertical"), -1.0f);  // clamped
    EXPECT_EQ(pad->GetLastFingerId(), 2);
    // The message starts with the object's name and carries the clamped value, -1 rather than -3.
    // The text is matched as written, so a change to the wording in the pad must be made here too.
    EXPECT_TRUE(log.Contains("Pedal按下按钮 : -1", LogLevel::Info));
    pad->ReleaseFinger(5);  // not the finger holding it
    EXPECT_EQ(main->GetAxis("Vertical"), -1.0f);
    // Frees the pad without a touch-up: the axis returns to 0 and the finger id to -1, which
    // stands for no finger.
    pad->ReleaseFinger(2);
    EXPECT_EQ(main->GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(pad->GetLastFingerId(), -1);
    EXPECT_TRUE(log.Contains("重置!", LogLevel::Info));
    // The touch itself is still down after ReleaseFinger. It is lifted here so that the presses
    // below start from a clean state.
    Input().FeedTouchUp(2, {960, 540});
    Step();

    bool paused = true;
    // While the filter returns true, presses on controls are ignored. The lambda holds paused by
    // reference, so clearing the variable later lets presses through without setting a new filter.
    Input().SetControlPressFilter([&] { return paused; });
    Tap({960, 540});
    EXPECT_EQ(pad->GetLastFingerId(), -1);
    paused = false;
    pad->multiplier = 1;
    Input().FeedTouchDown(0, {960, 540});
    Step();
    EXPECT_EQ(main->GetAxis("Vertical"), 1.0f);
    Input().FeedTouchUp(0, {960, 540});
    Step();
    EXPECT_EQ(main->GetAxis("Vertical"), 0.0f);

    pad->SetEnabled(false);
    EXPECT_FALSE(main->AxisExists("Vertical"));
}

TEST_F(ControlsTest, PadsSharingAnAxisKeepItWhileAnyOfThemIsOn)
{
    // Two pads write "Vertical" (the car's pedal and the helicopter's forward pad): whichever is
    // switched off, the other still drives the axis; only with both off does it leave the registry.
    struct Case {
        const char* name;
        bool firstOff, secondOff;
        // Has a meaning only together with firstOff: the first pad is turned on again before the
        // second may go off.
        bool reenableFirst;
    } cases[] = {
        {"the pad that registered it goes off", true, false, false},
        {"the pad that joined it goes off", false, true, false},
        {"both go off", true, true, false},
        {"the first goes off and comes back, then the second goes off", true, true, true},
    };
    // The pads sit 300 to the left and right of the centre, hence the points at x 660 and 1260. No
    // axis name is set, so the test relies on the pad's default being "Vertical".
    Canvas* canvas = MakeCanvas("Canvas");
    DPadAxis* pads[2];
    const Vector2 points[2] = {{660, 540}, {1260, 540}};
    for (int i = 0; i < 2; ++i) {
        pads[i] = MakeImage(canvas, i ? "Forward" : "Pedal", {i ? 300.0f : -300.0f, 0}, {200, 200})
                      ->GetGameObject()
                      ->AddComponent<DPadAxis>();
        // The two multipliers differ, so the value read from the shared axis tells which pad wrote
        // it.
        pads[i]->multiplier = i ? 0.5f : -1.0f;
    }
    VirtualAxisRegistry* main = VirtualAxisRegistry::Main();
    // Reads the axis while the finger is down, then lifts it and runs a frame, so that one press
    // leaves nothing behind for the next.
    auto press = [&](int i) {
        Input().FeedTouchDown(3, points[i]);
        Step();
        const float v = main->GetAxis("Vertical");
        Input().FeedTouchUp(3, points[i]);
        Step();
        return v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pad is turned on before the second, so it registers the axis and the other
        // joins it, as the case names say.
        for (DPadAxis* p : pads) p->SetEnabled(true);
        if (c.firstOff) pads[0]->SetEnabled(false);
        if (c.reenableFirst) pads[0]->SetEnabled(true);
        if (c.secondOff) pads[1]->SetEnabled(false);
        // In the last case the first pad went off and came back, so it counts as on. With the
        // second off, the axis must still exist and read -1.
        const bool firstOn = !c.firstOff || c.reenableFirst;
        const bool secondOn = !c.secondOff;
        EXPECT_EQ(main->AxisExists("Vertical"), firstOn || secondOn);
        if (firstOn) {
            EXPECT_EQ(press(0), -1.0f);
        }
        if (secondOn) {
            EXPECT_EQ(press(1), 0.5f);
        }
        // Each case ends with both pads off. This checks that the axis goes away with its last pad
        // and gives the next case an empty registry to start from.
        for (DPadAxis* p : pads) p->SetEnabled(false);
        EXPECT_FALSE(main->AxisExists("Vertical"));
    }
}

TEST_F(ControlsTest, EventTriggerEntriesFromContentRunPerEvent)
{
    // Pad has a size but no position, so it covers the centre of the screen. Its two entries hide
    // Lamp on the press and show it again on the release. The targets name no component, so
    // SetActive is called on the object itself.
    const char* doc = R"([{"name": "Canvas", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Lamp", "transform": {"type": "RectTransform"}},
        {"name": "Pad", "transform": {"type": "RectTransform", "sizeDelta": [100, 100]},
         "components": [{"type": "Image"}, {"type": "EventTrigger", "fields": {"triggers": [
            {"eventID": "PointerDown", "callback": [{"target": {"ref": "Canvas/Lamp"}, "method": "SetActive", "argument": false}]},
            {"eventID": "PointerUp", "callback": [{"target": {"ref": "Canvas/Lamp"}, "method": "SetActive", "argument": true}]}
         ]}}]}]}])";
    auto json = Json::Parse(doc);
    ASSERT_TRUE(json) << json.error();
    ContentLoader::BuildObjects(json.value(), Eng().ActiveSceneHandle(), nullptr, "trigger.json");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    GameObject* lamp = GameObject::Find("Canvas/Lamp");
    auto* trigger = GameObject::Find("Canvas/Pad")->GetComponent<EventTrigger>();
    ASSERT_EQ(trigger->triggers.size(), 2u);
    int clicks = 0;
    // The content has no entry for clicks, so this call adds one. It shows that listeners added at
    // run time work beside those from content.
    trigger->GetOrAddEntry(EventTriggerType::PointerClick).callback.AddListener([&](BaseEventData* data) {
        // The callback takes the general event type. The cast makes the count rise only if a click
        // really arrives with pointer data.
        if (dynamic_cast<PointerEventData*>(data)) ++clicks;
    });

    Input().FeedTouchDown(0, {960, 540});
    Step();
    EXPECT_FALSE(lamp->ActiveSelf());
    Input().FeedTouchUp(0, {960, 540});
    Step();
    EXPECT_TRUE(lamp->ActiveSelf());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
