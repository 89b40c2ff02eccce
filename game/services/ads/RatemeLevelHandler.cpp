#include "game/services/ads/RatemeLevelHandler.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "game/ui/MessageBox.h"

engine::Ref<RatemeLevelHandler> RatemeLevelHandler::instance;

namespace {
constexpr const char* kName = "RatemeLevelHandler";
constexpr const char* kNowLevel = "Rateme_nowLevel";
constexpr const char* kPreLevel = "Rateme_preLevel";
constexpr const char* kShowCount = "Rateme_nowShowRateme";
constexpr const char* kDisabled = "ratemeDisabled";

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
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) store->SetString(key, value);
}

void WriteInt(const char* key, int value)
{
    if (engine::SettingsStore* store = engine::SettingsStore::Current()) store->SetInt(key, value);
}
}  // namespace

RatemeLevelHandler* RatemeLevelHandler::GetInstance()
{
    if (RatemeLevelHandler* live = instance.Get()) return live;
    engine::GameObject* go = nullptr;
    if (engine::Resources::Exists(kName)) go = engine::Resources::Instantiate(kName);
    if (!go) {
        go = engine::GameObject::Create(kName);
        go->AddComponent<RatemeLevelHandler>();
    }
    go->SetName(kName);
    engine::DontDestroyOnLoad(go);
    instance = go->GetComponent<RatemeLevelHandler>();
    return instance.Get();
}

void RatemeLevelHandler::Awake()
{
    if (instance && instance.Get() != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
    // The prompt limit counts the prompts of one run.
    WriteInt(kShowCount, 0);
    CheckLevelTrigger();
}

std::string RatemeLevelHandler::List2String(const std::vector<std::string>& items)
{
    std::string joined;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) joined += ',';
        joined += items[i];
    }
    return joined;
}

std::vector<std::string> RatemeLevelHandler::String2List(const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (!items.empty() && items.front().empty()) items.erase(items.begin());
    return items;
}

int RatemeLevelHandler::PlayedLevelCount()
{
    return static_cast<int>(String2List(ReadText(kNowLevel)).size());
}

bool RatemeLevelHandler::IsRatemeDisabled()
{
    return ReadInt(kDisabled) == 1;
}

void RatemeLevelHandler::CheckLevelTrigger()
{
    finishedLevels = String2List(ReadText(kNowLevel));
    preLevelIds = String2List(ReadText(kPreLevel));
    const int shown = ReadInt(kShowCount);
    const bool disabled = IsRatemeDisabled();
    const int newLevels = static_cast<int>(finishedLevels.size()) - static_cast<int>(preLevelIds.size());
    canShowRateme = newLevels >= showRatemeLevelInterval && shown < showRatemeCountLimit && !disabled;
}

void RatemeLevelHandler::OnShowRateMe()
{
    WriteText(kPreLevel, ReadText(kNowLevel));
    WriteInt(kShowCount, ReadInt(kShowCount) + 1);
    CheckLevelTrigger();
}

void RatemeLevelHandler::CompleteLevel(const std::string& levelId, std::function<void()> onClose)
{
    CheckLevelTrigger();
    if (std::find(finishedLevels.begin(), finishedLevels.end(), levelId) != finishedLevels.end()) {
        engine::Log::Info(" Already have target ID : " + levelId, this);
    } else {
        finishedLevels.push_back(levelId);
        WriteText(kNowLevel, List2String(finishedLevels));
        CheckLevelTrigger();
    }
    closeCallback = std::move(onClose);
    if (onlyShowDiaglogAfterGameCompleteMenu && canShowRateme && ShowPrompt()) return;
    OnRatemeDialogClose();
}

bool RatemeLevelHandler::ShowPrompt()
{
    if (!MessageBox::Instance()) {
        engine::Log::Warning("Rate prompt: no message box; closing at once", this);
        return false;
    }
    OnShowRateMe();
    engine::Ref<RatemeLevelHandler> self(this);
    auto close = [self]() {
        if (RatemeLevelHandler* handler = self.Get()) handler->OnRatemeDialogClose();
    };
    if (hasTwoLevel) {
        const std::string product = engine::Application::ProductName();
        MessageBox::ShowYesNoDialog(
            "Are you enjoying " + product + " ?", "Yes", [product]() { MessageBox::ShowRatepanel(product); }, "No",
            close);
    } else {
        MessageBox::ShowYesNoDialog("Would you like to rate us?", "Yes", close, "No", close);
    }
    return true;
}

void RatemeLevelHandler::OnRatemeDialogClose()
{
    engine::Log::Info("OnRatemeDialogClose : " + std::to_string(engine::Time::GetTime()), this);
    if (!closeCallback) return;
    std::function<void()> callback = std::move(closeCallback);
    closeCallback = nullptr;
    callback();
}

void RatemeLevelHandler::Reflect(engine::TypeBuilder<RatemeLevelHandler>& t)
{
    t.Field("showRatemeLevelInterval", &RatemeLevelHandler::showRatemeLevelInterval);
    t.Field("showRatemeCountLimit", &RatemeLevelHandler::showRatemeCountLimit);
    t.Field("onlyShowDiaglogAfterGameCompleteMenu", &RatemeLevelHandler::onlyShowDiaglogAfterGameCompleteMenu);
    t.Field("hasTwoLevel", &RatemeLevelHandler::hasTwoLevel);
    t.Method("OnRatemeDialogClose", &RatemeLevelHandler::OnRatemeDialogClose);
}
