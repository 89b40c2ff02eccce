#include "game/services/ads/SafeUrl.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/ExternalApps.h"
#include "engine/platform/PlatformServices.h"

namespace {
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::string HostOf(const std::string& url, size_t afterScheme)
{
    const size_t end = url.find_first_of("/?#", afterScheme);
    std::string host = url.substr(afterScheme, end == std::string::npos ? std::string::npos : end - afterScheme);
    if (host.find('@') != std::string::npos) return {};  // credentials in a store link are a disguise
    if (const size_t colon = host.find(':'); colon != std::string::npos) host.resize(colon);
    return host;
}

bool HasNoSpaceOrControl(const std::string& url)
{
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}
}  // namespace

bool SafeUrl::IsAllowed(const std::string& url)
{
    if (url.empty() || !HasNoSpaceOrControl(url)) return false;
    const std::string lower = Lower(url);
    if (StartsWith(lower, "https://")) return !HostOf(lower, 8).empty();
    if (StartsWith(lower, "market://")) return lower.size() > 9;
    if (StartsWith(lower, "itms-apps://")) {
        const std::string host = HostOf(lower, 12);
        return host == "apps.apple.com" || host == "itunes.apple.com";
    }
    return false;
}

bool SafeUrl::Open(const std::string& url, const engine::Object* context)
{
    if (!IsAllowed(url)) {
        engine::Log::Warning("Link not opened: only https, market:// and store links are allowed", context);
        return false;
    }
    engine::PlatformServices* platform = engine::PlatformServices::Current();
    return platform && platform->GetApps().OpenUrl(url);
}
