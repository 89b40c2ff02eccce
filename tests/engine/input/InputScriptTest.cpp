/*
 * Checks that text scripts become input steps, one per line, and that those steps reach the
 * engine's input frame by frame. Parsing gives either a script or one error text that gathers a
 * message for each bad line. A good script is moved into the current InputScriptRunner, which
 * plays it as the engine is stepped. Results are read either inside a behaviour's Update or
 * between frames, where input already fed for the next frame shows. The last test joins both
 * halves by mutating scripts from a fixed seed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Adds nothing of its own: the base supplies Eng(), Step(), DataDir() and log, and gtest builds a
// fresh fixture object for each test.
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
        // The values fill Frame by position, so their order must match its field order.
        frames.push_back({Input::GetKeyDown(KeyCode::Escape), Input::GetKeyUp(KeyCode::Escape), Input::Acceleration().x,
                          Input::GetAxis("Horizontal"), Input::TouchCount()});
    }
    // Gains one entry per Update, so index n holds the recorder's frame n + 1.
    std::vector<Frame> frames;
};

TEST_F(InputScriptTest, StepsFeedTheFramesInOrderWithWaits)
{
    Eng().Types().Register<FrameRecorder, Behaviour>("FrameRecorder");
    auto* rec = GameObject::Create("Recorder")->AddComponent<FrameRecorder>();
    // Registered before the script runs so that its virtual-axis step has an axis to write to;
    // keeping the pointer lets the test read the value back.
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
    // An assertion, not an expectation, because the checks below index up to f[9].
    ASSERT_GE(rec->frames.size(), 10u);
    auto& f = rec->frames;
    // frame 1: the key goes down; frame 2: up; frame 3 on: tilt and axis; the 0.1 s wait ends
    // after frame 8, so the finger is down in frame 9 and lifted in frame 10; then the script asks to quit.
    EXPECT_TRUE(f[0].escapeDown);
    EXPECT_TRUE(f[1].escapeUp);
    // The key step takes up the first two frames, so the tilt that follows it is not yet visible
    // here.
    EXPECT_EQ(f[1].tiltX, 0.0f);
    EXPECT_EQ(f[2].tiltX, 0.7f);
    EXPECT_EQ(f[2].horizontal, 0.25f);
    EXPECT_EQ(axis->GetValue(), -1.0f);
    EXPECT_EQ(f[7].touches, 0);
    EXPECT_EQ(f[8].touches, 1);
    // A lifted finger is still counted in the frame that reports its end, so the count is 1 here
    // too.
    EXPECT_EQ(f[9].touches, 1);
    EXPECT_TRUE(Eng().QuitRequested());
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_EQ(runner->FailedSteps(), 0);
}

TEST_F(InputScriptTest, CountsAndDurationsBeyondTheirLimitsAreParseErrors)
{
    struct Case {
        const char* line;
        const char* error;  // null: accepted
    };
    // Accepted limits are paired with the value just above them. 2000000000 fits a 32-bit int and
    // reaches the limit check, while 99999999999 does not fit and is refused as a number.
    const Case cases[] = {
        {"drag-at 0 0 10 10 100000", nullptr},
        {"drag-at 0 0 10 10 2000000000", "a drag of 2000000000 frames is longer than the limit of 100000"},
        {"drag Canvas/Play 1 1 100001", "a drag of 100001 frames is longer than the limit of 100000"},
        {"drag-at 0 0 10 10 99999999999", "'99999999999' is not a frame count above 0"},
        {"wait 86400", nullptr},
        {"wait 86401", "a wait of 86401 s is longer than the limit of 86400 s"},
        {"wait nan", "'nan' is not a finite number"},
        {"wait inf", "'inf' is not a finite number"},
        {"tilt 0 nan 0", "'nan' is not a finite number"},
        {"wait-frames 5184000", nullptr},
        {"wait-frames 5184001", "a wait of 5184001 frames is longer than the limit of 5184000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto r = InputScript::Parse(std::string("# limits\n") + c.line, "run.txt");
        if (!c.error) {
            // gtest evaluates the streamed text only when the check fails, so error() is not asked
            // of a successful result.
            EXPECT_TRUE(r) << r.error();
            continue;
        }
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().find(std::string("run.txt:2: ") + c.error), std::string::npos) << r.error();
    }
    // Built in code, the same limits clamp.
    InputScript built;
    // Each call appends one step, so indices 0, 1 and 2 below follow the order of the chain. Wait
    // keeps its length in value, the other two in frames.
    built.DragAt({0, 0}, {1, 1}, 2000000000).Wait(1e30f).WaitFrames(2000000000);
    EXPECT_EQ(built.Steps()[0].frames, InputScript::kMaxDragFrames);
    EXPECT_EQ(built.Steps()[1].value, InputScript::kMaxWaitSeconds);
    EXPECT_EQ(built.Steps()[2].frames, InputScript::kMaxWaitFrames);

    auto folder = InputScript::LoadFile(DataDir());
    ASSERT_FALSE(folder);
    EXPECT_NE(folder.error().find("not a file"), std::string::npos) << folder.error();
}

// Frame by frame, at time scale 0: the script runs on unscaled time and frames, not game time.
TEST_F(InputScriptTest, DragMovesOnceAFrameThenLiftsAndTheNextStepFollows)
{
    // With game time standing still, a wait counted in scaled time would never end and the escape
    // key would never go down.
    Time::SetTimeScale(0.0f);
    struct Seen {
        int touches;
        Vector2 position;
    };
    std::vector<Seen> seen;
    // The second pair of numbers is an offset, not an end point: x starts at 10 and moves 40 over
    // 4 frames, 10 a frame, giving 20, 30, 40 and 50.
    auto script = InputScript::Parse("drag-at 10 10 40 0 4\nwait 0.05\nkey escape\n", "d.txt");
    ASSERT_TRUE(script) << script.error();
    InputScriptRunner::Current()->Run(std::move(script.value()));
    bool escape = false;
    int escapeFrame = -1;
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        // The count is tested first so that GetTouch(0) is asked only while a finger exists.
        seen.push_back({Input::TouchCount(), Input::TouchCount() ? Input::GetTouch(0).position : Vector2()});
        if (Input::GetKeyDown(KeyCode::Escape) && !escape) {
            escape = true;
            escapeFrame = frame;
        }
    }
    // Read between frames, so each shows the move already fed for the next frame; the last is the lift.
    const float xs[] = {20, 30, 40, 50, 50};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(seen[size_t(i)].touches, 1);
        EXPECT_FLOAT_EQ(seen[size_t(i)].position.x, xs[i]);
    }
    EXPECT_EQ(seen[6].touches, 0);  // lifted at the drag's end
    EXPECT_TRUE(escape);
    EXPECT_GT(escapeFrame, 6);  // after the wait, which ran at time scale 0
    EXPECT_EQ(InputScriptRunner::Current()->FailedSteps(), 0);
}

// Seeded mutations of the shipped script and of one that uses every step: the parser answers a
// script or line-numbered errors, and a parsed script runs a few frames without harm.
TEST_F(InputScriptTest, MutatedScriptsNeverCrashTheParserOrTheRunner)
{
    std::ifstream shipped(std::string(GAME_SOURCE_DIR) + "/content/scripts/press-back.txt");
    const std::string originals[] = {
        {std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()},
        "wait 0.1\nwait-frames 2\ntap Canvas\ntap-at 1 2\npress-at 3 4 1\nrelease-at 3 4 1\nmove-to 5 6\n"
        "drag-at 1 1 5 5 3\nkey escape\nkey-down a\nkey-up a\naxis Horizontal 0.5\naxis Horizontal off\n"
        "virtual-axis main Horizontal 1\ntilt 0 0 -1\ntype \"hi there\"\nscroll 0 1\ngui-click Play\nlog done\n",
    };
    const char kBytes[] = " \t\n\"#-.0123456789eainf";
    // The fixed seed makes every run produce the same texts from the same originals, so a failure
    // can be repeated.
    std::mt19937 rng(19);
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = originals[rng() % 2];
        // Erasing can use up the whole text; the emptiness test then ends the edits before rng() %
        // text.size() would divide by zero.
        for (int e = 0, edits = 1 + int(rng() % 4); e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 4) {
                case 0:
                    // sizeof counts the terminating zero, and the minus 1 keeps it out of the
                    // choice.
                    text[at] = kBytes[rng() % (sizeof kBytes - 1)];
                    break;
                case 1:
                    text.insert(at, 1, kBytes[rng() % (sizeof kBytes - 1)]);
                    break;
                case 2:
                    text.erase(at, 1 + rng() % 6);
                    break;
                default:
                    // Repeats up to 31 characters in place; substr stops at the end of the text
                    // and returns a copy, so the insert does not read from the string it is
                    // changing.
                    text.insert(at, text.substr(at, rng() % 32));
                    break;
            }
        }
        auto script = InputScript::Parse(text, "fuzz.txt");
        if (!script) {
            EXPECT_NE(script.error().find("fuzz.txt:"), std::string::npos);
            continue;
        }
        ++parsed;
        if (i % 10 != 0) continue;  // running every one would only repeat the same frames
        InputScriptRunner::Current()->Run(std::move(script.value()));
        Step(3);
        // Three frames may not finish a script, so it is stopped before the next one is handed
        // over.
        InputScriptRunner::Current()->Stop();
        log.Clear();
    }
    // Guards the test's own worth: if nearly every mutation failed to parse, the runner would
    // hardly be exercised.
    EXPECT_GT(parsed, 100);
}

}  // namespace
