// Runs the game headless: a scene of the build list on the virtual clock (as fast as the machine
// allows) or at real speed, printing the log.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/LevelLaunch.h"
#include "engine/Runtime.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterTypes.h"

namespace {

struct Args {
    double seconds = 30;
    bool realtime = false;
    std::string dataDir;
    std::string contentDir = "content";
    std::string scene;   // name or index; empty: build scene 0
    std::string script;  // input script driving the session; empty: none
    std::string level;   // "--level": a level number or "free"; empty: none
};

void Usage()
{
    std::puts(
        "usage: game_app [--seconds N] [--realtime] [--data-dir DIR] [--content DIR] [--scene NAME|INDEX]\n"
        "  --seconds N     run N seconds of unscaled virtual time (default 30)\n"
        "  --realtime      run at real speed instead of as fast as possible\n"
        "  --data-dir DIR  where the settings store and files live (default ~/.local/share/driving-game)\n"
        "  --content DIR   the content folder (default ./content)\n"
        "  --scene S       start from scene S of the build list (default: scene 0)\n"
        "  --script FILE   drive the session with an input script (taps, drags, keys, axes, waits)\n"
        "  --level N|free  start the level N (or free ride) in the scene ingame; prints the outcome at the end");
}

bool Parse(int argc, char** argv, Args& a)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--seconds" && next(v)) {
            char* end = nullptr;
            a.seconds = std::strtod(v.c_str(), &end);
            if (!end || *end || a.seconds < 0) return false;
        } else if (arg == "--realtime") {
            a.realtime = true;
        } else if (arg == "--data-dir" && next(v)) {
            a.dataDir = v;
        } else if (arg == "--content" && next(v)) {
            a.contentDir = v;
        } else if (arg == "--scene" && next(v)) {
            a.scene = v;
        } else if (arg == "--script" && next(v)) {
            a.script = v;
        } else if (arg == "--level" && next(v)) {
            a.level = v;
        } else {
            return false;
        }
    }
    return true;
}

std::string DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/driving-game";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/driving-game";
    return ".driving-game";
}

}  // namespace

int main(int argc, char** argv)
{
    Args args;
    if (!Parse(argc, argv, args)) {
        Usage();
        return 2;
    }
    if (args.dataDir.empty()) args.dataDir = DefaultDataDir();

    engine::RuntimeOptions options;
    options.contentDirectory = args.contentDir;
    options.dataDirectory = args.dataDir;
    engine::Runtime runtime(options);
    game::RegisterTypes(runtime.GetEngine().Types());

    if (engine::Status st = runtime.LoadContent(); !st) {
        std::fprintf(stderr, "game_app: the content cannot be loaded: %s\n", st.error.c_str());
        return 1;
    }
    engine::SceneManager& scenes = runtime.Scenes();
    level_launch::Choice level;
    if (!args.level.empty()) {
        std::string error;
        if (!level_launch::Prepare(args.level, level, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        level_launch::Apply(level);
        args.scene = "ingame";
    }
    bool queued;
    if (args.scene.empty()) {
        queued = scenes.LoadScene(0);
    } else if (args.scene.find_first_not_of("0123456789") == std::string::npos) {
        queued = scenes.LoadScene(std::stoi(args.scene));
    } else {
        queued = scenes.LoadScene(args.scene);
    }
    if (!queued) {
        std::fprintf(stderr, "game_app: the scene '%s' is not in the build list\n", args.scene.c_str());
        return 1;
    }

    engine::Engine& engine = runtime.GetEngine();
    if (!args.script.empty()) {
        auto script = engine::InputScript::LoadFile(args.script);
        if (!script) {
            std::fprintf(stderr, "game_app: the input script cannot be used: %s\n", script.error().c_str());
            return 1;
        }
        engine::InputScriptRunner* runner = engine.GetSystem<engine::InputScriptRunner>();
        if (!runner) {
            std::fprintf(stderr, "game_app: input scripts need the input room, which is not installed\n");
            return 1;
        }
        runner->Run(std::move(script.value()));
    }
    engine::Log::Info("Running " + std::string(args.realtime ? "at real speed" : "headless") + " for " +
                      std::to_string(args.seconds) + " s; data in " + args.dataDir);
    engine::SteadyClock steady;
    engine::VirtualClock virtualClock;
    engine::Clock& clock = args.realtime ? static_cast<engine::Clock&>(steady) : virtualClock;
    engine::RunFrames(engine, clock, args.seconds);
    engine::Log::Info("Run complete after " + std::to_string(engine.GetTimeState().frameCount) + " frames; scene '" +
                      scenes.GetActiveScene().name + "'.");
    if (!args.level.empty()) std::printf("%s\n", level_launch::Outcome(level).c_str());
    return 0;
}
