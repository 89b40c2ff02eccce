// Runs the game headless: a scene of the build list on the virtual clock (as fast as the machine
// allows) or at real speed, printing the log.
#include "game/core/Main.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/Runtime.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptRunner.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterTypes.h"
#include "game/core/GDEUserDataData.h"

namespace {

std::string DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/driving-game";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/driving-game";
    return ".driving-game";
}

}  // namespace

int main(int argc, char** argv)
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

    if (engine::Status st = runtime.LoadContent(); !st) {
        std::fprintf(stderr, "game_app: the content cannot be loaded: %s\n", st.error.c_str());
        return 1;
    }
    engine::SceneManager& scenes = runtime.Scenes();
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
    engine::Log::Info("Running " + std::string(args.realtime ? "at real speed" : "headless") + " for " +
                      std::to_string(args.seconds) + " s; data in " + args.dataDir);
    engine::SteadyClock steady;
    engine::VirtualClock virtualClock;
    engine::Clock& clock = args.realtime ? static_cast<engine::Clock&>(steady) : virtualClock;
    engine::RunFrames(engine, clock, args.seconds);
    // The player's progress as stored, so a second run over the same data shows what was kept.
    Main* main = Main::Sington();
    std::shared_ptr<GDEUserDataData> user = main ? main->GetUserData() : nullptr;
    const std::string progress =
        user ? "; coins " + std::to_string(user->money()) + ", level " + std::to_string(user->nowlevel()) : "";
    engine::Log::Info("Run complete after " + std::to_string(engine.GetTimeState().frameCount) + " frames; scene '" +
                      scenes.GetActiveScene().name + "'" + progress + ".");
    return 0;
}
