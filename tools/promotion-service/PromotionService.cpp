#include "tools/promotion-service/PromotionService.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/Digest.h"
#include "game/promotion/ServerConnector.h"
#include "tools/promotion-service/SelfSignedCertificate.h"

namespace promotion_service {

using nlohmann::json;
namespace fs = std::filesystem;

// Matching is exact and case-sensitive. On false, out is left as it was, so a caller must not read
// an uninitialised one.
bool ParseFault(const std::string& text, Fault& out)
{
    static const std::pair<const char*, Fault> names[] = {
        {"none", Fault::None},           {"stall", Fault::Stall},          {"403", Fault::Refuse403},
        {"expired", Fault::ExpiredUrls}, {"bad-digest", Fault::BadDigest}, {"malformed", Fault::Malformed},
        {"truncated", Fault::Truncated}, {"page-fails", Fault::PageFails}, {"not-promoting", Fault::NotPromoting},
    };
    for (const auto& [name, fault] : names)
        if (text == name) {
            out = fault;
            return true;
        }
    return false;
}

// Keeps the httplib and JSON types out of the header. The server pointer is null until Start
// creates it, which Stop has to allow for.
struct PromotionService::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    json catalogue;
    // resource file name -> (md5, size)
    std::map<std::string, std::pair<std::string, size_t>> files;
};

namespace {

// Binary mode keeps the bytes as they are on disk, so size and MD5 match what is served. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Type numbers are expected as strings, as in ["1","3"]; other elements are skipped. An empty
// result means no filter, so a missing or unusable list selects every resource.
std::vector<std::string> WantedTypes(const json& body)
{
    std::vector<std::string> types;
    if (body.contains("resource_type") && body["resource_type"].is_array())
        for (const json& t : body["resource_type"])
            if (t.is_string()) types.push_back(t.get<std::string>());
    return types;
}

}  // namespace

PromotionService::PromotionService(Options options) : impl_(std::make_unique<Impl>()), options_(std::move(options)) {}

// The thread must be joined before the members go away: destroying a joinable std::thread ends the
// process.
PromotionService::~PromotionService()
{
    Stop();
}

// Meaningful once Start has bound the port. The address has to agree with the IP named in the
// certificate, or a verifying client rejects the connection.
std::string PromotionService::BaseUrl() const
{
    return "https://127.0.0.1:" + std::to_string(port_);
}

std::string PromotionService::StatsFile() const
{
    return options_.workDir + "/statistics.jsonl";
}

// Returns a copy made under the lock, because handlers may append while the caller reads.
std::vector<std::string> PromotionService::Received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

// The order matters: the work folder must exist before the certificate is written, the certificate
// before the server is built, and the handlers must be registered before the thread listens. If it
// fails after the thread was started, Stop or the destructor still joins that thread.
bool PromotionService::Start()
{
    // The error code overload does not throw. A folder that could not be made shows up next, as a
    // certificate that cannot be written.
    std::error_code ec;
    fs::create_directories(options_.workDir, ec);
    SelfSignedCertificate cert = MakeSelfSignedCertificate(options_.workDir, "promotion-service");
    if (!cert.error.empty()) {
        error_ = cert.error;
        return false;
    }
    caFile_ = cert.certFile;

    // With exceptions turned off, bad JSON comes back as a discarded value. A missing file reads
    // as empty text and ends in the same error.
    json catalogue = json::parse(ReadFile(options_.catalogueFile), nullptr, false);
    if (catalogue.is_discarded() || !catalogue.is_object()) {
        error_ = "cannot read the catalogue " + options_.catalogueFile;
        return false;
    }
    impl_->catalogue = std::move(catalogue);
    // Digests are taken once, here. Files added later are answered with 404, and a file changed
    // while serving no longer matches the MD5 in its record. A missing folder leaves the map
    // empty.
    for (const auto& entry : fs::directory_iterator(options_.assetsDir, ec)) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = ReadFile(entry.path());
        impl_->files[entry.path().filename().string()] = {engine::Digest::Md5(std::string_view(bytes)), bytes.size()};
    }

    impl_->server = std::make_unique<httplib::SSLServer>(cert.certFile.c_str(), cert.keyFile.c_str());
    httplib::Server& server = *impl_->server;
    server.set_keep_alive_timeout(1);
    // One request per connection, so a stop never waits for an idle kept-alive connection.
    server.set_keep_alive_max_count(1);
    server.set_tcp_nodelay(true);

    // Holds the request's thread until Stop sets stopping_. The predicate is checked under the
    // lock, so a stop that came before the wait is not missed.
    auto stall = [this]() {
        std::unique_lock lock(mutex_);
        stopped_.wait(lock, [this] { return stopping_; });
    };

    // A resource's record as the client reads it; "file" in the catalogue names the served file.
    auto resourceRecord = [this](const json& resource) {
        // For example, {"file":"a.png"} with 1200 bytes on disk becomes name "a.png", size "1200"
        // as a string, its MD5, and a url ending in /files/a.png. A file that was not found at
        // start gets size "0" and an empty md5.
        json out = resource;
        const std::string file = resource.value("file", "");
        out.erase("file");
        auto found = impl_->files.find(file);
        out["name"] = resource.value("name", file);
        out["size"] = found == impl_->files.end() ? "0" : std::to_string(found->second.second);
        out["md5"] = found == impl_->files.end() ? "" : found->second.first;
        // Keeps the 32-character length of a hex MD5, so the client's comparison is what fails and
        // not a format check.
        if (fault_ == Fault::BadDigest) out["md5"] = std::string(32, '0');
        out["url"] = BaseUrl() + "/files/" + file;
        return out;
    };
    // Copies the games with their resources filtered and rewritten. A game stays in the list even
    // when none of its resources match; its list is then empty.
    auto gamesWith = [resourceRecord](const json& games, const std::vector<std::string>& types) {
        json out = json::array();
        for (const json& game : games) {
            json copy = game;
            json resources = json::array();
            for (const json& resource : game.value("resources", json::array())) {
                // The catalogue holds the type as a number and the request as a string, so 3 is
                // turned into "3" before comparing.
                const std::string type = std::to_string(resource.value("resource_type", 0));
                if (types.empty() || std::find(types.begin(), types.end(), type) != types.end())
                    resources.push_back(resourceRecord(resource));
            }
            copy["resources"] = resources;
            out.push_back(copy);
        }
        return out;
    };

    // API answers that come from a handler end here, which lets the two text faults apply to them
    // alike. Truncated turns the 26 characters of {"code":"0000","msg":"ok"} into the first 13,
    // {"code":"0000, which no parser accepts.
    auto reply = [this](httplib::Response& res, const json& body) {
        std::string text = body.dump();
        if (fault_ == Fault::Malformed) text = "<html>not json</html>";
        if (fault_ == Fault::Truncated) text = text.substr(0, text.size() / 2);
        res.set_content(text, "application/json");
    };

    // Every API call: key and signature first, then the handler with the parsed body.
    auto api = [this, stall, reply](const char* path, std::function<json(const json&)> handler) {
        // The faults come before the signature check, so a stalled or deliberately refused call is
        // neither counted in refused_ nor listed in received_.
        impl_->server->Post(
            path, [this, path, stall, reply, handler](const httplib::Request& req, httplib::Response& res) {
                if (fault_ == Fault::Stall) return stall();
                if (fault_ == Fault::Refuse403) {
                    res.status = 403;
                    res.set_content(R"({"code":"4003","msg":"forbidden"})", "application/json");
                    return;
                }
                const std::string appKey = req.get_param_value("appkey");
                const std::string timeStamp = req.get_param_value("timestamp");
                const std::string sign = req.get_param_value("sign");
                // The signature covers the body exactly as it arrived, so it must be computed from
                // req.body and not from JSON that was parsed and written again.
                const std::string expected =
                    PromotSystem::ServerConnector::SignText(req.body, timeStamp, options_.appSecretId, options_.appKey);
                if (appKey != options_.appKey || sign.empty() || sign != expected) {
                    ++refused_;
                    res.status = 403;
                    res.set_content(R"({"code":"4001","msg":"invalid appkey or sign"})", "application/json");
                    return;
                }
                json body = json::parse(req.body, nullptr, false);
                // A signed call with a bad body gets code 4000 in a normal HTTP reply, and is not
                // recorded as received.
                if (body.is_discarded() || !body.is_object()) {
                    reply(res, json{{"code", "4000"}, {"msg", "bad body"}});
                    return;
                }
                {
                    // The lock ends before the handler runs: the statistics handlers take the same
                    // mutex, which is not recursive, so holding it here would deadlock.
                    std::lock_guard lock(mutex_);
                    received_.push_back(path);
                }
                reply(res, handler(body));
            });
    };

    // The handlers keep this reference, so the catalogue must not be replaced while the server
    // runs.
    const json& cat = impl_->catalogue;
    api(PromotSystem::ServerConnector::getGamePromotFlagAPI, [this, &cat](const json&) {
        json flag = cat.value("flag", json::object());
        flag["code"] = "0000";
        flag["msg"] = "ok";
        if (fault_ == Fault::NotPromoting) flag["enable_promote_other"] = false;
        return flag;
    });
    api(PromotSystem::ServerConnector::getPromotGameListAPI, [&cat, gamesWith](const json& body) {
        const auto types = WantedTypes(body);
        return json{{"code", "0000"},
                    {"msg", "ok"},
                    {"inner_games", gamesWith(cat.value("inner_games", json::array()), types)},
                    {"ext_games", gamesWith(cat.value("ext_games", json::array()), types)}};
    });
    api(PromotSystem::ServerConnector::getUnPromotGameListAPI, [this, &cat, gamesWith](const json& body) {
        // The failure is in the code field, with the HTTP status left at success, so the client
        // has to look inside the body.
        if (fault_ == Fault::PageFails) return json{{"code", "5000"}, {"msg", "page failed"}};
        const json all = gamesWith(cat.value("unpromoted_games", json::array()), WantedTypes(body));
        // At least 1, since a page size of 0 would make every page empty.
        const int pageSize = std::max(1, cat.value("page_size", 2));
        int page = 1;
        try {
            // The page number arrives as a string. When it cannot be read, page stays 1.
            page = std::stoi(body.value("page", "1"));
        } catch (...) {
        }
        json games = json::array();
        // Pages count from 1: with size 2 and three games, page 2 covers indexes 2 and 3 and
        // returns one game. Page 0 or a page past the end gives an empty list with code "0000".
        for (int i = (page - 1) * pageSize; i >= 0 && i < int(all.size()) && i < page * pageSize; ++i)
            games.push_back(all[i]);
        return json{{"code", "0000"}, {"msg", "ok"}, {"games", games}};
    });
    api(PromotSystem::ServerConnector::getGameResourceListAPI, [&cat, gamesWith](const json& body) {
        json results = json::array();
        json everything = cat.value("inner_games", json::array());
        for (const json& g : cat.value("ext_games", json::array())) everything.push_back(g);
        for (const json& g : cat.value("unpromoted_games", json::array())) everything.push_back(g);
        // Each wanted entry brings its own type filter. An id that is not in the catalogue adds
        // nothing, so results can be shorter than the request.
        for (const json& wanted : body.value("game_ids", json::array())) {
            const std::string id = wanted.value("game_id", "");
            for (const json& game : everything)
                if (game.value("game_id", "") == id)
                    results.push_back(gamesWith(json::array({game}), WantedTypes(wanted))[0]);
        }
        return json{{"code", "0000"}, {"msg", "ok"}, {"results", results}};
    });
    // Builds a handler that appends one line per event, such as {"body":{...},"kind":"click"}. The
    // lock keeps lines from parallel requests whole, and append mode keeps the lines of earlier
    // runs in the same folder.
    auto statistic = [this](const char* kind) {
        return [this, kind](const json& body) {
            std::lock_guard lock(mutex_);
            std::ofstream out(StatsFile(), std::ios::app);
            out << json{{"kind", kind}, {"body", body}}.dump() << "\n";
            return json{{"code", "0000"}, {"msg", "ok"}};
        };
    };
    api(PromotSystem::ServerConnector::sendGameStartEventApi, statistic("start"));
    api(PromotSystem::ServerConnector::sendResourceClickEventApi, statistic("click"));
    api(PromotSystem::ServerConnector::sendResourceDisplayedEventApi, statistic("show"));

    // The pattern takes a single path segment, so files in subfolders cannot be addressed, just as
    // the scan in Start does not list them.
    server.Get(R"(/files/([A-Za-z0-9_.-]+))", [this, stall](const httplib::Request& req, httplib::Response& res) {
        if (fault_ == Fault::Stall) return stall();
        if (fault_ == Fault::ExpiredUrls || fault_ == Fault::Refuse403) {
            res.status = 403;
            res.set_content(
                "<Error><Code>AccessDenied</Code><Message>Request has expired</Message>"
                "<Expires>2000-01-01T00:00:00Z</Expires></Error>",
                "application/xml");
            return;
        }
        const std::string name = req.matches[1];
        if (impl_->files.count(name) == 0 || name.find("..") != std::string::npos) {
            res.status = 404;
            return;
        }
        res.set_content(ReadFile(fs::path(options_.assetsDir) / name), "application/octet-stream");
    });

    // Both ways of binding report failure as a value that is not positive. Binding happens before
    // the thread starts, so port_ is set before a handler builds a URL from it.
    port_ = options_.port > 0 ? (server.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                              : server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        error_ = "cannot bind a loopback port";
        return false;
    }
    thread_ = std::thread([this] { impl_->server->listen_after_bind(); });
    // Returning only when the server runs lets the caller connect at once; the deadline keeps a
    // failed listen from hanging Start.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    if (!server.is_running()) {
        error_ = "the server did not start";
        return false;
    }
    return true;
}

// May be called before Start or more than once. Stalled handlers must be woken first, because the
// join waits for the server, which waits for its running requests.
void PromotionService::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (impl_->server) impl_->server->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace promotion_service
