#pragma once
#include <string>

namespace engine {

/// The clipboard, kept in process by the running platform (empty when no platform runs).
class Clipboard {
public:
    /// The clipboard's text.
    static std::string GetText();
    /// Replaces the clipboard's text.
    static void SetText(std::string text);
};

}  // namespace engine
