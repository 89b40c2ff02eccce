#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Names, counts and sends the game's analytics events. A static API for the whole game, and a
/// component base for components that carry a key word and an on/off switch for their own events.
class AnalyticsEvent : public engine::Behaviour {
public:
    /// Key word a subclass puts into its event names.
    std::string analyticsKeyWord;
    /// When false, this instance's own events are not sent.
    bool sendAnalyticsEvnet = true;

    static const std::string eventStartHeader;
    static const std::string eventStartLetters;
    /// Events sent before this many real seconds after start are held back.
    static constexpr double holdBackSeconds = 10.0;

    static constexpr const char* _unlock = "Unlock";
    static constexpr const char* _upgrade = "Upgrade";
    static constexpr const char* _vehicle = "Vehicle";
    static constexpr const char* _map = "Map";
    static constexpr const char* _paint = "Paint";
    static constexpr const char* _wheel = "Wheel";
    static constexpr const char* _gameMode = "GameMode";
    static constexpr const char* _unlockVehicle = "UnlockVehicle";
    static constexpr const char* _unlockScene = "UnlockMap";
    static constexpr const char* _unlockPaint = "UnlockPaint";
    static constexpr const char* _unlockWheel = "UnlockWheel";
    static constexpr const char* _unlockGameMode = "UnlockGameMode";
    static constexpr const char* _upgradeVehicle = "UpgradeVehicle";
    static constexpr const char* _freeCoin = "Free Coins";
    static constexpr const char* _addOil = "Add Oil";
    static constexpr const char* _flyGift = "Fly Gift";
    static constexpr const char* _clicked = "Clicked";
    static constexpr const char* _success = "Success";
    static constexpr const char* _coins = "Coins";
    static constexpr const char* _watchAd = "Watch Ad";
    static constexpr const char* _gold = "Gold";
    static constexpr const char* _by = "By";
    static constexpr const char* _byCoins = "ByCoins";
    static constexpr const char* _byWatchAd = "ByWatch Ad";
    static constexpr const char* _byGold = "ByGold";
    static constexpr const char* _show = "Show";
    static constexpr const char* _showMenu = "Show Menu";
    static constexpr const char* _showButton = "Show Button";
    static constexpr const char* _inGamePlay = "InGamePlay";
    static constexpr const char* _houseAdBaner = "HouseAdBanner";
    static constexpr const char* _houseAdNewsPanel = "HouseAdNewsPanel";
    static constexpr const char* _houseAdInterstitial = "HouseAdInterstitial";

    /// Joins the non-empty words with single spaces (at most one trailing space).
    static std::string InfoBuilder(const std::vector<std::string>& words);
    /// Sends the non-empty words as one event.
    static void LogEventName(const std::vector<std::string>& words);
    /// Sends `name` as one event.
    static void LogEventName(const std::string& name);
    static void LogItemShowEvent(const std::string& itemType);
    static void LogItemShowEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemShowMenuEvent(const std::string& itemType);
    static void LogItemShowMenuEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemClickEvent(const std::string& itemType);
    static void LogItemClickEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemClickEvent(const std::string& itemType, const std::string& keyword,
                                  const std::string& buttonType);
    static void LogItemSuccessEvent(const std::string& itemType);
    static void LogItemSuccessEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                    const std::string& buttonType);
    static void LogUnlockItemShowMenuEvent(const std::string& itemType);
    static void LogUnlockItemShowMenuEvent(const std::string& itemType, const std::string& keyword);
    static void LogUnlockItemClickEvent(const std::string& itemType, const std::string& unlockType);
    static void LogUnlockItemClickEvent(const std::string& itemType, const std::string& keyword,
                                        const std::string& unlockType);
    static void LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& unlockType);
    static void LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                          const std::string& unlockType);
    static void LogUnlockGameModeShowMenu(const std::string& keyword, const std::string& unlockType);
    static void LogUnlockGameModeClick(const std::string& keyword, const std::string& unlockType);
    static void LogUnlockGameModeSuccess(const std::string& keyword, const std::string& unlockType);

    /// Applies the naming rules and sends, holding the event back in the analytics holder's own queue
    /// while fewer than holdBackSeconds real seconds have passed since start. An empty parameter name
    /// means no parameter.
    static void LogEventHit(const std::string& eventName, const std::string& parameterName = {},
                            std::int64_t parameterValue = 0);
    /// Sends one event to the analytics client now, through the holder ("Null FirebaseSington" without one).
    static void LogToFirebase(const std::string& eventName, const std::string& parameterName,
                              std::int64_t parameterValue);
    /// Adds 1 to the counter stored under `eventName` itself and sends the name with "{0}" replaced by
    /// the new count (or followed by " " and the count). Nothing for an empty name.
    static void LogEventCount(const std::string& eventName);
    /// LogEventCount(itemKey + "_" + eventType); nothing for an empty item key.
    static void LogEventCount(const std::string& itemKey, const std::string& eventType);
    /// Adds 1 to the integer stored under `countPrefsKey` and returns the new value.
    static int AddAndGetCountValue(const std::string& countPrefsKey);
    /// The two texts joined by one space.
    static std::string GetFullAnalyticsKeyName(const std::string& menuAnalyticsName,
                                               const std::string& itemAnalyticsKey);
    /// Runs `action` when `send` is true and the action is given.
    static void CheckLogEvent(bool send, const std::function<void()>& action);
    /// Runs `action` when `component` is live, the action is given and the component's switch is on.
    static void CheckLogEvent(AnalyticsEvent* component, const std::function<void()>& action);
    /// The event name after trimming, spaces to "_" and the letter rule (empty when nothing is left).
    static std::string NormaliseEventName(const std::string& eventName);

    /// Sends `eventCategory` as one name while this instance's switch is on.
    void LogAnalyticsEvent(const std::string& eventCategory);
    /// Diagnostic: one error line per predefined name the analytics client declares, as the
    /// constant's qualified name, a full-width colon and its value.
    void LogSampleAnalytics();

    static void Reflect(engine::TypeBuilder<AnalyticsEvent>& t);
};
