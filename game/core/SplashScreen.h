#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
class SceneLoadOperation;
class Sprite;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The splash scene's controller: brings up the long-lived services, plays the logos, loads the
/// next scene in the background and activates it once loading and logos allow, then shows the
/// more-games list or runs the interstitial chain.
class SplashScreen : public engine::Behaviour {
public:
    /// One logo of the sequence.
    struct SplashImage {
        std::shared_ptr<engine::Sprite> splashSprite;
        engine::Color initColor = engine::Color(0, 0, 0, 0);
        engine::Color showColor = engine::Color(1, 1, 1, 1);
        float showDuration = 0.5f;
        float keepDuration = 0.5f;
        float hideDuration = 0.5f;
        engine::Color hideColor = engine::Color(0, 0, 0, 0);
        bool useScale = false;

        static void Reflect(engine::TypeBuilder<SplashImage>& t);
    };

    static void Reflect(engine::TypeBuilder<SplashScreen>& t);

    /// True when the first-launch flag under prefsKey_hasStartUpBefore reads 1.
    bool GetHasStartUpBefore() const;
    /// Stores the first-launch flag as 1 or 0.
    void SetHasStartUpBefore(bool value);

    /// Builds and plays the logo sequence; `callBack` (may be empty) runs when it completes.
    void ShowLogo(std::function<void()> callBack);
    /// Copies `obj` under `parent`, active, with the original's local scale and position.
    static engine::GameObject* CopyObj(engine::GameObject* obj, engine::Transform* parent);
    /// Starts the loading routine (run by name).
    void Load_Scene();
    /// Allows the loaded scene to activate, then runs the interstitial chain while
    /// showSplashLoadingAd is on.
    void CheckShowAd(bool ignoreMoreGameList);
    /// Marks the logos as finished.
    void ChangeScene();

    void Start() override;

    std::string menuAnalyticsName = "splashscreen";
    bool showPromotMoreGameList = true;
    bool showSplashLoadingAd = false;
    float additionPreloadSceneDelay = 1.0f;
    std::string preloadScene;
    std::string firstStartUpScene;
    std::string prefsKey_hasStartUpBefore = "hasStartUpBefore";
    engine::Ref<engine::Image> splashImage;
    std::vector<SplashImage> splashAnims;
    std::shared_ptr<engine::SceneLoadOperation> async;
    bool hasFinishLogo = false;

    /// Number of hide tweens the last ShowLogo made (a check of the sequence's shape).
    int hideTweensMade = 0;

private:
    engine::Routine LoadRoutine();
    std::shared_ptr<engine::SceneLoadOperation> StartNextSceneLoad();
};
