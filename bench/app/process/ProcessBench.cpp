// Whole runs of game_app, each a fresh process over a fresh data folder, as the player starts them:
// the start-up to a level (`--level 1 --seconds 0.1`) against starting a process that does nothing,
// the career by its script (game seconds per wall second), and the first picture of a run (`--capture`)
// against the same run without it, in wall time and in peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    bool ok = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

// Runs `args` (program first) with its output discarded and waits for it.
Outcome Run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Outcome out;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        struct rusage usage {};
        if (wait4(pid, &status, 0, &usage) == pid) {
            out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            out.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
        }
    }
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return out;
}

// A data folder of its own for each run, so every run starts as a first start.
struct DataFolder {
    fs::path path = fs::temp_directory_path() / ("game-process-bench-" + std::to_string(::getpid()));
    DataFolder() { fs::remove_all(path); }
    ~DataFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::vector<std::string> App(const DataFolder& data, std::vector<std::string> extra)
{
    std::vector<std::string> args{GAME_APP, "--content", std::string(GAME_SOURCE_DIR) + "/content", "--data-dir",
                                  data.path.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Times each run by hand (wall time of the child) and reports the mean peak memory.
void Measure(benchmark::State& state, const std::vector<std::string>& args, double gameSeconds = 0)
{
    double peak = 0, wall = 0;
    int runs = 0;
    for (auto _ : state) {
        DataFolder data;
        std::vector<std::string> a = args;
        if (a.front() == GAME_APP) a = App(data, std::vector<std::string>(args.begin() + 1, args.end()));
        Outcome o = Run(a);
        if (!o.ok) return state.SkipWithError(("the run failed: " + a.front()).c_str());
        state.SetIterationTime(o.seconds);
        peak += o.peakMegabytes;
        wall += o.seconds;
        ++runs;
    }
    if (runs == 0) return;
    state.counters["peak_MB"] = peak / runs;
    if (gameSeconds > 0) state.counters["game_s_per_wall_s"] = gameSeconds * runs / wall;
}

const std::vector<std::string> kLevelOne{GAME_APP, "--level", "1", "--seconds", "0.1"};

void StartupEngine(benchmark::State& state)
{
    Measure(state, kLevelOne);
}
// A process that starts and ends at once: what any program pays for fork, exec and exit.
void StartupBaseline(benchmark::State& state)
{
    Measure(state, {"/bin/true"});
}

void CareerEngine(benchmark::State& state)
{
    constexpr double kSeconds = 280;
    Measure(state,
            {GAME_APP, "--script", std::string(GAME_SOURCE_DIR) + "/content/scripts/career.txt", "--seconds", "280"},
            kSeconds);
}

void FirstCaptureEngine(benchmark::State& state)
{
    fs::path shot = fs::temp_directory_path() / ("game-process-bench-" + std::to_string(::getpid()) + ".png");
    Measure(state, {GAME_APP, "--level", "1", "--seconds", "0.1", "--capture", "0.05:" + shot.string()});
    std::error_code ec;
    fs::remove(shot, ec);
}
void FirstCaptureBaseline(benchmark::State& state)
{
    Measure(state, kLevelOne);
}

}  // namespace

BENCHMARK(StartupEngine)->Name("StartupLevelOne/Engine")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StartupBaseline)
    ->Name("StartupLevelOne/BaselineEmptyProcess")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CareerEngine)->Name("Career/Engine")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCaptureEngine)->Name("FirstCapture/Engine")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCaptureBaseline)->Name("FirstCapture/BaselineNoCapture")->UseManualTime()->Unit(benchmark::kMillisecond);
