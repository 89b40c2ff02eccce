#pragma once
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Result.h"

namespace engine {

class Engine;
class GameDataStore;
class SceneManager;
class SettingsStore;

/// Where a run keeps its files and finds its content.
struct RuntimeOptions {
    std::string contentDirectory;  ///< holds build.json, scenes/ and resources/
    std::string dataDirectory;     ///< settings store and files; created when missing
    ApplicationInfo application;   ///< identity; its folders are filled from the two above
};

/// One running game: the engine with every room installed, the settings and game-data stores, the
/// content. Owns them all; tears the engine down before the stores close.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Reads the build list. Fails with a readable message when the content cannot be loaded.
    Status LoadContent();

    Engine& GetEngine() { return *engine_; }
    SettingsStore& Settings() { return *settings_; }
    GameDataStore& GameData() { return *gameData_; }
    SceneManager& Scenes() { return *scenes_; }
    const RuntimeOptions& Options() const { return options_; }

private:
    RuntimeOptions options_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<GameDataStore> gameData_;
    std::unique_ptr<Engine> engine_;
    SceneManager* scenes_ = nullptr;
};

}  // namespace engine
