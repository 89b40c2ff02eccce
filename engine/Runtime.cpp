#include "engine/Runtime.h"

#include <filesystem>

#include "engine/Rooms.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/net/NetRoom.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/GameDataStore.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options))
{
    // The network library takes longer to open than the rest of start-up: it begins first.
    PrepareNet();
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDirectory, ec);
    if (ec) Log::Error("Cannot create the data directory " + options_.dataDirectory + ": " + ec.message());

    ApplicationInfo app = options_.application;
    app.dataDirectory = options_.dataDirectory;
    app.contentDirectory = options_.contentDirectory;
    Application::Configure(app);
    // Every random draw of a run comes from the engine-wide generator, restarted here: the same
    // content, data and input replay a run the same way, also when a process runs several.
    Random::InitGlobalState(0);

    settings_ = std::make_unique<SettingsStore>();
    if (Status st = settings_->Open(options_.dataDirectory + "/settings.db"); !st)
        Log::Error("The settings store could not be opened; settings will not be kept: " + st.error);
    SettingsStore::SetCurrent(settings_.get());
    gameData_ = std::make_unique<GameDataStore>();
    GameDataStore::SetCurrent(gameData_.get());

    Resources::SetContentRoot(options_.contentDirectory);
    engine_ = std::make_unique<Engine>();
    scenes_ = engine_->AddSystem(std::make_unique<SceneManager>());
    InstallRooms(*engine_);
}

Runtime::~Runtime()
{
    engine_.reset();
    Resources::ClearCache();
    GameDataStore::SetCurrent(nullptr);
    SettingsStore::SetCurrent(nullptr);
    settings_->Close();
}

Status Runtime::LoadContent()
{
    return scenes_->LoadBuildList(options_.contentDirectory);
}

}  // namespace engine
