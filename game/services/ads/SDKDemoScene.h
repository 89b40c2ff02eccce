/*
 * Declares the demo component, whose public methods are the actions a developer can trigger and
 * whose references point at the scene objects they read or update. The object references may be
 * left empty, since the code checks them before use.
 */
#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/services/ads/SDKComponent.h"

/// Developer demo of the ads facade, the rate-me prompt, analytics and scene loading.
class SDKDemoScene : public SDKComponent {
public:
    engine::Ref<engine::Transform> dot;
    // Distance covered per second, multiplied by the frame time in Update.
    float speed = 30.0f;
    std::string coverSceneName;
    // Serves both as the scene to load and as the text searched for in the current scene's name
    // when deciding on the opening ad.
    std::string gameScenName;
    engine::Ref<engine::InputField> levelInputField;
    engine::Ref<engine::InputField> levelIndexInputField;
    engine::Ref<engine::Text> timeScaleText;
    /// Kept across scene loads for the run.
    static inline int count = 0;

    void ShowAd();
    void LevelIndexChange();
    void LoadCoverScene();
    void LoadGameScene();
    void LoadLevel(const std::string& name);
    void Reload();
    void TriggerComplete();
    void ShowWinmenuButton();
    void ShowRateme();
    void ResetShowRateme();
    void SetTimeScaleFreeze();
    void SetTimeScaleNormal();
    void QuitGame();
    void DeleteAllPrefs();
    void TestAnalytics();
    void TestAnalytics(const std::string& eventString);

    void OnEnable() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<SDKDemoScene>& t);

private:
    // Where the dot is heading: its own position at Start, then the latest click.
    engine::Vector3 target;
    // Belongs to the instance, so a reloaded scene's new component can show the opening ad again.
    bool enabledOnce = false;
};
