/*
 * Runs a new-games panel that other code opens through the static Show, which forwards to the
 * panel last registered by Awake. ShowNewGamesPanel stores the close callback, asks SDKManager for
 * ad data and picks a branch by whether it is ready. The game link kept from that request is what
 * OnClickNewGame later opens. CloseNewGamesPanel hides the root and runs the stored callback.
 */
#include "game/services/ads/InterstitalHouseAdPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/ads/MoreGameButton.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/ads/SafeUrl.h"

namespace {
std::string TimeText()
{
    return std::to_string(engine::Time::GetTime());
}
}  // namespace

void InterstitalHouseAdPanel::ToggleOjectActive(engine::GameObject* target, bool flag)
{
    // A missing object is ignored, and SetActive is called only when the state really changes.
    if (target && target->ActiveSelf() != flag) target->SetActive(flag);
}

void InterstitalHouseAdPanel::ToggleOjectActive(const std::vector<engine::Ref<engine::GameObject>>& targets, bool flag)
{
    for (const auto& target : targets) ToggleOjectActive(target.Get(), flag);
}

void InterstitalHouseAdPanel::Awake()
{
    // The latest panel to wake replaces the earlier one as the target of Show.
    instance = this;
}

void InterstitalHouseAdPanel::Start()
{
    // TogglePanel, the no-ready content and CloseNewGamesPanel clear initHide, so a Start that
    // runs after them does not hide a root they have just activated.
    if (!initHide) return;
    initHide = false;
    ToggleOjectActive(itemRoot.Get(), false);
}

void InterstitalHouseAdPanel::TogglePanel(bool flag)
{
    initHide = false;
    ToggleOjectActive(itemRoot.Get(), flag);
}

void InterstitalHouseAdPanel::Show(const std::string& analyticsKeyWord, Callback actionAfterClose,
                                   bool showMoreGamesWhileNoReady, bool showPublisherPage)
{
    InterstitalHouseAdPanel* panel = instance.Get();
    if (!panel) {
        // With no registered panel the request ends here and actionAfterClose is never run.
        engine::Log::Error("Null InterstitalHouseAdPanel" + TimeText());
        return;
    }
    // The replacement lasts: after a call with "shop", a call with an empty word still reports
    // under "shop".
    if (!analyticsKeyWord.empty()) panel->analyticsKeyWord = analyticsKeyWord;
    panel->ShowNewGamesPanel(std::move(actionAfterClose), showMoreGamesWhileNoReady, showPublisherPage);
}

void InterstitalHouseAdPanel::ShowNewGamesPanel(Callback actionAfterClose, bool showMoreGamesWhileNoReady,
                                                bool showPublisherPage)
{
    // Replaces the callback of any earlier request, also when the new one is null, so a close runs
    // only the latest.
    onCloseCallback = std::move(actionAfterClose);
    std::string picture;
    SDKManager* facade = SDKManager::Instance();
    // A missing facade counts as not ready.
    const bool ready = facade && facade->GetPreLoadInterstitialAdsInfo(picture, newGamePanelGameLink);
    if (ready) {
        if (engine::Image* image = newGamePanelImage.Get()) {
            image->SetSprite(newGamePanelImageSprite);
            if (setNativeSize) image->SetNativeSize();
        }
    } else if (showMoreGamesWhileNoReady) {
        MoreGameButton::OpenMoreGames(showPublisherPage, MoreGameDialogType::SplashMoreGameList, analyticsKeyWord);
    } else {
        ToggleOjectActive(newGameReadyItems, ready);
        ToggleOjectActive(newGameNoReadyItems, !ready);
        initHide = false;
        ToggleOjectActive(itemRoot.Get(), true);
    }
    // The parts are joined without separators: the word "shop", no ad and an empty link give
    // "shopready:FalseGameLink:".
    if (sendAnalyticsEvnet)
        LogItemClickEvent("HouseAdNewsPanel", analyticsKeyWord + "ready:" + (ready ? "True" : "False") +
                                                  "GameLink:" + newGamePanelGameLink);
}

void InterstitalHouseAdPanel::OnClickNewGame()
{
    // Sent before the link is checked, so clicks without a link are counted too.
    if (sendAnalyticsEvnet)
        LogItemClickEvent("HouseAdNewsPanel", analyticsKeyWord + "_OnClickNewGame:" + newGamePanelGameLink);
    if (newGamePanelGameLink.empty()) {
        engine::Log::Info("New Game Panel Game Link : is empty . Should not have this event --> Time " + TimeText(),
                          this);
        return;
    }
    engine::Log::Info("New Game Panel Game Link :(" + newGamePanelGameLink + ") --> Time " + TimeText(), this);
    SafeUrl::Open(newGamePanelGameLink, this);
}

void InterstitalHouseAdPanel::CloseNewGamesPanel()
{
    initHide = false;
    // The root is hidden before the callback runs, so the callback already finds the panel closed.
    ToggleOjectActive(itemRoot.Get(), false);
    if (onCloseCallback) onCloseCallback();
}

void InterstitalHouseAdPanel::Reflect(engine::TypeBuilder<InterstitalHouseAdPanel>& t)
{
    t.Field("itemRoot", &InterstitalHouseAdPanel::itemRoot)
        .Field("newGamePanelImage", &InterstitalHouseAdPanel::newGamePanelImage)
        .Field("setNativeSize", &InterstitalHouseAdPanel::setNativeSize)
        .Field("newGameReadyItems", &InterstitalHouseAdPanel::newGameReadyItems)
        .Field("newGameNoReadyItems", &InterstitalHouseAdPanel::newGameNoReadyItems)
        .Field("initHide", &InterstitalHouseAdPanel::initHide)
        .Method("OnClickNewGame", &InterstitalHouseAdPanel::OnClickNewGame)
        .Method("CloseNewGamesPanel", &InterstitalHouseAdPanel::CloseNewGamesPanel);
}
