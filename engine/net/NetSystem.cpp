#include "engine/net/NetSystem.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/ReplyBufferPool.h"
#include "engine/net/WebRequest.h"
#include "engine/net/detail/TransferLibrary.h"

namespace engine {

namespace {

// A larger receive buffer lets one non-blocking poll per frame drain more of what the socket holds.
constexpr long kReceiveBufferBytes = 512 * 1024;
constexpr long kMaxRedirects = 10;
// Kept reply buffers are freed after this long without a large download.
constexpr double kSpareBufferSeconds = 10;
// The most reserved up front for an announced reply length, whatever the request's cap; a larger
// reply grows its buffer as it arrives.
constexpr uint64_t kMaxReservedBytes = uint64_t(256) << 20;

// An absolute path stands for the file:// address of that path (shipped data is handed over so).
std::string ResolvedUrl(const std::string& url)
{
    return !url.empty() && url[0] == '/' ? "file://" + url : url;
}

std::string LowerScheme(const std::string& url)
{
    size_t colon = url.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

constexpr char kHex[] = "0123456789ABCDEF";

bool IsHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Callers build file addresses from raw paths ("file:///" + path), which may hold blanks and other
// bytes that are not valid in an address; escape those so the path reaches the file system unchanged.
std::string EscapeFileUrl(const std::string& url)
{
    std::string out;
    out.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        const bool escapeIt = c <= 0x20 || c >= 0x7f || c == '#' || c == '?' ||
                              (c == '%' && !(i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2])));
        if (escapeIt) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

long Milliseconds(double seconds)
{
    return seconds <= 0 ? 0 : long(seconds * 1000.0 + 0.5);
}

// One transfer holding a slot. Everything curl writes into lives here, not in the request, so that a
// request dropped between two polls can never be written to.
struct Transfer {
    std::weak_ptr<WebRequest> request;
    ReplyBufferPool* pool = nullptr;
    const detail::CurlApi* curl = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> postBody;
    std::vector<uint8_t> body;
    std::unique_ptr<ReplyPrefault> prefault;  // faulting in a fresh body's pages ahead of the writes
    std::string statusLine;
    size_t maxBytes = 0;
    int64_t expected = -1;
    bool lengthSeen = false;
    bool overLimit = false;
    bool outOfMemory = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        prefault.reset();
        if (pool) pool->Give(std::move(body));
        if (easy) curl->curl_easy_cleanup(easy);
        if (headers) curl->curl_slist_free_all(headers);
    }
};

// The outcome of a request, written into it when delivered.
struct Completion {
    std::weak_ptr<WebRequest> request;
    WebRequestResult result = WebRequestResult::ConnectionError;
    std::string error;
    long responseCode = 0;
    std::vector<uint8_t> body;
};

}  // namespace

struct NetSystem::Impl {
    std::shared_ptr<ReplyBufferPool> pool = std::make_shared<ReplyBufferPool>();  // outlives the transfers
    std::unique_ptr<detail::TransferLibrary> ownLibrary;  // set when this system opens a library of its own
    detail::TransferLibrary* library = nullptr;
    const detail::CurlApi* curl = nullptr;
    CURLM* multi = nullptr;
    bool unusable = false;  // the library or the pool could not be had; logged once
    std::deque<std::weak_ptr<WebRequest>> queue;
    std::vector<std::unique_ptr<Transfer>> running;
    std::vector<Completion> finished;
    // What the transfers wait for, as the library announces it: the sockets with the readiness
    // each needs, and the moment its next time-out falls due. A frame calls in only when one of
    // them has come.
    using Clock = std::chrono::steady_clock;
    std::vector<pollfd> watched;
    std::vector<pollfd> readyScratch;
    bool timerSet = false;
    Clock::time_point due;

    bool Ready();
    // Lets the library act on the sockets that are ready and a time-out that fell due; false when
    // neither had come.
    bool Drive();
    static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* user, void* socketData);
    static int OnTimer(CURLM* multi, long timeoutMs, void* user);
    void DropAbandoned();
    bool StartWaiting(const NetSettings& settings);
    void CollectFinished();
    void Deliver();
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (!t->lengthSeen) {
        t->lengthSeen = true;
        curl_off_t length = -1;
        if (t->curl->curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
            length > 0) {
            t->expected = int64_t(length);
            // Room for the announced length up front, so that the reply is neither copied nor regrown
            // as it arrives. The length is the server's word: only what the cap allows is reserved,
            // and a reply that stops short keeps the rest unused.
            if (uint64_t(length) <= t->maxBytes && uint64_t(length) <= kMaxReservedBytes) {
                bool fresh = false;
                t->body = t->pool->Take(size_t(length), &fresh);
                if (fresh && t->body.capacity() >= ReplyPrefault::kMinBytes) {
                    try {
                        t->prefault = std::make_unique<ReplyPrefault>(t->body.data(), t->body.capacity());
                    } catch (const std::bad_alloc&) {
                        // The writes fault their pages in themselves.
                    }
                }
            }
        }
    }
    if (n > t->maxBytes || t->body.size() > t->maxBytes - n) {
        t->overLimit = true;
        return 0;  // makes curl end the transfer with a write error
    }
    try {
        t->body.insert(t->body.end(), data, data + n);
    } catch (const std::bad_alloc&) {
        t->outOfMemory = true;
        return 0;  // nothing may be thrown through curl
    }
    if (t->prefault) {
        if (t->prefault->Covers(t->body.data()))
            t->prefault->Written(t->body.size());
        else
            t->prefault.reset();  // longer than announced: the body moved to a larger buffer
    }
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Each reply of a redirect chain starts with its status line; the last one is the final reply's.
    if (n >= 5 && std::equal(data, data + 5, "HTTP/")) {
        std::string line(data, n);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        t->statusLine = std::move(line);
    }
    return n;
}

// Why `request` may not start, or empty when it may.
std::string Refusal(const WebRequest& request)
{
    const std::string scheme = LowerScheme(ResolvedUrl(request.Url()));
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return "Unsupported address (only http, https and file are allowed): " + request.Url();
    if (request.IsPost() && scheme == "file") return "A POST needs an http or https address: " + request.Url();
    return {};
}

Completion Failure(const std::weak_ptr<WebRequest>& request, std::string error)
{
    Completion c;
    c.request = request;
    c.result = WebRequestResult::ConnectionError;
    c.error = std::move(error);
    return c;
}

}  // namespace

NetSystem::NetSystem() : impl_(std::make_unique<Impl>())
{
    impl_->library = &detail::TransferLibrary::Shared();
    impl_->library->StartLoading();
}

NetSystem::NetSystem(std::vector<std::string> libraryNames) : impl_(std::make_unique<Impl>())
{
    impl_->ownLibrary = std::make_unique<detail::TransferLibrary>(std::move(libraryNames));
    impl_->library = impl_->ownLibrary.get();
    impl_->library->StartLoading();
}

NetSystem::~NetSystem()
{
    Impl& m = *impl_;
    auto shutDown = [](const std::weak_ptr<WebRequest>& weak) {
        if (auto r = weak.lock(); r && !r->IsDone()) r->MarkAborted("The network system shut down");
    };
    for (auto& t : m.running) {
        shutDown(t->request);
        // A transfer still looking up its host name is left to finish that alone: nobody waits for
        // the name server on the way out.
        m.curl->curl_easy_setopt(t->easy, CURLOPT_QUICK_EXIT, 1L);
        m.curl->curl_multi_remove_handle(m.multi, t->easy);
    }
    m.running.clear();
    for (auto& q : m.queue) shutDown(q);
    for (auto& c : m.finished) shutDown(c.request);
    m.queue.clear();
    m.finished.clear();
    if (m.multi) m.curl->curl_multi_cleanup(m.multi);
    m.library->Finish();
}

bool NetSystem::Impl::Ready()
{
    if (multi) return true;
    if (unusable) return false;
    std::string error;
    curl = library->Get(error);
    if (!curl) {
        Log::Error("The network library could not be loaded (" + error + "); web requests will fail.");
    } else if (!(multi = curl->curl_multi_init())) {
        Log::Error("The network transfer pool could not be created; web requests will fail.");
    } else {
        curl->curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::OnSocket);
        curl->curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        curl->curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::OnTimer);
        curl->curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    }
    unusable = !multi;
    return multi != nullptr;
}

NetSystem* NetSystem::Current()
{
    Engine* e = Engine::Current();
    return e ? e->GetSystem<NetSystem>() : nullptr;
}

size_t NetSystem::RunningCount() const
{
    return impl_->running.size();
}

size_t NetSystem::QueuedCount() const
{
    return impl_->queue.size();
}

void NetSystem::Enqueue(const std::shared_ptr<WebRequest>& request)
{
    std::string refusal = Refusal(*request);
    if (refusal.empty() && !impl_->Ready()) refusal = "The network transfer pool is not available";
    if (!refusal.empty()) {
        Log::Warning(refusal);
        impl_->finished.push_back(Failure(request, std::move(refusal)));
        return;
    }
    impl_->queue.push_back(request);
}

int NetSystem::Impl::OnSocket(CURL*, curl_socket_t socket, int what, void* user, void*)
{
    auto& m = *static_cast<Impl*>(user);
    auto it = std::find_if(m.watched.begin(), m.watched.end(), [socket](const pollfd& p) { return p.fd == socket; });
    if (what == CURL_POLL_REMOVE) {
        if (it != m.watched.end()) m.watched.erase(it);
        return 0;
    }
    short events = 0;
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= POLLIN;
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= POLLOUT;
    if (it == m.watched.end()) it = m.watched.insert(m.watched.end(), pollfd{socket, 0, 0});
    it->events = events;
    return 0;
}

int NetSystem::Impl::OnTimer(CURLM*, long timeoutMs, void* user)
{
    auto& m = *static_cast<Impl*>(user);
    m.timerSet = timeoutMs >= 0;
    if (m.timerSet) m.due = Clock::now() + std::chrono::milliseconds(timeoutMs);
    return 0;
}

bool NetSystem::Impl::Drive()
{
    bool acted = false;
    int stillRunning = 0;
    if (!watched.empty()) {
        // A copy: the library adds and drops sockets while it acts on one.
        readyScratch = watched;
        if (poll(readyScratch.data(), nfds_t(readyScratch.size()), 0) > 0) {
            for (const pollfd& p : readyScratch) {
                if (p.revents == 0) continue;
                int mask = 0;
                if (p.revents & (POLLIN | POLLHUP)) mask |= CURL_CSELECT_IN;
                if (p.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
                if (p.revents & (POLLERR | POLLNVAL)) mask |= CURL_CSELECT_ERR;
                curl->curl_multi_socket_action(multi, p.fd, mask, &stillRunning);
                acted = true;
            }
        }
    }
    // The time-out stays set until the library moves or clears it: one that the library finds not
    // quite due yet is asked about again next frame.
    if (timerSet && Clock::now() >= due) {
        curl->curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &stillRunning);
        acted = true;
    }
    return acted;
}

void NetSystem::WaitForActivity(int maxMilliseconds)
{
    Impl& m = *impl_;
    if (!m.multi || m.running.empty() || maxMilliseconds <= 0) return;
    int wait = maxMilliseconds;
    if (m.timerSet) {
        const auto left = std::chrono::duration<double, std::milli>(m.due - Impl::Clock::now()).count();
        wait = left <= 0 ? 0 : std::min(wait, int(std::ceil(left)));
    }
    m.readyScratch = m.watched;
    poll(m.readyScratch.data(), nfds_t(m.readyScratch.size()), wait);
}

void NetSystem::OnUpdate()
{
    Impl& m = *impl_;
    if (m.running.empty() && m.queue.empty() && m.finished.empty()) {
        // Idle: only the kept reply buffers may be due to go.
        if (m.multi) m.pool->TrimIfIdle(kSpareBufferSeconds);
        return;
    }
    if (!m.multi) {
        // Nothing can run; end what was sent so that nobody waits forever.
        for (auto& q : m.queue) m.finished.push_back(Failure(q, "The network transfer pool is not available"));
        m.queue.clear();
    } else {
        m.DropAbandoned();
        m.StartWaiting(settings_);
        // A slot freed in this poll goes to the next waiting transfer at once, so it connects now.
        for (int round = 0; round < 4 && !m.running.empty(); ++round) {
            if (!m.Drive()) break;
            const size_t before = m.finished.size();
            m.CollectFinished();
            if (m.finished.size() == before || !m.StartWaiting(settings_)) break;
        }
        for (auto& t : m.running) {
            if (auto r = t->request.lock()) {
                r->downloaded_ = t->body.size();
                r->expected_ = t->expected;
            }
        }
        m.pool->TrimIfIdle(kSpareBufferSeconds);
    }
    m.Deliver();
}

void NetSystem::Impl::DropAbandoned()
{
    // Transfers nobody holds any more, explicitly aborted ones and those whose owner is gone end
    // here without a call; curl has not run since the last poll, so nothing was written for them.
    auto abandoned = [](const std::weak_ptr<WebRequest>& weak) {
        auto r = weak.lock();
        if (!r || r->IsDone()) return true;
        if (r->OwnerGone()) {
            r->MarkAborted("Request aborted: its owner was destroyed");
            return true;
        }
        return false;
    };
    std::erase_if(running, [&](const std::unique_ptr<Transfer>& t) {
        if (!abandoned(t->request)) return false;
        curl->curl_multi_remove_handle(multi, t->easy);
        return true;
    });
    std::erase_if(queue, abandoned);
}

bool NetSystem::Impl::StartWaiting(const NetSettings& settings)
{
    bool started = false;
    const size_t cap = size_t(std::max(1, settings.maxConcurrent));
    while (running.size() < cap && !queue.empty()) {
        std::weak_ptr<WebRequest> weak = queue.front();
        queue.pop_front();
        auto r = weak.lock();
        if (!r || r->IsDone()) continue;

        auto t = std::make_unique<Transfer>();
        t->request = weak;
        t->pool = pool.get();
        t->curl = curl;
        t->postBody = std::move(r->postBody_);
        t->maxBytes = r->maxReplyBytes_.value_or(settings.maxReplyBytes);
        // No cap at all would let a server decide how much memory a reply takes.
        if (t->maxBytes == 0) t->maxBytes = NetSettings::kDefaultMaxReplyBytes;
        const detail::CurlApi& api = *curl;
        t->easy = api.curl_easy_init();
        if (!t->easy) {
            finished.push_back(Failure(weak, "A transfer could not be created"));
            continue;
        }
        CURL* e = t->easy;
        std::string url = ResolvedUrl(r->url_);
        if (LowerScheme(url) == "file") url = EscapeFileUrl(url);
        api.curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        api.curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        api.curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        api.curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
        api.curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        api.curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        api.curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        // Traffic goes direct: proxy variables in the environment must not reroute the game.
        api.curl_easy_setopt(e, CURLOPT_PROXY, "");
        api.curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                             Milliseconds(r->connectTimeout_.value_or(settings.connectTimeout)));
        api.curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(r->timeout_.value_or(settings.timeout)));
        api.curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
        api.curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        api.curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        api.curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        api.curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        if (t->maxBytes != 0) api.curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t->maxBytes));
        api.curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        api.curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.caFile.empty()) api.curl_easy_setopt(e, CURLOPT_CAINFO, settings.caFile.c_str());
        if (r->post_) {
            // The body goes out as it is: no content type of ours and no 100-continue round trip.
            t->headers = api.curl_slist_append(t->headers, "Content-Type:");
            t->headers = api.curl_slist_append(t->headers, "Expect:");
            api.curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
            api.curl_easy_setopt(e, CURLOPT_POST, 1L);
            api.curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t->postBody.size()));
            api.curl_easy_setopt(e, CURLOPT_POSTFIELDS,
                                 t->postBody.empty() ? "" : reinterpret_cast<const char*>(t->postBody.data()));
        } else {
            api.curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        if (CURLcode rc = api.curl_easy_setopt(e, CURLOPT_URL, url.c_str()); rc != CURLE_OK) {
            finished.push_back(
                Failure(weak, std::string("Malformed address: ") + r->url_ + " (" + api.curl_easy_strerror(rc) + ")"));
            continue;
        }
        if (CURLMcode mc = api.curl_multi_add_handle(multi, e); mc != CURLM_OK) {
            finished.push_back(
                Failure(weak, std::string("A transfer could not start: ") + api.curl_multi_strerror(mc)));
            continue;
        }
        running.push_back(std::move(t));
        started = true;
    }
    return started;
}

void NetSystem::Impl::CollectFinished()
{
    int left = 0;
    while (CURLMsg* msg = curl->curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        auto it = std::find_if(running.begin(), running.end(), [easy](auto& t) { return t->easy == easy; });
        if (it == running.end()) continue;
        Transfer& t = **it;
        Completion c;
        c.request = t.request;
        curl->curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &c.responseCode);
        if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            c.result = WebRequestResult::DataProcessingError;
            c.error = "The reply is larger than the limit of " + std::to_string(t.maxBytes) + " bytes";
        } else if (t.outOfMemory) {
            c.result = WebRequestResult::DataProcessingError;
            c.error = "The reply did not fit in memory";
        } else if (code != CURLE_OK) {
            c.result = WebRequestResult::ConnectionError;
            c.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl->curl_easy_strerror(code));
        } else if (c.responseCode >= 400) {
            c.result = WebRequestResult::ProtocolError;
            c.error = t.statusLine.empty() ? "HTTP " + std::to_string(c.responseCode) : t.statusLine;
        } else {
            c.result = WebRequestResult::Success;
        }
        t.prefault.reset();
        c.body = std::move(t.body);
        curl->curl_multi_remove_handle(multi, easy);
        finished.push_back(std::move(c));
        running.erase(it);
    }
}

void NetSystem::Impl::Deliver()
{
    // Results and callbacks come last: a callback may send, drop or abort other requests.
    std::vector<Completion> ready;
    ready.swap(finished);
    for (Completion& c : ready) {
        auto r = c.request.lock();
        if (!r || r->IsDone()) continue;
        if (r->OwnerGone()) {
            r->MarkAborted("Request aborted: its owner was destroyed");
            continue;
        }
        r->result_ = c.result;
        r->error_ = std::move(c.error);
        r->responseCode_ = c.responseCode;
        r->body_ = std::move(c.body);
        r->downloaded_ = r->body_.size();
        r->bufferPool_ = pool;
        r->done_ = true;
        r->RunCompleted();
    }
}

}  // namespace engine
