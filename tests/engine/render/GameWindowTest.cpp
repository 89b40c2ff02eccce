#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/WindowInput.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

extern char** environ;

using namespace engine;

namespace {

// A private X server for the test's window, stopped with the test.
class VirtualDisplay {
public:
    bool Start()
    {
        std::string xvfb;
        for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
            if (std::filesystem::exists(p)) xvfb = p;
        if (xvfb.empty()) return false;
        for (int n = 90 + int(getpid() % 50); n < 200; ++n) {
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(socket) || std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            display_ = ":" + std::to_string(n);
            const char* argv[] = {xvfb.c_str(),  display_.c_str(), "-screen", "0",
                                  "1280x720x24", "-nolisten",      "tcp",     nullptr};
            if (posix_spawn(&pid_, xvfb.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
                return false;
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return std::filesystem::exists(socket);
        }
        return false;
    }
    ~VirtualDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

class GameWindowTest : public testing_support::EngineTest {};

TEST_F(GameWindowTest, ScriptedKeyReachesTheGameAndClosingEndsCleanly)
{
    VirtualDisplay display;
    if (!display.Start()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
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
    window.reset();
    EXPECT_EQ(render.GetRenderer(), nullptr);
    Step();  // the engine runs on without a renderer
    unsetenv("DISPLAY");
}

}  // namespace
