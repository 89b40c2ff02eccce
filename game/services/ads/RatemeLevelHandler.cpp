/*
 * Counts distinct completed levels in the settings store and turns that count into a decision on
 * showing the rate prompt. Completing a level stores its id and reruns CheckLevelTrigger, which
 * compares the current id list with a saved baseline list. The prompt then opens either straight
 * from CompleteLevel or on the next scene load, and OnRatemeDialogClose hands control back through
 * the caller's stored callback. The in-memory lists are rebuilt from the stored text, so a change
 * to that text takes effect only after another CheckLevelTrigger.
 */
#include "game/services/ads/RatemeLevelHandler.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "game/services/ads/SDKManager.h"
#include "game/ui/MessageBox.h"

namespace {
// Comma-joined ids of the completed levels. kPreLevel holds an earlier copy of this text as the
// baseline, so the difference in item count is the progress made since that copy.
constexpr const char* kNowLevel = "Rateme_nowLevel";
constexpr const char* kPreLevel = "Rateme_preLevel";
constexpr const char* kShowCount = "Rateme_nowShowRateme";

// Without a settings store the read helpers return the same default as for a missing key and the
// write helpers do nothing, so callers need no check of their own.
std::string ReadText(const char* key)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    return store ? store->GetString(key, "") : std::string();
}

int ReadInt(const char* key)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    return store ? store->GetInt(key, 0) : 0;
}

void WriteText(const char* key, const std::string& value)
{
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) (void)store->SetString(key, value);
}

void WriteInt(const char* key, int value)
{
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) (void)store->SetInt(key, value);
}

std::string TimeText()
{
    return std::to_string(engine::Time::GetTime());
}
std::string BoolText(bool value)
{
    return value ? "True" : "False";
}
}  // namespace

RatemeLevelHandler* RatemeLevelHandler::GetInstance()
{
    if (RatemeLevelHandler* live = m_instance.Get()) return live;
    engine::GameObject* go = nullptr;
    if (engine::Resources::Exists(kTemplateName)) go = engine::Resources::Instantiate(kTemplateName);
    // A template that lacks the component is treated like a missing one: its instance is destroyed
    // and a bare object takes its place.
    if (!go || !go->GetComponent<RatemeLevelHandler>()) {
        engine::Log::Warning("RatemeLevelHandler: no template \"RatemeLevelHandler\"; a bare handler on the defaults");
        if (go) engine::Destroy(go);
        go = engine::GameObject::Create(kTemplateName);
        go->AddComponent<RatemeLevelHandler>();
    }
    go->SetName(kTemplateName);
    // Registers the component here only if nothing has set m_instance by now; an instance already
    // registered is kept.
    if (!m_instance) m_instance = go->GetComponent<RatemeLevelHandler>();
    return m_instance.Get();
}

void RatemeLevelHandler::Awake()
{
    wSingleton<RatemeLevelHandler>::Awake();
    // A second handler stops here, so it neither resets the stored counters nor adds a scene
    // listener.
    if (m_instance.Get() != this) return;
    engine::DontDestroyOnLoad(GetGameObject());
    // Making the baseline equal to the stored list hides levels from earlier runs: with 7 ids
    // stored and an interval of 3, the prompt needs 10. This and the count reset must come before
    // CheckLevelTrigger, which reads both values.
    if (countLevelOnlyCurrentPlay) UpdatePreLevel();
    if (countLimitOnlyCurrentPlay) {
        WriteInt(kShowCount, 0);
        engine::Log::Info("Rest Reteme Count Limit : " + std::to_string(ReadInt(kShowCount)), this);
    }
    CheckLevelTrigger();
    if (engine::SceneManager* scenes = engine::SceneManager::Get()) {
        // The listener holds a Ref instead of a raw this, so a scene load after the handler is
        // gone finds null and does nothing.
        engine::Ref<RatemeLevelHandler> self(this);
        sceneListener = scenes->AddSceneLoadedListener([self](const engine::SceneInfo&, engine::LoadSceneMode) {
            if (RatemeLevelHandler* handler = self.Get()) handler->OnSceneLoaded();
        });
    }
}

void RatemeLevelHandler::OnDestroy()
{
    // A negative id means no listener was added, as in a duplicate that left Awake early. Setting
    // it back to -1 keeps a second call from removing the listener twice.
    if (sceneListener < 0) return;
    if (engine::SceneManager* scenes = engine::SceneManager::Get()) scenes->RemoveSceneLoadedListener(sceneListener);
    sceneListener = -1;
}

void RatemeLevelHandler::OnSceneLoaded()
{
    // Marks that the scene has changed since the last completed level, which makes
    // ShowRatemeDialogWithCheck close instead of prompting.
    sceneChangeFlagWhileDelay = true;
    if (!onlyShowDiaglogAfterGameCompleteMenu && canShowDialgoNow) {
        canShowDialgoNow = false;
        ShowRatemeDialog();
    }
}

// Inverse of String2List for ids that are not empty and contain no comma; a comma inside an id
// would read back as two ids.
std::string RatemeLevelHandler::List2String(const std::vector<std::string>& items)
{
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) joined += ',';
        joined += items[i];
    }
    return joined;
}

// Gives one more item than there are commas, keeping empty ones: "a,b" gives "a" and "b", "a,"
// gives "a" and "", and empty text gives a single empty item.
std::vector<std::string> RatemeLevelHandler::String2Array(const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

std::vector<std::string> RatemeLevelHandler::String2List(const std::string& text)
{
    std::vector<std::string> items = String2Array(text);
    // Empty stored text splits into one empty item; dropping it makes a fresh store count as 0
    // levels instead of 1. Only the first item is checked.
    if (!items.empty() && items.front().empty()) items.erase(items.begin());
    return items;
}

int RatemeLevelHandler::PlayedLevelCount()
{
    return static_cast<int>(String2List(ReadText(kNowLevel)).size());
}

// Uses the facade's own answer when one exists; otherwise the flag is looked up under the default
// key.
bool RatemeLevelHandler::IsRatemeDisabled()
{
    if (SDKManager* facade = SDKManager::Existing()) return facade->IsRatemeDisabled();
    return AppInfos::IsRatemeDisabledFor(AppInfos::kDefaultRatemeKey);
}

void RatemeLevelHandler::CheckLevelTrigger()
{
    const std::string now = ReadText(kNowLevel);
    const std::string pre = ReadText(kPreLevel);
    nowLevelIds = String2List(now);
    preLevelIds = String2List(pre);
    const int shown = ReadInt(kShowCount);
    const bool disabled = IsRatemeDisabled();
    engine::Log::Info("now Ids (" + now + " ) --> Old ids ( " + pre + " ) + current Limit : " + std::to_string(shown) +
                          " --> Limit In :" + std::to_string(showRatemeCountLimit),
                      this);
    engine::Log::Info("Is Diable : " + BoolText(disabled), this);
    // All three conditions must hold. With an interval of 3 and a limit of 2, 5 current ids
    // against 2 old ones and 1 prompt shown give 5 >= 2 + 3 and 1 < 2, so the prompt may show
    // unless it is disabled. The casts keep the comparison signed.
    canShowDialgoNow =
        static_cast<int>(nowLevelIds.size()) >= static_cast<int>(preLevelIds.size()) + showRatemeLevelInterval &&
        shown < showRatemeCountLimit && !disabled;
}

// Copies the stored text, not the lists in memory; preLevelIds follows at the next
// CheckLevelTrigger.
void RatemeLevelHandler::UpdatePreLevel()
{
    WriteText(kPreLevel, ReadText(kNowLevel));
}

void RatemeLevelHandler::AddShowRateMe()
{
    WriteInt(kShowCount, ReadInt(kShowCount) + 1);
}

// Moves the baseline and the count first, then recomputes. With 5 current ids, 2 old ones and an
// interval of 3, the baseline becomes 5 and the next prompt needs 8 ids.
void RatemeLevelHandler::OnShowRateMe()
{
    UpdatePreLevel();
    AddShowRateMe();
    CheckLevelTrigger();
}

void RatemeLevelHandler::ResetPlayerPrefs()
{
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) {
        (void)store->DeleteKey(kNowLevel);
        (void)store->DeleteKey(kPreLevel);
        (void)store->DeleteKey(kShowCount);
    }
}

void RatemeLevelHandler::CompleteLevelWithoutDialog(const std::string& levelId)
{
    // Cleared before the duplicate check, so replaying a known level also counts as the latest
    // completion for the scene-change test.
    sceneChangeFlagWhileDelay = false;
    // A repeated id is neither stored nor counted, and canShowDialgoNow keeps its earlier value,
    // so a prompt already due can still show.
    if (std::find(nowLevelIds.begin(), nowLevelIds.end(), levelId) != nowLevelIds.end()) {
        engine::Log::Info(" Already have target ID : " + levelId, this);
        return;
    }
    nowLevelIds.push_back(levelId);
    WriteText(kNowLevel, List2String(nowLevelIds));
    CheckLevelTrigger();
}

void RatemeLevelHandler::CompleteLevel(const std::string& levelId, std::function<void()> callBack)
{
    CompleteLevelWithoutDialog(levelId);
    // Must be stored before either branch below, since both can reach OnRatemeDialogClose at once.
    // In the scene-load mode the callback runs here and the prompt comes later without one.
    onCloseCallBack = std::move(callBack);
    if (onlyShowDiaglogAfterGameCompleteMenu)
        ShowRatemeDialogWithCheck();
    else
        OnRatemeDialogClose();
}

void RatemeLevelHandler::ShowRatemeDialogWithCheck()
{
    engine::Log::Info("ShowRateMeDialogWithCheck : " + BoolText(sceneChangeFlagWhileDelay) +
                          " canShowDialgoNow : " + BoolText(canShowDialgoNow) + " --> " + TimeText(),
                      this);
    if (!sceneChangeFlagWhileDelay && canShowDialgoNow)
        ShowRatemeDialog();
    else
        OnRatemeDialogClose();
}

void RatemeLevelHandler::ShowRatemeDialog()
{
    // Counted before the message box is looked up, so an attempt without a box also uses up one of
    // the allowed prompts.
    OnShowRateMe();
    if (!MessageBox::Instance()) {
        engine::Log::Warning("Rate prompt: no message box; closing at once", this);
        OnRatemeDialogClose();
        return;
    }
    // The answers may arrive after this handler is destroyed; the Ref then gives null and closing
    // does nothing.
    engine::Ref<RatemeLevelHandler> self(this);
    auto close = [self]() {
        if (RatemeLevelHandler* handler = self.Get()) handler->OnRatemeDialogClose();
    };
    // Two-step form: "Yes" leads on to the rate panel, while "No" runs the close callback and then
    // closes the box. In the one-question form "Yes" runs the callback before asking the facade
    // for the rate page.
    if (hasTwoLevel) {
        const std::string product = engine::Application::ProductName();
        MessageBox::ShowYesNoDialog(
            "Are you enjoying " + product + " ?", "Yes", [product]() { MessageBox::ShowRatepanel(product); }, "No",
            [close]() {
                close();
                if (MessageBox* box = MessageBox::Instance()) box->CloseMessageBox();
            });
    } else {
        MessageBox::ShowYesNoDialog(
            "Would you like to rate us?", "Yes",
            [close]() {
                close();
                if (SDKManager* facade = SDKManager::Instance()) facade->ShowGameRatePage();
            },
            "No", close);
    }
}

void RatemeLevelHandler::OnRatemeDialogClose()
{
    engine::Log::Info("OnRatemeDialogClose : " + TimeText(), this);
    if (!onCloseCallBack) return;
    // The callback is moved out and the member cleared before the call, so a callback that
    // completes another level can store a new one without losing it, and a repeated close does
    // nothing.
    std::function<void()> callback = std::move(onCloseCallBack);
    onCloseCallBack = nullptr;
    callback();
}

void RatemeLevelHandler::Reflect(engine::TypeBuilder<RatemeLevelHandler>& t)
{
    // Exposes the six settings and three methods by name. The id lists, the flags and the callback
    // are left out because they are run-time state.
    t.Field("showRatemeLevelInterval", &RatemeLevelHandler::showRatemeLevelInterval)
        .Field("countLevelOnlyCurrentPlay", &RatemeLevelHandler::countLevelOnlyCurrentPlay)
        .Field("showRatemeCountLimit", &RatemeLevelHandler::showRatemeCountLimit)
        .Field("countLimitOnlyCurrentPlay", &RatemeLevelHandler::countLimitOnlyCurrentPlay)
        .Field("hasTwoLevel", &RatemeLevelHandler::hasTwoLevel)
        .Field("onlyShowDiaglogAfterGameCompleteMenu", &RatemeLevelHandler::onlyShowDiaglogAfterGameCompleteMenu)
        .Method("OnRatemeDialogClose", &RatemeLevelHandler::OnRatemeDialogClose)
        .Method("ShowRatemeDialog", &RatemeLevelHandler::ShowRatemeDialog)
        .Method("ResetPlayerPrefs", &RatemeLevelHandler::ResetPlayerPrefs);
}
