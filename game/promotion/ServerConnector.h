#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/promotion/PromotRecords.h"

namespace PromotSystem {

/// The whole client of the promotion service: builds a request body, signs it, posts it, reads the
/// reply into a record and reports through a success or a failure callback. Every request is a
/// routine; nothing is sent until it runs, and stopping it calls neither callback.
///
/// The time stamp is a saturated 32-bit count of milliseconds (always "2147483647" today) and the
/// signature is the SHA-1 of the sorted characters of body, time stamp and keys: that is what the
/// service checks, so both stay as they are, although they make a request replayable and blind to
/// the order of its characters.
class ServerConnector {
public:
    /// Where the service is and the keys it knows the game by. The keys are configuration (content
    /// "PromotSystem/ServiceSettings"), never logged.
    struct Settings {
        std::string addressHeader = "https";
        std::string addressIP = "promotion.invalid";
        std::string port = "8090";
        std::string appKey;
        std::string appSecretId;
        /// Replaces scheme, host and port when set ("https://127.0.0.1:4431").
        std::string baseAddressOverride;
        double connectTimeout = 10;
        double timeout = 30;
    };

    template <class Reply>
    using Success = std::function<void(std::shared_ptr<Reply>)>;
    using Failure = std::function<void(const std::string&)>;

    static constexpr const char* getGamePromotFlagAPI = "/game/promote/enable";
    static constexpr const char* getPromotGameListAPI = "/game/promote/active/list";
    static constexpr const char* getUnPromotGameListAPI = "/game/promote/inactive/list";
    static constexpr const char* getGameResourceListAPI = "/game/resource/list";
    static constexpr const char* sendGameStartEventApi = "/statistic/game/start";
    static constexpr const char* sendResourceClickEventApi = "/statistic/resource/click";
    static constexpr const char* sendResourceDisplayedEventApi = "/statistic/resource/show";

    /// True while a guarded request is open.
    static bool inActioning() { return inActioning_; }
    /// Forgets the open guarded request (its routine was stopped); its later end changes nothing.
    static void ResetActioning();

    static const Settings& GetSettings() { return settings_; }
    static void Configure(Settings settings) { settings_ = std::move(settings); }
    /// Points the client at another service (`baseAddress` like "https://127.0.0.1:4431"), trusting
    /// the certificates of `caFile` when it is not empty. Kept across LoadSettings.
    static void UseService(const std::string& baseAddress, const std::string& caFile);
    /// Reads the settings from the content document "PromotSystem/ServiceSettings" (fields as named
    /// in Settings); a missing or bad document is logged and leaves what was configured.
    static void LoadSettings();
    /// Scheme "://" host ":" port, no trailing slash (or the override).
    static std::string BaseAddress();

    static engine::Routine RequestGamePromotFlag(std::string bundle, PromotPlatformType platform,
                                                 Success<PromotResponseBodyPromotFlag> success, Failure failure);
    static engine::Routine RequestPromotGameList(std::string bundle, PromotPlatformType platform,
                                                 Success<PromotResponseBodyOnPromotGames> success, Failure failure,
                                                 std::vector<PromotResourceType> types);
    static engine::Routine RequestUnPromotGameList(std::string bundle, PromotPlatformType platform, int pageIndex,
                                                   Success<PromotResponseBodyUnPromotGames> success, Failure failure,
                                                   std::vector<PromotResourceType> types);
    static engine::Routine RequestGamePromotResources(Success<PromotResponseBodyAdditionPromotGames> success,
                                                      Failure failure,
                                                      std::vector<PromotRequestBodyGameResource> games);
    static engine::Routine SendGameStartEvent(std::string bundle, PromotPlatformType platform,
                                              Success<PromotResponseBodyMessage> success, Failure failure,
                                              bool checkActioning);
    static engine::Routine SendClickEvenst(Success<PromotResponseBodyMessage> success, Failure failure,
                                           bool checkActioning, std::vector<PromotEventBodyPromotIDs> ids);
    static engine::Routine SendDisplayedEvenst(Success<PromotResponseBodyMessage> success, Failure failure,
                                               bool checkActioning, std::vector<PromotEventBodyPromotIDs> ids);

    /// The time stamp sent and signed: milliseconds since 1970 saturated to a signed 32-bit count.
    static std::string GetTimeStamp();
    /// SHA-1 (lowercase hex) of the sorted characters of body + time stamp + signing key + application
    /// key, blanks removed.
    static std::string GetSign(const std::string& body, const std::string& timeStamp);
    /// The same over given keys (what the service checks).
    static std::string SignText(const std::string& body, const std::string& timeStamp, const std::string& appSecretId,
                                const std::string& appKey);
    /// Lowercase hex SHA-1 of the UTF-8 bytes of `text`.
    static std::string GetSHA1(const std::string& text);
    /// The device id for log lines: its first 4 characters, then "...".
    static std::string MaskId(const std::string& id);

private:
    template <class Reply, class Body>
    static engine::Routine Send(std::string path, Body body, Success<Reply> success, Failure failure, bool guarded);

    static bool inActioning_;
    static uint64_t actioningToken_;  // which guarded request set the flag; only it clears it
    static uint64_t nextToken_;
    static Settings settings_;
};

}  // namespace PromotSystem
