/*
 * Turns a store address into the form the target platform opens, opens it, and asks Android
 * whether a game is present. Addresses are matched against one row of a per-platform table:
 * GetTargetId picks out the id and its kind, and CheckTargetUrl joins prefix, header and id again.
 * OpenMarketPage passes the result through IsOpenableUrl before the platform services get it. The
 * store hosts are copied into the table on its first use, so they must be set before that.
 */
#include "game/promotion/PromotPlatForm.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/ExternalApps.h"
#include "engine/platform/PlatformServices.h"
#include "game/promotion/PromotDebug.h"

namespace PromotSystem {

std::string PromotPlatForm::androidStoreWebHost = "store.brimvale.test";
std::string PromotPlatForm::iosStoreHost = "apps.brimvale.test";

namespace {

std::string Upper(std::string text)
{
    // Works byte by byte, so the length stays the same and an offset found in the result fits the
    // original text; GetTargetId relies on this. The unsigned char parameter matters because
    // std::toupper is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::vector<PromotPlatForm::PromotUrlKeys>& UrlKeys()
{
    static std::vector<PromotPlatForm::PromotUrlKeys> keys;
    // Filled on the first call and never grown afterwards, so pointers given out by
    // GetPromotUrlKeys stay valid.
    if (keys.empty()) {
        keys.emplace_back(PromotPlatformType::Android,
                          "details?id=", "dev?id=", "search?q=pub:", "developer?id=", "market://",
                          "https://" + PromotPlatForm::androidStoreWebHost + "/store/apps/");
        keys.emplace_back(PromotPlatformType::IOS, "app/id", "developer/id", "", "",
                          "itms://" + PromotPlatForm::iosStoreHost + "/",
                          "https://" + PromotPlatForm::iosStoreHost + "/");
    }
    return keys;
}

bool IsHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The host of "scheme://host[:port]/..." in lower case, or empty.
std::string HostOf(const std::string& url)
{
    const size_t start = url.find("://");
    if (start == std::string::npos) return {};
    const size_t begin = start + 3;
    size_t end = url.find_first_of(":/?#", begin);
    if (end == std::string::npos) end = url.size();
    return Lower(url.substr(begin, end - begin));
}

}  // namespace

// The parameters take the app store name header before the browser one, the reverse of the
// members. All are strings, so a swapped pair still compiles.
PromotPlatForm::PromotUrlKeys::PromotUrlKeys(PromotPlatformType platform, std::string appUrlIdHeader_,
                                             std::string publisherUrlIdHeader_,
                                             std::string publisherAppStoreUrlNameHeader_,
                                             std::string publisherBrowerUrlNameHeader_, std::string appStoreUrlStart_,
                                             std::string browerUrlStart_)
    : appUrlIdHeader(std::move(appUrlIdHeader_)),
      publisherUrlIdHeader(std::move(publisherUrlIdHeader_)),
      publisherBrowerUrlNameHeader(std::move(publisherBrowerUrlNameHeader_)),
      publisherAppStoreUrlNameHeader(std::move(publisherAppStoreUrlNameHeader_)),
      appStoreUrlStart(std::move(appStoreUrlStart_)),
      browerUrlStart(std::move(browerUrlStart_)),
      platformType(platform)
{
}

const PromotPlatForm::PromotUrlKeys* PromotPlatForm::PromotUrlKeys::GetPromotUrlKeys(PromotPlatformType platform)
{
    for (const PromotUrlKeys& keys : UrlKeys())
        if (keys.platformType == platform) return &keys;
    PromotDebug::PrintMessage(std::string("Didn't find ") + PlatformName(platform) + " url keys configure");
    return nullptr;
}

// Headers are tried in a fixed order, and the first to leave a non-empty id ends the search. With
// the Android row, an address ending in "details?id=com.a.b&hl=en" leaves "com.a.b&hl=en", which
// is cut to "com.a.b". On failure `id` is the whole address, so only the returned bool tells the
// two cases apart.
bool PromotPlatForm::PromotUrlKeys::GetTargetId(const std::string& url, bool& isApp, bool& isPublisherName,
                                                bool& isPublisherId, std::string& id) const
{
    isApp = isPublisherName = isPublisherId = false;
    id.clear();
    if (url.empty()) {
        PromotDebug::LogError("Empty appOrPublisherUrl");
        return false;
    }
    const std::string upperUrl = Upper(url);
    auto tryHeader = [&](const std::string& header, bool& flag) {
        // The IOS row has empty name headers. They must be skipped, because rfind finds an empty
        // text at the end of any address and would set the flag without an id.
        if (!id.empty() || header.empty()) return;
        const size_t at = upperUrl.rfind(Upper(header));
        if (at == std::string::npos) return;
        flag = true;
        id = url.substr(at + header.size());
    };
    tryHeader(appUrlIdHeader, isApp);
    tryHeader(publisherBrowerUrlNameHeader, isPublisherName);
    tryHeader(publisherAppStoreUrlNameHeader, isPublisherName);
    tryHeader(publisherUrlIdHeader, isPublisherId);
    // Whatever follows the id in the address (further query members, a fragment) is not part of it.
    if (isApp || isPublisherId) id = id.substr(0, id.find_first_of("&#?"));
    // Tested after the cut, so a header followed directly by '&' counts as no id, though its flag
    // stays set.
    if (!id.empty()) return true;
    PromotDebug::PrintMessage("Unknow Type Url:  " + url + " --> with : " + ToString());
    id = url;
    return false;
}

std::string PromotPlatForm::PromotUrlKeys::GetTargetId(const std::string& url) const
{
    bool isApp, isName, isId;
    std::string id;
    GetTargetId(url, isApp, isName, isId, id);
    return id;
}

std::string PromotPlatForm::PromotUrlKeys::CheckTargetUrl(const std::string& url) const
{
    return CheckTargetUrl(url, engine::Application::IsEditor());
}

std::string PromotPlatForm::PromotUrlKeys::CheckTargetUrl(const std::string& url, bool requireBrowerUrl) const
{
    bool isApp, isName, isId;
    std::string id;
    if (!GetTargetId(url, isApp, isName, isId, id)) return url;
    // An Android publisher id takes the web prefix even when the store application is wanted; the
    // other kinds follow `requireBrowerUrl`.
    const std::string prefix =
        (requireBrowerUrl || (isId && platformType == PromotPlatformType::Android)) ? browerUrlStart : appStoreUrlStart;
    std::string header;
    if (isApp)
        header = appUrlIdHeader;
    else if (isId)
        header = publisherUrlIdHeader;
    else
        header = requireBrowerUrl ? publisherBrowerUrlNameHeader : publisherAppStoreUrlNameHeader;
    return prefix + header + (isName ? PercentEncode(id) : id);
}

std::string PromotPlatForm::PromotUrlKeys::ToString() const
{
    return std::string("[") + PlatformName(platformType) + ", " + appUrlIdHeader + ", " + publisherUrlIdHeader + ", " +
           publisherAppStoreUrlNameHeader + ", " + appStoreUrlStart + "]";
}

const char* PromotPlatForm::PlatformName(PromotPlatformType platform)
{
    switch (platform) {
        case PromotPlatformType::Unknown:
            return "Unknown";
        case PromotPlatformType::Android:
            return "Android";
        case PromotPlatformType::IOS:
            return "IOS";
        case PromotPlatformType::Android_TapTap:
            return "Android_TapTap";
    }
    return "Unknown";
}

// Worked out at each call. Everything but IOS counts as Android, so Unknown and Android_TapTap
// never come from here.
PromotPlatformType PromotPlatForm::GetTargetPromotPlatform()
{
    return engine::Application::IsIOS() ? PromotPlatformType::IOS : PromotPlatformType::Android;
}

bool PromotPlatForm::OpenMarketPage(const std::string& url)
{
    return !OpenMarketPage(url, GetTargetPromotPlatform()).empty();
}

std::string PromotPlatForm::OpenMarketPage(const std::string& url, PromotPlatformType platform)
{
    if (url.empty()) {
        PromotDebug::LogError("Empty appOrPublisherUrl");
        return {};
    }
    const PromotUrlKeys* keys = PromotUrlKeys::GetPromotUrlKeys(platform);
    const std::string target = keys ? keys->CheckTargetUrl(url) : url;
    PromotDebug::Log("OpenMarketPage:" + target);
    if (target.empty()) return {};
    // The converted address is tested, not the one passed in. Without a row or a known header the
    // two are the same, so this test alone then decides whether it is opened.
    if (!IsOpenableUrl(target)) {
        PromotDebug::LogError("Refused to open an address that is not a store or https page: " + target);
        return {};
    }
    engine::PlatformServices* services = engine::PlatformServices::Current();
    if (!services || !services->GetApps().OpenUrl(target)) return {};
    return target;
}

std::string PromotPlatForm::GetTargetId(const std::string& url, PromotPlatformType platform)
{
    const PromotUrlKeys* keys = PromotUrlKeys::GetPromotUrlKeys(platform);
    return keys ? keys->GetTargetId(url) : std::string();
}

bool PromotPlatForm::IsInstalled(const PromotResponseBodyGameInfo& game)
{
    if (GetTargetPromotPlatform() != PromotPlatformType::Android) return false;
    // Android has a row in the table, so this is empty only when the address is.
    const std::string id = GetTargetId(game.url, PromotPlatformType::Android);
    if (id.empty()) {
        PromotDebug::LogError("Empty Bundle");
        return false;
    }
    engine::PlatformServices* services = engine::PlatformServices::Current();
    if (!services) return false;
    engine::AndroidBridge& bridge = services->GetAndroidBridge();
    auto activity = bridge.CurrentActivity();
    if (!activity) {
        if (!engine::Application::IsEditor()) PromotDebug::Log(activity.error());
        return false;
    }
    auto manager = bridge.Call(activity.value(), "getPackageManager");
    if (!manager || manager->IsNull()) return false;
    auto intent = bridge.Call(manager.value(), "getLaunchIntentForPackage", {id});
    if (!intent) {
        if (!engine::Application::IsEditor()) PromotDebug::Log(intent.error());
        return false;
    }
    // Android gives a null intent when it finds no such package or nothing in it to launch; a call
    // that failed was handled above.
    if (intent->IsNull()) return false;
    PromotDebug::PrintMessage(id + " has Installed");
    return true;
}

bool PromotPlatForm::IsOpenableUrl(const std::string& url)
{
    const std::string lower = Lower(url);
    bool ok = false;
    if (lower.rfind("https://", 0) == 0)
        ok = !HostOf(url).empty();
    else if (lower.rfind("market://", 0) == 0)
        ok = lower.size() > 9;
    else if (lower.rfind("itms://", 0) == 0 || lower.rfind("itms-apps://", 0) == 0)
        ok = HostOf(url) == Lower(iosStoreHost);
    // Credentials in the authority disguise the host a link really goes to.
    if (HostOf(url).find('@') != std::string::npos) ok = false;
    // Refuses spaces, control characters and DEL. Publisher names were already percent-encoded by
    // CheckTargetUrl, but an id containing a space fails here. The cast keeps bytes from 0x80 up
    // from turning negative and being refused as well.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) ok = false;
    return ok;
}

// "A B" becomes "A%20B" and "50%" becomes "50%25", while a text that already holds "%20" keeps it.
// Encoding a result again therefore changes nothing.
std::string PromotPlatForm::PercentEncode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else if (c == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) {
            out += text.substr(i, 3);
            i += 2;
        } else {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            out += buffer;
        }
    }
    return out;
}

}  // namespace PromotSystem
