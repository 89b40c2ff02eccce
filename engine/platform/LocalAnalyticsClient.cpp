/*
 * Keeps analytics calls in memory and writes them to a file as JSON lines. The logging and setting
 * calls take mutex_, update the state and hand a piece of JSON to Append, which adds the time and
 * has Rotate move a full file aside. Dependency checks run on threads of their own, listed under a
 * second lock, and send their results back through the event queue.
 */
#include "engine/platform/LocalAnalyticsClient.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "engine/core/JsonString.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformEventQueue.h"

namespace engine {

namespace {

// Ids are shown as their first four characters, as the logs show them.
std::string MaskedId(const std::string& id)
{
    // An id of four characters or fewer would be shown whole, so it becomes just "..."; "abcdefgh"
    // becomes "abcd...", and an empty id stays empty.
    return id.size() <= 4 ? std::string(id.empty() ? "" : "...") : id.substr(0, 4) + "...";
}

std::string Number(double value)
{
    char text[32];
    // to_chars ignores the locale, so the decimal sign is a point as JSON needs, and it writes the
    // shortest text that reads back as the same value. It adds no terminating zero, hence the end
    // pointer.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

LocalAnalyticsClient::LocalAnalyticsClient(PlatformEventQueue& queue, std::string dataDirectory,
                                           std::function<std::string()> timeStamp)
    : queue_(queue), timeStamp_(std::move(timeStamp))
{
    if (dataDirectory.empty()) return;
    path_ = dataDirectory + "/" + kEventsFile;
    file_.open(path_, std::ios::app | std::ios::binary);
    if (!file_) Log::Error("Analytics: cannot open " + path_ + "; events are kept in memory only.");
    std::error_code ec;
    // Lines from earlier runs stay in the file and count toward the limit, so the counter starts
    // at the present size.
    const auto size = std::filesystem::file_size(path_, ec);
    written_ = ec ? 0 : static_cast<std::size_t>(size);
}

LocalAnalyticsClient::~LocalAnalyticsClient()
{
    // The order matters: a check still running uses this object and may post to the queue, so
    // results can be dropped for good only after its thread has ended.
    JoinChecks();
    queue_.DropFrom(this);
}

// `fields` holds JSON members without the outer braces. timeStamp_ runs under mutex_, which is not
// recursive, so it must not call back into this client.
void LocalAnalyticsClient::Append(const std::string& fields)
{
    // Called with mutex_ held. One flushed line per call, so a crash loses at most the line being written.
    if (!file_.is_open()) return;
    const std::string time = timeStamp_ ? timeStamp_() : std::string();
    const std::string line = "{\"time\":" + JsonString(time) + "," + fields + "}\n";
    // Tested before writing, so a line is never split over two files: with 1048500 bytes written,
    // a line of 100 would pass the limit of 1048576 and goes into the new file.
    if (written_ + line.size() > kEventsFileLimit) Rotate();
    if (!file_.is_open()) return;
    file_ << line;
    file_.flush();
    written_ += line.size();
}

void LocalAnalyticsClient::Rotate()
{
    // One older file is kept beside the current one, so the folder holds at most twice the limit.
    file_.close();
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    if (ec) Log::Warning("Analytics: cannot rotate " + path_ + " (" + ec.message() + "); starting it again");
    // Truncating matters when the rename failed: the old lines are discarded and the file really
    // is empty, as written_ = 0 says.
    file_.open(path_, std::ios::trunc | std::ios::binary);
    written_ = 0;
    if (!file_) Log::Error("Analytics: cannot open " + path_ + "; events are kept in memory only.");
}

std::shared_ptr<DependencyCheck> LocalAnalyticsClient::CheckAndFixDependenciesAsync()
{
    auto check = std::make_shared<DependencyCheck>();
    // This lock guards only the list of threads, so starting a check does not wait for a file
    // write under mutex_. A finished thread stays listed until JoinChecks collects it.
    std::lock_guard<std::mutex> threads(threadsMutex_);
    checks_.emplace_back([this, check] {
        DependencyStatus status;
        {
            // The status is read when the thread gets here, not when the check was requested, so a
            // status set shortly after the request may still be the one reported.
            std::lock_guard<std::mutex> lock(mutex_);
            status = checkStatus_;
            lastCheckThread_ = std::this_thread::get_id();
        }
        // Complete has no lock and belongs to the main thread, so it is queued, not called here.
        // The lambda shares ownership of the check, which therefore lives until delivery even if
        // the caller lets go of it.
        queue_.Post(this, [check, status] { check->Complete(status); });
    });
    return check;
}

void LocalAnalyticsClient::LogEvent(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!collection_) return;
    AnalyticsEventRecord record;
    // This time is for the kept record; Append asks for the time again, so the line in the file
    // can carry a slightly later one.
    record.time = timeStamp_ ? timeStamp_() : std::string();
    record.name = name;
    events_.push_back(record);
    Append("\"kind\":\"event\",\"name\":" + JsonString(name));
}

void LocalAnalyticsClient::LogEvent(const std::string& name, const std::string& parameterName,
                                    std::int64_t parameterValue)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!collection_) return;
    AnalyticsEventRecord record;
    record.time = timeStamp_ ? timeStamp_() : std::string();
    record.name = name;
    record.hasParameter = true;
    record.parameterName = parameterName;
    record.parameterValue = parameterValue;
    events_.push_back(record);
    Append("\"kind\":\"event\",\"name\":" + JsonString(name) + ",\"parameter\":" + JsonString(parameterName) +
           ",\"value\":" + std::to_string(parameterValue));
}

void LocalAnalyticsClient::SetUserId(const std::string& userId)
{
    std::lock_guard<std::mutex> lock(mutex_);
    userId_ = userId;
    // The file is readable by anyone who has the device; it records only that an id was set.
    Append("\"kind\":\"userId\",\"value\":" + JsonString(MaskedId(userId)));
}

void LocalAnalyticsClient::SetUserProperty(const std::string& name, const std::string& value)
{
    std::lock_guard<std::mutex> lock(mutex_);
    properties_[name] = value;
    Append("\"kind\":\"userProperty\",\"name\":" + JsonString(name) + ",\"value\":" + JsonString(value));
}

void LocalAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(mutex_);
    collection_ = enabled;
    // Written for both directions, so a reader of the file can tell a stretch without collection
    // from one without events.
    Append(std::string("\"kind\":\"collection\",\"enabled\":") + (enabled ? "true" : "false"));
}

void LocalAnalyticsClient::SetMinimumSessionDuration(double seconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    minimumSession_ = seconds;
    Append("\"kind\":\"sessionMinimum\",\"seconds\":" + Number(seconds));
}

void LocalAnalyticsClient::SetSessionTimeoutDuration(double seconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    sessionTimeout_ = seconds;
    Append("\"kind\":\"sessionTimeout\",\"seconds\":" + Number(seconds));
}

std::vector<AnalyticsEventRecord> LocalAnalyticsClient::Events() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock; a reference could be read while another thread adds
    // events.
    return events_;
}

std::vector<std::string> LocalAnalyticsClient::EventNames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    names.reserve(events_.size());
    for (const auto& e : events_) names.push_back(e.name);
    return names;
}

void LocalAnalyticsClient::ClearEvents()
{
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
}

std::string LocalAnalyticsClient::UserId() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return userId_;
}

std::string LocalAnalyticsClient::UserProperty(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = properties_.find(name);
    // A property set to empty text looks the same as one that was never set.
    return it == properties_.end() ? std::string() : it->second;
}

bool LocalAnalyticsClient::CollectionEnabled() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return collection_;
}

double LocalAnalyticsClient::MinimumSessionDuration() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return minimumSession_;
}

double LocalAnalyticsClient::SessionTimeoutDuration() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return sessionTimeout_;
}

void LocalAnalyticsClient::SetDependencyStatusForTesting(DependencyStatus status)
{
    std::lock_guard<std::mutex> lock(mutex_);
    checkStatus_ = status;
}

void LocalAnalyticsClient::WaitForDependencyChecks()
{
    JoinChecks();
}

void LocalAnalyticsClient::JoinChecks()
{
    std::vector<std::thread> running;
    {
        std::lock_guard<std::mutex> threads(threadsMutex_);
        // The threads are taken out under the lock and joined outside it, so new checks can start
        // meanwhile and no thread is joined twice. A check started after the swap is not waited
        // for.
        running.swap(checks_);
    }
    for (std::thread& t : running)
        if (t.joinable()) t.join();
}

std::thread::id LocalAnalyticsClient::LastCheckThread() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Before the first check has run this is a default id, which matches no running thread.
    return lastCheckThread_;
}

}  // namespace engine
