#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/promotion/PromotRecords.h"

namespace PromotSystem {

/// The long-lived splash list of the maker's games: decides whether the promoted games are ready,
/// with a minimum wait and a real-time time-out, shows itself when they are, and reports to whoever
/// asked through a success or a fail callback.
///
/// The game's time is frozen only while the list is actually on screen: a list that merely waits
/// (hidden content, object kept active for its time-out) holds no freeze lock, so game-time delayed
/// calls elsewhere keep running.
class PromotMoreGamesList : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    /// Texts that show the application's product name, filled when the list starts.
    std::vector<engine::Ref<engine::Text>> gameTitles;
    /// Destroy the list after it was shown and closed.
    bool destroyToClose = true;
    /// Freeze the game's time while the list is on screen.
    bool freezeTimeWhileShowing = true;
    /// Real-time delay between closing a shown list and hiding it.
    float hideItemDelay = 0.5f;
    /// The visible content (may be none).
    engine::Ref<engine::GameObject> rootItem;
    /// How many of the first promoted games must have which resources downloaded, by orientation.
    struct ResourceReadyConfig {
        int gameCount = 0;
        std::vector<PromotResourceType> resourceTypes;
        static void Reflect(engine::TypeBuilder<ResourceReadyConfig>& t)
        {
            t.Field("gameCount", &ResourceReadyConfig::gameCount)
                .Field("resourceTypes", &ResourceReadyConfig::resourceTypes);
        }
    };
    /// Readiness also needs the resources of the configuration of the current orientation.
    bool requireResourceReady = false;
    std::vector<ResourceReadyConfig> landscapeResourceReadyConfig;
    std::vector<ResourceReadyConfig> portraitResourceReadyConfig;
    /// Time-out of InitWithCheckTimeout(), in real seconds.
    float defaultMaxTimeout = 10.0f;
    /// Minimum real wait before a read of readyToShow tests readiness (shared by every list).
    static float minWaitForInit;

    /// The list; when none is live, created from the template "PromotMoreGamesList" (or bare), kept
    /// across scene loads and named "PromotMoreGamesList".
    static PromotMoreGamesList* Instance();
    /// The live list or null; never creates one.
    static PromotMoreGamesList* Existing();

    /// Whether the games are ready; tests readiness first when not ready and the minimum wait is over.
    bool readyToShow();
    /// True while the list's object and its root item are both active.
    bool InShowingPromotMoregameList() const;
    /// The real time since start.
    static double TimeValue();
    /// True while a time-out check runs.
    bool InCheckTimeout() const { return inCheckShowTimeoutCondition; }

    /// Starts the time-out check with defaultMaxTimeout.
    void InitWithCheckTimeout();
    /// Starts a time-out check of `maxTimeoutDuration` real seconds (none when not above 0), tests
    /// readiness, hides the content and keeps the object active exactly while the check runs.
    void InitWithCheckTimeout(float maxTimeoutDuration);
    /// ShowAndCheck(success, fail, false).
    void ShowAndCheckAfterTimeout(Callback showSuccessCallback, Callback showFailCallback);
    /// ShowAndCheck(success, fail, true): a list that is not ready closes at once with the fail callback.
    void ShowAndCheckRightNow(Callback showSuccessCallback, Callback showFailCallback);
    /// Stores the callbacks and shows the list when ready, else waits for readiness or the time-out.
    void ShowAndCheck(Callback showSuccessCallback, Callback showFailCallback, bool forceTimeOut);
    /// Puts the list on screen (and takes the time-freeze lock).
    void DisplayGameList();
    /// Closes the list: runs exactly one callback (success when it was shown), releases the freeze
    /// lock and hides the list.
    void CloseGameList();
    /// The close control of a shown list: CloseGameList.
    void OnClickClose() { CloseGameList(); }

    /// The readiness test the list runs every frame.
    bool CheckGameListReadyToShowForTesting() { return CheckGameListReadyToShow(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<PromotMoreGamesList>& t);

private:
    bool CheckGameListReadyToShow();
    bool CheckGameResouceReadyCondition() const;
    void LowerMinimumWait();
    void RunCallbackGuarded(const Callback& callback, bool success);
    void HideList();
    void ReleaseFreeze();
    static void SetActive(engine::GameObject* go, bool active);

    bool _readyToShow = false;
    bool cachePreReadyToShow = false;
    float currentMaxTimeout = 0.0f;
    bool inCheckShowTimeoutCondition = true;
    double startCheckTime = 0.0;
    double currentCheckTime = 0.0;
    bool waitForOtherAction = true;
    bool holdsFreeze = false;
    bool hidePending = false;
    double hideAtRealtime = 0.0;
    std::int64_t lastMinWaitFrame = -1;
    Callback _showSuccessCallback;
    Callback _showFailCallback;

    static engine::Ref<PromotMoreGamesList> instance;
};

}  // namespace PromotSystem
