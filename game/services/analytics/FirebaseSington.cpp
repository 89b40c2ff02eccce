/*
 * Queues analytics events in a single registered holder until their send time and mirrors that
 * queue into a pending file. HoldBack adds to the queue, Update drains what is due through
 * AnalyticsEvent::LogToFirebase, and the file is rewritten after either change. A holder that
 * registers itself in Awake or Update first merges in the events an earlier run left behind.
 * Separately, Start launches the dependency check whose callback leads to Configure; the drain
 * here does not look at that result.
 */
#include "game/services/analytics/FirebaseSington.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Json.h"
#include "game/services/analytics/AnalyticsEvent.h"

engine::Ref<FirebaseSington> FirebaseSington::registered;

namespace {

// Events beyond this in a pending file are not taken over: the file is small by design.
constexpr size_t kMaxPendingEvents = 256;

// Empty when there is no data directory; LoadPending and SavePending then return early and the
// queue lives in memory alone.
std::string PendingPath()
{
    const std::string& data = engine::Application::DataDirectory();
    return data.empty() ? std::string() : data + "/" + FirebaseSington::kPendingFile;
}

}  // namespace

FirebaseSington* FirebaseSington::Sington()
{
    if (FirebaseSington* live = registered.Get()) return live;
    engine::GameObject* go = nullptr;
    if (engine::Resources::Exists("FirebaseSington")) go = engine::Resources::Instantiate("FirebaseSington");
    // Keeping an object without the component would leave `registered` empty, and each later call
    // would instantiate the template again.
    if (go && !go->GetComponent<FirebaseSington>()) {
        engine::Log::Error("The template \"FirebaseSington\" carries no FirebaseSington; a bare holder is used");
        engine::Destroy(go);
        go = nullptr;
    }
    if (!go) {
        go = engine::GameObject::Create("FirebaseSington");
        if (!go) return nullptr;
        go->AddComponent<FirebaseSington>();
    }
    go->SetName("FirebaseSington");
    engine::DontDestroyOnLoad(go);
    registered = go->GetComponent<FirebaseSington>();
    return registered.Get();
}

FirebaseSington* FirebaseSington::UnSafeSington()
{
    return registered.Get();
}

void FirebaseSington::Awake()
{
    // A further holder stops here without reading the file, so the stored events are not queued
    // twice.
    if (registered) return;
    registered = this;
    LoadPending();
}

void FirebaseSington::HoldBack(HeldEvent event)
{
    // Callers must queue in order of sendAtRealtime, because SendDueEvents stops at the first
    // event that is not due. With times 12 and 6 queued in that order, nothing would go out at 7.
    heldEvents.push_back(std::move(event));
    SavePending();
}

void FirebaseSington::LoadPending()
{
    const std::string path = PendingPath();
    if (path.empty() || !engine::FileSystem::Exists(path)) return;
    auto doc = engine::Json::ParseFile(path, 1 << 20);
    if (!doc || !doc->IsArray()) {
        engine::Log::Error("The pending analytics events in " + path +
                           " cannot be read; they are dropped: " + (doc ? std::string("not a list") : doc.error()));
        // Deleted so that the next start does not meet the same unreadable file and log the error
        // again.
        engine::FileSystem::Delete(path);
        return;
    }
    // Sent at the same moment as an event held back now, ahead of anything held back later.
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    // If holdBackSeconds were 5, a load at 2 would give max(2, 5) + 1 = 6, and a load at 9 would
    // give 10.
    const double sendAt = std::max(now, AnalyticsEvent::holdBackSeconds) + 1.0;
    std::deque<HeldEvent> taken;
    for (const engine::Json& e : doc->Elements()) {
        if (taken.size() >= kMaxPendingEvents) break;
        const std::string name = e.Get("name").AsString();
        // Nameless entries are skipped and do not count toward kMaxPendingEvents.
        if (name.empty()) continue;
        taken.push_back({name, e.Get("parameterName").AsString(), e.Get("parameterValue").AsInt64(), sendAt});
    }
    // Events already queued in this run go behind the stored ones; the cap does not apply to them.
    for (HeldEvent& e : heldEvents) taken.push_back(std::move(e));
    heldEvents = std::move(taken);
    // Brings the file in line with the merged queue; entries that were skipped or over the cap
    // disappear from it here.
    SavePending();
}

void FirebaseSington::SavePending() const
{
    // Only the registered holder may write, otherwise another instance would replace the file with
    // its own queue.
    if (registered.Get() != this) return;
    const std::string path = PendingPath();
    if (path.empty()) return;
    if (heldEvents.empty()) {
        engine::FileSystem::Delete(path);
        return;
    }
    engine::Json list = engine::Json::Array();
    for (const HeldEvent& e : heldEvents) {
        engine::Json item = engine::Json::Object();
        // The send time is left out because it counts from this run's start; LoadPending works out
        // a new one.
        item.Set("name", e.name);
        if (!e.parameterName.empty()) {
            item.Set("parameterName", e.parameterName);
            item.Set("parameterValue", e.parameterValue);
        }
        list.Push(std::move(item));
    }
    if (engine::Status st = engine::FileSystem::WriteAllText(path, list.Dump()); !st)
        engine::Log::Error("The held-back analytics events could not be kept: " + st.error);
}

void FirebaseSington::Start()
{
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    if (!platform) {
        engine::Log::Error("Could not resolve all Firebase dependencies: " +
                           std::string(engine::DependencyStatusName(dependencyStatus)));
        return;
    }
    std::shared_ptr<engine::DependencyCheck> check = platform->GetAnalytics().CheckAndFixDependenciesAsync();
    if (!check) return;
    // The check may finish after this object is gone, so the callback holds a Ref and tests it
    // instead of capturing `this`.
    engine::Ref<FirebaseSington> self(this);
    check->ContinueWith([self](engine::DependencyStatus status) {
        FirebaseSington* holder = self.Get();
        if (!holder) return;
        holder->dependencyStatus = status;
        if (status == engine::DependencyStatus::Available)
            holder->Configure();
        else
            engine::Log::Error("Could not resolve all Firebase dependencies: " +
                               std::string(engine::DependencyStatusName(status)));
    });
}

void FirebaseSington::Configure()
{
    // Looked up again because this runs from the check's callback, possibly well after Start.
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    if (!platform) return;
    engine::AnalyticsClient& client = platform->GetAnalytics();
    engine::Log::Info("Enabling data collection.");
    client.SetAnalyticsCollectionEnabled(true);
    engine::Log::Info("Set user properties.");
    client.SetUserProperty(engine::AnalyticsClient::kUserPropertySignUpMethod, "Google");
    if (!analyticsUserId.empty()) client.SetUserId(analyticsUserId);
    client.SetMinimumSessionDuration(10.0);
    client.SetSessionTimeoutDuration(30.0 * 60.0);
    configured = true;
}

void FirebaseSington::Update()
{
    // Reached when the earlier holder is gone: this one takes over the registration and the
    // pending file.
    if (!registered) {
        registered = this;
        LoadPending();
    }
    SendDueEvents();
}

void FirebaseSington::SendDueEvents()
{
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    // Events are queued in send order (the delay always ends at the same moment after start), so
    // the front tells whether anything is due. Pop before sending: a send may queue another event.
    bool sent = false;
    while (!heldEvents.empty() && heldEvents.front().sendAtRealtime <= now) {
        // Moved into a local so that the event outlives its slot in the queue, which the send may
        // change.
        HeldEvent event = std::move(heldEvents.front());
        heldEvents.pop_front();
        AnalyticsEvent::LogToFirebase(event.name, event.parameterName, event.parameterValue);
        sent = true;
    }
    // Written after the sends: a kill in between sends the batch again rather than never.
    if (sent) SavePending();
}

void FirebaseSington::Reflect(engine::TypeBuilder<FirebaseSington>& t)
{
    t.Field("analyticsUserId", &FirebaseSington::analyticsUserId);
}
