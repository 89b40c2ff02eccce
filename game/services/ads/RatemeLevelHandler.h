#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/ui/widget/wSingleton.h"

/// The long-lived rate-me level counter: records won levels and decides whether the rate prompt may
/// show, shows it through the message box and reports back to its caller once the prompt has gone.
class RatemeLevelHandler : public wSingleton<RatemeLevelHandler> {
public:
    static constexpr const char* kTemplateName = "RatemeLevelHandler";

    /// New distinct completed levels needed since the last prompt.
    int showRatemeLevelInterval = 3;
    /// Levels completed in earlier runs do not count towards the interval.
    bool countLevelOnlyCurrentPlay = false;
    /// Prompts allowed.
    int showRatemeCountLimit = 2;
    /// The prompt count starts from 0 at each creation of the handler.
    bool countLimitOnlyCurrentPlay = true;
    /// A question first, then the star panel; else one question.
    bool hasTwoLevel = true;
    /// Prompt from CompleteLevel; when false, on the next scene load instead.
    bool onlyShowDiaglogAfterGameCompleteMenu = true;

    /// The handler, made on first use from the template "RatemeLevelHandler" (or, without one, bare
    /// on the defaults, with a log line) and kept across scene loads.
    static RatemeLevelHandler* GetInstance();
    /// The registered handler or null; never creates one.
    static RatemeLevelHandler* UnSafeInstance() { return m_instance.Get(); }

    /// Records `levelId` and, in the default mode, shows the prompt when allowed. `callBack` runs
    /// once: when the prompt closes, or at once when none is shown.
    void CompleteLevel(const std::string& levelId, std::function<void()> callBack);
    /// Records `levelId` only.
    void CompleteLevelWithoutDialog(const std::string& levelId);
    /// Shows the prompt when allowed and no scene has loaded since the level; else closes.
    void ShowRatemeDialogWithCheck();
    /// Counts a prompt and shows it.
    void ShowRatemeDialog();
    /// Runs the stored close callback once.
    void OnRatemeDialogClose();
    /// Recomputes whether the prompt may show.
    void CheckLevelTrigger();
    void UpdatePreLevel();
    void AddShowRateMe();
    void OnShowRateMe();
    /// Deletes the three stored keys.
    void ResetPlayerPrefs();
    /// The number of level ids stored under "Rateme_nowLevel".
    static int PlayedLevelCount();
    /// Items joined by ",".
    static std::string List2String(const std::vector<std::string>& items);
    /// The text split at every ",", without an empty first item.
    static std::vector<std::string> String2List(const std::string& text);
    /// The text split at every ",".
    static std::vector<std::string> String2Array(const std::string& text);
    /// True when the rate-me-disabled flag is set.
    static bool IsRatemeDisabled();
    bool CanShowRateme() const { return canShowDialgoNow; }
    bool SceneChangedSinceLevel() const { return sceneChangeFlagWhileDelay; }
    const std::vector<std::string>& FinishedLevels() const { return nowLevelIds; }

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<RatemeLevelHandler>& t);

private:
    void OnSceneLoaded();

    std::vector<std::string> preLevelIds;
    std::vector<std::string> nowLevelIds;
    bool canShowDialgoNow = false;
    bool sceneChangeFlagWhileDelay = false;
    std::function<void()> onCloseCallBack;
    int sceneListener = -1;
};
