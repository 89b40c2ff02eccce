// Runs the game headless: a scene of the build list on the virtual clock (as fast as the machine
// allows) or at real speed, printing the log; with --window in a window to play in, with --capture
// writing pictures of the screen.
#include "game/core/Main.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/LevelLaunch.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/LeakCheckPause.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/input/WindowInput.h"
#include "engine/render/CaptureSchedule.h"
#include "engine/render/GameWindow.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/RegisterTypes.h"
#include "game/core/GDEUserDataData.h"
#include "game/promotion/ServerConnector.h"

namespace {

std::string DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/driving-game";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/driving-game";
    return ".driving-game";
}

// Plays in a window in real time until it is closed, the game quits or `seconds` (when > 0) pass;
// with sound unless `sound` is false or the machine has no sound device.
int RunWindow(engine::Engine& engine, double seconds, bool sound)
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
    if (auto* audio = engine.GetSystem<engine::AudioSystem>(); audio && sound) {
        if (engine::Status st = audio->OpenDevice(); st)
            engine::Log::Info("Sound plays through the " + audio->DeviceDriver() + " driver.");
        else
            engine::Log::Warning("The game plays without sound: " + st.error);
    }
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
    if (auto* audio = engine.GetSystem<engine::AudioSystem>()) audio->CloseOutputs();
    engine::Log::Info("Window closed after " + std::to_string(engine.GetTimeState().frameCount) + " frames.");
    return 0;
}

// The run; `offscreenPictures` is set when it drew pictures off screen.
int Run(int argc, char** argv, bool& offscreenPictures)
{
    auto parsed = AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::fprintf(stderr, "game_app: %s\n%s\n", parsed.error().c_str(), AppOptions::Usage());
        return 2;
    }
    AppOptions& args = parsed.value();
    if (args.help) {
        std::puts(AppOptions::Usage());
        return 0;
    }
    if (args.dataDir.empty()) args.dataDir = DefaultDataDir();
    if (args.contentDir.empty()) args.contentDir = AppOptions::FindContentDir("/proc/self/exe");

    engine::RuntimeOptions options;
    options.contentDirectory = args.contentDir;
    options.dataDirectory = args.dataDir;
    engine::Runtime runtime(options);
    game::RegisterTypes(runtime.GetEngine().Types());
    if (!args.promotionService.empty()) PromotSystem::ServerConnector::UseService(args.promotionService, args.caFile);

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
        args.sceneName = "ingame";
        args.sceneIndex.reset();
    }
    bool queued;
    if (args.sceneIndex) {
        queued = scenes.LoadScene(*args.sceneIndex);
    } else if (!args.sceneName.empty()) {
        queued = scenes.LoadScene(args.sceneName);
    } else {
        queued = scenes.LoadScene(0);
    }
    if (!queued) {
        const std::string scene = args.sceneIndex ? std::to_string(*args.sceneIndex) : args.sceneName;
        std::fprintf(stderr, "game_app: the scene '%s' is not in the build list\n", scene.c_str());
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
    if (!args.captureAudio.empty()) {
        auto* audio = engine.GetSystem<engine::AudioSystem>();
        engine::Status st = audio ? audio->CaptureTo(args.captureAudio) : engine::Status::Fail("no audio room");
        if (!st) {
            std::fprintf(stderr, "game_app: --capture-audio: %s\n", st.error.c_str());
            return 1;
        }
    }
    if (args.PicturesWanted()) {
        auto* render = engine.GetSystem<engine::RenderSystem>();
        auto* schedule = engine.AddSystem(std::make_unique<engine::CaptureSchedule>());
        for (const AppOptions::Capture& shot : args.captures) schedule->At(shot.time, shot.file);
        if (args.captureEvery > 0) schedule->Every(args.captureEvery, args.captureDir);
        if (args.window) return RunWindow(engine, args.secondsGiven ? args.seconds : 0, !args.noSound);
        // Off-screen: a picture is drawn only when one is taken, so the run keeps its speed.
        if (!render || !render->EnsureRenderer()) {
            std::fprintf(stderr, "game_app: pictures need an OpenGL renderer, which is not available\n");
            return 1;
        }
        schedule->releasePages = true;
        offscreenPictures = true;
    }
    engine::Log::Info("Running " + std::string(args.realtime ? "at real speed" : "headless") + " for " +
                      std::to_string(args.seconds) + " s; data in " + args.dataDir);
    engine::SteadyClock steady;
    engine::VirtualClock virtualClock;
    engine::Clock& clock = args.realtime ? static_cast<engine::Clock&>(steady) : virtualClock;
    engine::RunFrames(engine, clock, args.seconds);
    if (auto* audio = engine.GetSystem<engine::AudioSystem>(); audio && audio->Mixing()) {
        const double heard = audio->CapturedSeconds();
        audio->CloseOutputs();
        engine::Log::Info("Sound recorded into " + args.captureAudio + ": " + std::to_string(heard) + " s.");
    }
    // Changes a refusing store kept get one more try before the outcome says whether they were saved.
    if (engine::SettingsStore* store = engine::SettingsStore::Current(); store && store->HasUnsavedChanges()) {
        if (!store->Save())
            engine::Log::Error("Progress of this run could not be saved: the data folder " + args.dataDir +
                               " takes no writes");
    }
    // The player's progress as the run ends (the outcome line says whether it reached the store), so a
    // second run over the same data shows what was kept.
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    const std::string progress =
        user ? "; coins " + std::to_string(user->money()) + ", level " + std::to_string(user->nowlevel()) : "";
    engine::Log::Info("Run complete after " + std::to_string(engine.GetTimeState().frameCount) + " frames; scene '" +
                      scenes.GetActiveScene().name + "'" + progress + ".");
    const std::string outcome = args.level.empty() ? level_launch::ProgressOutcome() : level_launch::Outcome(level);
    std::printf("%s\n", outcome.c_str());
    // The process ends without its exit handlers once the run is taken apart (see main): the driver's
    // context, which is all the renderer would take apart, is left to it.
    if (offscreenPictures && !engine::kSanitizerBuild)
        if (auto* render = engine.GetSystem<engine::RenderSystem>()) (void)render->DetachRenderer().release();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    bool offscreenPictures = false;
    const int code = Run(argc, argv, offscreenPictures);
    // The run is over and its files are closed. After pictures drawn off screen, the driver libraries' exit
    // handlers would only take apart what the process leaves anyway, reading much of their code back to do
    // it: the output is flushed and the process ends without them. A sanitizer build ends as usual, since
    // its heap check runs from an exit handler.
    if (offscreenPictures && !engine::kSanitizerBuild) {
        std::fflush(nullptr);
        _exit(code);
    }
    return code;
}
