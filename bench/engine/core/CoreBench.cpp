// Engine core costs against plain baselines measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <coroutine>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

using namespace engine;

namespace {

// A global that Tick and the plain queue's callbacks both increment, so the two do the same small
// piece of work.
int gSink = 0;

// The smallest behaviour that still does something: Update bumps its own counter, and Reflect
// publishes Tick under the name that InvokeEngine passes to Invoke.
class Ticker : public Behaviour {
public:
    int n = 0;
    void Update() override { ++n; }
    void Tick() { ++gSink; }
    static void Reflect(TypeBuilder<Ticker>& t) { t.Method("Tick", &Ticker::Tick); }
};

// Mirrors Ticker's virtual Update without the engine's base class, so UpdatePlain makes the same
// kind of call on much smaller objects.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainTicker : PlainBase {
    int n = 0;
    void Update() override { ++n; }
};

// A throw-away runtime over a temporary folder.
struct Boot {
    // Declared before the runtime and removed after it: the destructor resets rt first, so the
    // folder goes away once nothing in the runtime can be using it.
    std::filesystem::path dir;
    std::unique_ptr<Runtime> rt;
    Boot()
    {
        Log::SetConsole(false);
        dir = std::filesystem::temp_directory_path() / ("game-bench-" + std::to_string(getpid()));
        // The folders exist before the runtime is built on them, and Instantiate100 later writes
        // its file into this one.
        std::filesystem::create_directories(dir / "content/resources");
        RuntimeOptions o;
        o.contentDirectory = (dir / "content").string();
        o.dataDirectory = (dir / "data").string();
        rt = std::make_unique<Runtime>(o);
        // Registered by name so that the "Ticker" entries in the JSON of Instantiate100 can be
        // resolved to this class.
        rt->GetEngine().Types().Register<Ticker, Behaviour>("Ticker");
    }
    ~Boot()
    {
        rt.reset();
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void UpdateEngine(benchmark::State& state)
{
    Boot boot;
    for (int64_t i = 0; i < state.range(0); ++i) GameObject::Create("t")->AddComponent<Ticker>();
    // One untimed frame takes the first-frame work of the new behaviours out of the measurement.
    boot.rt->GetEngine().Step(0);
    for (auto _ : state) boot.rt->GetEngine().Step(0);
}

// The same behaviours, called by a plain loop: what the engine's frame adds to the dispatch.
void UpdateBaseline(benchmark::State& state)
{
    Boot boot;
    std::vector<Behaviour*> items;
    for (int64_t i = 0; i < state.range(0); ++i) items.push_back(GameObject::Create("t")->AddComponent<Ticker>());
    for (auto _ : state) {
        for (Behaviour* b : items) b->Update();
        benchmark::ClobberMemory();
    }
}

// Plain heap objects in allocation order, for scale: the cost of memory layout alone.
void UpdatePlain(benchmark::State& state)
{
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int64_t i = 0; i < state.range(0); ++i) items.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (auto& p : items) p->Update();
        benchmark::ClobberMemory();
    }
}

void InvokeEngine(benchmark::State& state)
{
    Boot boot;
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    Engine& e = boot.rt->GetEngine();
    for (auto _ : state) {
        // Delays run from 0 to 0.009 seconds, so i = 13 gives 0.003. All are shorter than the 0.02
        // step that follows, so calls come due in the frame that scheduled them and do not pile
        // up.
        for (int64_t i = 0; i < state.range(0); ++i) t->Invoke("Tick", float(i % 10) * 0.001f);
        e.Step(0.02);
    }
}

void InvokeBaseline(benchmark::State& state)
{
    struct Item {
        double due;
        uint64_t seq;
        std::function<void()> fn;
        // With std::greater this turns the queue into a min-heap: the earliest due time is on top,
        // and equal times come out in the order they were pushed, by seq.
        bool operator>(const Item& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> q;
    double now = 0;
    uint64_t seq = 0;
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) q.push({now + (i % 10) * 0.001, seq++, [] { ++gSink; }});
        now += 0.02;
        // The clock has moved by 0.02 and the longest delay is 0.009, so each iteration empties
        // the queue.
        while (!q.empty() && q.top().due <= now) {
            // The call comes before pop, because top returns a reference to an item that pop
            // destroys.
            q.top().fn();
            q.pop();
        }
    }
}

// The counter is held by reference across suspensions, so it must outlive any resumption of the
// routine. The endless loop gives each routine one increment per resume.
Routine Loop(int& n)
{
    for (;;) {
        ++n;
        co_await NextFrame{};
    }
}

void RoutinesEngine(benchmark::State& state)
{
    Boot boot;
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    int n = 0;
    for (int64_t i = 0; i < state.range(0); ++i) t->StartCoroutine(Loop(n));
    for (auto _ : state) boot.rt->GetEngine().Step(0);
    benchmark::DoNotOptimize(n);
}

// The barest coroutine handle: it starts suspended, and its frame is not freed automatically.
// There is no destructor, so whoever holds the task must call destroy on the handle, as
// RoutinesBaseline does after timing.
struct RawTask {
    struct promise_type {
        RawTask get_return_object() { return RawTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> h;
};

RawTask RawLoop(int& n)
{
    for (;;) {
        ++n;
        co_await std::suspend_always{};
    }
}

void RoutinesBaseline(benchmark::State& state)
{
    int n = 0;
    std::vector<RawTask> tasks;
    for (int64_t i = 0; i < state.range(0); ++i) tasks.push_back(RawLoop(n));
    // RawLoop never finishes, so each handle can be resumed any number of times.
    for (auto _ : state)
        for (auto& t : tasks) t.h.resume();
    for (auto& t : tasks) t.h.destroy();
    benchmark::DoNotOptimize(n);
}

void Instantiate100(benchmark::State& state)
{
    // The inner block closes the stream, which flushes the JSON to disk before the first
    // Instantiate reads it. One root and 99 children, each with a Ticker, make the hundred
    // objects.
    Boot boot;
    {
        std::ofstream f(boot.dir / "content/resources/Hundred.json");
        f << R"({"name":"Root","components":[{"type":"Ticker"}],"children":[)";
        for (int i = 0; i < 99; ++i)
            f << (i ? "," : "") << R"({"name":"c)" << i
              << R"(","transform":{"localPosition":[1,2,3]},"components":[{"type":"Ticker"}]})";
        f << "]}";
    }
    Engine& e = boot.rt->GetEngine();
    for (auto _ : state) {
        GameObject* go = Resources::Instantiate("Hundred");
        // Destroying at once keeps the scene from growing between iterations, and puts the
        // tear-down inside the measured time.
        DestroyImmediate(go);
    }
    (void)e;
}

}  // namespace

// Each pair at 1,000, 10,000 and 100,000 items, so the scaling rows show where cache misses set in.
#define SCALED(fn, name) BENCHMARK(fn)->Name(name)->Arg(1000)->Arg(10000)->Arg(100000)
SCALED(UpdateEngine, "BM_Update/Engine");
SCALED(UpdateBaseline, "BM_Update/Baseline");
// The same virtual calls on small plain heap objects: the cost of the behaviours' memory layout.
SCALED(UpdatePlain, "BM_Update/BaselinePlainObjects");
SCALED(InvokeEngine, "BM_Invoke/Engine");
SCALED(InvokeBaseline, "BM_Invoke/Baseline");
SCALED(RoutinesEngine, "BM_Routines/Engine");
SCALED(RoutinesBaseline, "BM_Routines/Baseline");
BENCHMARK(Instantiate100)->Name("BM_Instantiate100/Engine");
