#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class InputScriptTest : public testing_support::EngineTest {};

TEST_F(InputScriptTest, ParseErrorsNameTheFileAndLine)
{
    const char* text =
        "# a session\n"
        "wait 0.5\n"
        "tapp Canvas/Play\n"
        "drag-at 10 20 30\n"
        "key nosuchkey\n"
        "type \"unterminated\n"
        "virtual-axis third Horizontal 1\n"
        "wait -1\n"
        "tap-at 1 2\n";
    auto r = InputScript::Parse(text, "run.txt");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().find("run.txt:3: unknown step 'tapp'"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("run.txt:4: 'drag-at' takes 5 to 6 arguments, got 3"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("run.txt:5: unknown key 'nosuchkey'"), std::string::npos);
    EXPECT_NE(r.error().find("run.txt:6: unterminated quote"), std::string::npos);
    EXPECT_NE(r.error().find("run.txt:7: the registry must be 'main' or 'second'"), std::string::npos);
    EXPECT_NE(r.error().find("run.txt:8: a wait cannot be negative"), std::string::npos);
    EXPECT_EQ(r.error().find("run.txt:2"), std::string::npos);
    EXPECT_EQ(r.error().find("run.txt:9"), std::string::npos);

    auto ok = InputScript::Parse("tap \"Canvas/Play Button\"  # the big one\n\n  key escape\nquit", "ok.txt");
    ASSERT_TRUE(ok) << ok.error();
    ASSERT_EQ(ok->Steps().size(), 3u);
    EXPECT_EQ(ok->Steps()[0].path, "Canvas/Play Button");
    EXPECT_EQ(ok->Steps()[1].line, 3);
    EXPECT_EQ(ok->Steps()[2].kind, InputStepKind::Quit);

    auto missing = InputScript::LoadFile(DataDir() + "/none.txt");
    EXPECT_FALSE(missing);
}

// What a behaviour sees of the input in each frame's Update.
class FrameRecorder : public Behaviour {
public:
    struct Frame {
        bool escapeDown, escapeUp;
        float tiltX, horizontal;
        int touches;
    };
    void Update() override
    {
        frames.push_back({Input::GetKeyDown(KeyCode::Escape), Input::GetKeyUp(KeyCode::Escape), Input::Acceleration().x,
                          Input::GetAxis("Horizontal"), Input::TouchCount()});
    }
    std::vector<Frame> frames;
};

TEST_F(InputScriptTest, StepsFeedTheFramesInOrderWithWaits)
{
    Eng().Types().Register<FrameRecorder, Behaviour>("FrameRecorder");
    auto* rec = GameObject::Create("Recorder")->AddComponent<FrameRecorder>();
    auto axis = std::make_shared<VirtualAxis>("Vertical");
    VirtualAxisRegistry::Second()->RegisterAxis(axis);
    auto script = InputScript::Parse(
        "key escape\n"
        "tilt 0.7 0 -0.7\n"
        "virtual-axis second Vertical -1\n"
        "axis Horizontal 0.25\n"
        "wait 0.1\n"
        "tap-at 5 5\n"
        "quit\n",
        "s.txt");
    ASSERT_TRUE(script) << script.error();
    InputScriptRunner* runner = InputScriptRunner::Current();
    runner->Run(std::move(script.value()));
    Step(12);
    ASSERT_GE(rec->frames.size(), 10u);
    auto& f = rec->frames;
    // frame 1: the key goes down; frame 2: up; frame 3 on: tilt and axis; the 0.1 s wait ends
    // after frame 8, so the finger is down in frame 9 and lifted in frame 10; then the script asks to quit.
    EXPECT_TRUE(f[0].escapeDown);
    EXPECT_TRUE(f[1].escapeUp);
    EXPECT_EQ(f[1].tiltX, 0.0f);
    EXPECT_EQ(f[2].tiltX, 0.7f);
    EXPECT_EQ(f[2].horizontal, 0.25f);
    EXPECT_EQ(axis->GetValue(), -1.0f);
    EXPECT_EQ(f[7].touches, 0);
    EXPECT_EQ(f[8].touches, 1);
    EXPECT_EQ(f[9].touches, 1);
    EXPECT_TRUE(Eng().QuitRequested());
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_EQ(runner->FailedSteps(), 0);
}

}  // namespace
