/*
 * Keeps one transfer's options, state and reply body; the network system that Send enqueues it
 * with carries out the transfer. Without such a system, Send ends the request itself, and an abort
 * ends it through MarkAborted. The completed callback is moved out of the request before it runs,
 * so one callback cannot run twice. Destruction offers the body's memory to the buffer pool for
 * reuse.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/net/NetSystem.h"
#include "engine/net/ReplyBufferPool.h"

namespace engine {

WebRequest::WebRequest(std::string url, bool post, std::vector<uint8_t> body)
    : url_(std::move(url)), post_(post), postBody_(std::move(body))
{
}

WebRequest::~WebRequest()
{
    // The lock yields null when no pool was set or it is already gone; the body then frees its own
    // memory.
    if (auto pool = bufferPool_.lock()) pool->Give(std::move(body_));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url)
{
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), false, {}));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::vector<uint8_t> body)
{
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), true, std::move(body)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string_view body)
{
    return Post(std::move(url), std::vector<uint8_t>(body.begin(), body.end()));
}

void WebRequest::SetConnectTimeout(double seconds)
{
    // Zero is stored as a value, which keeps it distinct from an option never set.
    connectTimeout_ = seconds < 0 ? 0 : seconds;
}

void WebRequest::SetTimeout(double seconds)
{
    timeout_ = seconds < 0 ? 0 : seconds;
}

void WebRequest::SetMaxReplyBytes(size_t bytes)
{
    maxReplyBytes_ = bytes;
}

void WebRequest::SetOwner(const Object* owner)
{
    ownerHandle_ = owner ? owner->GetHandle() : 0;
}

void WebRequest::SetCompleted(CompletedCallback callback)
{
    completed_ = std::move(callback);
}

std::shared_ptr<WebRequest> WebRequest::Send()
{
    // Needs a shared pointer to exist already, as Get and Post ensure. It also keeps the request
    // alive if the callback below drops the caller's last one.
    auto self = shared_from_this();
    if (sent_) {
        Log::Warning("A web request was sent twice; the second send is ignored: " + url_);
        return self;
    }
    sent_ = true;
    NetSystem* net = NetSystem::Current();
    if (!net) {
        Log::Error("A web request was sent with no network system running: " + url_);
        // The outcome is in place before the callback runs, so the callback reads a finished
        // request.
        done_ = true;
        result_ = WebRequestResult::ConnectionError;
        error_ = "No network system is running";
        RunCompleted();
        return self;
    }
    net->Enqueue(self);
    return self;
}

void WebRequest::Abort()
{
    if (done_) return;
    MarkAborted("Request aborted");
}

void WebRequest::MarkAborted(std::string why)
{
    done_ = true;
    result_ = WebRequestResult::Aborted;
    error_ = std::move(why);
    completed_ = nullptr;
}

void WebRequest::RunCompleted()
{
    CompletedCallback callback = std::move(completed_);
    // A moved-from std::function has no specified state, so it is emptied explicitly.
    completed_ = nullptr;
    if (!callback) return;
    CallGuarded([&] { return "A web request's completed callback failed (" + url_ + ")"; }, [&] { callback(*this); });
}

bool WebRequest::OwnerGone() const
{
    return ownerHandle_ != 0 && Object::Resolve(ownerHandle_) == nullptr;
}

float WebRequest::Progress() const
{
    if (done_) return 1.0f;
    // The length starts at -1, and zero would divide by zero below. With 50 of 200 bytes the
    // result is 0.25.
    if (expected_ <= 0) return 0.0f;
    const double p = double(downloaded_) / double(expected_);
    return p >= 1.0 ? 1.0f : float(p);
}

std::string WebRequest::Text() const
{
    return std::string(body_.begin(), body_.end());
}

std::vector<uint8_t> WebRequest::TakeBytes()
{
    std::vector<uint8_t> out;
    // The swap leaves the body without capacity, so the destructor has no large buffer to give
    // back.
    out.swap(body_);
    return out;
}

}  // namespace engine
