#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/DependencyCheck.h"

/// The long-lived holder of the analytics client: runs the client's dependency check and its one-time
/// configuration when it starts, and keeps the events held back during the first seconds after start
/// in a queue of its own, sending each once its time has come. The queue is not a tween or delayed
/// call, so clearing those at a scene change leaves it alone. The queue is also kept in a small
/// pending file in the data folder (replaced atomically on every change), so that events held back
/// when the process dies are sent after the next start, as the counters they carry were stored.
class FirebaseSington : public engine::Behaviour {
public:
    /// One event waiting for its send time.
    struct HeldEvent {
        std::string name;
        std::string parameterName;
        std::int64_t parameterValue = 0;
        double sendAtRealtime = 0.0;
    };

    /// The user id the client reports with every event (set on the template "FirebaseSington").
    std::string analyticsUserId;

    /// The registered holder; when none is live, makes the long-lived object "FirebaseSington" from
    /// its template (or bare).
    static FirebaseSington* Sington();
    /// The registered holder or null; never creates one.
    static FirebaseSington* UnSafeSington();

    /// The pending file in the data folder.
    static constexpr const char* kPendingFile = "analytics-pending.json";

    /// Queues an event to be sent once the real time since start reaches `sendAtRealtime`.
    void HoldBack(HeldEvent event);
    /// Number of events still waiting.
    size_t HeldEventCount() const { return heldEvents.size(); }
    /// Last dependency status reported by the client.
    engine::DependencyStatus Status() const { return dependencyStatus; }
    /// True once the client has been configured.
    bool IsConfigured() const { return configured; }

    /// Registers itself when no holder is registered; the registered holder takes over the events
    /// a previous run left in the pending file, held back as if logged now.
    void Awake() override;
    /// Starts the dependency check; configures the client when it reports the client available.
    void Start() override;
    /// Registers itself when no holder is registered, then sends the held events that are due.
    void Update() override;

    static void Reflect(engine::TypeBuilder<FirebaseSington>& t);

private:
    void Configure();
    void SendDueEvents();
    void LoadPending();
    void SavePending() const;

    std::deque<HeldEvent> heldEvents;
    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    bool configured = false;

    static engine::Ref<FirebaseSington> registered;
};
