#include "game/frontend/UnlockTypePanel.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/ExtensityMethod.h"
#include "game/frontend/RewardResponses.h"
#include "game/services/ads/SDKManager.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "game/ui/InfoWindowsCtrl.h"
#include "game/ui/SpriteResources.h"
#include "game/ui/widget/WidgetManager.h"
#include "game/ui/widget/WidgetName.h"
#include "game/ui/widget/wSingleton.h"

namespace {
std::string TypeName(GDEUnlockTypeDataKeys key)
{
    return std::string(GDEUnlockTypeDataKeysName(key));
}
}  // namespace

void UnlockTypePanel::SetUnlockData(const GDEUnLockItemData& data, bool availableFlag, Action unlockSuccessCallback)
{
    SetUnlockData(TypeName(data.unlockType), availableFlag, data.money, std::move(unlockSuccessCallback));
}

void UnlockTypePanel::SetUnlockData(const std::string& unlockType, bool availableFlag, int price,
                                    Action unlockSuccessCallback)
{
    coin = price;
    successCallback = std::move(unlockSuccessCallback);
    SetUnlockType(unlockType, availableFlag);
}

void UnlockTypePanel::SetUnlockType(const std::string& unlockType, bool availableFlag)
{
    const bool coins = CoinUnlockAvailable(unlockType);
    const bool video = WatchUnlockAvailable(unlockType);
    if (coins) UpdateCoinPriceText();
    ToggleOjectActive(unlockTypesRoot.Get(), availableFlag);
    ToggleOjectActive(unlockTypeMaskRoot.Get(), !availableFlag);
    ToggleOjectActive(coinUnlockRoot.Get(), availableFlag && coins);
    ToggleOjectActive(coinUnlockMaskRoot.Get(), coins && !availableFlag);
    ToggleOjectActive(watchUnlockRoot.Get(), availableFlag && video);
    ToggleOjectActive(watchUnlockMaskRoot.Get(), video && !availableFlag);
}

void UnlockTypePanel::UpdateCoinPriceText()
{
    if (engine::Text* text = coinPriceText.Get())
        text->SetText(ExtensityMethodLibrary::ExtensityMethod::ToSeparatedNumber(std::to_string(coin), 3, ","));
}

void UnlockTypePanel::SetUnlockAnalyticsAction(const std::string& keyword)
{
    analyticsKeyWord = keyword;
    if (keyword.empty()) {
        coinClickAnalyticsAction = coinSuccessAnalyticsAction = watchAdClickAnalyticsAction =
            watchAdSuccessAnalyticsAction = nullptr;
        return;
    }
    engine::Ref<UnlockTypePanel> self(this);
    auto send = [self](bool success, const char* how) {
        return [self, success, how] {
            UnlockTypePanel* live = self.Get();
            if (!live) return;
            if (success)
                AnalyticsEvent::LogUnlockItemSuccessEvent(live->analyticsKeyWord, "", how);
            else
                AnalyticsEvent::LogUnlockItemClickEvent(live->analyticsKeyWord, "", how);
        };
    };
    coinClickAnalyticsAction = send(false, "ByCoins");
    coinSuccessAnalyticsAction = send(true, "ByCoins");
    watchAdClickAnalyticsAction = send(false, "ByWatch Ad");
    watchAdSuccessAnalyticsAction = send(true, "ByWatch Ad");
}

void UnlockTypePanel::SetUnlockAnalyticsAction(Action coinClick, Action coinSuccess, Action watchClick,
                                               Action watchSuccess)
{
    coinClickAnalyticsAction = std::move(coinClick);
    coinSuccessAnalyticsAction = std::move(coinSuccess);
    watchAdClickAnalyticsAction = std::move(watchClick);
    watchAdSuccessAnalyticsAction = std::move(watchSuccess);
}

void UnlockTypePanel::RunGuarded(const Action& action, const char* what)
{
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(what) + e.what());
    } catch (...) {
        engine::Log::Error(std::string(what) + "unknown");
    }
}

void UnlockTypePanel::UnLockByCashBuy()
{
    if (showDubugLog) engine::Log::Info("UnLockByCashBuy : " + std::to_string(engine::Time::GetTime()));
    RunGuarded(coinClickAnalyticsAction, "Invoke Click Action Error:");
    // Without a callback nothing would be unlocked: take nothing.
    if (!successCallback) {
        engine::Log::Error("Success Callback is null", this);
        return;
    }
    if (RewardResponses::Balance() < coin) {
        InfoWindowsCtrl::AddInfo(GetGameObject(), "Not enough cash!\nDo you want to buy some?", "GoShop", false, "",
                                 false, 0.0f, "");
        return;
    }
    RewardResponses::Credit(-coin);
    RunGuarded(coinSuccessAnalyticsAction, "Invoke Success Action Error:");
    UnlockSuccess();
}

void UnlockTypePanel::UnLockByWatchAd()
{
    if (showDubugLog) engine::Log::Info("UnLockByWatchAd : " + std::to_string(engine::Time::GetTime()));
    RunGuarded(watchAdClickAnalyticsAction, "Invoke Click Action Error:");
    SDKManager* facade = SDKManager::Instance();
    if (facade && SDKManager::IsRewardAdReady()) {
        facade->WatchRewardAd(this);
        return;
    }
    InfoWindowsCtrl::AddInfo(GetGameObject(), "Please check your internet connection", "", true, "", false, 0.0f, "");
}

void UnlockTypePanel::GoShop()
{
    if (Druvex::Widget::WidgetManager* manager = wSingleton<Druvex::Widget::WidgetManager>::Instance())
        manager->Push(Druvex::Widget::WidgetName::ShopPanle, true, false, false, false, true);
}

void UnlockTypePanel::OnRewardAdCompleted()
{
    RunGuarded(watchAdSuccessAnalyticsAction, "Invoke Success Action Error:");
    UnlockSuccess();
}

void UnlockTypePanel::UnlockSuccess()
{
    if (showDubugLog)
        engine::Log::Error(GetGameObject()->GetName() + " Unlock Type Panel Unlock Success :" +
                           GetActionInfo(successCallback) + " --> Time :" + std::to_string(engine::Time::GetTime()));
    if (successCallback)
        successCallback();
    else
        engine::Log::Error("Success Callback is null", this);
    try {
        successAdditionAction.Invoke();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("successAdditionAction: ") + e.what(), this);
    }
}

bool UnlockTypePanel::UnlockTypeAvailable(const std::string& unlockType, GDEUnlockTypeDataKeys targetType)
{
    return unlockType.empty() || unlockType.find(TypeName(targetType)) != std::string::npos;
}

bool UnlockTypePanel::OnlyUnlockTypeAvailable(const std::string& unlockType, GDEUnlockTypeDataKeys targetType)
{
    return !unlockType.empty() && unlockType == TypeName(targetType);
}

void UnlockTypePanel::ToggleOjectActive(engine::GameObject* obj, bool flag)
{
    if (obj && obj->ActiveSelf() != flag) obj->SetActive(flag);
}

void UnlockTypePanel::ToggleOjectActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool flag)
{
    for (const engine::Ref<engine::GameObject>& go : list) ToggleOjectActive(go.Get(), flag);
}

void UnlockTypePanel::ToggleOjectActive(bool flag, const std::vector<engine::GameObject*>& objs)
{
    for (engine::GameObject* go : objs) ToggleOjectActive(go, flag);
}

void UnlockTypePanel::ToggleButtonInteractable(engine::Button* btn, bool flag)
{
    if (btn && btn->GetInteractable() != flag) btn->SetInteractable(flag);
}

void UnlockTypePanel::ToggleButtonInteractable(const std::vector<engine::Ref<engine::Button>>& list, bool flag)
{
    for (const engine::Ref<engine::Button>& b : list) ToggleButtonInteractable(b.Get(), flag);
}

std::string UnlockTypePanel::GetActionInfo(const Action& action)
{
    if (!action) return " null Action";
    return std::string(" -> null target") + " --> " + action.target_type().name() + " -- ";
}

void GDEUnLockItemData::Reflect(engine::TypeBuilder<GDEUnLockItemData>& t)
{
    t.Field("money", &GDEUnLockItemData::money).Field("unlockType", &GDEUnLockItemData::unlockType);
}

void UnlockTypePanel::Reflect(engine::TypeBuilder<UnlockTypePanel>& t)
{
    t.Field("showDubugLog", &UnlockTypePanel::showDubugLog)
        .Field("analyticsKeyWord", &UnlockTypePanel::analyticsKeyWord)
        .Field("coin", &UnlockTypePanel::coin)
        .Field("successAdditionAction", &UnlockTypePanel::successAdditionAction)
        .Field("unlockTypesRoot", &UnlockTypePanel::unlockTypesRoot)
        .Field("unlockTypeMaskRoot", &UnlockTypePanel::unlockTypeMaskRoot)
        .Field("coinPriceText", &UnlockTypePanel::coinPriceText)
        .Field("coinUnlockRoot", &UnlockTypePanel::coinUnlockRoot)
        .Field("coinUnlockMaskRoot", &UnlockTypePanel::coinUnlockMaskRoot)
        .Field("watchUnlockRoot", &UnlockTypePanel::watchUnlockRoot)
        .Field("watchUnlockMaskRoot", &UnlockTypePanel::watchUnlockMaskRoot)
        .Method("UnLockByCashBuy", &UnlockTypePanel::UnLockByCashBuy)
        .Method("UnLockByWatchAd", &UnlockTypePanel::UnLockByWatchAd)
        .Method("GoShop", &UnlockTypePanel::GoShop);
}

std::shared_ptr<engine::Sprite> UnlockTypePanel::GetIcon(const std::string& iconPath)
{
    std::shared_ptr<engine::Sprite> sprite = SpriteResources::Load(iconPath);
    if (!sprite) engine::Log::Warning("UnlockTypePanel: no icon \"" + iconPath + "\"");
    return sprite;
}
