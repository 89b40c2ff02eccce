#pragma once
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

/// An HTTP or HTTPS server on 127.0.0.1 (a free port) running in its own threads, for network tests.
/// Add routes through Routes() before Start(). Handlers may block on the gate or until the server
/// stops, so tests can hold replies back without sleeping.
class LoopbackServer {
public:
    /// A plain HTTP server.
    LoopbackServer();
    /// An HTTPS server presenting the certificate in `certFile` with the key in `keyFile`.
    LoopbackServer(const std::string& certFile, const std::string& keyFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return *server_; }
    /// Binds and starts serving; returns once the server accepts connections.
    void Start();
    /// The server's address for `path` ("http://127.0.0.1:port/path").
    std::string Url(const std::string& path) const;

    /// For handlers: counts the request as in flight and blocks until the gate opens or the server stops.
    void HoldAtGate();
    /// Lets every held and later handler through.
    void OpenGate();
    /// For handlers: blocks until the server stops (a reply that never comes).
    void WaitForStop();

    /// Handlers inside HoldAtGate now, the most ever at once, and how many ever arrived there.
    int Held() const { return held_; }
    int MaxHeld() const { return maxHeld_; }
    int ArrivedAtGate() const { return arrived_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool gateOpen_ = false;
    bool stopping_ = false;
    std::atomic<int> held_{0};
    std::atomic<int> maxHeld_{0};
    std::atomic<int> arrived_{0};
};

}  // namespace testing_support
