/*
 * Builds, describes and checks the records exchanged with the promotion service. Request and event
 * constructors turn platforms and page numbers into decimal text, and the Reflect methods tie
 * members to their keys; a record that extends another lists only its own fields there. On the
 * response side, CheckAndFixNullError goes from a game list down to the single games and unescapes
 * their names in place. The remaining methods pick a resource by type, build its cache file name
 * and format texts for display.
 */
#include "game/promotion/PromotRecords.h"

#include <cctype>
#include <cstdio>

#include "game/promotion/JsonCustom.h"
#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

namespace {

std::string Decimal(int value)
{
    return std::to_string(value);
}

// The second loop stops at `begin`, so a text of only spaces gives an empty string instead of
// running past the front.
std::string Trim(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

bool IdCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// The extension of `name` with its dot, or empty when it is missing or not 1-5 letters and digits.
std::string SafeExtension(const std::string& name)
{
    // The last dot counts, so "pack.tar.gz" gives ".gz". The sizes 2 to 6 include the dot, which
    // rules out a bare dot at the end, and a path separator after the dot fails the letter and
    // digit test.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    const std::string ext = name.substr(dot);
    if (ext.size() < 2 || ext.size() > 6) return {};
    for (size_t i = 1; i < ext.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(ext[i]))) return {};
    return ext;
}

template <class List>
void FixGames(List& games)
{
    for (auto& game : games) game.CheckAndFixNullError();
}

}  // namespace

std::string ResourceTypeName(PromotResourceType type)
{
    switch (type) {
        case PromotResourceType::Icon:
            return "Icon";
        case PromotResourceType::InterstitialHouseAd:
            return "InterstitialHouseAd";
        case PromotResourceType::RectangleHouseAd:
            return "RectangleHouseAd";
        case PromotResourceType::FullScreenHouseAd:
            return "FullScreenHouseAd";
        case PromotResourceType::ShortVideo:
            return "ShortVideo";
    }
    // Reached by a value that has no enumerator above: 42 gives "42", so an unknown type still
    // shows up in a message.
    return Decimal(static_cast<int>(type));
}

// `platform` holds the enumeration's number as text, not the name that PlatformName gives, so
// renumbering PromotPlatformType changes what a request carries.
PromotRequestBodyGameKey::PromotRequestBodyGameKey(std::string bundle_, PromotPlatformType platform_)
    : bundle(std::move(bundle_)), platform(Decimal(static_cast<int>(platform_)))
{
}

void PromotRequestBodyGameKey::Reflect(engine::TypeBuilder<PromotRequestBodyGameKey>& t)
{
    t.Field("bundle", &PromotRequestBodyGameKey::bundle).Field("platform", &PromotRequestBodyGameKey::platform);
}

PromotRequestBodyResourceType::PromotRequestBodyResourceType(std::string bundle_, PromotPlatformType platform_,
                                                             const std::vector<PromotResourceType>& types)
    : PromotRequestBodyGameKey(std::move(bundle_), platform_), resource_type(JsonCustom::EnumIntToString(types))
{
}

// Replaces the content of `list` and appends nothing, so types set earlier are lost.
void PromotRequestBodyResourceType::SetResourceTypesJson(std::vector<std::string>& list,
                                                         const std::vector<PromotResourceType>& types)
{
    list = JsonCustom::EnumIntToString(types);
}

void PromotRequestBodyResourceType::Reflect(engine::TypeBuilder<PromotRequestBodyResourceType>& t)
{
    t.Field("resource_type", &PromotRequestBodyResourceType::resource_type);
}

// Each level adds one part: the key fills bundle and platform, the next class resource_type, and
// this one the page, where 2 becomes "2".
PromotRequestBodyResourceTypeAndPage::PromotRequestBodyResourceTypeAndPage(std::string bundle_,
                                                                           PromotPlatformType platform_, int page_,
                                                                           const std::vector<PromotResourceType>& types)
    : PromotRequestBodyResourceType(std::move(bundle_), platform_, types), page(Decimal(page_))
{
}

void PromotRequestBodyResourceTypeAndPage::Reflect(engine::TypeBuilder<PromotRequestBodyResourceTypeAndPage>& t)
{
    t.Field("page", &PromotRequestBodyResourceTypeAndPage::page);
}

PromotRequestBodyGameResource::PromotRequestBodyGameResource(std::string gameId,
                                                             const std::vector<PromotResourceType>& types)
    : game_id(std::move(gameId)), resource_type(JsonCustom::EnumIntToString(types))
{
}

// Takes the type texts as they are, without conversion or check. The constructor above fills the
// same member through EnumIntToString, so the texts need that same form.
PromotRequestBodyGameResource::PromotRequestBodyGameResource(std::string gameId, std::vector<std::string> typeTexts)
    : game_id(std::move(gameId)), resource_type(std::move(typeTexts))
{
}

void PromotRequestBodyGameResource::Reflect(engine::TypeBuilder<PromotRequestBodyGameResource>& t)
{
    t.Field("game_id", &PromotRequestBodyGameResource::game_id)
        .Field("resource_type", &PromotRequestBodyGameResource::resource_type);
}

void PromotRequestBodyGameResourceList::Reflect(engine::TypeBuilder<PromotRequestBodyGameResourceList>& t)
{
    t.Field("game_ids", &PromotRequestBodyGameResourceList::game_ids);
}

PromotEventBodyClientDevice::PromotEventBodyClientDevice(std::string deviceId, std::string bundle_,
                                                         PromotPlatformType platform_)
    : PromotRequestBodyGameKey(std::move(bundle_), platform_), device_id(std::move(deviceId))
{
}

void PromotEventBodyClientDevice::Reflect(engine::TypeBuilder<PromotEventBodyClientDevice>& t)
{
    t.Field("device_id", &PromotEventBodyClientDevice::device_id);
}

void PromotEventBodyPromotIDs::Reflect(engine::TypeBuilder<PromotEventBodyPromotIDs>& t)
{
    t.Field("game_id", &PromotEventBodyPromotIDs::game_id)
        .Field("resource_ids", &PromotEventBodyPromotIDs::resource_ids);
}

void PromotEventBodyDeviceAndPromotIds::Reflect(engine::TypeBuilder<PromotEventBodyDeviceAndPromotIds>& t)
{
    t.Field("device_id", &PromotEventBodyDeviceAndPromotIds::device_id)
        .Field("info", &PromotEventBodyDeviceAndPromotIds::info);
}

PromotRequestBodyExample::PromotRequestBodyExample(std::string bundle, PromotPlatformType platform)
    : id1(std::move(bundle)), id2(Decimal(static_cast<int>(platform)))
{
}

void PromotRequestBodyExample::Reflect(engine::TypeBuilder<PromotRequestBodyExample>& t)
{
    t.Field("id1", &PromotRequestBodyExample::id1).Field("id2", &PromotRequestBodyExample::id2);
}

std::string PromotResponseBodyResourceInfo::Info() const
{
    return "(" + name + "," + size + "," + ResourceTypeName(resource_type) + ")";
}

std::string PromotResponseBodyResourceInfo::ToString() const
{
    return "(" + resource_id + "," + ResourceTypeName(resource_type) + "," + url + ")";
}

// Checks the two parts that GetCacheFileName takes from the record's texts. The id must be 1 to 64
// letters, digits, '_' or '-', which leaves no room for a dot or a path separator. Of `name` only
// the extension matters, so "a/b.png" passes through its ".png".
bool PromotResponseBodyResourceInfo::ResourceNameIsSafe() const
{
    if (resource_id.empty() || resource_id.size() > 64) return false;
    for (char c : resource_id)
        if (!IdCharacter(c)) return false;
    return !SafeExtension(name).empty();
}

// A type numbered 3 with id "ab-12" and name "Banner.png" gives "3_ab-12.png". The number comes
// first and contains no '_', so two types that share an id get different files. An empty result
// means the record failed the check, and callers must not use it as a file name.
std::string PromotResponseBodyResourceInfo::GetCacheFileName() const
{
    if (!ResourceNameIsSafe()) return {};
    return std::to_string(static_cast<int>(resource_type)) + "_" + resource_id + SafeExtension(name);
}

void PromotResponseBodyResourceInfo::Reflect(engine::TypeBuilder<PromotResponseBodyResourceInfo>& t)
{
    t.Field("resource_id", &PromotResponseBodyResourceInfo::resource_id)
        .Field("resource_type", &PromotResponseBodyResourceInfo::resource_type)
        .Field("name", &PromotResponseBodyResourceInfo::name)
        .Field("size", &PromotResponseBodyResourceInfo::size)
        .Field("md5", &PromotResponseBodyResourceInfo::md5)
        .Field("url", &PromotResponseBodyResourceInfo::url);
}

// Shows one decimal, rounded: 4.56 gives "(4.6)". snprintf cuts off what does not fit, so a huge
// value cannot write past the buffer.
std::string PromotResponseBodyGameInfo::GetRatingValueShowString() const
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f)", rating_value);
    return buffer;
}

// An empty count gives an empty text rather than a bare "()". The rating value above has no such
// case and is bracketed even when it is 0.
std::string PromotResponseBodyGameInfo::GetRatingCountShowString() const
{
    return rating_count.empty() ? std::string() : "(" + rating_count + ")";
}

std::string PromotResponseBodyGameInfo::GetInstallCountShowString() const
{
    if (install.empty()) return {};
    // Only the lower end of a range is shown: "1,000 - 5,000" is cut at the dash to "1,000 " and
    // trimmed to give "(1,000)". A text without a dash, such as "500+", is bracketed as it stands.
    const size_t dash = install.find('-');
    return "(" + (dash == std::string::npos ? install : Trim(install.substr(0, dash))) + ")";
}

std::string PromotResponseBodyGameInfo::ToString() const
{
    return game_id + ", " + name + ", " + url;
}

void PromotResponseBodyGameInfo::Reflect(engine::TypeBuilder<PromotResponseBodyGameInfo>& t)
{
    t.Field("name", &PromotResponseBodyGameInfo::name)
        .Field("game_id", &PromotResponseBodyGameInfo::game_id)
        .Field("price", &PromotResponseBodyGameInfo::price)
        .Field("url", &PromotResponseBodyGameInfo::url)
        .Field("interstitial", &PromotResponseBodyGameInfo::interstitial)
        .Field("install", &PromotResponseBodyGameInfo::install)
        .Field("rating_value", &PromotResponseBodyGameInfo::rating_value)
        .Field("rating_count", &PromotResponseBodyGameInfo::rating_count);
}

// The first match wins when a type occurs twice. The pointer leads into `resources`, so it lasts
// only while this record lives and the list is unchanged. `logTargetTypeError` governs only the
// message for a missing type; an empty list is printed either way.
const PromotResponseBodyResourceInfo* PromotResponseBodyGameInfoAndResource::GetResource(PromotResourceType type,
                                                                                         bool logTargetTypeError) const
{
    if (resources.empty()) {
        PromotDebug::PrintMessage(name + " Empty Resource List, Require " + ResourceTypeName(type));
        return nullptr;
    }
    for (const PromotResponseBodyResourceInfo& resource : resources)
        if (resource.resource_type == type) return &resource;
    if (logTargetTypeError)
        PromotDebug::PrintMessage(name + " Not Find Target Resource type " + ResourceTypeName(type));
    return nullptr;
}

std::string PromotResponseBodyGameInfoAndResource::ToString() const
{
    return PromotResponseBodyGameInfo::ToString() + " " + std::to_string(resources.size());
}

// Looks for no nulls; it turns each escaped ampersand in the name back into "&". In "Tom &amp; Co"
// it is found at 4 and the search goes on from 5, behind the new "&". That way "&amp;amp;" ends as
// "&amp;": one call undoes one level of escaping, and a second call would undo another.
void PromotResponseBodyGameInfoAndResource::CheckAndFixNullError()
{
    static const std::string entity = "&amp;";
    for (size_t at = name.find(entity); at != std::string::npos; at = name.find(entity, at + 1))
        name.replace(at, entity.size(), "&");
}

void PromotResponseBodyGameInfoAndResource::Reflect(engine::TypeBuilder<PromotResponseBodyGameInfoAndResource>& t)
{
    t.Field("resources", &PromotResponseBodyGameInfoAndResource::resources);
}

std::string PromotResponseBodyMessage::ResponeState() const
{
    return "{" + code + "," + msg + "}";
}

void PromotResponseBodyMessage::Reflect(engine::TypeBuilder<PromotResponseBodyMessage>& t)
{
    t.Field("code", &PromotResponseBodyMessage::code).Field("msg", &PromotResponseBodyMessage::msg);
}

void PromotResponseBodyPromotFlag::Reflect(engine::TypeBuilder<PromotResponseBodyPromotFlag>& t)
{
    t.Field("enable_promote_other", &PromotResponseBodyPromotFlag::enable_promote_other)
        .Field("account_url", &PromotResponseBodyPromotFlag::account_url)
        .Field("game_url", &PromotResponseBodyPromotFlag::game_url);
}

// Both lists need the call; a game list added to this record must be added here too, or its names
// stay escaped.
void PromotResponseBodyOnPromotGames::CheckAndFixNullError()
{
    FixGames(inner_games);
    FixGames(ext_games);
}

void PromotResponseBodyOnPromotGames::Reflect(engine::TypeBuilder<PromotResponseBodyOnPromotGames>& t)
{
    t.Field("inner_games", &PromotResponseBodyOnPromotGames::inner_games)
        .Field("ext_games", &PromotResponseBodyOnPromotGames::ext_games);
}

void PromotResponseBodyUnPromotGames::CheckAndFixNullError()
{
    FixGames(games);
}

void PromotResponseBodyUnPromotGames::Reflect(engine::TypeBuilder<PromotResponseBodyUnPromotGames>& t)
{
    t.Field("games", &PromotResponseBodyUnPromotGames::games);
}

// The games sit in `results` here and are changed in place, so run this once for each record
// received.
void PromotResponseBodyAdditionPromotGames::CheckAndFixNullError()
{
    FixGames(results);
}

void PromotResponseBodyAdditionPromotGames::Reflect(engine::TypeBuilder<PromotResponseBodyAdditionPromotGames>& t)
{
    t.Field("results", &PromotResponseBodyAdditionPromotGames::results);
}

}  // namespace PromotSystem
