// Whole runs of game_app, each a fresh process over a fresh data folder, as the player starts them:
// the start-up to a level (`--level 1 --seconds 0.1`) against starting a process that does nothing,
// the career by its script (game seconds per wall second), and the first picture of a run (`--capture`)
// against the same run without it, in wall time and in peak memory: of level 1 by its script at 3 s, the
// world as drawn, with the driver's shader cache as the machine keeps it and with a fresh one (a first run
// on a new machine), and at 0.05 s, behind the level's opening black screen (the HUD alone).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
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

// Runs `args` (program first) with its output discarded and waits for it; `env` (NAME=value) is added to
// this process's environment.
Outcome Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {})
{
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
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
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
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

// A folder of its own for each run (`what` names it), so every run starts as a first start.
struct DataFolder {
    explicit DataFolder(const std::string& what = "data")
        : path(fs::temp_directory_path() / ("game-process-bench-" + what + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(path);
    }
    ~DataFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

std::vector<std::string> App(const DataFolder& data, std::vector<std::string> extra)
{
    std::vector<std::string> args{GAME_APP, "--content", std::string(GAME_SOURCE_DIR) + "/content", "--data-dir",
                                  data.path.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// How the driver's shader cache is found by a run.
enum class ShaderCache { AsKept, Fresh };

// Times each run by hand (wall time of the child) and reports the mean peak memory.
void Measure(benchmark::State& state, const std::vector<std::string>& args, double gameSeconds = 0,
             ShaderCache cache = ShaderCache::AsKept)
{
    double peak = 0, wall = 0;
    int runs = 0;
    for (auto _ : state) {
        DataFolder data;
        std::vector<std::string> a = args;
        if (a.front() == GAME_APP) a = App(data, std::vector<std::string>(args.begin() + 1, args.end()));
        std::vector<std::string> env;
        std::optional<DataFolder> shaders;
        if (cache == ShaderCache::Fresh) {
            shaders.emplace("shaders");
            env.push_back("MESA_SHADER_CACHE_DIR=" + shaders->path.string());
        }
        Outcome o = Run(a, env);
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

// Level 1 by its script for 3 s, the world in view at the end.
const std::vector<std::string> kLevelOneDriven{
    GAME_APP,    "--level", "1", "--script", std::string(GAME_SOURCE_DIR) + "/content/scripts/level1.txt",
    "--seconds", "3"};

void MeasureCapture(benchmark::State& state, std::vector<std::string> args, const std::string& at, ShaderCache cache)
{
    fs::path shot = fs::temp_directory_path() / ("game-process-bench-" + std::to_string(::getpid()) + ".png");
    args.insert(args.end(), {"--capture", at + ":" + shot.string()});
    Measure(state, args, 0, cache);
    std::error_code ec;
    fs::remove(shot, ec);
}

void FirstCaptureEngine(benchmark::State& state)
{
    MeasureCapture(state, kLevelOneDriven, "3", ShaderCache::AsKept);
}
void FirstCaptureBaseline(benchmark::State& state)
{
    Measure(state, kLevelOneDriven);
}
// The driver's shader cache empty, as on a new machine's first run: every program is compiled whole.
void FirstCaptureColdEngine(benchmark::State& state)
{
    MeasureCapture(state, kLevelOneDriven, "3", ShaderCache::Fresh);
}
void FirstCaptureColdBaseline(benchmark::State& state)
{
    Measure(state, kLevelOneDriven, 0, ShaderCache::Fresh);
}
// The picture at 0.05 s, while the opening black screen hides the world: little more than the HUD.
void FirstCaptureOpeningEngine(benchmark::State& state)
{
    MeasureCapture(state, kLevelOne, "0.05", ShaderCache::AsKept);
}
void FirstCaptureOpeningBaseline(benchmark::State& state)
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
BENCHMARK(FirstCaptureColdEngine)
    ->Name("FirstCaptureColdShaderCache/Engine")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCaptureColdBaseline)
    ->Name("FirstCaptureColdShaderCache/BaselineNoCapture")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCaptureOpeningEngine)
    ->Name("FirstCaptureOpeningScreen/Engine")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCaptureOpeningBaseline)
    ->Name("FirstCaptureOpeningScreen/BaselineNoCapture")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
