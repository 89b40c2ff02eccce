#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class SceneLoadOperation;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The loading scene's controller: puts the time scale back to 1, then loads the stored target
/// behind a progress bar, either asynchronously (1 s of game time after opening) or after a fixed
/// wait followed by a scene-changing fade.
class Loading : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Loading>& t);

    /// Stores `sceneName` as the target and starts the overlay change to `loadingScene`. While a
    /// change is under way the whole call is dropped (logged), so the first target wins.
    static void LoadScene(const std::string& sceneName, const std::string& loadingScene);

    /// Begins the asynchronous load of the target (run by name, one second after opening).
    void StartLoadScene();

    void Start() override;
    void Update() override;

    /// The target of the next loading scene.
    static std::string loadName;

    std::shared_ptr<engine::SceneLoadOperation> async;
    int progress = 0;
    float value = 0.0f;
    float keepTime = 0.0f;
    bool isAsync = true;
    float totleTime = 0.0f;
    bool isStart = false;
    engine::Ref<engine::Image> loadingImg;

private:
    engine::Routine LoadRoutine();
};
