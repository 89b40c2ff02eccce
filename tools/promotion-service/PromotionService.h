#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace promotion_service {

/// What the service does wrong on purpose, so the client's failure paths can be tried.
enum class Fault {
    None,
    Stall,         ///< never answers (until stopped)
    Refuse403,     ///< every request answered 403, as for a bad key
    ExpiredUrls,   ///< resource files answered 403 with an "<Expires>" body
    BadDigest,     ///< resource records carry a wrong MD5
    Malformed,     ///< replies that are not JSON
    Truncated,     ///< replies cut in the middle
    PageFails,     ///< the not-promoted pages answer with an error code
    NotPromoting,  ///< the flag says promotion is off
};

/// Parses "none", "stall", "403", "expired", "bad-digest", "malformed", "truncated", "page-fails",
/// "not-promoting"; false for anything else.
bool ParseFault(const std::string& text, Fault& out);

/// A local stand-in for the promotion service: HTTPS on a free loopback port with a certificate made
/// at start, the service's wire form, its key and signature checks, the game catalogue and resource
/// files of a folder, and the statistics it receives appended as JSON lines to a file.
class PromotionService {
public:
    struct Options {
        std::string appKey;
        std::string appSecretId;
        std::string catalogueFile;  ///< the games (see catalogue.json beside this file)
        std::string assetsDir;      ///< the resource files the catalogue names
        std::string workDir;        ///< certificate and statistics go here
        int port = 0;               ///< 0: a free port
    };

    explicit PromotionService(Options options);
    ~PromotionService();
    PromotionService(const PromotionService&) = delete;
    PromotionService& operator=(const PromotionService&) = delete;

    /// Makes the certificate, reads the catalogue, binds and starts serving; false with Error() set.
    bool Start();
    void Stop();
    const std::string& Error() const { return error_; }

    /// "https://127.0.0.1:<port>".
    std::string BaseUrl() const;
    /// The PEM file that trusts the service's certificate.
    const std::string& CaFile() const { return caFile_; }
    /// The JSON-lines file of the statistics received.
    std::string StatsFile() const;

    void SetFault(Fault fault) { fault_ = fault; }
    Fault GetFault() const { return fault_; }

    /// Requests that passed the key and signature checks, by path, in order of arrival.
    std::vector<std::string> Received() const;
    /// Requests refused for their key or signature.
    int Refused() const { return refused_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Options options_;
    std::string error_;
    std::string caFile_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<Fault> fault_{Fault::None};
    std::atomic<int> refused_{0};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<std::string> received_;
};

}  // namespace promotion_service
