// Runs the game headless: a scene of the build list on the virtual clock (as fast as the machine
// allows) or at real speed, printing the log; with --window in a window to play in, with --capture
// writing pictures of the screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/input/WindowInput.h"
#include "engine/render/CaptureSchedule.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterTypes.h"

namespace {

// ---- pictures and the window: --capture, --capture-every, --capture-dir, --window

struct PictureArgs {
    struct Shot {
        double time;
        std::string file;
    };
    std::vector<Shot> shots;
    double every = 0;
    std::string directory = "captures";
    bool window = false;
    bool Wanted() const { return window || every > 0 || !shots.empty(); }
};

bool ParseSeconds(const std::string& v, double& out)
{
    char* end = nullptr;
    out = std::strtod(v.c_str(), &end);
    return !v.empty() && end && !*end && std::isfinite(out) && out >= 0;
}

// Takes one picture flag at argv[i] (advancing i past its value); false when it is none or malformed.
bool ParsePictureFlag(int argc, char** argv, int& i, PictureArgs& p)
{
    std::string arg = argv[i];
    auto value = [&](std::string& out) {
        if (i + 1 >= argc) return false;
        out = argv[++i];
        return true;
    };
    std::string v;
    if (arg == "--window") {
        p.window = true;
    } else if (arg == "--capture") {
        size_t colon;
        double t = 0;
        if (!value(v) || (colon = v.find(':')) == std::string::npos || colon + 1 >= v.size() ||
            !ParseSeconds(v.substr(0, colon), t)) {
            return false;
        }
        p.shots.push_back({t, v.substr(colon + 1)});
    } else if (arg == "--capture-every") {
        if (!value(v) || !ParseSeconds(v, p.every) || p.every <= 0) {
            return false;
        }
    } else if (arg == "--capture-dir") {
        if (!value(v) || v.empty()) {
            return false;
        }
        p.directory = v;
    } else {
        return false;
    }
    return true;
}

// Plays in a window in real time until it is closed, the game quits or `seconds` (when > 0) pass.
int RunWindow(engine::Engine& engine, double seconds)
{
    auto* render = engine.GetSystem<engine::RenderSystem>();
    auto* input = engine.GetSystem<engine::InputSystem>();
    std::string error;
    std::unique_ptr<engine::GameWindow> window =
        render ? engine::GameWindow::Open(*render, "Driving Game", 1280, 720, error) : nullptr;
    if (!window) {
        std::fprintf(stderr, "game_app: no window can be opened: %s\n", render ? error.c_str() : "no render room");
        return 1;
    }
    engine::Log::Info("Window open at " + std::to_string(window->Width()) + "x" + std::to_string(window->Height()) +
                      ".");
    std::unique_ptr<engine::WindowInput> feed = input ? std::make_unique<engine::WindowInput>(*input) : nullptr;
    engine::SteadyClock clock;
    const double frame = 1.0 / 60.0, start = clock.Now();
    double last = start, next = start;
    bool open = true;
    while (open && !engine.QuitRequested()) {
        for (const engine::GameWindow::Event& e : window->Poll()) {
            using Kind = engine::GameWindow::Event::Kind;
            if (e.kind == Kind::Close) open = false;
            if (!feed) continue;
            switch (e.kind) {
                case Kind::KeyDown:
                    feed->Key(e.key, true);
                    break;
                case Kind::KeyUp:
                    feed->Key(e.key, false);
                    break;
                case Kind::MouseMove:
                    feed->MouseMove(e.position);
                    break;
                case Kind::MouseDown:
                    feed->MouseButton(e.button, true, e.position);
                    break;
                case Kind::MouseUp:
                    feed->MouseButton(e.button, false, e.position);
                    break;
                case Kind::Scroll:
                    feed->Scroll(e.position);
                    break;
                case Kind::Text:
                    feed->Text(e.key);
                    break;
                case Kind::FocusLost:
                    feed->ReleaseAll();
                    break;
                default:
                    break;
            }
        }
        if (!open) break;
        double now = clock.Now();
        engine.Step(std::min(now - last, 0.1));
        last = now;
        window->Present();
        if (seconds > 0 && now - start >= seconds) break;
        next = std::max(next + frame, now);
        clock.WaitUntil(next);
    }
    if (!engine.QuitRequested()) engine.Quit();
    engine::Log::Info("Window closed after " + std::to_string(engine.GetTimeState().frameCount) + " frames.");
    return 0;
}

struct Args {
    double seconds = 30;
    bool realtime = false;
    std::string dataDir;
    std::string contentDir = "content";
    std::string scene;  // name or index; empty: build scene 0
    std::string script;  // input script driving the session; empty: none
    bool secondsGiven = false;
    PictureArgs pictures;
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
        "  --capture T:FILE      write a PNG of the screen T seconds into the run (repeatable)\n"
        "  --capture-every S     write a PNG every S seconds into the capture folder\n"
        "  --capture-dir DIR     the folder of --capture-every (default ./captures)\n"
        "  --window              play in a 1280x720 window in real time until it is closed");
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
            a.secondsGiven = true;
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
        } else {
            if (!ParsePictureFlag(argc, argv, i, a.pictures)) return false;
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
    if (args.pictures.Wanted()) {
        auto* render = engine.GetSystem<engine::RenderSystem>();
        auto* schedule = engine.AddSystem(std::make_unique<engine::CaptureSchedule>());
        for (auto& shot : args.pictures.shots) schedule->At(shot.time, shot.file);
        if (args.pictures.every > 0) schedule->Every(args.pictures.every, args.pictures.directory);
        if (args.pictures.window) return RunWindow(engine, args.secondsGiven ? args.seconds : 0);
        // Off-screen: a picture is drawn only when one is taken, so the run keeps its speed.
        if (!render || !render->EnsureRenderer()) {
            std::fprintf(stderr, "game_app: pictures need an OpenGL renderer, which is not available\n");
            return 1;
        }
    }
    engine::Log::Info("Running " + std::string(args.realtime ? "at real speed" : "headless") + " for " +
                      std::to_string(args.seconds) + " s; data in " + args.dataDir);
    engine::SteadyClock steady;
    engine::VirtualClock virtualClock;
    engine::Clock& clock = args.realtime ? static_cast<engine::Clock&>(steady) : virtualClock;
    engine::RunFrames(engine, clock, args.seconds);
    engine::Log::Info("Run complete after " + std::to_string(engine.GetTimeState().frameCount) + " frames; scene '" +
                      scenes.GetActiveScene().name + "'.");
    return 0;
}
