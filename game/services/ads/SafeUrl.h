#pragma once
#include <string>

namespace engine {
class Object;
}

/// The one door through which ads and rating code leave the game for a link: only https, market://
/// and the app store's own scheme on a known store host are opened; anything else is logged and dropped.
class SafeUrl {
public:
    /// True when `url` may be opened.
    static bool IsAllowed(const std::string& url);
    /// Opens `url` with the platform's URL opener when allowed; true when it was handed on.
    static bool Open(const std::string& url, const engine::Object* context = nullptr);
};
