/*
 * Builds event names from words, normalises them and sends them to the platform's analytics
 * client. The LogItem and LogUnlock helpers only choose the words and their order; through
 * LogEventName they reach LogEventHit, which fixes the name and then either sends it through
 * LogToFirebase or, in the first seconds after start, queues it with the FirebaseSington holder.
 * LogEventCount takes the same path after adding a number kept in the settings store. The holder
 * must exist in both cases, or an error is logged and the event is dropped.
 */
#include "game/services/analytics/AnalyticsEvent.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/SettingsStore.h"
#include "game/services/analytics/FirebaseSington.h"

const std::string AnalyticsEvent::eventStartHeader = "Event_";
// ASCII letters only, so a name starting with a digit, an underscore or an accented letter gets
// the header.
const std::string AnalyticsEvent::eventStartLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

namespace {

std::string SecondsText(double seconds)
{
    char buffer[32];
    // %g keeps six significant digits and drops trailing zeros: 12.3456789 becomes 12.3457 and 7.0
    // becomes 7.
    std::snprintf(buffer, sizeof buffer, "%g", seconds);
    return buffer;
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with)
{
    // Searching on from behind the inserted text keeps a replacement that contains the pattern
    // from being replaced again without end. The pattern must not be empty, since an empty text
    // matches everywhere.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

std::string AnalyticsEvent::InfoBuilder(const std::vector<std::string>& words)
{
    std::string joined;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty()) continue;
        joined += words[i];
        // The space depends on the position, not on whether another non-empty word follows:
        // {"Unlock", "Car", ""} gives "Unlock Car ", and NormaliseEventName later trims the end.
        if (i + 1 < words.size()) joined += ' ';
    }
    return joined;
}

void AnalyticsEvent::LogEventName(const std::vector<std::string>& words)
{
    LogEventHit(InfoBuilder(words));
}
void AnalyticsEvent::LogEventName(const std::string& name)
{
    LogEventHit(name);
}

void AnalyticsEvent::LogItemShowEvent(const std::string& itemType)
{
    // With itemType "Car" this builds "Car Show", which is sent as "Car_Show".
    LogEventName({itemType, _show});
}
void AnalyticsEvent::LogItemShowEvent(const std::string& itemType, const std::string& keyword)
{
    LogEventName({itemType, keyword, _show});
}
void AnalyticsEvent::LogItemShowMenuEvent(const std::string& itemType)
{
    LogEventName({itemType, _showMenu});
}
void AnalyticsEvent::LogItemShowMenuEvent(const std::string& itemType, const std::string& keyword)
{
    LogEventName({itemType, keyword, _showMenu});
}
void AnalyticsEvent::LogItemClickEvent(const std::string& itemType)
{
    LogEventName({itemType, _clicked});
}
void AnalyticsEvent::LogItemClickEvent(const std::string& itemType, const std::string& keyword)
{
    LogEventName({itemType, keyword, _clicked});
}
void AnalyticsEvent::LogItemClickEvent(const std::string& itemType, const std::string& keyword,
                                       const std::string& buttonType)
{
    LogEventName({itemType, keyword, buttonType, _clicked});
}
void AnalyticsEvent::LogItemSuccessEvent(const std::string& itemType)
{
    LogEventName({itemType, _success});
}
void AnalyticsEvent::LogItemSuccessEvent(const std::string& itemType, const std::string& keyword)
{
    LogEventName({itemType, keyword, _success});
}
void AnalyticsEvent::LogItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                         const std::string& buttonType)
{
    LogEventName({itemType, keyword, buttonType, _success});
}
void AnalyticsEvent::LogUnlockItemShowMenuEvent(const std::string& itemType)
{
    LogEventName({_unlock, itemType, _showMenu});
}
void AnalyticsEvent::LogUnlockItemShowMenuEvent(const std::string& itemType, const std::string& keyword)
{
    LogEventName({_unlock, itemType, keyword, _showMenu});
}
void AnalyticsEvent::LogUnlockItemClickEvent(const std::string& itemType, const std::string& unlockType)
{
    LogEventName({_unlock, itemType, unlockType, _clicked});
}
void AnalyticsEvent::LogUnlockItemClickEvent(const std::string& itemType, const std::string& keyword,
                                             const std::string& unlockType)
{
    LogEventName({_unlock, itemType, keyword, unlockType, _clicked});
}
void AnalyticsEvent::LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& unlockType)
{
    LogEventName({_unlock, itemType, unlockType, _success});
}
void AnalyticsEvent::LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                               const std::string& unlockType)
{
    LogEventName({_unlock, itemType, keyword, unlockType, _success});
}
void AnalyticsEvent::LogUnlockGameModeShowMenu(const std::string& keyword, const std::string& unlockType)
{
    // The mode and the key word form one word here: "Race" and "ByCoins" give
    // "GameModeRace_ByCoins_Show_Menu", while the click event is
    // "Unlock_GameMode_Race_ByCoins_Clicked".
    LogEventName({std::string(_gameMode) + keyword, unlockType, _showMenu});
}
void AnalyticsEvent::LogUnlockGameModeClick(const std::string& keyword, const std::string& unlockType)
{
    LogEventName({_unlock, _gameMode, keyword, unlockType, _clicked});
}
void AnalyticsEvent::LogUnlockGameModeSuccess(const std::string& keyword, const std::string& unlockType)
{
    LogEventName({_unlock, _gameMode, keyword, unlockType, _success});
}

std::string AnalyticsEvent::NormaliseEventName(const std::string& eventName)
{
    // Trimming comes before the replacement, or outer spaces would turn into underscores. Only ' '
    // is replaced, so a tab inside the name stays.
    size_t first = 0;
    size_t last = eventName.size();
    while (first < last && IsWhiteSpace(eventName[first])) ++first;
    while (last > first && IsWhiteSpace(eventName[last - 1])) --last;
    std::string name = eventName.substr(first, last - first);
    for (char& c : name)
        if (c == ' ') c = '_';
    // Stops before front(), which is undefined on an empty string.
    if (name.empty()) return name;
    // "3 Stars" arrives here as "3_Stars" and leaves as "Event_3_Stars"; the change is logged as
    // an error, but the name is still used.
    if (eventStartLetters.find(name.front()) == std::string::npos) {
        const std::string prefixed = eventStartHeader + name;
        engine::Log::Error("Event Name Start with letter, change from " + name + " to " + prefixed + " --> " +
                           SecondsText(engine::Time::RealtimeSinceStartupAsDouble()));
        name = prefixed;
    }
    return name;
}

void AnalyticsEvent::LogEventHit(const std::string& eventName, const std::string& parameterName,
                                 std::int64_t parameterValue)
{
    const std::string name = NormaliseEventName(eventName);
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    if (name.empty()) {
        engine::Log::Error("Error Empty Event Name. " + SecondsText(now));
        return;
    }
    if (now >= holdBackSeconds) {
        LogToFirebase(name, parameterName, parameterValue);
        return;
    }
    FirebaseSington* holder = FirebaseSington::Sington();
    // At second 4 the delay is 10 - 4 + 1 = 7, and the time handed to HoldBack is 4 + 7 = 11. The
    // current time cancels out, so held events share the due time holdBackSeconds + 1.
    const double delay = holdBackSeconds - now + 1.0;
    engine::Log::Error(" delay " + SecondsText(delay) + "s action bacause too early whill cause crash" +
                       SecondsText(now));
    if (!holder) {
        engine::Log::Error("Null FirebaseSington");
        return;
    }
    // The queued name is already normalised, so it needs no second pass.
    holder->HoldBack({name, parameterName, parameterValue, now + delay});
}

void AnalyticsEvent::LogToFirebase(const std::string& eventName, const std::string& parameterName,
                                   std::int64_t parameterValue)
{
    // The holder is only tested for presence; the event goes out through the platform's client.
    if (!FirebaseSington::Sington()) {
        engine::Log::Error("Null FirebaseSington");
        return;
    }
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    if (!platform) {
        engine::Log::Error("No analytics client; event dropped: " + eventName);
        return;
    }
    // Without a parameter name the value is ignored.
    if (parameterName.empty())
        platform->GetAnalytics().LogEvent(eventName);
    else
        platform->GetAnalytics().LogEvent(eventName, parameterName, parameterValue);
}

int AnalyticsEvent::AddAndGetCountValue(const std::string& countPrefsKey)
{
    engine::SettingsStore* store = engine::SettingsStore::Current();
    if (!store) {
        engine::Log::Error("No settings store; counter not kept: " + countPrefsKey);
        // Nothing is stored on this path, so each such call returns 1 and LogEventCount still goes
        // on to log the event.
        return 1;
    }
    // A missing key reads as 0, so the first count is 1.
    const int count = store->GetInt(countPrefsKey, 0) + 1;
    store->SetInt(countPrefsKey, count);
    return count;
}

void AnalyticsEvent::LogEventCount(const std::string& eventName)
{
    if (eventName.empty()) return;
    // The counter key is the raw text, with any "{0}" still in it, so changing an event's wording
    // starts a new count. The count rises even if the event is dropped later.
    const int count = AddAndGetCountValue(eventName);
    const std::string countText = std::to_string(count);
    // On the third call "Level {0}" becomes "Level 3" and "Win" becomes "Win 3", sent as "Level_3"
    // and "Win_3".
    if (eventName.find("{0}") != std::string::npos)
        LogEventHit(ReplaceAll(eventName, "{0}", countText));
    else
        LogEventHit(eventName + " " + countText);
}

void AnalyticsEvent::LogEventCount(const std::string& itemKey, const std::string& eventType)
{
    // Tested before joining, because the "_" makes the joined key non-empty and the other overload
    // would accept it.
    if (itemKey.empty()) return;
    LogEventCount(itemKey + "_" + eventType);
}

std::string AnalyticsEvent::GetFullAnalyticsKeyName(const std::string& menuAnalyticsName,
                                                    const std::string& itemAnalyticsKey)
{
    return menuAnalyticsName + " " + itemAnalyticsKey;
}

void AnalyticsEvent::CheckLogEvent(bool send, const std::function<void()>& action)
{
    // Calling an empty std::function throws, hence the second test.
    if (send && action) action();
}

void AnalyticsEvent::CheckLogEvent(AnalyticsEvent* component, const std::function<void()>& action)
{
    // The null test must precede the member accesses; a destroyed component counts as switched
    // off.
    if (component && !component->IsDestroyed() && action && component->sendAnalyticsEvnet) action();
}

void AnalyticsEvent::LogAnalyticsEvent(const std::string& eventCategory)
{
    if (sendAnalyticsEvnet) LogEventName(eventCategory);
}

void AnalyticsEvent::Reflect(engine::TypeBuilder<AnalyticsEvent>& t)
{
    t.Field("analyticsKeyWord", &AnalyticsEvent::analyticsKeyWord);
    t.Field("sendAnalyticsEvnet", &AnalyticsEvent::sendAnalyticsEvnet);
    t.Method("LogSampleAnalytics", &AnalyticsEvent::LogSampleAnalytics);  // a button of the developer scene
}

void AnalyticsEvent::LogSampleAnalytics()
{
    struct Name {
        const char* qualified;
        const char* value;
    };
    static constexpr Name kNames[] = {
        {"engine::AnalyticsClient::kUserPropertySignUpMethod", engine::AnalyticsClient::kUserPropertySignUpMethod},
    };
    // A new row in kNames is enough to get another line here.
    for (const Name& name : kNames) engine::Log::Error(std::string(name.qualified) + "\uFF1A" + name.value, this);
}
