/*
 * Runs an HTTP or HTTPS server on a background thread and lets its handlers block until a test
 * releases them. The gate and stop flags change under one mutex, and one condition variable wakes
 * the waiters.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace testing_support {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()), scheme_("http") {}

LoopbackServer::LoopbackServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), scheme_("https")
{
}

LoopbackServer::~LoopbackServer()
{
    {
        // The flag must be set and announced before stopping: a handler still blocked would keep
        // the server from finishing, and the join would hang.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Start()
{
    // Idle kept-alive connections must not pin the server's worker threads for long.
    server_->set_keep_alive_timeout(1);
    // Without it a reply written in two parts waits for the client's delayed acknowledgement.
    server_->set_tcp_nodelay(true);
    port_ = server_->bind_to_any_port("127.0.0.1");
    // A failed assertion returns only from Start, so the caller carries on.
    ASSERT_GT(port_, 0) << "the loopback server could not bind";
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(server_->is_running()) << "the loopback server did not start";
}

std::string LoopbackServer::Url(const std::string& path) const
{
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::HoldAtGate()
{
    std::unique_lock lock(mutex_);
    ++arrived_;
    // Waiting below releases the mutex, so further handlers can enter: two blocked together raise
    // the peak to 2.
    if (++held_ > maxHeld_) maxHeld_ = held_.load();
    // The condition is tested before sleeping, so handlers arriving after the gate opened pass
    // straight through.
    changed_.wait(lock, [this] { return gateOpen_ || stopping_; });
    --held_;
}

void LoopbackServer::OpenGate()
{
    {
        std::lock_guard lock(mutex_);
        gateOpen_ = true;
    }
    changed_.notify_all();
}

void LoopbackServer::WaitForStop()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_; });
}

}  // namespace testing_support
