#pragma once
#include <string>
#include <vector>

#include "engine/core/TypeBuilder.h"

namespace PromotSystem {

// The promotion service's wire records. The same records are the game and resource records the
// manager keeps, the cache names its files after and the display items show.

enum class PromotResourceType {
    Icon = 0,
    InterstitialHouseAd = 1,
    RectangleHouseAd = 2,
    FullScreenHouseAd = 3,
    ShortVideo = 4
};
enum class PromotPlatformType { Unknown = -1, Android = 0, IOS = 1, Android_TapTap = 2 };
enum class PromotEventType { Impression = 0, Click = 1, StartUp = 2 };

/// "Icon", "ShortVideo", ...; the decimal value for a value outside the enumeration.
std::string ResourceTypeName(PromotResourceType type);

// ---- request and event bodies: every field is text or a list, numbers as decimal text ----

struct PromotRequestBodyGameKey {
    std::string bundle;
    std::string platform;
    PromotRequestBodyGameKey() = default;
    PromotRequestBodyGameKey(std::string bundle, PromotPlatformType platform);
    virtual ~PromotRequestBodyGameKey() = default;
    static void Reflect(engine::TypeBuilder<PromotRequestBodyGameKey>& t);
};

struct PromotRequestBodyResourceType : PromotRequestBodyGameKey {
    std::vector<std::string> resource_type;
    PromotRequestBodyResourceType() = default;
    PromotRequestBodyResourceType(std::string bundle, PromotPlatformType platform,
                                  const std::vector<PromotResourceType>& types);
    /// Refills `list` with the decimal texts of `types`, in order.
    static void SetResourceTypesJson(std::vector<std::string>& list, const std::vector<PromotResourceType>& types);
    static void Reflect(engine::TypeBuilder<PromotRequestBodyResourceType>& t);
};

struct PromotRequestBodyResourceTypeAndPage : PromotRequestBodyResourceType {
    std::string page;
    PromotRequestBodyResourceTypeAndPage() = default;
    PromotRequestBodyResourceTypeAndPage(std::string bundle, PromotPlatformType platform, int page,
                                         const std::vector<PromotResourceType>& types);
    static void Reflect(engine::TypeBuilder<PromotRequestBodyResourceTypeAndPage>& t);
};

struct PromotRequestBodyGameResource {
    std::string game_id;
    std::vector<std::string> resource_type;
    PromotRequestBodyGameResource() = default;
    PromotRequestBodyGameResource(std::string gameId, const std::vector<PromotResourceType>& types);
    PromotRequestBodyGameResource(std::string gameId, std::vector<std::string> typeTexts);
    static void Reflect(engine::TypeBuilder<PromotRequestBodyGameResource>& t);
};

struct PromotRequestBodyGameResourceList {
    std::vector<PromotRequestBodyGameResource> game_ids;
    PromotRequestBodyGameResourceList() = default;
    explicit PromotRequestBodyGameResourceList(std::vector<PromotRequestBodyGameResource> ids)
        : game_ids(std::move(ids))
    {
    }
    static void Reflect(engine::TypeBuilder<PromotRequestBodyGameResourceList>& t);
};

struct PromotEventBodyClientDevice : PromotRequestBodyGameKey {
    std::string device_id;
    PromotEventBodyClientDevice() = default;
    PromotEventBodyClientDevice(std::string deviceId, std::string bundle, PromotPlatformType platform);
    static void Reflect(engine::TypeBuilder<PromotEventBodyClientDevice>& t);
};

struct PromotEventBodyPromotIDs {
    std::string game_id;
    std::vector<std::string> resource_ids;
    PromotEventBodyPromotIDs() = default;
    PromotEventBodyPromotIDs(std::string gameId, std::vector<std::string> resourceIds)
        : game_id(std::move(gameId)), resource_ids(std::move(resourceIds))
    {
    }
    static void Reflect(engine::TypeBuilder<PromotEventBodyPromotIDs>& t);
};

struct PromotEventBodyDeviceAndPromotIds {
    std::string device_id;
    std::vector<PromotEventBodyPromotIDs> info;
    PromotEventBodyDeviceAndPromotIds() = default;
    PromotEventBodyDeviceAndPromotIds(std::string deviceId, std::vector<PromotEventBodyPromotIDs> ids)
        : device_id(std::move(deviceId)), info(std::move(ids))
    {
    }
    static void Reflect(engine::TypeBuilder<PromotEventBodyDeviceAndPromotIds>& t);
};

/// A sample record; no request sends it.
struct PromotRequestBodyExample {
    std::string id1;
    std::string id2;
    PromotRequestBodyExample() = default;
    PromotRequestBodyExample(std::string bundle, PromotPlatformType platform);
    static void Reflect(engine::TypeBuilder<PromotRequestBodyExample>& t);
};

// ---- replies ----

struct PromotResponseBodyResourceInfo {
    std::string resource_id;
    PromotResourceType resource_type = PromotResourceType::Icon;
    std::string name;  ///< the file name; its extension is kept for the cache file
    std::string size;
    std::string md5;
    std::string url;

    /// "(name,size,type)".
    std::string Info() const;
    /// "(resource_id,type,url)".
    std::string ToString() const;
    /// The cache file name: the type's value, "_", the resource id, then the extension of `name`
    /// ("4_123.mp4"); empty when the id or the extension breaks the cache's name rules.
    std::string GetCacheFileName() const;
    /// True when the resource id matches [A-Za-z0-9_-]{1,64} and `name` ends in an extension of
    /// 1 to 5 letters or digits, so the cache file name cannot leave the cache folder.
    bool ResourceNameIsSafe() const;
    static void Reflect(engine::TypeBuilder<PromotResponseBodyResourceInfo>& t);
};

struct PromotResponseBodyGameInfo {
    std::string name;
    std::string game_id;
    std::string price;  ///< empty: free
    std::string url;
    bool interstitial = false;
    std::string install;
    double rating_value = 0;
    std::string rating_count;

    virtual ~PromotResponseBodyGameInfo() = default;
    /// `rating_value` with one decimal in parentheses: "(4.5)".
    std::string GetRatingValueShowString() const;
    /// "" for no count, else "(count)".
    std::string GetRatingCountShowString() const;
    /// "" for no install text, else the trimmed part before the first "-" (or all of it) in parentheses.
    std::string GetInstallCountShowString() const;
    bool IsFreeDownload() const { return price.empty(); }
    /// "game_id, name, url".
    virtual std::string ToString() const;
    static void Reflect(engine::TypeBuilder<PromotResponseBodyGameInfo>& t);
};

struct PromotResponseBodyGameInfoAndResource : PromotResponseBodyGameInfo {
    std::vector<PromotResponseBodyResourceInfo> resources;

    /// The first resource of `type`, or null (logged through the promotion log when the list is
    /// empty, and when no resource has that type and `logTargetTypeError` is set).
    const PromotResponseBodyResourceInfo* GetResource(PromotResourceType type, bool logTargetTypeError) const;
    /// The game's text, a blank and the number of resources.
    std::string ToString() const override;
    /// "&amp;" in the name becomes "&".
    void CheckAndFixNullError();
    static void Reflect(engine::TypeBuilder<PromotResponseBodyGameInfoAndResource>& t);
};

using PromotGame = PromotResponseBodyGameInfoAndResource;

struct PromotResponseBodyMessage {
    std::string code;  ///< "0000": success
    std::string msg;

    virtual ~PromotResponseBodyMessage() = default;
    /// "{code,msg}".
    std::string ResponeState() const;
    virtual std::string ToString() const { return ResponeState(); }
    /// Repairs what a lenient read may leave: every game's name; the lists are never missing here.
    virtual void CheckAndFixNullError() {}
    static void Reflect(engine::TypeBuilder<PromotResponseBodyMessage>& t);
};

struct PromotResponseBodyPromotFlag : PromotResponseBodyMessage {
    bool enable_promote_other = false;
    std::string account_url;
    std::string game_url;
    static void Reflect(engine::TypeBuilder<PromotResponseBodyPromotFlag>& t);
};

struct PromotResponseBodyOnPromotGames : PromotResponseBodyMessage {
    std::vector<PromotGame> inner_games;
    std::vector<PromotGame> ext_games;
    void CheckAndFixNullError() override;
    static void Reflect(engine::TypeBuilder<PromotResponseBodyOnPromotGames>& t);
};

struct PromotResponseBodyUnPromotGames : PromotResponseBodyMessage {
    std::vector<PromotGame> games;
    void CheckAndFixNullError() override;
    static void Reflect(engine::TypeBuilder<PromotResponseBodyUnPromotGames>& t);
};

struct PromotResponseBodyAdditionPromotGames : PromotResponseBodyMessage {
    std::vector<PromotGame> results;
    void CheckAndFixNullError() override;
    static void Reflect(engine::TypeBuilder<PromotResponseBodyAdditionPromotGames>& t);
};

}  // namespace PromotSystem
