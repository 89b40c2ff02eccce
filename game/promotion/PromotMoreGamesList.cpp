/*
 * Runs one splash list from its first readiness test until it is hidden or destroyed.
 * InitWithCheckTimeout starts a timed wait, ShowAndCheck stores the asker's callbacks and clears
 * waitForOtherAction, and Update then either displays the list or closes it as failed.
 * _readyToShow selects both the callback and the way the list is hidden, while holdsFreeze pairs a
 * taken freeze with one release. A request is shown from Update, so the object has to be active
 * even while its content is still hidden.
 */
#include "game/promotion/PromotMoreGamesList.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "game/core/TimeFreezer.h"
#include "game/promotion/PromotCanvasOrientation.h"
#include "game/promotion/PromotSystemManagers.h"

namespace PromotSystem {

engine::Ref<PromotMoreGamesList> PromotMoreGamesList::instance;
float PromotMoreGamesList::minWaitForInit = 2.0f;

namespace {
constexpr const char* kName = "PromotMoreGamesList";

double Now()
{
    return engine::Time::RealtimeSinceStartupAsDouble();
}
}  // namespace

double PromotMoreGamesList::TimeValue()
{
    return Now();
}

void PromotMoreGamesList::Start()
{
    for (const engine::Ref<engine::Text>& title : gameTitles)
        if (engine::Text* text = title.Get()) text->SetText(engine::Application::ProductName());
}

PromotMoreGamesList* PromotMoreGamesList::Existing()
{
    return instance.Get();
}

PromotMoreGamesList* PromotMoreGamesList::Instance()
{
    // A list that is still live is reused; once it has been destroyed, the next call builds a new
    // one.
    if (PromotMoreGamesList* live = instance.Get()) return live;
    engine::GameObject* go = nullptr;
    if (engine::Resources::Exists(kName)) go = engine::Resources::Instantiate(kName);
    if (!go) {
        go = engine::GameObject::Create(kName);
        go->AddComponent<PromotMoreGamesList>();
    }
    go->SetName(kName);
    engine::DontDestroyOnLoad(go);
    instance = go->GetComponent<PromotMoreGamesList>();
    if (!instance) engine::Log::Error("PromotMoreGamesList: template carries no list");
    return instance.Get();
}

void PromotMoreGamesList::SetActive(engine::GameObject* go, bool active)
{
    // Update can call DisplayGameList on successive frames, so only a real change of state is
    // passed on to the object.
    if (go && go->ActiveSelf() != active) go->SetActive(active);
}

void PromotMoreGamesList::LowerMinimumWait()
{
    // Every list and every read shares the one wait, but a frame lowers it only once.
    const std::int64_t frame = engine::Time::FrameCount();
    // The wait is over only below 0: lowered by 0.5 a frame, 2.0 reaches 0 after four frames and
    // -0.5 after the fifth, and then it is no longer lowered.
    if (frame == lastMinWaitFrame || minWaitForInit < 0.0f) return;
    lastMinWaitFrame = frame;
    minWaitForInit -= engine::Time::UnscaledDeltaTime();
}

bool PromotMoreGamesList::readyToShow()
{
    // A list already known to be ready answers at once. The minimum wait holds back only this
    // read; Update tests readiness without it.
    if (!_readyToShow) {
        LowerMinimumWait();
        if (minWaitForInit < 0.0f) CheckGameListReadyToShow();
    }
    return _readyToShow;
}

bool PromotMoreGamesList::CheckGameResouceReadyCondition() const
{
    if (!requireResourceReady) return true;
    PromotSystemManagers* manager = PromotSystemManagers::Existing();
    if (!manager) return false;
    const auto& configs =
        PromotCanvasOrientation::IsLandscape() ? landscapeResourceReadyConfig : portraitResourceReadyConfig;
    // With no usable configuration for the current orientation the condition holds, since entries
    // without a game count or types are skipped.
    bool ready = true;
    for (const ResourceReadyConfig& config : configs) {
        if (config.gameCount <= 0 || config.resourceTypes.empty()) continue;
        // The demand is capped at the games that exist: a count of 5 with 3 promoted games asks
        // for 3, as 5 could not be met.
        const int n = std::min(config.gameCount, manager->promotGamesCount());
        if (!manager->IsPromotResourceReady(n, config.resourceTypes)) ready = false;
    }
    return ready;
}

bool PromotMoreGamesList::CheckGameListReadyToShow()
{
    PromotSystemManagers* manager = PromotSystemManagers::Existing();
    bool ready = false;
    // Once the list has been ready, cachePreReadyToShow skips the resource condition in later
    // tests, so a change of orientation does not take readiness back. Losing the manager or its
    // games clears that memory, and the resources are tested again.
    if (manager && manager->hasLoadPromotGameList() && manager->promotGamesCount() > 0)
        ready = cachePreReadyToShow || CheckGameResouceReadyCondition();
    else
        cachePreReadyToShow = false;
    _readyToShow = ready;
    if (ready) cachePreReadyToShow = true;
    return ready;
}

bool PromotMoreGamesList::InShowingPromotMoregameList() const
{
    const engine::GameObject* root = rootItem.Get();
    return GetGameObject()->ActiveInHierarchy() && root && root->ActiveInHierarchy();
}

void PromotMoreGamesList::InitWithCheckTimeout()
{
    InitWithCheckTimeout(defaultMaxTimeout);
}

void PromotMoreGamesList::InitWithCheckTimeout(float maxTimeoutDuration)
{
    engine::Log::Info("PromotMoreGamesList.InitWithCheckTimeout : " + std::to_string(maxTimeoutDuration), this);
    inCheckShowTimeoutCondition = maxTimeoutDuration > 0.0f;
    currentMaxTimeout = maxTimeoutDuration;
    startCheckTime = Now();
    CheckGameListReadyToShow();
    // Until ShowAndCheck clears this, Update neither displays nor closes the list, even when
    // readiness or the time-out comes first.
    waitForOtherAction = true;
    SetActive(rootItem.Get(), false);
    // Update drives the time-out, so the object stays active during the check although its content
    // is hidden.
    SetActive(GetGameObject(), inCheckShowTimeoutCondition);
}

void PromotMoreGamesList::ShowAndCheckAfterTimeout(Callback showSuccessCallback, Callback showFailCallback)
{
    ShowAndCheck(std::move(showSuccessCallback), std::move(showFailCallback), false);
}

void PromotMoreGamesList::ShowAndCheckRightNow(Callback showSuccessCallback, Callback showFailCallback)
{
    ShowAndCheck(std::move(showSuccessCallback), std::move(showFailCallback), true);
}

void PromotMoreGamesList::ShowAndCheck(Callback showSuccessCallback, Callback showFailCallback, bool forceTimeOut)
{
    engine::Log::Info(
        std::string("PromotMoreGamesList.ShowAndCheck : forceTimeOut ") + (forceTimeOut ? "True" : "False"), this);
    // A second request while one waits: the first asker hears "not shown" instead of never hearing back.
    if (Callback previous = std::exchange(_showFailCallback, nullptr)) {
        // Both old callbacks are dropped before the first asker is told, so that nothing stale is
        // left if its callback makes a new request.
        _showSuccessCallback = nullptr;
        RunCallbackGuarded(previous, false);
    }
    _showSuccessCallback = std::move(showSuccessCallback);
    _showFailCallback = std::move(showFailCallback);
    const bool ready = readyToShow();
    waitForOtherAction = false;
    // Being ready or forced ends the timed check here; otherwise it keeps running, and Update
    // decides when it is over.
    if (ready || forceTimeOut) inCheckShowTimeoutCondition = false;
    if (ready) {
        // Only the object is activated here; the next Update finds no pending action and puts the
        // content on screen.
        SetActive(GetGameObject(), true);
        return;
    }
    SetActive(rootItem.Get(), false);
    // A check still running (even one whose time is up) ends in the next frame's check, which closes.
    if (inCheckShowTimeoutCondition) {
        SetActive(GetGameObject(), true);
        return;
    }
    CloseGameList();
}

void PromotMoreGamesList::DisplayGameList()
{
    // Displaying also marks the list as ready, so a later close takes the success path even if
    // DisplayGameList was called directly.
    _readyToShow = true;
    cachePreReadyToShow = true;
    SetActive(rootItem.Get(), true);
    SetActive(GetGameObject(), true);
    if (freezeTimeWhileShowing && !holdsFreeze) {
        // The flag allows one freeze per release, however often the list is displayed.
        holdsFreeze = true;
        TimeFreezer::FreezeTime(this);
    }
}

void PromotMoreGamesList::CloseGameList()
{
    inCheckShowTimeoutCondition = false;
    // The outcome is kept and both callbacks are emptied before one runs, so a callback that
    // closes the list again finds none left to run.
    const bool ready = _readyToShow;
    Callback callback = ready ? std::move(_showSuccessCallback) : std::move(_showFailCallback);
    _showSuccessCallback = nullptr;
    _showFailCallback = nullptr;
    if (callback) RunCallbackGuarded(callback, ready);
    waitForOtherAction = true;
    ReleaseFreeze();
    if (ready && hideItemDelay > 0.0f) {
        // Counted here in real time rather than as a tween-delayed call, so clearing the tweens at a
        // scene change cannot leave a closed list on screen.
        hidePending = true;
        // With the default delay of 0.5, a list closed at 12.0 is hidden by the first Update at or
        // after 12.5. The freeze has been released by then, so the game runs on behind it.
        hideAtRealtime = Now() + hideItemDelay;
        return;
    }
    HideList();
}

void PromotMoreGamesList::RunCallbackGuarded(const Callback& callback, bool success)
{
    engine::CallGuarded(
        [&] { return std::string(" Close Game List") + (success ? " Success" : " Fail ") + " Callback Exception "; },
        callback, this, ": unknown");
}

void PromotMoreGamesList::HideList()
{
    hidePending = false;
    const bool ready = _readyToShow;
    // The delay is used up by the first successful hide; if the list survives, its later closes
    // hide it at once.
    if (ready) hideItemDelay = 0.0f;
    SetActive(rootItem.Get(), false);
    // A list that closed as not ready is only deactivated, even with destroyToClose set, so it can
    // serve another request.
    if (destroyToClose && ready) {
        engine::Destroy(GetGameObject());
        return;
    }
    SetActive(GetGameObject(), false);
}

void PromotMoreGamesList::ReleaseFreeze()
{
    // Closing, disabling and destroying all come through here, and the flag makes every call after
    // the first do nothing.
    if (!holdsFreeze) return;
    holdsFreeze = false;
    TimeFreezer::UnFreezeTime(this);
}

void PromotMoreGamesList::Update()
{
    // While a hide is pending nothing else runs, otherwise the checks below could display the
    // closing list again.
    if (hidePending) {
        if (Now() >= hideAtRealtime) HideList();
        return;
    }
    LowerMinimumWait();
    if (!_readyToShow) CheckGameListReadyToShow();
    if (inCheckShowTimeoutCondition) {
        currentCheckTime = Now();
        // Readiness ends the check early. A check started at 5.0 with a time-out of 10 still waits
        // at 15.0 and ends on the first frame after it.
        if (!_readyToShow && currentCheckTime <= startCheckTime + currentMaxTimeout) return;
        inCheckShowTimeoutCondition = false;
    }
    if (waitForOtherAction) return;
    if (!_readyToShow) {
        CloseGameList();
        return;
    }
    // A missing freeze also leads to a new display, so a list that was disabled and enabled again
    // takes back the freeze it released in OnDisable.
    if (!rootItem || !rootItem->ActiveSelf() || !holdsFreeze) DisplayGameList();
}

void PromotMoreGamesList::OnDisable()
{
    ReleaseFreeze();
}

void PromotMoreGamesList::OnDestroy()
{
    // Destroying the list while it is on screen must not leave the game's time frozen.
    ReleaseFreeze();
}

void PromotMoreGamesList::Reflect(engine::TypeBuilder<PromotMoreGamesList>& t)
{
    t.Field("gameTitles", &PromotMoreGamesList::gameTitles);
    t.Field("destroyToClose", &PromotMoreGamesList::destroyToClose);
    t.Field("freezeTimeWhileShowing", &PromotMoreGamesList::freezeTimeWhileShowing);
    t.Field("hideItemDelay", &PromotMoreGamesList::hideItemDelay);
    t.Field("rootItem", &PromotMoreGamesList::rootItem);
    t.Field("defaultMaxTimeout", &PromotMoreGamesList::defaultMaxTimeout);
    t.Field("requireResourceReady", &PromotMoreGamesList::requireResourceReady);
    t.Field("landscapeResourceReadyConfig", &PromotMoreGamesList::landscapeResourceReadyConfig);
    t.Field("portraitResourceReadyConfig", &PromotMoreGamesList::portraitResourceReadyConfig);
    t.Method("OnClickClose", &PromotMoreGamesList::OnClickClose);
}

}  // namespace PromotSystem
