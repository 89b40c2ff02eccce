#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Text.h"
#include "game/core/GDEUnlockTypeData.h"
#include "game/core/GDEUnlockTypeDataKeys.h"
#include "game/services/ads/SDKComponent.h"

/// An unlock offer set on a scene object: a coin price and the offered methods.
struct GDEUnLockItemData {
    static void Reflect(engine::TypeBuilder<GDEUnLockItemData>& t);

    int money = 0;
    GDEUnlockTypeDataKeys unlockType = GDEUnlockTypeDataKeys::None;
};

/// The garage's shared unlock offer for cars and modes, by coins or a rewarded video. The caller's
/// callback does the unlocking; the panel only takes the coins or waits for the video.
class UnlockTypePanel : public SDKComponent {
public:
    using Action = std::function<void()>;

    bool showDubugLog = false;
    std::string analyticsKeyWord;
    int coin = 0;
    engine::Event<> successAdditionAction;
    Action successCallback;
    engine::Ref<engine::GameObject> unlockTypesRoot;
    engine::Ref<engine::GameObject> unlockTypeMaskRoot;
    engine::Ref<engine::Text> coinPriceText;
    engine::Ref<engine::GameObject> coinUnlockRoot;
    engine::Ref<engine::GameObject> coinUnlockMaskRoot;
    Action coinClickAnalyticsAction;
    Action coinSuccessAnalyticsAction;
    engine::Ref<engine::GameObject> watchUnlockRoot;
    engine::Ref<engine::GameObject> watchUnlockMaskRoot;
    Action watchAdClickAnalyticsAction;
    Action watchAdSuccessAnalyticsAction;

    void SetUnlockData(const GDEUnLockItemData& data, bool availableFlag, Action unlockSuccessCallback);
    void SetUnlockData(const std::string& unlockType, bool availableFlag, int price, Action unlockSuccessCallback);
    /// For a record with unlockType, isunlcok and money (a car).
    template <class T>
    void SetUnlockData(const T& data, Action unlockSuccessCallback)
    {
        auto type = data.unlockType();
        SetUnlockData(type ? type->Key() : std::string(), !data.isunlcok(), data.money(),
                      std::move(unlockSuccessCallback));
    }
    void SetUnlockType(const std::string& unlockType, bool availableFlag);
    void UpdateCoinPriceText();
    void UpdatePriceTexts() { UpdateCoinPriceText(); }
    /// Sends the unlock events under `keyword`; an empty keyword sends none.
    void SetUnlockAnalyticsAction(const std::string& keyword);
    void SetUnlockAnalyticsAction(Action coinClick, Action coinSuccess, Action watchClick, Action watchSuccess);

    /// The coin button: takes the price only when there is a callback to unlock with.
    void UnLockByCashBuy();
    void UnLockByWatchAd();
    void GoShop();
    void OnRewardAdCompleted() override;
    void UnlockSuccess();

    static bool UnlockTypeAvailable(const std::string& unlockType, GDEUnlockTypeDataKeys targetType);
    static bool OnlyUnlockTypeAvailable(const std::string& unlockType, GDEUnlockTypeDataKeys targetType);
    static bool CoinUnlockAvailable(const std::string& t)
    {
        return UnlockTypeAvailable(t, GDEUnlockTypeDataKeys::Coin);
    }
    static bool WatchUnlockAvailable(const std::string& t)
    {
        return UnlockTypeAvailable(t, GDEUnlockTypeDataKeys::WatchAd);
    }
    static bool OnlyCoinUnlockAvailable(const std::string& t)
    {
        return OnlyUnlockTypeAvailable(t, GDEUnlockTypeDataKeys::Coin);
    }
    static bool OnlyWatchUnlockAvailable(const std::string& t)
    {
        return OnlyUnlockTypeAvailable(t, GDEUnlockTypeDataKeys::WatchAd);
    }

    /// Sets the object's own active flag only when it differs.
    static void ToggleOjectActive(engine::GameObject* obj, bool flag);
    static void ToggleOjectActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool flag);
    static void ToggleOjectActive(bool flag, const std::vector<engine::GameObject*>& objs);
    template <class T>
    static void ToggleOjectActive(const std::vector<engine::Ref<T>>& components, bool flag)
    {
        for (const engine::Ref<T>& c : components)
            if (T* live = c.Get()) ToggleOjectActive(live->GetGameObject(), flag);
    }
    static void ToggleButtonInteractable(engine::Button* btn, bool flag);
    static void ToggleButtonInteractable(const std::vector<engine::Ref<engine::Button>>& list, bool flag);
    static void InvokeAction(const Action& action)
    {
        if (action) action();
    }
    static std::string GetActionInfo(const Action& action);
    /// A sprite from the resource folders; none (and a warning) when the path holds none.
    static std::shared_ptr<engine::Sprite> GetIcon(const std::string& iconPath);
    /// Appends `items` to `showList` with `flag`, else to `hideList`.
    template <class T>
    static void AddList(std::vector<T>& showList, std::vector<T>& hideList, const std::vector<T>& items, bool flag)
    {
        std::vector<T>& target = flag ? showList : hideList;
        target.insert(target.end(), items.begin(), items.end());
    }
    /// Removes from `list` the first occurrence of each element of `items` it holds.
    template <class T>
    static void RemoveRanger(std::vector<T>& list, const std::vector<T>& items)
    {
        for (const T& item : items) {
            auto it = std::find(list.begin(), list.end(), item);
            if (it != list.end()) list.erase(it);
        }
    }

    static void Reflect(engine::TypeBuilder<UnlockTypePanel>& t);

private:
    static void RunGuarded(const Action& action, const char* what);
};
