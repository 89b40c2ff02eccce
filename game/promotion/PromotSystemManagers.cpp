/*
 * Fetches the promoted and not-promoted game lists, downloads their resources and hands out games
 * to banners, interstitials, videos and scroll lists. Init starts a chain: the flag reply asks for
 * the promoted list, whose arrival asks for the first not-promoted page. Readiness checks also
 * start the downloads they find missing, and finished downloads are picked up by a timed check in
 * Update. Requests from scroll lists queue until games are there. Requests and downloads are
 * coroutines of the manager, which Init stops before it resets the state; statistics have their
 * own host.
 */
#include "game/promotion/PromotSystemManagers.h"

#include <algorithm>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/FileSystem.h"
#include "game/core/RunOnceFlags.h"
#include "game/promotion/PromotBanner.h"
#include "game/promotion/PromotCache.h"
#include "game/promotion/PromotDebug.h"
#include "game/promotion/PromotFullScreenInterstital.h"
#include "game/promotion/PromotInterstital.h"
#include "game/promotion/PromotMoregames.h"
#include "game/promotion/PromotPlatForm.h"
#include "game/promotion/ServerConnector.h"

namespace PromotSystem {

// What was last asked for, not what is on screen: a locked banner stays wanted, so that the
// release of the last lock can bring it back.
bool PromotSystemManagers::isBannerWantShowNow = false;
// Options of the last load. ShowBannerAd reuses the present banner if it is asked for the same
// ones again.
PromotBannerShowOptions PromotSystemManagers::preBannerShowOptions;

namespace {

constexpr const char* kName = "PromotSystemManagers";

const char* TrueFalse(bool b)
{
    return b ? "True" : "False";
}

std::string ActiveSceneName()
{
    engine::SceneManager* scenes = engine::SceneManager::Get();
    return scenes ? scenes->GetActiveScene().name : std::string();
}

// An empty reference and an object already destroyed both count as gone.
bool Alive(const engine::Ref<engine::GameObject>& object)
{
    return object && !object->IsDestroyed();
}

void Guarded(const std::string& what, const std::function<void()>& call)
{
    PromotDebug::CallGuarded(what, call);
}

// Each game is copied into a shared object of its own, so it outlives the reply. Lists that are
// built from one another then hold the same objects, and new resources set on a game show in all
// of them.
PromotGameList ToList(const std::vector<PromotGame>& games)
{
    PromotGameList list;
    list.reserve(games.size());
    for (const PromotGame& game : games) list.push_back(std::make_shared<PromotGame>(game));
    return list;
}

}  // namespace

// ---------------------------------------------------------------- access and lifecycle

PromotSystemManagers* PromotSystemManagers::Existing()
{
    // May be null. The static banner calls use this rather than Instance(), so that locking or
    // asking about a banner does not bring a manager into being.
    return m_instance.Get();
}

PromotSystemManagers* PromotSystemManagers::Instance()
{
    return RunOnceFlags::FindOrCreateOnce(m_instance, kName, true);
}

void PromotSystemManagers::Awake()
{
    wSingleton<PromotSystemManagers>::Awake();
    // Another manager may already hold the place; then this one must neither claim the name nor be
    // kept across scenes.
    if (m_instance.Get() != this) return;
    RunOnceFlags::Claim(kName);
    engine::DontDestroyOnLoad(GetGameObject());
}

void PromotSystemManagers::Start()
{
    engine::DontDestroyOnLoad(GetGameObject());
    PromotDebug::SetDebug(debugFlag);
    // The full start: settings are loaded again and the request chain begins with the flag.
    Init(true);
}

void PromotSystemManagers::Update()
{
    if (!m_instance) m_instance = this;
    const std::string active = ActiveSceneName();
    // The first frame just records the scene, so that the start of the game does not count as a
    // scene change.
    if (nowLoadScene.empty()) nowLoadScene = active;
    // The call stores the new scene name before anything else, so it runs once per change.
    if (nowLoadScene != active) CheckAndRemoveInstallGames();
    if (pendingExpiredReload_) RunExpiredReload();
    CheckAutoFreshResourceReadyGameList();
}

// Called each frame while a reload is pending. Until the wait is over it returns with the flag
// still set and so tries again next frame. The number of reloads and the time of the last one are
// not reset by Init, or the waits could not grow from one reload to the next.
void PromotSystemManagers::RunExpiredReload()
{
    if (expiredReloads_ >= maxExpiredReloads) {
        pendingExpiredReload_ = false;
        engine::Log::Warning("PromotSystemManagers: addresses still expired after " + std::to_string(expiredReloads_) +
                                 " reloads; no more reloads for them in this run",
                             this);
        return;
    }
    // The wait doubles with every reload of the run, up to the cap.
    double wait = std::max(0.0f, minExpiredReloadInterval);
    // With a minimum of 30, a cap of 100 and two reloads done, the wait goes 30, 60, 120 and is
    // then cut to 100. The loop stops once the cap is passed, so a high count cannot make the
    // value run away.
    for (int i = 0; i < expiredReloads_ && wait < maxExpiredReloadInterval; ++i) wait *= 2.0;
    wait = std::min(wait, double(maxExpiredReloadInterval));
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    if (now - lastExpiredReload_ < wait) return;
    pendingExpiredReload_ = false;
    lastExpiredReload_ = now;
    ++expiredReloads_;
    Init(false);
}

std::string PromotSystemManagers::bundle()
{
    // An identifier filled in beforehand wins; the application's own is used only when the field
    // is empty.
    if (_bundle.empty()) _bundle = engine::Application::Identifier();
    return _bundle;
}

PromotPlatformType PromotSystemManagers::platform()
{
    // A platform set beforehand is kept. Otherwise whatever is not iOS counts as Android, the
    // editor included.
    if (_platform == PromotPlatformType::Unknown)
        _platform = engine::Application::IsIOS() ? PromotPlatformType::IOS : PromotPlatformType::Android;
    return _platform;
}

void PromotSystemManagers::SetCullInstallFlag(bool flag)
{
    if (flag != _cullInstalledGames)
        PromotDebug::PrintMessage(std::string("Change cullInstalledGames from :") + TrueFalse(_cullInstalledGames) +
                                  " -> To " + TrueFalse(flag));
    _cullInstalledGames = flag;
}

bool PromotSystemManagers::inActioning()
{
    return ServerConnector::inActioning();
}

void PromotSystemManagers::SetDebug(bool flag)
{
    PromotDebug::SetDebug(flag);
}

// Resets the manager and starts its requests again. With forceClearAll the flag and all loaders
// are dropped and the chain begins at the flag request. Without it the flag and the finished
// downloads are kept, and just the promoted list is asked for again, as after expired addresses or
// when no promoted game is left.
void PromotSystemManagers::Init(bool forceClearAll)
{
    // Comes first, so that no old routine can write into the lists that are emptied below.
    StopAllCoroutines();
    // The stopped routines never run their ends: nothing else may still count as running.
    ServerConnector::ResetActioning();
    if (forceClearAll) {
        ServerConnector::LoadSettings();
        ClampCacheResourceCount();
        simulateInstallInEditor = false;
    }
    autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
    requireAutoFreshResourceTypes.clear();
    PromotItem::Destroy(currentPromotBannerItem);
    PromotItem::Destroy(currentPromotInterstital);
    PromotItem::Destroy(currentPromotFullScreenInterstital);
    PromotItem::Destroy(currentPromotMoregames);
    if (forceClearAll) promotFlag = PromotResponseBodyPromotFlag();
    // Each initialisation allows one retry of the flag request and one of the list request.
    hasRetryRequestPromotFlag = hasRetryRequestPromotList = false;
    for (PromotGameList* list : {&promotGames, &promotInterstitialGames, &promotFullScreenInterstitialGames,
                                 &promotVideoGames, &promotBannerResourceReadyGames,
                                 &promotInterstitialResourceReadyGames, &promotFullScreenInterstitialResourceReadyGames,
                                 &promotVideoResourceReadyGames, &promotGames_Installed, &promotGames_Addition})
        list->clear();
    // The groups themselves stay, since callers keep shared pointers to them; only their ready
    // games are emptied.
    for (auto& group : unSpeicalItemResourceReadyInfoList) group->resourceReadyGames.clear();
    // Pages are counted from 1. The page size stays unknown, as -1, until the first page with
    // games arrives.
    unPromotGamesCurrentPage = 1;
    unPromotGamesPageElementCount = -1;
    unPromotGames.clear();
    unPromotPageFailures = 0;
    inRequestingInfoLoaderList.clear();
    waitingInfoLoaderList.clear();
    expiresUrlInfoLoaderList.clear();
    for (PromotResourceInfoLoaderArray& group : items) {
        if (forceClearAll) {
            group.loaders.clear();
            continue;
        }
        // The routines of unfinished loaders were stopped above, so they could not go on. Dropping
        // them lets GetResourceLoader build new ones from the new list, with its current
        // addresses. Finished ones keep their data and need no second download.
        std::erase_if(group.loaders,
                      [](const auto& l) { return !l || l->state != PromotResourceInfoLoaderState::Success; });
    }
    lockBannerItems.clear();
    isBannerWantShowNow = false;
    preBannerShowOptions = PromotBannerShowOptions();
    // Statistics are kept across re-initialisations: their sends run on a host of their own, so
    // stopping the manager's routines neither loses a batch nor sends one twice.
    cacheGetPromotGameInfosCallbacks.clear();
    cacheGetUnPromotGameInfosCallbacks.clear();
    if (forceClearAll)
        RequestPromotFlagFromServer();
    else
        RequestPromotListFromServer();
}

// ---------------------------------------------------------------- flag and promoted list

void PromotSystemManagers::RequestPromotFlagFromServer()
{
    PromotDebug::PrintMessage("RequestPromotFlagFromServer:");
    engine::Ref<PromotSystemManagers> self(this);
    StartCoroutine(ServerConnector::RequestGamePromotFlag(
        bundle(), platform(),
        [self](std::shared_ptr<PromotResponseBodyPromotFlag> reply) {
            if (!self) return;
            PromotDebug::PrintMessage("RequestPromotFlagSuccess:" + reply->ResponeState());
            self->promotFlag = *reply;
            // The start event is sent on the side: its outcome is only logged, and the list
            // request below does not wait for it.
            self->StartCoroutine(ServerConnector::SendGameStartEvent(
                self->bundle(), self->platform(),
                [](std::shared_ptr<PromotResponseBodyMessage> r) {
                    PromotDebug::PrintMessage("SendGameStartEventSuccess:" + r->ToString());
                },
                [](const std::string& e) { PromotDebug::LogError("SendGameStartEventFail:" + e); }, false));
            self->RequestPromotListFromServer();
        },
        [self](const std::string& failure) {
            if (!self) return;
            PromotDebug::LogError("RequestPromotFlagFail:" + failure);
            if (self->hasRetryRequestPromotFlag) return;
            // Set before the failure text is looked at. A text with both \"code\" and \"2001\"
            // ends the chain here; other failures get one more try, and a second failure stops at
            // the test above.
            self->hasRetryRequestPromotFlag = true;
            if (!failure.empty() && failure.find("code") != std::string::npos &&
                failure.find("2001") != std::string::npos)
                return;
            PromotDebug::PrintMessage("Retry RequestPromotFlagFromServer");
            self->RequestPromotFlagFromServer();
        }));
}

void PromotSystemManagers::RequestPromotListFromServer()
{
    PromotDebug::PrintMessage("RequestPromotListFromServer:");
    engine::Ref<PromotSystemManagers> self(this);
    // Shared by a request that failed and by one that is not sent because promotion is off. In the
    // second case enablePromot() is false, so the failure is logged without a retry.
    auto failed = [self](const std::string& failure) {
        if (!self) return;
        PromotDebug::LogError("RequestPromotListFail:" + failure);
        if (self->enablePromot() && !self->hasRetryRequestPromotList) {
            self->hasRetryRequestPromotList = true;
            PromotDebug::PrintMessage("Retry RequestPromotListFromServer");
            self->RequestPromotListFromServer();
        }
    };
    if (!enablePromot()) {
        failed(PromotDebug::HasDisablePromot);
        return;
    }
    StartCoroutine(ServerConnector::RequestPromotGameList(
        bundle(), platform(),
        [self](std::shared_ptr<PromotResponseBodyOnPromotGames> reply) {
            if (self) Guarded("Callback Excute Error:", [&] { self->OnPromotListArrived(*reply); });
        },
        failed, promotListResourceTypes));
}

// Builds all promoted lists from one reply. The order matters: installed games are taken out
// first, the lists per display are derived from what is left, the ready lists are emptied, and
// then the readiness checks start the downloads. Waiting scroll lists are served before the first
// not-promoted page is asked for.
void PromotSystemManagers::OnPromotListArrived(const PromotResponseBodyOnPromotGames& reply)
{
    promotGames.clear();
    promotGames_Installed.clear();
    promotGames = ToList(reply.inner_games);
    // Games from inner_games stay ahead of those from ext_games. Position counts, because
    // CheckResourceReady lets just the first few games start downloads.
    for (PromotGamePtr& game : ToList(reply.ext_games)) promotGames.push_back(std::move(game));
    PromotDebug::PrintMessage("RequestPromotListSuccess:" + reply.ResponeState() +
                              ", game count:" + std::to_string(promotGames.size()));
    if (cullInstalledGames()) {
        PromotGameList kept;
        // Installed games are set aside rather than dropped: OnUnPromotPage looks for one
        // replacement for each of them.
        for (PromotGamePtr& game : promotGames) (IsInstalled(*game) ? promotGames_Installed : kept).push_back(game);
        promotGames = std::move(kept);
    }
    promotInterstitialGames.clear();
    for (const PromotGamePtr& game : promotGames)
        if (game->interstitial) promotInterstitialGames.push_back(game);
    // If no game is marked for interstitials, all promoted games are candidates. Of 10 games with
    // 3 marked, the lists below start from 3; with none marked, from 10.
    if (promotInterstitialGames.empty()) promotInterstitialGames = promotGames;
    promotFullScreenInterstitialGames = promotInterstitialGames;
    promotVideoGames = promotInterstitialGames;
    // The three lists start out equal and part here, as each keeps only the games that have its
    // own resource types.
    CullUnMatchResourceTypesGameList(promotInterstitialGames, promotInterstitialResourceTypes);
    CullUnMatchResourceTypesGameList(promotFullScreenInterstitialGames, promotFullScreenInterstitialResourceTypes);
    CullUnMatchResourceTypesGameList(promotVideoGames, promotVideoResourceTypes);
    // The ready lists must be emptied: CheckResourceReady takes a list of the same length as its
    // source for complete and would keep games of the previous reply.
    promotBannerResourceReadyGames.clear();
    promotInterstitialResourceReadyGames.clear();
    promotFullScreenInterstitialResourceReadyGames.clear();
    promotVideoResourceReadyGames.clear();
    // Called for their side effect. With the ready lists empty, each check goes on to its pick,
    // which starts the missing downloads; the answers are not needed.
    IsPromotBannerReady();
    IsPromotInterstitialReady();
    IsPromotFullScreenInterstitialReady();
    IsPromotVideoReady();
    // Lists that asked before the games arrived get them now.
    ServePromotGameRequests();
    RequestUnPromotListFromServer();
}

void PromotSystemManagers::CheckAndRemoveInstallGames()
{
    nowLoadScene = ActiveSceneName();
    if (!cullInstalledGames()) return;
    if (!enablePromot() || promotGames.empty()) {
        PromotDebug::PrintMessage(std::string("CheckAndRemoveInstallGameCount :  enablePromot -> ") +
                                  TrueFalse(enablePromot()) + " -> promotGames count -> " +
                                  std::to_string(promotGames.size()));
        return;
    }
    // The ids are gathered before anything is removed, because the removal changes promotGames,
    // the list walked here. It also means that each game is asked about once, and all eight lists
    // drop the same games.
    std::vector<std::string> ids;
    for (const PromotGamePtr& game : promotGames)
        if (IsInstalled(*game)) ids.push_back(game->game_id);
    // A simulated installation lasts for one such check.
    simulateInstallInEditor = false;
    for (const std::string& id : ids)
        for (PromotGameList* list :
             {&promotGames, &promotBannerResourceReadyGames, &promotInterstitialGames,
              &promotInterstitialResourceReadyGames, &promotFullScreenInterstitialGames,
              &promotFullScreenInterstitialResourceReadyGames, &promotVideoGames, &promotVideoResourceReadyGames})
            RemoveInstallGameFromList(*list, id);
    PromotDebug::PrintMessage("CheckAndRemoveInstallGames : Remove Count :" + std::to_string(ids.size()));
    // If the last promoted game has gone, a partial restart asks for a new list and keeps the
    // finished downloads.
    if (!ids.empty() && promotGames.empty()) {
        PromotDebug::LogError("CheckAndRemoveInstallGames : Empty Game List -->  Init :");
        Init(false);
    }
}

bool PromotSystemManagers::IsInstalled(const PromotGame& game)
{
    if (simulateInstallInEditor && engine::Application::IsEditor()) {
        // The simulated answer is random, so two questions about one game can differ. Callers that
        // need one answer for several lists have to keep it.
        if (engine::Random::Global().Range(0, 4) == 0) {
            PromotDebug::PrintMessage("Simulate " + game.name + " is Installed");
            return true;
        }
        return false;
    }
    return PromotPlatForm::IsInstalled(game);
}

void PromotSystemManagers::RemoveInstallGameFromList(PromotGameList& list, const std::string& gameId)
{
    std::erase_if(list, [&](const PromotGamePtr& g) { return g && g->game_id == gameId; });
}

void PromotSystemManagers::CullUnMatchResourceTypesGameList(PromotGameList& list,
                                                            const std::vector<PromotResourceType>& types)
{
    // No types means no filter. Otherwise a game must have a resource for each listed type to
    // stay, and null entries are dropped.
    if (types.empty()) return;
    std::erase_if(list, [&](const PromotGamePtr& g) { return !g || !ContainTargetResourceTypes(*g, types); });
}

// ---------------------------------------------------------------- downloads

void PromotSystemManagers::ClampCacheResourceCount()
{
    PromotCache::ClaimCachesDirFiles(maxVideoCacheResourceCount, maxImageCacheResourceCount);
}

// Finds or makes the loader for a resource and sets it going. With forceLoad off, a resource
// without a loader gives null and nothing is started. An existing loader is handed to
// StartLoadResourceDatas in both cases, so a readiness check also gives a failed download another
// try. A finished loader passes through unchanged, unless the record now has another md5.
PromotResourceInfoLoader::Ptr PromotSystemManagers::GetResourceLoader(bool forceLoad,
                                                                      const PromotResponseBodyResourceInfo* record)
{
    if (!record) return nullptr;
    if (!record->ResourceNameIsSafe()) {
        // The file name would come from the service: only names the cache can hold safely are taken.
        PromotDebug::LogError("Refused resource with an unsafe id or extension:" + record->ToString());
        return nullptr;
    }
    auto& loaders = PromotResourceInfoLoaderArray::GetLoaders(items, record->resource_type);
    const int at = PromotResourceInfoLoader::IndexOf(loaders, *record);
    PromotResourceInfoLoader::Ptr loader;
    if (at < 0) {
        if (!forceLoad) return nullptr;
        loader = std::make_shared<PromotResourceInfoLoader>(*record);
        loaders.push_back(loader);
    } else {
        loader = loaders[size_t(at)];
        if (loader->resourceInfo.md5 != record->md5) {
            // A running download of the old content must not finish into the new record.
            StopDownload(loader);
            loader->ResetInfo(*record);
        }
    }
    StartLoadResourceDatas(loader, 0);
    return loader;
}

// Takes the loader out of both queues as well, so that its slot is free and it can be started
// afresh with the new record.
void PromotSystemManagers::StopDownload(const PromotResourceInfoLoader::Ptr& loader)
{
    if (loader->download) StopCoroutine(loader->download);
    loader->download = {};
    PromotResourceInfoLoader::RemoveWithCheck(inRequestingInfoLoaderList, loader);
    PromotResourceInfoLoader::RemoveWithCheck(waitingInfoLoaderList, loader);
}

// The single gate to a download. Finished or running loaders are left alone. At the limit the
// loader is parked in the waiting list: with a maximum of 3 and 3 running, a fourth waits until
// OnDownloadEnded frees a slot. A maximum of 0 or less means no limit.
void PromotSystemManagers::StartLoadResourceDatas(const PromotResourceInfoLoader::Ptr& loader, float delay)
{
    if (!loader || loader->state == PromotResourceInfoLoaderState::Success) return;
    // The state is not enough on its own, as a parked loader is marked as waiting for its request
    // too; being in the running list decides.
    if (loader->InRequesting() && PromotResourceInfoLoader::Contains(inRequestingInfoLoaderList, loader)) return;
    if (maxResourceLoading > 0 && int(inRequestingInfoLoaderList.size()) >= maxResourceLoading) {
        loader->state = PromotResourceInfoLoaderState::DelayInRequesting;
        PromotResourceInfoLoader::AddWithCheck(waitingInfoLoaderList, loader);
        return;
    }
    PromotResourceInfoLoader::RemoveWithCheck(waitingInfoLoaderList, loader);
    // Listed as running before the routine starts, so OnDownloadEnded finds the entry to remove
    // however soon the routine ends.
    PromotResourceInfoLoader::AddWithCheck(inRequestingInfoLoaderList, loader);
    loader->state =
        delay > 0 ? PromotResourceInfoLoaderState::DelayInRequesting : PromotResourceInfoLoaderState::InRequesting;
    loader->download = StartCoroutine(DownloadRoutine(loader, delay));
}

// Tries the cached file first and falls back to the network if it is absent, empty or has another
// md5. The loader is taken by value so that the coroutine frame owns a share of it across the
// waits, even if the lists drop it meanwhile.
engine::Routine PromotSystemManagers::DownloadRoutine(PromotResourceInfoLoader::Ptr loader, float delay)
{
    if (delay > 0) {
        loader->state = PromotResourceInfoLoaderState::DelayInRequesting;
        co_await engine::WaitForSeconds(delay);
    }
    loader->state = PromotResourceInfoLoaderState::InRequesting;
    const std::string cached = loader->GetCachesDirFilePath();
    std::string error;
    std::string replyText;
    if (!cached.empty()) {
        auto request = engine::WebRequest::Get(PromotCache::filePathHead + cached);
        co_await request->Send();
        std::vector<uint8_t> bytes = request->IsSuccess() ? request->TakeBytes() : std::vector<uint8_t>();
        if (!bytes.empty() && PromotResourceInfoLoader::CheckMd5(bytes, loader->resourceInfo.md5)) {
            loader->SetData(std::move(bytes));
        } else {
            // A cached file that no longer matches its record is dropped and fetched again.
            PromotDebug::LogError("Cached file does not match its record, fetching again:" + cached);
            PromotCache::DeleteCacheFile(loader->resourceInfo.GetCacheFileName());
        }
    }
    if (loader->state != PromotResourceInfoLoaderState::Success) {
        auto request = engine::WebRequest::Get(loader->resourceInfo.url);
        co_await request->Send();
        // Error and reply text are read before TakeBytes takes the body out of the request.
        // OnDownloadEnded needs both to recognise an expired address.
        error = request->Error();
        replyText = request->Text();
        std::vector<uint8_t> bytes = request->IsSuccess() ? request->TakeBytes() : std::vector<uint8_t>();
        // A failed request passes on an empty buffer. The state that the loader has afterwards
        // decides how OnDownloadEnded treats it.
        loader->SetData(std::move(bytes), true);
    }
    // The routine is about to end, so its handle is cleared; StopDownload would otherwise try to
    // stop a routine that is over.
    loader->download = {};
    OnDownloadEnded(loader, error, replyText);
}

// Settles a finished download. A success marks its resource type for the next timed check; a
// failure puts the loader at the head of the waiting list. Either way the loader leaves the
// running list before another one is started, because the limit is tested against the length of
// that list.
void PromotSystemManagers::OnDownloadEnded(const PromotResourceInfoLoader::Ptr& loader, const std::string& error,
                                           const std::string& replyText)
{
    if (loader->state == PromotResourceInfoLoaderState::Success)
        MarkForRefresh(loader->resourceInfo.resource_type);
    else if (!PromotResourceInfoLoader::Contains(waitingInfoLoaderList, loader))
        waitingInfoLoaderList.insert(waitingInfoLoaderList.begin(), loader);
    PromotResourceInfoLoader::RemoveWithCheck(inRequestingInfoLoaderList, loader);
    // Both the code in the error and the key word in the reply must match. An empty code turns the
    // test off, since an empty string would be found in every error.
    const bool expired = !expireErrorCode.empty() && error.find(expireErrorCode) != std::string::npos &&
                         replyText.find(expireErrorKeyWord) != std::string::npos;
    if (expired) {
        PromotResourceInfoLoader::AddWithCheck(expiresUrlInfoLoaderList, loader);
        // Fresh addresses come with the promoted list; reloads are spaced so a service that keeps
        // sending expired addresses is not asked again in a tight loop.
        if (int(expiresUrlInfoLoaderList.size()) >= maxExpiresResourceUrlCount) pendingExpiredReload_ = true;
        return;
    }
    StartLoadNextResourceDatas(false);
}

void PromotSystemManagers::StartLoadNextResourceDatas(bool reloadFail)
{
    if (waitingInfoLoaderList.empty()) return;
    if (maxResourceLoading > 0 && int(inRequestingInfoLoaderList.size()) >= maxResourceLoading) return;
    if (reloadFail) {
        StartLoadResourceDatas(waitingInfoLoaderList.front(), 0);
        return;
    }
    // The first waiting loader that has not failed, so failed ones at the head never hold the queue.
    for (const PromotResourceInfoLoader::Ptr& loader : waitingInfoLoaderList)
        if (loader->state != PromotResourceInfoLoaderState::Failed) {
            // StartLoadResourceDatas removes the loader from the list walked here, which would
            // leave the loop reference dangling. Hence the copy of the pointer, and the return
            // straight after the call.
            PromotResourceInfoLoader::Ptr next = loader;
            StartLoadResourceDatas(next, 0);
            return;
        }
}

// A type is noted once, however many of its downloads end before the next check.
void PromotSystemManagers::MarkForRefresh(PromotResourceType type)
{
    if (std::find(requireAutoFreshResourceTypes.begin(), requireAutoFreshResourceTypes.end(), type) ==
        requireAutoFreshResourceTypes.end())
        requireAutoFreshResourceTypes.push_back(type);
}

// ---------------------------------------------------------------- readiness and picks

bool PromotSystemManagers::IsResourceReady(bool forceLoad, const PromotGame& game,
                                           const std::vector<PromotResourceType>& types)
{
    // The loop does not stop at the first missing resource, so that one call starts the downloads
    // for all the types.
    bool ready = true;
    for (PromotResourceType type : types) {
        const PromotResponseBodyResourceInfo* resource = game.GetResource(type, false);
        PromotResourceInfoLoader::Ptr loader = GetResourceLoader(forceLoad, resource);
        if (!loader || loader->state != PromotResourceInfoLoaderState::Success) ready = false;
    }
    return ready;
}

// Rebuilds the ready list from the games considered. The limit restricts who may start new
// downloads: with 3, the games at 0 to 2 do, and later ones count as ready only if their loaders
// already exist and have finished. A limit of 0 or less lets all of them load.
void PromotSystemManagers::CheckResourceReady(PromotGameList& readyList, const PromotGameList& considered, int limit,
                                              const std::vector<PromotResourceType>& types)
{
    if (readyList.size() == considered.size()) return;
    readyList.clear();
    for (size_t i = 0; i < considered.size(); ++i)
        if (considered[i] && IsResourceReady(limit <= 0 || int(i) < limit, *considered[i], types))
            readyList.push_back(considered[i]);
}

// Picks a random game, and on the way brings the ready list up to date. Ready games are preferred;
// if there are none, requireReady gives null, while without it a game that is still loading may be
// returned. cullItem is the game to avoid, such as the one on show.
PromotGamePtr PromotSystemManagers::GetPromotInfo(PromotGameList& readyList, const PromotGameList& considered,
                                                  bool requireReady, const std::vector<PromotResourceType>& types,
                                                  const PromotGame* cullItem)
{
    CheckResourceReady(readyList, considered, preLoadPromotInterstitialResourceCount, types);
    const PromotGameList& from = (requireReady || !readyList.empty()) ? readyList : considered;
    if (from.empty()) return nullptr;
    // A lone game is returned even if it is the one to avoid: showing it again is better than
    // showing nothing.
    if (from.size() == 1) return from[0];
    // Worked on as a copy, so that leaving out cullItem does not take it from the ready list.
    PromotGameList candidates = from;
    if (cullItem && !cullItem->game_id.empty()) {
        auto it = std::find_if(candidates.begin(), candidates.end(),
                               [&](const auto& g) { return g->game_id == cullItem->game_id; });
        if (it != candidates.end()) candidates.erase(it);
    }
    const size_t n = candidates.size();
    if (n == 0) return nullptr;
    const size_t r = size_t(engine::Random::Global().Range(0, int(n) * 100));
    // The remainder brings the number into range: with 3 candidates, 250 gives 250 % 3 = 1.
    return candidates[r % n];
}

// One ready game is enough for an answer without further work. With an empty list the pick is run
// for its side effects too: it starts the missing downloads and rebuilds the list.
bool PromotSystemManagers::IsPromotReady(const PromotGameList& readyList, Func pick)
{
    if (!enablePromot()) return false;
    return !readyList.empty() || (this->*pick)(true, nullptr) != nullptr;
}

bool PromotSystemManagers::IsPromotBannerReady()
{
    // The forced flag answers before enablePromot() is asked, so it holds with promotion off and
    // with no game loaded.
    if (forceBannerReady_) return true;
    return IsPromotReady(promotBannerResourceReadyGames, &PromotSystemManagers::GetPromotBannerInfo);
}
bool PromotSystemManagers::IsPromotInterstitialReady()
{
    if (forceInterstitialReady_) return true;
    return IsPromotReady(promotInterstitialResourceReadyGames, &PromotSystemManagers::GetPromotInterstitialInfo);
}
bool PromotSystemManagers::IsPromotFullScreenInterstitialReady()
{
    if (forceFullScreenReady_) return true;
    return IsPromotReady(promotFullScreenInterstitialResourceReadyGames,
                         &PromotSystemManagers::GetPromotFullScreenInterstitialInfo);
}
bool PromotSystemManagers::IsPromotVideoReady()
{
    return IsPromotReady(promotVideoResourceReadyGames, &PromotSystemManagers::GetPromotVideoInfo);
}

PromotGamePtr PromotSystemManagers::GetPromotBannerInfo(bool requireReady, const PromotGame* cullItem)
{
    return GetPromotInfo(promotBannerResourceReadyGames, promotGames, requireReady, promotBannerResourceTypes,
                         cullItem);
}
PromotGamePtr PromotSystemManagers::GetPromotInterstitialInfo(bool requireReady, const PromotGame* cullItem)
{
    return GetPromotInfo(promotInterstitialResourceReadyGames, promotInterstitialGames, requireReady,
                         promotInterstitialResourceTypes, cullItem);
}
PromotGamePtr PromotSystemManagers::GetPromotFullScreenInterstitialInfo(bool requireReady, const PromotGame* cullItem)
{
    return GetPromotInfo(promotFullScreenInterstitialResourceReadyGames, promotFullScreenInterstitialGames,
                         requireReady, promotFullScreenInterstitialResourceTypes, cullItem);
}
PromotGamePtr PromotSystemManagers::GetPromotVideoInfo(bool requireReady, const PromotGame* cullItem)
{
    return GetPromotInfo(promotVideoResourceReadyGames, promotVideoGames, requireReady, promotVideoResourceTypes,
                         cullItem);
}

// Finds the shared group for a set of resource types, or adds one. The caller's own vector is
// sorted in place, so the same types in another order lead to the same group and later comparisons
// match as they stand.
std::shared_ptr<PromotResourceReadyInfo> PromotSystemManagers::ChechAndGetPromotGameReadyInfo(
    std::vector<PromotResourceType>& types)
{
    if (types.size() > 1) std::sort(types.begin(), types.end());
    for (auto it = unSpeicalItemResourceReadyInfoList.rbegin(); it != unSpeicalItemResourceReadyInfoList.rend(); ++it)
        if (CheckSameResourceTypesArray((*it)->resourceTypes, types)) return *it;
    auto group = std::make_shared<PromotResourceReadyInfo>();
    group->resourceTypes = types;
    unSpeicalItemResourceReadyInfoList.push_back(group);
    return group;
}

bool PromotSystemManagers::IsPromotResourceReady(std::shared_ptr<PromotResourceReadyInfo>& group,
                                                 std::vector<PromotResourceType>& types)
{
    if (types.empty() || !enablePromot()) return false;
    // The caller's group is kept while its types still match, which saves the search. With other
    // types it is exchanged for the right one, and the caller's pointer is updated.
    if (!group || !CheckSameResourceTypesArray(group->resourceTypes, types))
        group = ChechAndGetPromotGameReadyInfo(types);
    return !group->resourceReadyGames.empty() || GetPromotResourceInfo(group, true, types, nullptr) != nullptr;
}

PromotGamePtr PromotSystemManagers::GetPromotResourceInfo(std::shared_ptr<PromotResourceReadyInfo>& group,
                                                          bool requireReady, std::vector<PromotResourceType>& types,
                                                          const PromotGame* cullItem)
{
    if (types.empty()) return nullptr;
    if (!group || !CheckSameResourceTypesArray(group->resourceTypes, types))
        group = ChechAndGetPromotGameReadyInfo(types);
    return GetPromotInfo(group->resourceReadyGames, promotGames, requireReady, types, cullItem);
}

// Makes the first gameCount promoted games load and tells whether they are complete. The loop runs
// on after a miss so that all their downloads start; with no games to look at, the answer is true.
bool PromotSystemManagers::IsPromotResourceReady(int gameCount, const std::vector<PromotResourceType>& types)
{
    bool ready = true;
    for (size_t i = 0; i < promotGames.size() && int(i) < gameCount; ++i)
        if (!IsResourceReady(true, *promotGames[i], types)) ready = false;
    return ready;
}

bool PromotSystemManagers::CheckSameResourceTypesArray(const std::vector<PromotResourceType>& list,
                                                       const std::vector<PromotResourceType>& array)
{
    // Order counts here: the same types in another order are unequal until both sides have been
    // sorted.
    return list == array;
}

bool PromotSystemManagers::ContainTargetResourceTypes(const PromotGame& game,
                                                      const std::vector<PromotResourceType>& types)
{
    // Types without a resource are searched for to the end; an empty set of types is met by each
    // game.
    bool all = true;
    for (PromotResourceType type : types)
        if (!game.GetResource(type, true)) all = false;
    return all;
}

bool PromotSystemManagers::ContainOneTargetResourceType(const std::vector<PromotResourceType>& list,
                                                        const std::vector<PromotResourceType>& array)
{
    for (PromotResourceType type : array)
        if (std::find(list.begin(), list.end(), type) != list.end()) return true;
    return false;
}

void PromotSystemManagers::CheckAutoFreshResourceReadyGameList()
{
    if (requireAutoFreshResourceTypes.empty()) return;
    // The time runs only while some type is waiting. With an interval of 5, the first finished
    // download after a pass starts a countdown of 5 seconds, and the types that finish in the
    // meantime share the same pass.
    autoFreshResourceTypeTimeLeft -= engine::Time::UnscaledDeltaTime();
    if (autoFreshResourceTypeTimeLeft > 0) return;
    autoFreshResourceTypeTimeLeft = autoFreshResourceTypeTimeInterval;
    // A display is checked only if one of its types has new downloads. If it already has a ready
    // game it answers at once; an empty ready list is rebuilt.
    if (ContainOneTargetResourceType(promotBannerResourceTypes, requireAutoFreshResourceTypes)) IsPromotBannerReady();
    if (ContainOneTargetResourceType(promotInterstitialResourceTypes, requireAutoFreshResourceTypes))
        IsPromotInterstitialReady();
    if (ContainOneTargetResourceType(promotFullScreenInterstitialResourceTypes, requireAutoFreshResourceTypes))
        IsPromotFullScreenInterstitialReady();
    if (ContainOneTargetResourceType(promotVideoResourceTypes, requireAutoFreshResourceTypes)) IsPromotVideoReady();
    requireAutoFreshResourceTypes.clear();
}

// ---------------------------------------------------------------- game-list requests

std::shared_ptr<GetGameInfoRequest> PromotSystemManagers::GetPromotGameInfos(engine::GameObject* item,
                                                                             GetGameInfoRequest::Callback callback)
{
    // Queued first and served straight after, so there is one path for both cases. With games
    // present the callback runs before this returns; otherwise the request waits for
    // OnPromotListArrived.
    auto request = std::make_shared<GetGameInfoRequest>();
    request->item = item;
    request->callback = std::move(callback);
    cacheGetPromotGameInfosCallbacks.push_back(request);
    ServePromotGameRequests();
    return request;
}

void PromotSystemManagers::ServePromotGameRequests()
{
    if (promotGames.empty()) return;
    // The queue is moved out before the callbacks run, because a callback may ask again and so add
    // to the member while this loop walks the old entries.
    auto queue = std::move(cacheGetPromotGameInfosCallbacks);
    cacheGetPromotGameInfosCallbacks.clear();
    for (auto& request : queue) {
        if (!Alive(request->item) || !request->callback) continue;
        request->state = PromotResourceInfoLoaderState::Success;
        // Taken out of the request before the call, so it runs once and what it captured is
        // released afterwards.
        auto callback = std::move(request->callback);
        request->callback = nullptr;
        // A copy, so that the list handed to the callback stays whole even if the callback changes
        // or resets the manager's lists.
        const PromotGameList games = promotGames;
        Guarded("Invoke PromotGameInfosCallback Error:", [&] { callback(&games); });
    }
}

// Queues a request for the page that begins at startIndex and answers at once if the games are
// there. Otherwise the next page is fetched: with a page size of 20, 20 games held and a start of
// 20, 40 would be needed. While the page size is unknown nothing is fetched from here, as the
// first page comes with the promoted list.
std::shared_ptr<GetGameInfoRequest> PromotSystemManagers::GetUnPromotGameInfos(engine::GameObject* item,
                                                                               GetGameInfoRequest::Callback callback,
                                                                               int startIndex)
{
    auto request = std::make_shared<GetGameInfoRequest>();
    request->item = item;
    request->callback = std::move(callback);
    request->targetIndex = startIndex;
    cacheGetUnPromotGameInfosCallbacks.push_back(request);
    ServeUnPromotGameRequests(false);
    if (!ServerConnector::inActioning() && unPromotGamesPageElementCount > 0 && !HasReachUnPromotListEnd() &&
        int(unPromotGames.size()) < startIndex + unPromotGamesPageElementCount)
        RequestUnPromotListFromServer();
    return request;
}

// Answers the requests whose page is complete, or what is left of it once the end is known; the
// others stay in the queue. answerWithEnd treats the end as reached, for pages that keep failing.
// A callback with null tells the scroll list that no more games will come.
void PromotSystemManagers::ServeUnPromotGameRequests(bool answerWithEnd)
{
    const bool end = HasReachUnPromotListEnd() || answerWithEnd;
    if (unPromotGames.empty() && !end) return;
    std::vector<std::shared_ptr<GetGameInfoRequest>> waiting;
    auto queue = std::move(cacheGetUnPromotGameInfosCallbacks);
    cacheGetUnPromotGameInfosCallbacks.clear();
    for (auto& request : queue) {
        if (!Alive(request->item)) continue;
        // With the page size unknown (an empty first page, or pages that keep failing) a waiting list
        // is told the games have run out instead of waiting for ever.
        const int pageSize = unPromotGamesPageElementCount > 0 ? unPromotGamesPageElementCount : (end ? 0 : -1);
        const int start = request->targetIndex;
        // With 25 games and a page size of 10, a start of 20 needs 30, so it waits. Once the end
        // is known it is answered with the last 5.
        const bool answer =
            start >= 0 && pageSize >= 0 && request->callback && (int(unPromotGames.size()) >= start + pageSize || end);
        if (!answer) {
            waiting.push_back(request);
            continue;
        }
        const int left = std::max(0, int(unPromotGames.size()) - start);
        const int n = std::min(pageSize, left);
        // Both ends are held to the list size. A start beyond it, such as 30 of 25, gives an empty
        // page instead of an iterator out of range.
        PromotGameList page(unPromotGames.begin() + std::min<size_t>(size_t(start), unPromotGames.size()),
                            unPromotGames.begin() + std::min<size_t>(size_t(start + n), unPromotGames.size()));
        request->state = PromotResourceInfoLoaderState::Success;
        auto callback = std::move(request->callback);
        request->callback = nullptr;
        Guarded("Invoke UnPromotGameInfosCallBack Error:", [&] {
            callback(&page);
            // The end is reported right after the page that reaches it, so the scroll list need
            // not ask once more to learn it.
            if (end && start + n >= int(unPromotGames.size())) callback(nullptr);
        });
    }
    // Requests that callbacks added during the loop went into the emptied member. They are put
    // behind those that still wait, which keeps the order of asking.
    for (auto& request : cacheGetUnPromotGameInfosCallbacks) waiting.push_back(request);
    cacheGetUnPromotGameInfosCallbacks = std::move(waiting);
}

// ---------------------------------------------------------------- not-promoted pages

void PromotSystemManagers::RequestUnPromotListFromServer()
{
    PromotDebug::PrintMessage("RequestUnPromotListFromServer : target Page " +
                              std::to_string(unPromotGamesCurrentPage));
    // Both refusals are logged without going to OnUnPromotPageFailed, so they are neither counted
    // nor retried.
    if (!enablePromot()) {
        PromotDebug::LogError(std::string("RequestUnPromotListFail:") + PromotDebug::HasDisablePromot);
        return;
    }
    if (HasReachUnPromotListEnd()) {
        PromotDebug::LogError(std::string("RequestUnPromotListFail:") + PromotDebug::HasReachTheEnd);
        return;
    }
    engine::Ref<PromotSystemManagers> self(this);
    StartCoroutine(ServerConnector::RequestUnPromotGameList(
        bundle(), platform(), unPromotGamesCurrentPage,
        [self](std::shared_ptr<PromotResponseBodyUnPromotGames> reply) {
            if (self) Guarded("RequestUnPromotListSuccess Error:", [&] { self->OnUnPromotPage(*reply); });
        },
        [self](const std::string& failure) {
            if (self) self->OnUnPromotPageFailed(failure);
        },
        unPromotResourceTypes));
}

void PromotSystemManagers::OnUnPromotPageFailed(const std::string& failure)
{
    PromotDebug::LogError("RequestUnPromotListFail:" + failure);
    // This failure is not counted as a failed try and starts no retry.
    if (failure == PromotDebug::WaitForLastOneRequest) return;
    // Without a waiting scroll list nobody needs the page now, so it is left for a later request
    // to fetch.
    if (cacheGetUnPromotGameInfosCallbacks.empty()) return;
    // A few tries for the lists that wait; then they are answered with what there is and the end.
    if (++unPromotPageFailures <= kMaxPageRetries) {
        engine::Ref<PromotSystemManagers> self(this);
        // The reference is a parameter, not a capture: parameters are copied into the coroutine
        // frame, while captures would go with the temporary lambda at the end of this statement,
        // before the wait is over.
        StartCoroutine([](engine::Ref<PromotSystemManagers> manager) -> engine::Routine {
            co_await engine::WaitForSecondsRealtime(2);
            if (manager) manager->RequestUnPromotListFromServer();
        }(self));
        return;
    }
    unPromotPageFailures = 0;
    ServeUnPromotGameRequests(true);
}

// Takes in one page of not-promoted games. Installed ones are filtered out, some may be taken to
// replace installed promoted games, and the rest is added for the scroll lists. Afterwards the
// queue is served, and if requests still wait and the end is not reached, the next page is
// fetched.
void PromotSystemManagers::OnUnPromotPage(const PromotResponseBodyUnPromotGames& reply)
{
    unPromotPageFailures = 0;
    PromotGameList page = ToList(reply.games);
    PromotDebug::PrintMessage("GetUnPromotListSuccess:" + reply.ResponeState() +
                              ", current page :" + std::to_string(unPromotGamesCurrentPage) +
                              ", game Count :" + std::to_string(page.size()));
    if (page.empty()) {
        PromotDebug::PrintMessage("RequestUnPromotListSuccess Reach End page :" +
                                  std::to_string(unPromotGamesCurrentPage));
        // An empty page marks the end. The page number stays at -1 until Init sets it back to 1.
        unPromotGamesCurrentPage = -1;
    } else {
        ++unPromotGamesCurrentPage;
        // Taken before the filters below, from what the service sent: a first page of 20 games of
        // which 5 are dropped still gives a page size of 20.
        if (unPromotGamesPageElementCount <= 0) unPromotGamesPageElementCount = int(page.size());
        CullUnMatchResourceTypesGameList(page, unPromotResourceTypes);
        if (cullInstalledGames()) std::erase_if(page, [this](const PromotGamePtr& g) { return IsInstalled(*g); });
        PromotGameList taken;
        const bool needed = promotGames_Addition.size() < promotGames_Installed.size();
        if (needed && !page.empty() && cullInstalledGames()) {
            // Takes no more than are still missing: with 3 installed games and 1 replacement
            // already under way, 2 at most.
            const size_t n = std::min(promotGames_Installed.size() - promotGames_Addition.size(), page.size());
            for (size_t i = 0; i < n; ++i) {
                Guarded("Deal Addition Game Error At " + page[i]->name + ", Error:", [&] {
                    if (IsInstalled(*page[i])) return;
                    // Pairing is by position: the replacement about to get index i stands for the
                    // installed game at index i. OnAdditionResources relies on this.
                    const PromotGamePtr& installed = promotGames_Installed[promotGames_Addition.size()];
                    PromotDebug::PrintMessage("Replace Promot Target :" + installed->ToString() +
                                              " with :" + page[i]->ToString());
                    promotGames_Addition.push_back(page[i]);
                    taken.push_back(page[i]);
                });
            }
            // Taken games leave the page, so that a game on its way to the promoted list does not
            // turn up among the not-promoted ones as well.
            std::erase_if(
                page, [&](const PromotGamePtr& g) { return std::find(taken.begin(), taken.end(), g) != taken.end(); });
        }
        // With replacements under way, the promoted requests are served later by
        // OnAdditionResources; without any, there is nothing to wait for.
        if (!taken.empty())
            RequestAdditionResources(taken);
        else
            ServePromotGameRequests();
        for (PromotGamePtr& game : page) unPromotGames.push_back(std::move(game));
    }
    ServeUnPromotGameRequests(false);
    if (!cacheGetUnPromotGameInfosCallbacks.empty() && !HasReachUnPromotListEnd()) RequestUnPromotListFromServer();
}

// Asks for the resource types that a promoted game needs for the games just taken. If that fails
// or promotion is off, the replacements go back to the not-promoted games.
void PromotSystemManagers::RequestAdditionResources(const PromotGameList& taken)
{
    engine::Ref<PromotSystemManagers> self(this);
    auto failed = [self](const std::string& failure) {
        if (!self) return;
        PromotDebug::LogError("RequestAdditionResourceFail:" + failure);
        // Back at the end: a paged list that has shown part of the list never sees a game twice.
        for (PromotGamePtr& game : self->promotGames_Addition) self->unPromotGames.push_back(game);
        self->promotGames_Addition.clear();
    };
    if (!enablePromot()) {
        failed(PromotDebug::HasDisablePromot);
        return;
    }
    std::vector<PromotRequestBodyGameResource> games;
    for (const PromotGamePtr& game : taken) games.emplace_back(game->game_id, promotListResourceTypes);
    StartCoroutine(ServerConnector::RequestGamePromotResources(
        [self](std::shared_ptr<PromotResponseBodyAdditionPromotGames> reply) {
            if (self) Guarded("RequestAdditionResourceSuccess exception:", [&] { self->OnAdditionResources(*reply); });
        },
        failed, std::move(games)));
}

// Turns replacements into promoted games once their resources are known. One that lacks a needed
// type goes back to the not-promoted list. The waiting promoted requests are served at the end,
// since promotGames may have been empty until now.
void PromotSystemManagers::OnAdditionResources(const PromotResponseBodyAdditionPromotGames& reply)
{
    PromotDebug::PrintMessage("RequestAdditionResourceSuccess: result count " + std::to_string(reply.results.size()) +
                              " old Promot Game Count " + std::to_string(promotGames.size()));
    for (const PromotGame& result : reply.results) {
        Guarded("Error Deal Addition Game Id:" + result.game_id + "->", [&] {
            auto it = std::find_if(promotGames_Addition.begin(), promotGames_Addition.end(),
                                   [&](const PromotGamePtr& g) { return g->game_id == result.game_id; });
            if (it == promotGames_Addition.end()) {
                PromotDebug::LogError("Unknow Addition Game Id:" + result.game_id);
                return;
            }
            const size_t index = size_t(it - promotGames_Addition.begin());
            // Copied out of the list, because the erase further down invalidates the iterator.
            PromotGamePtr game = *it;
            PromotGamePtr installed = index < promotGames_Installed.size() ? promotGames_Installed[index] : nullptr;
            if (ContainTargetResourceTypes(result, promotListResourceTypes)) {
                game->resources = result.resources;
                promotGames.push_back(game);
                PromotDebug::PrintMessage(
                    "Replace Promot Success :" + (installed ? installed->ToString() : std::string()) +
                    " with :" + game->ToString());
            } else {
                PromotDebug::LogError("Replace Promot Fail, Un Contain Promot Resource Type return back to unPromot " +
                                      game->name);
                unPromotGames.push_back(game);
            }
            // Both lists lose the same position, in success and failure alike, so the other pairs
            // stay matched. With replacements X, Y for A, B, dealing with Y removes Y and B and
            // leaves X with A.
            promotGames_Addition.erase(promotGames_Addition.begin() + long(index));
            if (installed) promotGames_Installed.erase(promotGames_Installed.begin() + long(index));
        });
    }
    ServePromotGameRequests();
}

// ---------------------------------------------------------------- display control

namespace {

template <class T>
bool Shown(const engine::Ref<T>& item)
{
    return item && !item->IsDestroyed() && item->GetGameObject()->ActiveInHierarchy();
}

}  // namespace

// Records the wish first, then shows or loads the banner, and hides it again at the end if a lock
// is held or promotion is off. So a locked banner is prepared but not shown.
void PromotSystemManagers::ShowBannerAd(const PromotBannerShowOptions& options)
{
    isBannerWantShowNow = true;
    const PromotBannerType type = options.Size;
    // The present banner is reused only if a game is ready and the options are unchanged;
    // otherwise it is loaded anew.
    if (currentPromotBannerItem && IsPromotBannerReady() && options == preBannerShowOptions) {
        if (PromotBanner* banner = PromotItem::Display(currentPromotBannerItem))
            banner->SetToTargetLayout(type, options.Position);
    } else {
        preBannerShowOptions = options;
        PromotBanner::Load(currentPromotBannerItem, type, options.Position);
    }
    // Holders that were destroyed without unlocking are dropped here, or they would keep the
    // banner hidden for good.
    std::erase_if(lockBannerItems, [](const auto& o) { return !Alive(o); });
    if (!lockBannerItems.empty() || !enablePromot()) PromotItem::Hide(currentPromotBannerItem);
}

void PromotSystemManagers::LoadBanner(const PromotBannerShowOptions& options, bool hide)
{
    ShowBannerAd(options);
    // Hiding also withdraws the wish, so a later unlock does not bring the banner up.
    if (hide) HideBannerAd();
}

void PromotSystemManagers::HideBannerAd()
{
    isBannerWantShowNow = false;
    PromotItem::Hide(currentPromotBannerItem);
}

void PromotSystemManagers::DestroyBannerAd()
{
    isBannerWantShowNow = false;
    PromotItem::Destroy(currentPromotBannerItem);
}

void PromotSystemManagers::LockBanner(engine::GameObject* object)
{
    PromotSystemManagers* manager = Existing();
    if (!manager || !object) return;
    for (const auto& lock : manager->lockBannerItems)
        if (lock.Get() == object) return;
    PromotItem::Hide(manager->currentPromotBannerItem);
    manager->lockBannerItems.push_back(object);
}

// Releases the lock of one object. If it held none, nothing happens. When the last lock goes, the
// banner is shown again, provided it is still wanted.
void PromotSystemManagers::UnLockBanner(engine::GameObject* object)
{
    PromotSystemManagers* manager = Existing();
    if (!manager || !object) return;
    auto it = std::find_if(manager->lockBannerItems.begin(), manager->lockBannerItems.end(),
                           [&](const auto& lock) { return lock.Get() == object; });
    if (it == manager->lockBannerItems.end()) return;
    manager->lockBannerItems.erase(it);
    std::erase_if(manager->lockBannerItems, [](const auto& o) { return !Alive(o); });
    if (isBannerWantShowNow && manager->lockBannerItems.empty()) manager->ShowBannerAd();
}

bool PromotSystemManagers::IsInShowingBanner()
{
    PromotSystemManagers* manager = Existing();
    if (!manager || !isBannerWantShowNow) return false;
    std::erase_if(manager->lockBannerItems, [](const auto& o) { return !Alive(o); });
    // A forced ready flag does not suffice: a banner item must exist as well and no lock may be
    // held.
    return manager->IsPromotBannerReady() && manager->lockBannerItems.empty() && manager->currentPromotBannerItem &&
           !manager->currentPromotBannerItem->IsDestroyed();
}

std::string PromotSystemManagers::GetOptionsInfo(const PromotBannerShowOptions& options)
{
    const char* position = options.Position == PromotBannerPosition::Botton ? "Botton" : "Top";
    const char* size = options.Size == PromotBannerType::SmartBanner ? "SmartBanner" : "Banner";
    return std::string(position) + "," + size;
}

void PromotSystemManagers::ShowInterstitialAds()
{
    const bool ready = IsPromotInterstitialReady();
    PromotDebug::Log(std::string("enablePromot") + TrueFalse(enablePromot()) +
                     " --> IsPromotInterstitialReady:" + TrueFalse(ready));
    // A forced ready flag lets the interstitial through even with promotion off.
    if (!ready || !(enablePromot() || forceInterstitialReady_)) return;
    ++shownInterstitials_;
    PromotItem::Display(currentPromotInterstital);
}

void PromotSystemManagers::ShowFullScreenInterstitialAds()
{
    const bool ready = IsPromotFullScreenInterstitialReady();
    PromotDebug::Log(std::string("enablePromot") + TrueFalse(enablePromot()) +
                     " --> IsPromotFullScreenInterstitialReady:" + TrueFalse(ready));
    if (!ready || !(enablePromot() || forceFullScreenReady_)) return;
    ++shownFullScreen_;
    PromotItem::Display(currentPromotFullScreenInterstital);
}

// Forces both interstitial kinds to count as ready, or returns them to the normal checks.
void PromotSystemManagers::SetHouseInterstitialsReady(bool house, bool fullScreen)
{
    forceInterstitialReady_ = house;
    forceFullScreenReady_ = fullScreen;
}

void PromotSystemManagers::SetPromotBannerReady(bool ready)
{
    forceBannerReady_ = ready;
    // Taking the flag back also hides the banner and withdraws the wish to show it.
    if (!ready) HideBannerAd();
}

void PromotSystemManagers::ClosePromotMoreGames()
{
    if (currentPromotMoregames && !currentPromotMoregames->IsDestroyed())
        currentPromotMoregames->GetGameObject()->SetActive(false);
}

bool PromotSystemManagers::OpenGameMarketPage()
{
    return PromotPlatForm::OpenMarketPage(promotFlag.game_url);
}

bool PromotSystemManagers::OpenPromotMoreGames(bool isPublisher)
{
    bool result = true;
    // The publisher's page is opened on the market and may fail, which is passed on; the in-game
    // view reports true.
    if (isPublisher) {
        result = PromotPlatForm::OpenMarketPage(promotFlag.account_url);
    } else {
        PromotItem::CheckAndCreate(currentPromotMoregames);
    }
    PromotDebug::Log(std::string("Open Promot MoreGames : isPublisher") + TrueFalse(isPublisher) +
                     " -> result :" + TrueFalse(result));
    return result;
}

bool PromotSystemManagers::InShowingPromotMoregames() const
{
    return Shown(currentPromotMoregames);
}

bool PromotSystemManagers::InShowingInterstitalTypePromotItem() const
{
    return Shown(currentPromotInterstital) || Shown(currentPromotFullScreenInterstital);
}

// ---------------------------------------------------------------- statistics

void PromotSystemManagers::AddClickEvent(const PromotGame& game, const std::vector<std::string>& shownResourceIds)
{
    // An event needs at least one resource id. Without one it is logged and dropped, so no empty
    // record reaches a batch.
    if (shownResourceIds.empty()) {
        PromotDebug::LogError(game.name + " -> Null Promot Event Resource Ids of " + game.name + ", ");
        return;
    }
    currentClickEventIds.emplace_back(game.game_id, shownResourceIds);
    TrySendEvents(true);
}

void PromotSystemManagers::AddDisplayedEvent(const PromotGame& game, const std::vector<std::string>& shownResourceIds,
                                             bool checkSendCondition)
{
    if (shownResourceIds.empty()) {
        PromotDebug::LogError(game.name + " -> Null Promot Event Resource Ids of " + game.name + ", ");
        return;
    }
    currentDisplayedEventIds.emplace_back(game.game_id, shownResourceIds);
    // Without the check the record is just collected and goes out with a later batch.
    if (checkSendCondition) TrySendEvents(false);
}

// Sends the collected clicks or displays as one batch, if the minimum interval has passed. Each
// kind has its own clock and lists. With an interval of 5 and a send at 100, a record added at 103
// stays collected and goes with the first call from 105 on.
void PromotSystemManagers::TrySendEvents(bool click)
{
    double& last = click ? preSendClickEventTime : preSendDisplayEventTime;
    const double now = engine::Time::UnscaledTime();
    if (now - last < minSendEventOffsetTime) return;
    auto& current = click ? currentClickEventIds : currentDisplayedEventIds;
    if (current.empty()) return;
    // Noted at the start of the send, so a failed batch has to wait for the interval as well.
    last = now;
    // Each send owns its batch: success drops it, failure returns it to the collected records.
    auto batch = std::make_shared<std::vector<PromotEventBodyPromotIDs>>(std::move(current));
    current.clear();
    auto& inSending = click ? inSendingClickEventIds : inSendingDisplayedEventIds;
    inSending.push_back(batch);
    engine::Ref<PromotSystemManagers> self(this);
    const char* name = click ? "SendClickEvent" : "SendDisplayedEvent";
    auto done = [self, batch, click]() {
        if (!self) return;
        auto& list = click ? self->inSendingClickEventIds : self->inSendingDisplayedEventIds;
        // Compares pointers, so precisely this batch is removed even if others are under way.
        std::erase(list, batch);
    };
    auto success = [done, name](std::shared_ptr<PromotResponseBodyMessage> reply) {
        done();
        PromotDebug::Log(std::string(name) + "Success:" + reply->ToString());
    };
    auto failure = [self, done, batch, click, name](const std::string& e) {
        done();
        PromotDebug::LogError(std::string(name) + "Fail:" + e);
        if (!self) return;
        auto& back = click ? self->currentClickEventIds : self->currentDisplayedEventIds;
        // Put back at the front, so that older records stay ahead of those collected during the
        // send.
        back.insert(back.begin(), batch->begin(), batch->end());
    };
    engine::Behaviour* host = StatisticsHost();
    if (click)
        host->StartCoroutine(ServerConnector::SendClickEvenst(success, failure, false, *batch));
    else
        host->StartCoroutine(ServerConnector::SendDisplayedEvenst(success, failure, false, *batch));
}

// Makes the host at first use, or again if it has gone. Being a child of the manager's object, it
// is kept across scene changes with it.
engine::Behaviour* PromotSystemManagers::StatisticsHost()
{
    if (!statisticsHost_) {
        engine::GameObject* go = engine::GameObject::Create("PromotStatistics");
        go->GetTransform()->SetParent(GetGameObject()->GetTransform());
        statisticsHost_ = go->AddComponent<PromotStatisticsHost>();
    }
    return statisticsHost_.Get();
}

// ---------------------------------------------------------------- reflection

void PromotSystemManagers::Reflect(engine::TypeBuilder<PromotSystemManagers>& t)
{
    // Init is overloaded, so the cast at the end is needed to register the form without arguments.
    t.Field("_bundle", &PromotSystemManagers::_bundle)
        .Field("_platform", &PromotSystemManagers::_platform)
        .Field("debugFlag", &PromotSystemManagers::debugFlag)
        .Field("simulateInstallInEditor", &PromotSystemManagers::simulateInstallInEditor)
        .Field("_cullInstalledGames", &PromotSystemManagers::_cullInstalledGames)
        .Field("promotListResourceTypes", &PromotSystemManagers::promotListResourceTypes)
        .Field("promotBannerResourceTypes", &PromotSystemManagers::promotBannerResourceTypes)
        .Field("promotInterstitialResourceTypes", &PromotSystemManagers::promotInterstitialResourceTypes)
        .Field("promotFullScreenInterstitialResourceTypes",
               &PromotSystemManagers::promotFullScreenInterstitialResourceTypes)
        .Field("promotVideoResourceTypes", &PromotSystemManagers::promotVideoResourceTypes)
        .Field("unPromotResourceTypes", &PromotSystemManagers::unPromotResourceTypes)
        .Field("maxVideoCacheResourceCount", &PromotSystemManagers::maxVideoCacheResourceCount)
        .Field("maxImageCacheResourceCount", &PromotSystemManagers::maxImageCacheResourceCount)
        .Field("preLoadPromotInterstitialResourceCount", &PromotSystemManagers::preLoadPromotInterstitialResourceCount)
        .Field("maxResourceLoading", &PromotSystemManagers::maxResourceLoading)
        .Field("failReconnectDelay", &PromotSystemManagers::failReconnectDelay)
        .Field("autoFreshResourceTypeTimeInterval", &PromotSystemManagers::autoFreshResourceTypeTimeInterval)
        .Field("expireErrorCode", &PromotSystemManagers::expireErrorCode)
        .Field("expireErrorKeyWord", &PromotSystemManagers::expireErrorKeyWord)
        .Field("maxExpiresResourceUrlCount", &PromotSystemManagers::maxExpiresResourceUrlCount)
        .Field("minExpiredReloadInterval", &PromotSystemManagers::minExpiredReloadInterval)
        .Field("maxExpiredReloadInterval", &PromotSystemManagers::maxExpiredReloadInterval)
        .Field("maxExpiredReloads", &PromotSystemManagers::maxExpiredReloads)
        .Field("minSendEventOffsetTime", &PromotSystemManagers::minSendEventOffsetTime)
        .Method("Init", static_cast<void (PromotSystemManagers::*)()>(&PromotSystemManagers::Init));
}

}  // namespace PromotSystem
