/*
 * Feeds named key events and mouse events into a WindowInput and reads the result back through
 * Input's static queries and through the on-screen axes and buttons registered in the main
 * VirtualAxisRegistry. Events go in first, then Step() runs, and only then are results read. Key
 * and button state carries over from one step to the next within a test, so the order of the
 * events matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "engine/input/VirtualButton.h"
#include "engine/input/WindowInput.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class WindowInputTest : public testing_support::EngineTest {
protected:
    InputSystem& In() { return *Eng().GetSystem<InputSystem>(); }
};

TEST_F(WindowInputTest, KeysDriveTheKeysAndTheOnScreenAxes)
{
    VirtualAxisRegistry* axes = VirtualAxisRegistry::Main();
    axes->RegisterAxis(std::make_shared<VirtualAxis>("Horizontal"));
    axes->RegisterAxis(std::make_shared<VirtualAxis>("Vertical"));
    axes->RegisterButton(std::make_shared<VirtualButton>("Jump"));
    WindowInput feed(In());
    struct Case {
        const char* key;
        bool down;
        float horizontal, vertical;
    } cases[] = {
        {"Left", true, -1, 0}, {"d", true, 0, 0},   {"Left", false, 1, 0}, {"W", true, 1, 1},
        {"down", true, 1, 0},  {"w", false, 1, -1}, {"d", false, 0, -1},   {"Down", false, 0, 0},
    };
    // The rows run in order on one feed, so each expects the outcome of all events so far, not of
    // its own key alone. Opposite keys cancel: with Left held at -1, pressing d gives 0, and
    // letting go of Left leaves d alone at 1. Key names match in either letter case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.down ? " down" : " up"));
        feed.Key(c.key, c.down);
        Step();
        EXPECT_EQ(axes->GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(axes->GetAxis("Vertical"), c.vertical);
    }
    // Escape is the back key; space also presses the on-screen "Jump".
    feed.Key("Escape", true);
    feed.Key("space", true);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(axes->GetButton("Jump"));
    // A touch control that moved the axis keeps it while no arrow key changes.
    axes->SetAxis("Horizontal", 0.4f);
    feed.Key("escape", true);  // a repeat: dropped
    feed.Key("escape", false);
    feed.Key("nosuchkey", true);
    Step();
    EXPECT_EQ(axes->GetAxis("Horizontal"), 0.4f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Space never got its own release event, so ReleaseAll is what lets go of "Jump" here.
    feed.ReleaseAll();
    Step();
    EXPECT_FALSE(axes->GetButton("Jump"));
}

TEST_F(WindowInputTest, LeftButtonIsOneFingerAndTheMouse)
{
    WindowInput feed(In());
    feed.MouseButton(0, true, {100, 50});
    Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    feed.MouseMove({140, 60});
    Step();
    EXPECT_EQ(Input::GetTouch(0).position.x, 140.0f);
    EXPECT_EQ(Input::MousePosition().x, 140.0f);
    feed.MouseButton(0, false, {140, 60});
    feed.MouseButton(1, true, {140, 60});
    Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // The touch count is read one Step after the step that saw the release, not in that same step.
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
