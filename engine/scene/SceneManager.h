#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Json;

enum class LoadSceneMode { Single, Additive };

/// What callers see of a loaded scene.
struct SceneInfo {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool IsValid() const { return handle != 0; }
};

/// A background scene load. Progress rises over frames; while activation is not allowed it holds
/// at 0.9; once allowed, the scene activates at the end of a frame and the operation is done.
class SceneLoadOperation : public AsyncOperation {
public:
    bool IsDone() const override { return done_; }
    float Progress() const override { return progress_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& SceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
};

/// Scenes by name or build index: the build list, synchronous, asynchronous and additive loads, and
/// the scene-loaded event. Loads take effect at the end of a frame.
class SceneManager : public EngineSystem {
public:
    using LoadedListener = std::function<void(const SceneInfo&, LoadSceneMode)>;

    /// The engine's scene manager, or null when none is installed.
    static SceneManager* Get();

    /// Reads the build list ({"scenes": [names in order]}) from `<contentRoot>/build.json`.
    Status LoadBuildList(const std::string& contentRoot);
    /// Sets the build list directly (tests).
    void SetBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    /// Build index of a scene name, or -1.
    int BuildIndexOf(std::string_view name) const;

    /// Loads a scene at the end of this frame. A name or index not in the build list is logged and
    /// refused (false); nothing is torn down then.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts a background load; null (logged) when the scene is not in the build list.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene by name at the end of this frame; false when none is loaded.
    bool UnloadScene(std::string_view name);

    SceneInfo GetActiveScene() const;
    /// The active scene's name, empty when there is none: GetActiveScene().name without the copy.
    const std::string& ActiveSceneName() const;
    /// Loaded scenes, in load order (the long-lived one excluded).
    std::vector<SceneInfo> LoadedScenes() const;
    SceneInfo GetSceneByName(std::string_view name) const;
    /// The root objects of a loaded scene, in order (destroyed ones left out).
    std::vector<GameObject*> GetRootGameObjects(const SceneInfo& scene) const;

    /// Called after every scene load, once its objects are awake.
    int AddSceneLoadedListener(LoadedListener listener);
    void RemoveSceneLoadedListener(int id);

    void OnEndOfFrame() override;

private:
    struct PendingLoad {
        std::string name;
        int buildIndex;
        LoadSceneMode mode;
    };
    // A scene document as last read, kept while its file stays the same.
    struct ParsedScene {
        std::shared_ptr<const Json> doc;
        std::uintmax_t bytes = 0;
        std::int64_t modified = 0;
        std::size_t maxBytes = 0;
    };
    bool Resolve(std::string_view name, int index, std::string& outName, int& outIndex) const;
    void Activate(const std::string& name, int buildIndex, LoadSceneMode mode);
    Result<std::shared_ptr<const Json>> SceneDocument(const std::string& file);

    std::string contentRoot_ = "content";
    std::vector<std::string> buildList_;
    std::vector<PendingLoad> pending_;
    std::vector<std::shared_ptr<SceneLoadOperation>> async_;
    std::vector<std::string> pendingUnloads_;
    std::vector<std::pair<int, LoadedListener>> listeners_;
    int nextListener_ = 1;
    std::unordered_map<std::string, ParsedScene> parsed_;
};

}  // namespace engine
