#pragma once
// The transfer library (libcurl), opened at run time instead of linked: it pulls in some thirty
// libraries of its own (TLS, compression, name lookup, directories), which would otherwise be mapped,
// relocated and initialised before main on every run. Opening starts on a thread of its own when the
// network system is made, so the main thread finds it ready by the first request. Only the net
// room's sources include this.
#define CURL_DISABLE_TYPECHECK 1  // the entry points are called through the table below
#include <curl/curl.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#define ENGINE_CURL_FUNCTIONS(X) \
    X(curl_global_init)          \
    X(curl_easy_init)            \
    X(curl_easy_cleanup)         \
    X(curl_easy_setopt)          \
    X(curl_easy_getinfo)         \
    X(curl_easy_strerror)        \
    X(curl_slist_append)         \
    X(curl_slist_free_all)       \
    X(curl_multi_init)           \
    X(curl_multi_cleanup)        \
    X(curl_multi_add_handle)     \
    X(curl_multi_remove_handle)  \
    X(curl_multi_setopt)         \
    X(curl_multi_socket_action)  \
    X(curl_multi_info_read)      \
    X(curl_multi_strerror)

namespace engine::detail {

/// The entry points the net room calls, under their own names.
struct CurlApi {
#define ENGINE_CURL_ENTRY(name) decltype(&::name) name = nullptr;
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_ENTRY)
#undef ENGINE_CURL_ENTRY
};

/// One attempt to open and initialise the library from the first of a list of names that opens.
/// The library stays open and initialised for the life of the process.
class TransferLibrary {
public:
    explicit TransferLibrary(std::vector<std::string> names);
    /// Waits for an opening still under way.
    ~TransferLibrary();
    TransferLibrary(const TransferLibrary&) = delete;
    TransferLibrary& operator=(const TransferLibrary&) = delete;

    /// Starts opening on a thread of its own unless an attempt has begun; returns at once.
    void StartLoading();
    /// The entry points, or null with `error` saying why the library cannot be used. Waits for an
    /// opening under way; opens on the calling thread when none has begun.
    const CurlApi* Get(std::string& error);
    /// Waits for an opening under way. The library's set-up registers exit handlers of its own, so
    /// the process must not begin to exit while it runs: every network system waits here as it goes.
    void Finish();

    /// The system's libcurl, shared by every network system of the process.
    static TransferLibrary& Shared();

private:
    void Load();

    std::vector<std::string> names_;
    std::mutex mutex_;
    std::thread loader_;
    bool started_ = false;
    // Written by Load only, read after it has ended (joined, or run on the reading thread).
    bool ok_ = false;
    std::string error_;
    CurlApi api_;
};

}  // namespace engine::detail
