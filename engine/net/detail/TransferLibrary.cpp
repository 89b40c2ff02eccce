/*
 * Opens libcurl at run time and fills a table of its entry points. StartLoading does this on a
 * thread, while Get joins that thread or loads on the caller's. The started_ flag, guarded by the
 * mutex, limits each object to one attempt, so a failure is final and later calls to Get report it
 * again.
 */
#include "engine/net/detail/TransferLibrary.h"

#include <dlfcn.h>

#include <system_error>
#include <utility>

namespace engine::detail {

TransferLibrary::TransferLibrary(std::vector<std::string> names) : names_(std::move(names)) {}

TransferLibrary::~TransferLibrary()
{
    Finish();
}

void TransferLibrary::StartLoading()
{
    std::lock_guard lock(mutex_);
    if (started_) return;
    started_ = true;
    try {
        loader_ = std::thread([this] { Load(); });
    } catch (const std::system_error&) {
        // Load takes no lock itself, so it can run while this function holds the mutex.
        Load();  // no thread to be had: open it here
    }
}

const CurlApi* TransferLibrary::Get(std::string& error)
{
    std::lock_guard lock(mutex_);
    if (!started_) {
        started_ = true;
        Load();
    } else if (loader_.joinable()) {
        // Joining with the mutex held cannot deadlock, since the loader never takes it; other
        // callers queue here until loading ends.
        loader_.join();
    }
    if (!ok_) error = error_;
    return ok_ ? &api_ : nullptr;
}

void TransferLibrary::Finish()
{
    std::lock_guard lock(mutex_);
    if (loader_.joinable()) loader_.join();
}

TransferLibrary& TransferLibrary::Shared()
{
    static TransferLibrary library({"libcurl.so.4", "libcurl.so"});
    return library;
}

void TransferLibrary::Load()
{
    void* handle = nullptr;
    for (const std::string& name : names_) {
        // RTLD_NOW makes unresolved symbols fail here, not in a later call; RTLD_LOCAL keeps the
        // library's symbols out of global lookup.
        handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) break;
        const char* why = dlerror();
        // Each failure overwrites the previous one, so the last name's error is reported.
        error_ = why ? why : "cannot open " + name;
    }
    if (!handle) {
        if (names_.empty()) error_ = "no library named";
        return;
    }
    // Filled locally and published only after initialisation succeeds.
    CurlApi api;
    bool found = true;
#define ENGINE_CURL_FIND(name)                                                 \
    if (found) {                                                               \
        api.name = reinterpret_cast<decltype(api.name)>(dlsym(handle, #name)); \
        if (!api.name) {                                                       \
            found = false;                                                     \
            error_ = "no entry point " #name;                                  \
        }                                                                      \
    }
    ENGINE_CURL_FUNCTIONS(ENGINE_CURL_FIND)
#undef ENGINE_CURL_FIND
    if (!found) return;
    if (api.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error_ = "it could not be initialised";
        return;
    }
    api_ = api;
    ok_ = true;
}

}  // namespace engine::detail
