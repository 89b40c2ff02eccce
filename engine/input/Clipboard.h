#pragma once
#include <string>

namespace engine {

/// The clipboard, kept in process for the running engine (empty when no engine runs).
class Clipboard {
public:
    /// The clipboard's text.
    static std::string GetText();
    /// Replaces the clipboard's text.
    static void SetText(std::string text);
};

}  // namespace engine
