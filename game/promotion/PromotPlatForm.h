#pragma once
#include <string>
#include <vector>

#include "game/promotion/PromotRecords.h"

namespace PromotSystem {

/// Store addresses sent by the promotion service turned into what the current platform opens, the
/// package id of a game's address, and whether that game is installed.
class PromotPlatForm {
public:
    /// The store address headers and prefixes of one platform.
    class PromotUrlKeys {
    public:
        PromotUrlKeys(PromotPlatformType platform, std::string appUrlIdHeader, std::string publisherUrlIdHeader,
                      std::string publisherAppStoreUrlNameHeader, std::string publisherBrowerUrlNameHeader,
                      std::string appStoreUrlStart, std::string browerUrlStart);

        std::string appUrlIdHeader;
        std::string publisherUrlIdHeader;
        std::string publisherBrowerUrlNameHeader;
        std::string publisherAppStoreUrlNameHeader;
        std::string appStoreUrlStart;
        std::string browerUrlStart;

        /// The row of `platform`, or null (printed) for a platform without one.
        static const PromotUrlKeys* GetPromotUrlKeys(PromotPlatformType platform);

        /// The id part of `url` (see the flags form); the whole address when no header matches.
        std::string GetTargetId(const std::string& url) const;
        /// Finds the last header of the row in `url` (ignoring case) and gives what follows it. A package
        /// id is cut at the first '&', '#' or '?'.
        bool GetTargetId(const std::string& url, bool& isApp, bool& isPublisherName, bool& isPublisherId,
                         std::string& id) const;
        /// For the web inside the development environment, for the store application elsewhere.
        std::string CheckTargetUrl(const std::string& url) const;
        /// Prefix + header + id; `url` unchanged when no id is found. Publisher names are percent-encoded.
        std::string CheckTargetUrl(const std::string& url, bool requireBrowerUrl) const;
        /// "[platform, appUrlIdHeader, publisherUrlIdHeader, publisherAppStoreUrlNameHeader, appStoreUrlStart]".
        std::string ToString() const;
        PromotPlatformType Platform() const { return platformType; }

    private:
        PromotPlatformType platformType;
    };

    /// The manager's platform (detected on first use).
    static PromotPlatformType GetTargetPromotPlatform();
    /// Opens `url` for the current platform; true when an address was opened.
    static bool OpenMarketPage(const std::string& url);
    /// Converts `url` for `platform`, and opens it when the address passes IsOpenableUrl; the address
    /// opened, or empty.
    static std::string OpenMarketPage(const std::string& url, PromotPlatformType platform);
    /// The id part of `url` for `platform`; empty for a platform without a row.
    static std::string GetTargetId(const std::string& url, PromotPlatformType platform);
    /// True only on Android when the game's package has a launch intent.
    static bool IsInstalled(const PromotResponseBodyGameInfo& game);

    /// Addresses from the service or content are opened only when they are https, market:// or the
    /// store application's scheme on the known store host; anything else is logged and dropped.
    static bool IsOpenableUrl(const std::string& url);
    /// Every character outside [A-Za-z0-9-._~] (and not already a %XX escape) as %XX.
    static std::string PercentEncode(const std::string& text);

    static const char* PlatformName(PromotPlatformType platform);

    /// The store hosts: configuration, "https://" + host for the web pages.
    static std::string androidStoreWebHost;
    static std::string iosStoreHost;
};

}  // namespace PromotSystem
