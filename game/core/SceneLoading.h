#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class SceneLoadOperation;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class DropDownItem;
class SceneLoadingList;

/// A developer scene switcher: drop-downs of scene names that load the chosen scene, a reload, a
/// quit and a progress read-out. With loadingProcessInfoRoot set every load is asynchronous (its
/// activation allowed 1 s of real time later) and the read-out shows while a load is pending;
/// without it every load is synchronous and nothing is shown. Its static scene operations serve
/// the developer tools and the back-key watcher.
class SceneLoading : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SceneLoading>& t);

    /// The active scene's name ("" without a scene manager).
    static std::string GetCurrentSceneName();
    /// Loads a scene synchronously (at the end of this frame); false when it is not in the build list.
    static bool LoadLevel(int index);
    static bool LoadLevel(const std::string& name);
    /// Starts a background load; null when the scene is not in the build list.
    static std::shared_ptr<engine::SceneLoadOperation> LoadLevelAsync(int index);
    static std::shared_ptr<engine::SceneLoadOperation> LoadLevelAsync(const std::string& name);

    /// Loads the active scene again.
    void Reload();
    /// Loads `sceneName`, or build scene 0 when it is empty.
    void LoadScene(const std::string& sceneName);
    /// Loads the drop-down's selected value.
    void LoadSceneFrom(DropDownItem* dropDown);
    /// Logs the request, then loads asynchronously (activation held 1 s of real time) or synchronously.
    void ApplicationLoadLevel(const std::string& name, bool isAsync);
    void ApplicationLoadLevel(int index, bool isAsync);
    /// Quits the application.
    void QuitGame();
    /// True when loads go asynchronously (loadingProcessInfoRoot is set).
    bool asyncFlag() const;
    /// True while a load started here has not finished.
    bool IsLoadPending() const;

    void Start() override;
    void Update() override;

    engine::Ref<engine::GameObject> loadingProcessInfoRoot;
    engine::Ref<engine::Text> loadingPercentText;
    engine::Ref<engine::Image> loadingSprite;
    std::shared_ptr<engine::SceneLoadOperation> loadingAsync;
    engine::Ref<SceneLoadingList> sceneListPrefa;
    std::vector<engine::Ref<DropDownItem>> changeButton;

private:
    void HoldActivation();
    static void SetActive(engine::GameObject* target, bool active);
};
