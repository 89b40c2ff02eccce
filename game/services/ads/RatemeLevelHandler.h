#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

/// The long-lived rate-me level counter: records finished levels and decides whether the rate
/// prompt may show after a level's result menu.
class RatemeLevelHandler : public engine::Behaviour {
public:
    /// Levels to finish between two prompts.
    int showRatemeLevelInterval = 3;
    /// Most prompts to show in all.
    int showRatemeCountLimit = 2;
    /// Show the prompt only right after a level's result menu.
    bool onlyShowDiaglogAfterGameCompleteMenu = true;
    /// Ask "are you enjoying" first and offer the star panel on yes; off until the star panel's
    /// buttons report back, so that the close callback always comes.
    bool hasTwoLevel = false;

    /// The handler, created on first use from the template "RatemeLevelHandler" (or bare) and kept
    /// across scene loads.
    static RatemeLevelHandler* GetInstance();

    /// Records `levelId` once, recomputes whether the prompt may show, stores `onClose` and shows the
    /// prompt when allowed, else closes at once. `onClose` runs exactly once.
    void CompleteLevel(const std::string& levelId, std::function<void()> onClose);
    /// Closes the prompt with any answer: runs the stored close callback once.
    void OnRatemeDialogClose();
    /// The number of level ids stored under "Rateme_nowLevel".
    static int PlayedLevelCount();
    /// Items joined by ",".
    static std::string List2String(const std::vector<std::string>& items);
    /// The text split at every ",", without an empty first item.
    static std::vector<std::string> String2List(const std::string& text);
    /// True when the stored rate-me-disabled flag is set.
    static bool IsRatemeDisabled();
    /// Whether the prompt may show now.
    bool CanShowRateme() const { return canShowRateme; }
    /// The finished levels, in the order recorded.
    const std::vector<std::string>& FinishedLevels() const { return finishedLevels; }

    void Awake() override;

    static void Reflect(engine::TypeBuilder<RatemeLevelHandler>& t);

private:
    void CheckLevelTrigger();
    void OnShowRateMe();
    bool ShowPrompt();

    std::vector<std::string> finishedLevels;
    std::vector<std::string> preLevelIds;
    std::function<void()> closeCallback;
    bool canShowRateme = false;

    static engine::Ref<RatemeLevelHandler> instance;
};
