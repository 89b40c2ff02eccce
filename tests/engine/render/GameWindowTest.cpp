/*
 * Runs a real game window on a virtual X display and follows one key press and one close request
 * through it. Injected events come back from Poll(), the test hands the key to WindowInput, and
 * Step() then lets the game see it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/WindowInput.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VirtualDisplay.h"

using namespace engine;

namespace {

class GameWindowTest : public testing_support::EngineTest {};

TEST_F(GameWindowTest, ScriptedKeyReachesTheGameAndClosingEndsCleanly)
{
    testing_support::VirtualDisplay display;
    if (!display.Start()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    // Set before Open so that the window connects to the virtual display; the final 1 overwrites
    // an existing value.
    setenv("DISPLAY", display.Name().c_str(), 1);
    auto& render = *Eng().GetSystem<RenderSystem>();
    std::string error;
    auto window = GameWindow::Open(render, "test", 1280, 720, error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    WindowInput feed(*Eng().GetSystem<InputSystem>());

    window->InjectKey("Escape", true);
    bool sawKey = false, closed = false;
    for (const auto& e : window->Poll())
        if (e.kind == GameWindow::Event::Kind::KeyDown) {
            // Fed before Step() so that the frame sees the key; the name injected as "Escape"
            // arrives as "escape".
            feed.Key(e.key, true);
            sawKey = e.key == "escape";
        }
    Step();
    window->Present();
    EXPECT_TRUE(sawKey);
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));  // held into the next frame, as the back key
    EXPECT_EQ(render.GetRenderer() != nullptr, true);

    window->InjectClose();
    for (const auto& e : window->Poll()) closed = closed || e.kind == GameWindow::Event::Kind::Close;
    EXPECT_TRUE(closed);
    // Destroying the window also detaches its renderer from the render system.
    window.reset();
    EXPECT_EQ(render.GetRenderer(), nullptr);
    Step();  // the engine runs on without a renderer
    unsetenv("DISPLAY");
}

}  // namespace
