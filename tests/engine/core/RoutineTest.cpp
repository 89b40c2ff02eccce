/*
 * Drives coroutines on a Host component frame by frame and checks when each one resumes, ends or
 * is stopped. The routines are free functions that write progress into a caller's counter or
 * vector through references. A test starts them, advances the engine with Step and compares what
 * was written. Starting already runs a routine to its first wait, so a counter stands at 1 before
 * any Step. Whatever a routine refers to must outlive it, which is why some tests stop their
 * routines before their locals go away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// An operation finished from outside, as a scene load or a download is.
class ManualOperation : public AsyncOperation {
public:
    // Set by the test between frames; the routine waiting on the operation goes on in the next
    // Step.
    bool done = false;
    bool IsDone() const override { return done; }
};

class RoutineTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The type is registered before AddComponent creates a Host on the next line.
        Eng().Types().Register<Host, Behaviour>("Host");
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};

Routine Steps(std::vector<std::string>& out)
{
    out.push_back("begin");
    co_await NextFrame{};
    out.push_back("frame");
    co_await WaitForSeconds(0.5f);
    out.push_back("seconds");
    co_await EndOfFrame{};
    out.push_back("end");
}

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWaitThenOnEachWait)
{
    std::vector<std::string> out;
    RoutineHandle h = host->StartCoroutine(Steps(out));
    EXPECT_EQ(out, (std::vector<std::string>{"begin"}));
    EXPECT_TRUE(h.IsRunning());
    Step(1, 0.1);
    EXPECT_EQ(out.back(), "frame");
    // The half-second wait began in the frame above, so these four steps bring it to only 0.4 s
    // and nothing new is recorded.
    Step(4, 0.1);
    EXPECT_EQ(out.back(), "frame");
    Step(1, 0.1);  // 0.5 s after the wait began
    EXPECT_EQ(out, (std::vector<std::string>{"begin", "frame", "seconds", "end"}))
        << "end of frame follows in the same frame";
    Step();
    EXPECT_FALSE(h.IsRunning());
}

Routine Realtime(int& stage)
{
    co_await WaitForSecondsRealtime(0.3f);
    stage = 1;
}

Routine Scaled(int& stage)
{
    co_await WaitForSeconds(0.3f);
    stage = 1;
}

TEST_F(RoutineTest, RealSecondsRunAtTimeScaleZeroScaledOnesStand)
{
    int real = 0, scaled = 0;
    host->StartCoroutine(Realtime(real));
    host->StartCoroutine(Scaled(scaled));
    Time::SetTimeScale(0);
    // 40 steps of 0.01 s make 0.4 s of real time, past the 0.3 s wait, while scaled time stands
    // still at scale zero.
    Step(40, 0.01);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
}

// The flag comes by reference so that the test can flip it between frames; the operation comes by
// value, so the routine's frame shares ownership of it.
Routine UntilAndWhile(const bool& flag, int& stage, std::shared_ptr<ManualOperation> op)
{
    co_await WaitUntil([&] { return flag; });
    stage = 1;
    co_await WaitWhile([&] { return flag; });
    stage = 2;
    co_await op;
    stage = 3;
}

TEST_F(RoutineTest, ConditionAndOperationWaits)
{
    bool flag = false;
    int stage = 0;
    auto op = std::make_shared<ManualOperation>();
    host->StartCoroutine(UntilAndWhile(flag, stage, op));
    Step(3);
    EXPECT_EQ(stage, 0);
    flag = true;
    Step();
    EXPECT_EQ(stage, 1);
    // The flag is still true, so WaitWhile holds the routine at stage 1 until it is cleared.
    Step(2);
    EXPECT_EQ(stage, 1);
    flag = false;
    Step();
    EXPECT_EQ(stage, 2);
    op->done = true;
    Step();
    EXPECT_EQ(stage, 3);
}

Routine Child(std::vector<std::string>& out)
{
    out.push_back("child");
    co_await NextFrame{};
    out.push_back("child done");
}

Routine Parent(std::vector<std::string>& out)
{
    co_await Child(out);
    out.push_back("parent");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild)
{
    std::vector<std::string> out;
    host->StartCoroutine(Parent(out));
    // The child starts inside the StartCoroutine call, without a frame in between.
    EXPECT_EQ(out, (std::vector<std::string>{"child"}));
    Step();
    // The parent goes on in the same frame in which its child ends.
    EXPECT_EQ(out, (std::vector<std::string>{"child", "child done", "parent"}));
}

Routine Inner(std::vector<std::string>& out)
{
    out.push_back("inner 1");
    co_await NextFrame{};
    out.push_back("inner 2");
    co_await NextFrame{};
    out.push_back("inner 3");
}

Routine Middle(std::vector<std::string>& out)
{
    out.push_back("middle 1");
    co_await NextFrame{};
    co_await Inner(out);
    out.push_back("middle 2");
    co_await NextFrame{};
    out.push_back("middle 3");
}

Routine Outer(std::vector<std::string>& out)
{
    co_await Middle(out);
    out.push_back("outer 1");
    co_await NextFrame{};
    out.push_back("outer 2");
}

// Each frame resumes the innermost routine of the chain, also after a child ended and handed the
// chain back to its parent.
TEST_F(RoutineTest, ChainsOfChildRoutinesResumeWhereTheyWait)
{
    std::vector<std::string> out;
    RoutineHandle h = host->StartCoroutine(Outer(out));
    // Entry 0 is what StartCoroutine itself records, and each later entry is one Step. In entry 3
    // Inner ends, and Middle goes on in the same frame up to its own next wait; in entry 4 Middle
    // ends and Outer goes on likewise.
    const std::vector<std::vector<std::string>> frames = {
        {"middle 1"}, {"inner 1"}, {"inner 2"}, {"inner 3", "middle 2"}, {"middle 3", "outer 1"}, {"outer 2"},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(out, frames[f]);
        // True for entries 0 to 4 and false at 5, where "outer 2" is the last thing the chain
        // does.
        EXPECT_EQ(h.IsRunning(), f + 1 < frames.size());
        out.clear();
        Step();
    }
    EXPECT_TRUE(out.empty());
}

// Lives as a local in a routine's frame and reports through its destructor that the frame was
// destroyed.
struct Flag {
    bool* destroyed;
    ~Flag() { *destroyed = true; }
};

Routine Forever(int& count, bool& localsDestroyed)
{
    Flag f{&localsDestroyed};
    // The loop has no exit, so f is destroyed only when the routine's frame is destroyed from
    // outside.
    for (;;) {
        ++count;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, DeactivationDestructionAndStopEndRoutinesWithoutContinuing)
{
    int a = 0, b = 0, c = 0;
    bool da = false, db = false, dc = false;
    host->StartCoroutine(Forever(a, da));
    Step(2);
    // One run at the start and one for each of the two steps.
    EXPECT_EQ(a, 3);
    host->GetGameObject()->SetActive(false);
    Step(3);
    EXPECT_EQ(a, 3);
    EXPECT_TRUE(da) << "a stopped routine's frame is freed";
    // Active again before the next start, since a start on an inactive object is refused.
    host->GetGameObject()->SetActive(true);
    // Disabling only the component does not stop its routines.
    RoutineHandle hb = host->StartCoroutine(Forever(b, db));
    host->SetEnabled(false);
    Step();
    EXPECT_EQ(b, 2);
    host->StopCoroutine(hb);
    Step();
    EXPECT_EQ(b, 2);
    host->StartCoroutine(Forever(c, dc));
    Destroy(host->GetGameObject());
    Step(2);
    // The host is still disabled, yet the routine started and ran once; the Destroy call came
    // before any frame could resume it.
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(dc);
}

Routine CountFrames(int& n)
{
    for (;;) {
        ++n;
        co_await NextFrame{};
    }
}

// Acts once, on its second run (the first frame after it started).
Routine ActOnce(int& n, const std::function<void()>& act)
{
    for (;;) {
        if (++n == 2) act();
        co_await NextFrame{};
    }
}

// Routines started or stopped by a routine while the frame resumes them: the pass neither runs a
// new one twice nor continues a stopped one, wherever it sits in the list.
TEST_F(RoutineTest, RoutinesStartedOrStoppedWhileRoutinesRun)
{
    enum class Act { StartNew, StopLater, StopEarlier, StopSelf };
    struct Case {
        const char* name;
        Act act;
        // The start counts as one run, so a routine left alone reaches 4 after three steps. The
        // one started during the first step reaches 3: once at its start, then in the two later
        // steps.
        int early, self, late, fresh;  // runs after three frames
        size_t left;                   // routines still kept
    };
    const Case cases[] = {
        {"start a new one", Act::StartNew, 4, 4, 4, 3, 4},
        {"stop one later in the pass", Act::StopLater, 4, 4, 1, 0, 2},
        {"stop one already run", Act::StopEarlier, 2, 4, 4, 0, 2},
        {"stop itself", Act::StopSelf, 4, 2, 4, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Eng().RoutineCount();
        int early = 0, self = 0, late = 0, fresh = 0;
        RoutineHandle hEarly, hSelf, hLate;
        // Captures the handles by reference because they are filled only further down. ActOnce
        // calls this on its second run, in the first Step, when all three are set.
        std::function<void()> act = [&] {
            switch (c.act) {
                case Act::StartNew:
                    host->StartCoroutine(CountFrames(fresh));
                    EXPECT_EQ(fresh, 1) << "a routine runs to its first wait at once";
                    break;
                case Act::StopLater:
                    host->StopCoroutine(hLate);
                    break;
                case Act::StopEarlier:
                    host->StopCoroutine(hEarly);
                    break;
                case Act::StopSelf:
                    host->StopCoroutine(hSelf);
                    break;
            }
        };
        // The order of these starts matters: the cases count on early resuming before self and
        // late after it.
        hEarly = host->StartCoroutine(CountFrames(early));
        hSelf = host->StartCoroutine(ActOnce(self, act));
        hLate = host->StartCoroutine(CountFrames(late));
        Step(3);
        EXPECT_EQ(early, c.early);
        EXPECT_EQ(self, c.self);
        EXPECT_EQ(late, c.late);
        EXPECT_EQ(fresh, c.fresh);
        EXPECT_EQ(Eng().RoutineCount() - before, c.left);
        // The routines refer to counters and to act, which are locals of this iteration, so they
        // must be stopped before it ends.
        host->StopAllCoroutines();
        Step();
    }
}

Routine RecordFrames(std::vector<int64_t>& frames)
{
    for (;;) {
        frames.push_back(Time::FrameCount());
        co_await NextFrame{};
    }
}

// Starts RecordFrames once, from the hook it is told to.
class Starter : public Behaviour {
public:
    // Same order as the first four values of From in the test below, which casts one to the other.
    enum class Hook { Start, FixedUpdate, Update, LateUpdate };
    Hook hook = Hook::Update;
    std::vector<int64_t>* frames = nullptr;
    void Start() override { From(Hook::Start); }
    void FixedUpdate() override { From(Hook::FixedUpdate); }
    void Update() override { From(Hook::Update); }
    void LateUpdate() override { From(Hook::LateUpdate); }

private:
    void From(Hook h)
    {
        if (h != hook || !frames) return;
        StartCoroutine(RecordFrames(*frames));
        // Cleared so that the hook's later calls do not start a second recorder.
        frames = nullptr;
    }
};

// The routine passed in decides when the recorder starts: OneFrame ends in the routine pass,
// FrameEnd at the end of a frame.
Routine StartAfter(Routine waitFirst, Behaviour* owner, std::vector<int64_t>& frames)
{
    co_await std::move(waitFirst);
    owner->StartCoroutine(RecordFrames(frames));
}

Routine OneFrame()
{
    co_await NextFrame{};
}

Routine FrameEnd()
{
    co_await EndOfFrame{};
}

// A routine started at any point of a frame runs at once, then first resumes in the next frame,
// beside routines started in earlier frames that resume in every frame.
TEST_F(RoutineTest, StartedAtAnyPointOfAFrameResumesFromTheNextFrame)
{
    Eng().Types().Register<Starter, Behaviour>("Starter");
    enum class From { Start, FixedUpdate, Update, LateUpdate, RoutinePass, EndOfFrame, BetweenFrames };
    const struct {
        const char* name;
        From from;
    } cases[] = {
        {"Start", From::Start},
        {"FixedUpdate", From::FixedUpdate},
        {"Update", From::Update},
        {"LateUpdate", From::LateUpdate},
        {"the routine pass", From::RoutinePass},
        {"the end of the frame", From::EndOfFrame},
        {"between frames", From::BetweenFrames},
    };
    // A repeated number means two runs in one frame, and a gap means a missed frame; 7, 7 and 7, 9
    // both fail. Lists with fewer than two entries pass, so the size is asserted before this is
    // used.
    const auto consecutive = [](const std::vector<int64_t>& frames) {
        for (size_t i = 1; i < frames.size(); ++i)
            if (frames[i] != frames[i - 1] + 1) return false;
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int64_t> older, fresh;
        host->StartCoroutine(RecordFrames(older));
        // Puts older a frame ahead, so that it is already resuming when the fresh routine starts.
        Step();
        GameObject* go = nullptr;
        switch (c.from) {
            case From::Start:
            case From::FixedUpdate:
            case From::Update:
            case From::LateUpdate: {
                go = GameObject::Create("starter");
                auto* s = go->AddComponent<Starter>();
                s->hook = Starter::Hook(int(c.from));
                s->frames = &fresh;
                break;
            }
            case From::RoutinePass:
                host->StartCoroutine(StartAfter(OneFrame(), host, fresh));
                break;
            case From::EndOfFrame:
                host->StartCoroutine(StartAfter(FrameEnd(), host, fresh));
                break;
            case From::BetweenFrames:
                host->StartCoroutine(RecordFrames(fresh));
                break;
        }
        Step(6, 0.01);
        ASSERT_GE(fresh.size(), 3u);
        EXPECT_TRUE(consecutive(fresh)) << testing::PrintToString(fresh);
        EXPECT_TRUE(consecutive(older)) << testing::PrintToString(older);
        // Equal last numbers show that both routines ran in the last frame stepped.
        EXPECT_EQ(older.back(), fresh.back());
        host->StopAllCoroutines();
        // The Starter's routine belongs to its own component, not to host, so StopAllCoroutines
        // above does not cover it. Both recorders write to vectors local to this iteration.
        if (go) Destroy(go);
        Step();
    }
}

// Handles keep finding their own routine after routines started before them were freed.
TEST_F(RoutineTest, HandlesFindTheirRoutineAfterEarlierOnesAreFreed)
{
    // Sized up front and never grown, because each routine keeps a reference to its element.
    std::vector<int> counts(6, 0);
    std::vector<RoutineHandle> handles;
    for (int& n : counts) handles.push_back(host->StartCoroutine(CountFrames(n)));
    host->StopCoroutine(handles[0]);
    host->StopCoroutine(handles[2]);
    Step();
    EXPECT_EQ(Eng().RoutineCount(), 4u);
    EXPECT_FALSE(handles[0].IsRunning());
    EXPECT_TRUE(handles[3].IsRunning());
    host->StopCoroutine(handles[4]);
    Step();
    EXPECT_FALSE(handles[4].IsRunning());
    EXPECT_TRUE(handles[5].IsRunning());
    // Routines 0 and 2 stop before the first step and stay at 1, routine 4 gets one step and ends
    // at 2, and the others get both and end at 3.
    EXPECT_EQ(counts, (std::vector<int>{1, 3, 1, 3, 2, 3}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsAnError)
{
    host->GetGameObject()->SetActive(false);
    int n = 0;
    bool d = false;
    RoutineHandle h = host->StartCoroutine(Forever(n, d));
    EXPECT_FALSE(h);
    // The routine's body never ran, not even up to its first wait.
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(log.Contains("is inactive", LogLevel::Error));
}

}  // namespace
