#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class NetSystem;
class Object;
class ReplyBufferPool;

/// How a web request ended.
enum class WebRequestResult {
    InProgress,           ///< not sent yet, waiting for a free slot, or transferring
    Success,              ///< the reply arrived with a status below 400, or the file was read
    ConnectionError,      ///< transport failure: refused address or redirect, name lookup, connect, TLS, time-out,
                          ///< unreadable file
    ProtocolError,        ///< the server answered with a status of 400 or above; the reply body is kept
    DataProcessingError,  ///< the reply was larger than the request's size cap
    Aborted,              ///< ended by Abort(), by its owner's destruction or by the network system going away
};

/// One HTTP, HTTPS or file:// transfer into memory: a GET, or a POST of a raw byte body. An address
/// that is an absolute path ("/data/x.png") reads that file like its file:// address. Other schemes
/// are refused, and redirects may only lead to http or https.
///
/// Made by Get/Post, configured, then Send() hands it to the engine's NetSystem, which runs it on
/// the main thread's frame (see NetSystem). The request is an AsyncOperation: a routine waits for it
/// with `co_await request`, anything else polls IsDone() or sets a completed callback.
///
/// Main thread only, like the rest of the engine's objects.
///
/// Lifetime: whoever holds the shared pointer keeps the transfer alive. The network system only
/// watches it, so dropping the last pointer (for example a stopped routine whose frame held it)
/// aborts the transfer and calls nothing. An owner set with SetOwner does the same when destroyed.
class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    /// Called once on the main thread, during a frame, when the request has ended (never when aborted).
    using CompletedCallback = std::function<void(WebRequest&)>;

    /// A GET of `url` (http, https, file or an absolute path). Nothing is sent until Send().
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// A POST of `body`, sent byte for byte, to an http or https `url`. No header of ours is added
    /// (no Content-Type). Nothing is sent until Send().
    static std::shared_ptr<WebRequest> Post(std::string url, std::vector<uint8_t> body);
    /// The same with a text body, sent as its bytes.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string_view body);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    /// Dropping the last pointer to an open request aborts its transfer at the next poll.
    ~WebRequest() override;

    // Options: set before Send(); later changes have no effect on a running transfer.
    /// Seconds allowed to connect (TLS handshake included); 0 leaves only the transport's own limit
    /// (300 s). Unset: NetSettings.
    void SetConnectTimeout(double seconds);
    /// Seconds allowed for the whole transfer from the moment it gets a slot; 0 removes the limit.
    /// Unset: NetSettings.
    void SetTimeout(double seconds);
    /// Largest reply body kept, in bytes; a larger reply ends with DataProcessingError. 0: the
    /// default cap (NetSettings::kDefaultMaxReplyBytes).
    /// Unset: NetSettings.
    void SetMaxReplyBytes(size_t bytes);
    /// Ties the request to `owner` (weakly): once the owner is destroyed the transfer is aborted and
    /// nothing is called. Null clears the tie.
    void SetOwner(const Object* owner);
    /// Sets the callback run once when the request ends; it is dropped without a call on abort.
    void SetCompleted(CompletedCallback callback);

    /// Hands the request to the running engine's network system and returns it, so that a routine can
    /// write `co_await request->Send()`. A second Send is ignored with a warning. Without a network
    /// system the request ends at once with ConnectionError (and its callback runs at once).
    std::shared_ptr<WebRequest> Send();
    /// Aborts the transfer: the request reads done with Aborted and its callback is never run.
    void Abort();

    /// True once the request has ended in any way; only ever changes on the main thread during a frame
    /// (or at Abort).
    bool IsDone() const override { return done_; }
    /// Download progress from 0 to 1 (0 while the reply's length is unknown; 1 when done).
    float Progress() const override;
    /// How the request ended; InProgress until done.
    WebRequestResult GetResult() const { return result_; }
    /// True when done with Success.
    bool IsSuccess() const { return result_ == WebRequestResult::Success; }
    /// Empty on success. Otherwise the transport's error ("Operation timed out after ..."), or for an
    /// HTTP error the reply's status line as received ("HTTP/1.1 403 Forbidden"), or why the request
    /// was refused or aborted.
    const std::string& Error() const { return error_; }
    /// The HTTP status of the final reply; 0 for file:// reads and when no reply arrived.
    long ResponseCode() const { return responseCode_; }
    /// The reply body as received, kept on HTTP errors too. Empty until done. Owned by the request.
    const std::vector<uint8_t>& Bytes() const { return body_; }
    /// The reply body as text (its bytes, expected to be UTF-8). Empty until done.
    std::string Text() const;
    /// Moves the reply body out of the request (for large downloads); Bytes() reads empty afterwards.
    std::vector<uint8_t> TakeBytes();
    /// Reply bytes received so far.
    size_t DownloadedBytes() const { return downloaded_; }
    /// The address the request was made with.
    const std::string& Url() const { return url_; }
    /// True for a POST.
    bool IsPost() const { return post_; }

private:
    friend class NetSystem;

    WebRequest(std::string url, bool post, std::vector<uint8_t> body);
    /// True when an owner was set and is gone.
    bool OwnerGone() const;
    /// Ends the request as aborted without calling anything.
    void MarkAborted(std::string why);
    /// Runs the completed callback once, inside a guard that logs what it throws.
    void RunCompleted();

    std::string url_;
    bool post_ = false;
    std::vector<uint8_t> postBody_;
    std::optional<double> connectTimeout_;
    std::optional<double> timeout_;
    std::optional<size_t> maxReplyBytes_;
    uint64_t ownerHandle_ = 0;
    CompletedCallback completed_;

    bool sent_ = false;
    bool done_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    std::string error_;
    long responseCode_ = 0;
    std::vector<uint8_t> body_;
    size_t downloaded_ = 0;
    int64_t expected_ = -1;
    std::weak_ptr<ReplyBufferPool> bufferPool_;  // takes the body back when the request goes
};

}  // namespace engine
