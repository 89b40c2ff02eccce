#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/promotion/PromotBannerShowOptions.h"
#include "game/promotion/PromotRecords.h"
#include "game/promotion/PromotResourceInfoLoader.h"
#include "game/ui/widget/wSingleton.h"

namespace PromotSystem {

class PromotBanner;
class PromotInterstital;
class PromotFullScreenInterstital;
class PromotMoregames;

using PromotGamePtr = std::shared_ptr<PromotGame>;
using PromotGameList = std::vector<PromotGamePtr>;

/// The ready games of one set of resource types (types in ascending order).
struct PromotResourceReadyInfo {
    std::vector<PromotResourceType> resourceTypes;
    PromotGameList resourceReadyGames;
};

/// A waiting request of a list for promoted or not-promoted games. The callback gets the games, or
/// null once the not-promoted games have run out.
struct GetGameInfoRequest {
    using Callback = std::function<void(const PromotGameList*)>;
    engine::Ref<engine::GameObject> item;
    Callback callback;
    int targetIndex = 0;
    PromotResourceInfoLoaderState state = PromotResourceInfoLoaderState::InRequesting;
    bool isDone() const { return state == PromotResourceInfoLoaderState::Success; }
    bool InRequesting() const
    {
        return state == PromotResourceInfoLoaderState::InRequesting ||
               state == PromotResourceInfoLoaderState::DelayInRequesting;
    }
};

/// Runs the statistics sends, apart from the manager's own routines.
class PromotStatisticsHost : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<PromotStatisticsHost>&) {}
};

/// The long-lived promotion manager: asks the service whether the maker's other games may be
/// promoted, keeps the promoted and not-promoted games, downloads and caches their pictures and
/// videos, answers the display items' ready checks and picks, controls the house banner and
/// interstitials and sends display and click statistics in batches.
class PromotSystemManagers : public wSingleton<PromotSystemManagers> {
public:
    // ---- settings (set on the template "PromotSystemManagers") ----
    std::string _bundle;
    PromotPlatformType _platform = PromotPlatformType::Unknown;
    bool debugFlag = false;
    bool simulateInstallInEditor = false;
    bool _cullInstalledGames = true;
    std::vector<PromotResourceType> promotListResourceTypes;
    std::vector<PromotResourceType> promotBannerResourceTypes{PromotResourceType::Icon};
    std::vector<PromotResourceType> promotInterstitialResourceTypes;
    std::vector<PromotResourceType> promotFullScreenInterstitialResourceTypes;
    std::vector<PromotResourceType> promotVideoResourceTypes;
    std::vector<PromotResourceType> unPromotResourceTypes{PromotResourceType::Icon};
    int maxVideoCacheResourceCount = 10;
    int maxImageCacheResourceCount = 200;
    int preLoadPromotInterstitialResourceCount = 5;
    int maxResourceLoading = 5;
    int failReconnectDelay = 10;
    float autoFreshResourceTypeTimeInterval = 10;
    std::string expireErrorCode = "403";
    std::string expireErrorKeyWord = "<Expires>";
    int maxExpiresResourceUrlCount = 0;
    float minSendEventOffsetTime = 60;
    /// Real seconds before the first reload caused by expired addresses; each further one waits twice as long.
    float minExpiredReloadInterval = 1;
    /// The longest wait between two such reloads, real seconds.
    float maxExpiredReloadInterval = 300;
    /// Reloads for expired addresses in one run; after that the expired addresses are left alone.
    int maxExpiredReloads = 5;

    // ---- state ----
    PromotResponseBodyPromotFlag promotFlag;
    bool hasRetryRequestPromotFlag = false;
    bool hasRetryRequestPromotList = false;
    PromotGameList promotGames;
    PromotGameList promotGames_Installed;
    PromotGameList promotGames_Addition;
    PromotGameList promotInterstitialGames;
    PromotGameList promotFullScreenInterstitialGames;
    PromotGameList promotVideoGames;
    PromotGameList promotBannerResourceReadyGames;
    PromotGameList promotInterstitialResourceReadyGames;
    PromotGameList promotFullScreenInterstitialResourceReadyGames;
    PromotGameList promotVideoResourceReadyGames;
    std::vector<std::shared_ptr<PromotResourceReadyInfo>> unSpeicalItemResourceReadyInfoList;
    std::vector<PromotResourceType> requireAutoFreshResourceTypes;
    float autoFreshResourceTypeTimeLeft = 10;
    std::string nowLoadScene;

    // downloads
    std::vector<PromotResourceInfoLoaderArray> items;
    std::vector<PromotResourceInfoLoader::Ptr> inRequestingInfoLoaderList;
    std::vector<PromotResourceInfoLoader::Ptr> waitingInfoLoaderList;
    std::vector<PromotResourceInfoLoader::Ptr> expiresUrlInfoLoaderList;

    // not-promoted pages
    PromotGameList unPromotGames;
    int unPromotGamesCurrentPage = 1;
    int unPromotGamesPageElementCount = -1;
    /// Failed page requests in a row; retried a few times, then waiting lists get an empty answer.
    int unPromotPageFailures = 0;
    static constexpr int kMaxPageRetries = 3;

    // game-list requests
    std::vector<std::shared_ptr<GetGameInfoRequest>> cacheGetPromotGameInfosCallbacks;
    std::vector<std::shared_ptr<GetGameInfoRequest>> cacheGetUnPromotGameInfosCallbacks;

    // banner and items
    std::vector<engine::Ref<engine::GameObject>> lockBannerItems;
    static bool isBannerWantShowNow;
    static PromotBannerShowOptions preBannerShowOptions;
    engine::Ref<PromotBanner> currentPromotBannerItem;
    engine::Ref<PromotInterstital> currentPromotInterstital;
    engine::Ref<PromotFullScreenInterstital> currentPromotFullScreenInterstital;
    engine::Ref<PromotMoregames> currentPromotMoregames;

    // statistics: collected records and the batches on their way, one per open send
    double preSendClickEventTime = 0;
    double preSendDisplayEventTime = 0;
    std::vector<PromotEventBodyPromotIDs> currentClickEventIds;
    std::vector<PromotEventBodyPromotIDs> currentDisplayedEventIds;
    std::vector<std::shared_ptr<std::vector<PromotEventBodyPromotIDs>>> inSendingClickEventIds;
    std::vector<std::shared_ptr<std::vector<PromotEventBodyPromotIDs>>> inSendingDisplayedEventIds;

    // ---- access ----
    /// The manager: the live one, else one found in the loaded scenes, else (once per run) created from
    /// the template "PromotSystemManagers". Null when none can be had.
    static PromotSystemManagers* Instance();
    /// The live manager or null; never creates one.
    static PromotSystemManagers* Existing();

    std::string bundle();
    void SetBundle(std::string value) { _bundle = std::move(value); }
    PromotPlatformType platform();
    void SetPlatform(PromotPlatformType value) { _platform = value; }
    bool cullInstalledGames() const { return _cullInstalledGames; }
    void SetCullInstallFlag(bool flag);
    bool enablePromot() const { return promotFlag.enable_promote_other; }
    int promotGamesCount() const { return enablePromot() ? int(promotGames.size()) : 0; }
    bool hasLoadPromotGameList() const { return promotGamesCount() > 0; }
    static bool inActioning();
    static void SetDebug(bool flag);
    /// The publisher's store page of the last flag reply.
    const std::string& accountUrl() const { return promotFlag.account_url; }
    /// This game's own store page of the last flag reply.
    const std::string& gameUrl() const { return promotFlag.game_url; }

    // ---- start-up and the promoted list ----
    void Init() { Init(true); }
    void Init(bool forceClearAll);
    void RequestPromotFlagFromServer();
    void RequestPromotListFromServer();
    void CheckAndRemoveInstallGames();
    bool IsInstalled(const PromotGame& game);
    static void RemoveInstallGameFromList(PromotGameList& list, const std::string& gameId);
    static void CullUnMatchResourceTypesGameList(PromotGameList& list, const std::vector<PromotResourceType>& types);

    // ---- downloads ----
    PromotResourceInfoLoader::Ptr GetResourceLoader(bool forceLoad, const PromotResponseBodyResourceInfo* record);
    void StartLoadResourceDatas(const PromotResourceInfoLoader::Ptr& loader) { StartLoadResourceDatas(loader, 0); }
    void StartLoadResourceDatas(const PromotResourceInfoLoader::Ptr& loader, float delay);
    void StartReLoadFailResourceDatas(const PromotResourceInfoLoader::Ptr& loader)
    {
        StartLoadResourceDatas(loader, float(failReconnectDelay));
    }
    void StartLoadNextResourceDatas() { StartLoadNextResourceDatas(false); }
    void StartLoadNextResourceDatas(bool reloadFail);
    void ClampCacheResourceCount();

    // ---- readiness and picks ----
    bool IsResourceReady(bool forceLoad, const PromotGame& game, const std::vector<PromotResourceType>& types);
    bool IsPromotBannerReady();
    bool IsPromotInterstitialReady();
    bool IsPromotFullScreenInterstitialReady();
    bool IsFullScreenInterstitialReady() { return IsPromotFullScreenInterstitialReady(); }
    bool IsPromotVideoReady();
    bool IsPromotResourceReady(std::shared_ptr<PromotResourceReadyInfo>& group, std::vector<PromotResourceType>& types);
    bool IsPromotResourceReady(int gameCount, const std::vector<PromotResourceType>& types);
    PromotGamePtr GetPromotBannerInfo(const PromotGame* cullItem) { return GetPromotBannerInfo(true, cullItem); }
    PromotGamePtr GetPromotBannerInfo(bool requireReady, const PromotGame* cullItem);
    PromotGamePtr GetPromotInterstitialInfo(const PromotGame* cullItem)
    {
        return GetPromotInterstitialInfo(true, cullItem);
    }
    PromotGamePtr GetPromotInterstitialInfo(bool requireReady, const PromotGame* cullItem);
    PromotGamePtr GetPromotFullScreenInterstitialInfo(const PromotGame* cullItem)
    {
        return GetPromotFullScreenInterstitialInfo(true, cullItem);
    }
    PromotGamePtr GetPromotFullScreenInterstitialInfo(bool requireReady, const PromotGame* cullItem);
    PromotGamePtr GetPromotVideoInfo(const PromotGame* cullItem) { return GetPromotVideoInfo(true, cullItem); }
    PromotGamePtr GetPromotVideoInfo(bool requireReady, const PromotGame* cullItem);
    PromotGamePtr GetPromotResourceInfo(std::shared_ptr<PromotResourceReadyInfo>& group,
                                        std::vector<PromotResourceType>& types, const PromotGame* cullItem)
    {
        return GetPromotResourceInfo(group, true, types, cullItem);
    }
    PromotGamePtr GetPromotResourceInfo(std::shared_ptr<PromotResourceReadyInfo>& group, bool requireReady,
                                        std::vector<PromotResourceType>& types, const PromotGame* cullItem);
    std::shared_ptr<PromotResourceReadyInfo> ChechAndGetPromotGameReadyInfo(std::vector<PromotResourceType>& types);
    static bool CheckSameResourceTypesArray(const std::vector<PromotResourceType>& list,
                                            const std::vector<PromotResourceType>& array);
    static bool ContainTargetResourceTypes(const PromotGame& game, const std::vector<PromotResourceType>& types);
    static bool ContainOneTargetResourceType(const std::vector<PromotResourceType>& list,
                                             const std::vector<PromotResourceType>& array);
    void CheckAutoFreshResourceReadyGameList();

    // ---- game-list requests and pages ----
    std::shared_ptr<GetGameInfoRequest> GetPromotGameInfos(engine::GameObject* item,
                                                           GetGameInfoRequest::Callback callback);
    std::shared_ptr<GetGameInfoRequest> GetUnPromotGameInfos(engine::GameObject* item,
                                                             GetGameInfoRequest::Callback callback, int startIndex);
    void RequestUnPromotListFromServer();
    bool HasReachUnPromotListEnd() const { return unPromotGamesCurrentPage == -1; }

    // ---- display control ----
    void ShowBannerAd() { ShowBannerAd(preBannerShowOptions); }
    void ShowBannerAd(const PromotBannerShowOptions& options);
    void LoadBanner(const PromotBannerShowOptions& options) { ShowBannerAd(options); }
    void LoadBanner(const PromotBannerShowOptions& options, bool hide);
    void HideBannerAd();
    void DestroyBannerAd();
    static void LockBanner(engine::GameObject* object);
    static void UnLockBanner(engine::GameObject* object);
    static bool IsInShowingBanner();
    static std::string GetOptionsInfo(const PromotBannerShowOptions& options);
    void ShowInterstitialAds();
    void ShowFullScreenInterstitialAds();
    bool OpenGameMarketPage();
    bool OpenPromotMoreGames(bool isPublisher);
    /// Closes the more-games window.
    void ClosePromotMoreGames();
    bool InShowingPromotMoregames() const;
    bool InShowingInterstitalTypePromotItem() const;
    /// House interstitials and full-screen house interstitials shown so far.
    int ShownInterstitials() const { return shownInterstitials_; }
    int ShownFullScreenInterstitials() const { return shownFullScreen_; }
    /// Forces the readiness of the house ads for demos and tests of the ads facade, whatever the
    /// downloads say; false gives the decision back to the downloads.
    void SetHouseInterstitialsReady(bool house, bool fullScreen);
    void SetPromotBannerReady(bool ready);

    // ---- statistics ----
    /// Collects the shown resources of `game` as one click record and tries to send.
    void AddClickEvent(const PromotGame& game, const std::vector<std::string>& shownResourceIds);
    void AddDisplayedEvent(const PromotGame& game, const std::vector<std::string>& shownResourceIds,
                           bool checkSendCondition = false);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PromotSystemManagers>& t);

private:
    using Func = PromotGamePtr (PromotSystemManagers::*)(bool, const PromotGame*);
    bool IsPromotReady(const PromotGameList& readyList, Func pick);
    PromotGamePtr GetPromotInfo(PromotGameList& readyList, const PromotGameList& considered, bool requireReady,
                                const std::vector<PromotResourceType>& types, const PromotGame* cullItem);
    void CheckResourceReady(PromotGameList& readyList, const PromotGameList& considered, int limit,
                            const std::vector<PromotResourceType>& types);
    void OnPromotListArrived(const PromotResponseBodyOnPromotGames& reply);
    void OnUnPromotPage(const PromotResponseBodyUnPromotGames& reply);
    void OnUnPromotPageFailed(const std::string& failure);
    void RequestAdditionResources(const PromotGameList& taken);
    void OnAdditionResources(const PromotResponseBodyAdditionPromotGames& reply);
    void ServePromotGameRequests();
    void ServeUnPromotGameRequests(bool answerWithEnd);
    engine::Routine DownloadRoutine(PromotResourceInfoLoader::Ptr loader, float delay);
    void OnDownloadEnded(const PromotResourceInfoLoader::Ptr& loader, const std::string& error,
                         const std::string& replyText);
    void TrySendEvents(bool click);
    void MarkForRefresh(PromotResourceType type);
    void StopDownload(const PromotResourceInfoLoader::Ptr& loader);

    engine::Behaviour* StatisticsHost();

    engine::Ref<PromotStatisticsHost> statisticsHost_;
    bool pendingExpiredReload_ = false;
    bool forceBannerReady_ = false;
    bool forceInterstitialReady_ = false;
    bool forceFullScreenReady_ = false;
    int shownInterstitials_ = 0;
    int shownFullScreen_ = 0;
    double lastExpiredReload_ = -1e9;
    int expiredReloads_ = 0;  // in this run; Init does not reset it
    void RunExpiredReload();
};

}  // namespace PromotSystem
