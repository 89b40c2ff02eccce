#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AnalyticsClient.h"

namespace engine {

class PlatformEventQueue;

/// One event as the local analytics client kept it.
struct AnalyticsEventRecord {
    std::string time;  ///< when it was logged (the device's UTC time, ISO 8601)
    std::string name;
    bool hasParameter = false;
    std::string parameterName;
    std::int64_t parameterValue = 0;
};

/// The local analytics client: every call is appended as one JSON line to the file kEventsFile in the
/// data directory (a user id only as its masked first characters), and events are kept in memory for tests. While
/// collection is switched off, events are dropped. The dependency check runs on a thread of its own and reports the
/// configured status (Available unless a test says otherwise). Safe to call from any thread.
class LocalAnalyticsClient : public AnalyticsClient {
public:
    static constexpr const char* kEventsFile = "analytics-events.jsonl";
    /// Past this many bytes the file is moved to kEventsFile + ".1" (replacing the older one) and
    /// started again, so the folder never holds more than twice this.
    static constexpr std::size_t kEventsFileLimit = 1 << 20;

    /// Posts check results to `queue` (which must outlive it); writes into `dataDirectory` (empty: memory
    /// only); `timeStamp` gives the time text of each line.
    LocalAnalyticsClient(PlatformEventQueue& queue, std::string dataDirectory, std::function<std::string()> timeStamp);
    /// Waits for running checks; their results are not delivered.
    ~LocalAnalyticsClient() override;
    LocalAnalyticsClient(const LocalAnalyticsClient&) = delete;
    LocalAnalyticsClient& operator=(const LocalAnalyticsClient&) = delete;

    std::shared_ptr<DependencyCheck> CheckAndFixDependenciesAsync() override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName, std::int64_t parameterValue) override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetMinimumSessionDuration(double seconds) override;
    void SetSessionTimeoutDuration(double seconds) override;

    /// The events kept so far, in order.
    std::vector<AnalyticsEventRecord> Events() const;
    /// The names of the events kept so far, in order.
    std::vector<std::string> EventNames() const;
    /// Forgets the kept events (the file keeps its lines).
    void ClearEvents();
    /// The user identifier set last.
    std::string UserId() const;
    /// The value of user property `name`, empty when unset.
    std::string UserProperty(const std::string& name) const;
    /// Whether events are collected now.
    bool CollectionEnabled() const;
    /// The minimum session duration set last, in seconds (10 at start).
    double MinimumSessionDuration() const;
    /// The session time-out set last, in seconds (1800 at start).
    double SessionTimeoutDuration() const;
    /// The file the lines go to (empty without a data directory).
    const std::string& EventsFilePath() const { return path_; }

    /// The status later checks report.
    void SetDependencyStatusForTesting(DependencyStatus status);
    /// Waits until every started check has finished on its thread; their results are then queued and
    /// reach the main thread at the next delivery.
    void WaitForDependencyChecks();
    /// The thread the last finished check ran on.
    std::thread::id LastCheckThread() const;

private:
    void Append(const std::string& fields);
    void Rotate();
    void JoinChecks();

    PlatformEventQueue& queue_;
    std::function<std::string()> timeStamp_;
    std::string path_;

    mutable std::mutex mutex_;
    std::ofstream file_;
    std::size_t written_ = 0;  // bytes in the current file
    std::vector<AnalyticsEventRecord> events_;
    std::string userId_;
    std::map<std::string, std::string, std::less<>> properties_;
    bool collection_ = true;
    double minimumSession_ = 10;
    double sessionTimeout_ = 1800;
    DependencyStatus checkStatus_ = DependencyStatus::Available;
    std::thread::id lastCheckThread_;

    std::mutex threadsMutex_;
    std::vector<std::thread> checks_;
};

}  // namespace engine
