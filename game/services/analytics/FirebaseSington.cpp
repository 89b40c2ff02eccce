#include "game/services/analytics/FirebaseSington.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Resources.h"
#include "game/services/analytics/AnalyticsEvent.h"

engine::Ref<FirebaseSington> FirebaseSington::registered;

FirebaseSington* FirebaseSington::Sington()
{
    if (FirebaseSington* live = registered.Get()) return live;
    engine::GameObject* go = nullptr;
    if (engine::Resources::Exists("FirebaseSington")) go = engine::Resources::Instantiate("FirebaseSington");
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

FirebaseSington* FirebaseSington::UnSafeSington() { return registered.Get(); }

void FirebaseSington::Awake()
{
    if (!registered) registered = this;
}

void FirebaseSington::HoldBack(HeldEvent event)
{
    heldEvents.push_back(std::move(event));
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
    if (!registered) registered = this;
    SendDueEvents();
}

void FirebaseSington::SendDueEvents()
{
    const double now = engine::Time::RealtimeSinceStartupAsDouble();
    // Events are queued in send order (the delay always ends at the same moment after start), so
    // the front tells whether anything is due. Pop before sending: a send may queue another event.
    while (!heldEvents.empty() && heldEvents.front().sendAtRealtime <= now) {
        HeldEvent event = std::move(heldEvents.front());
        heldEvents.pop_front();
        AnalyticsEvent::LogToFirebase(event.name, event.parameterName, event.parameterValue);
    }
}

void FirebaseSington::Reflect(engine::TypeBuilder<FirebaseSington>& t)
{
    t.Field("analyticsUserId", &FirebaseSington::analyticsUserId);
}
