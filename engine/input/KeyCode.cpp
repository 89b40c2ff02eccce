/*
 * Translates between key names and KeyCode values through one table, kNames, which both directions
 * scan from the top. Text is lowered once and then compared exactly with each row, while a code
 * takes the name of its first row, so row order matters only from code to name. Input without a
 * row gives KeyCode::None or "none" and no error.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

struct KeyName {
    // Kept in lower case, since KeyCodeFromName lowers only the caller's text: a row spelled "Tab"
    // would never match.
    const char* name;
    KeyCode key;
};

// The first entry of a key is its canonical name; later ones are accepted aliases.
constexpr KeyName kNames[] = {
    {"none", KeyCode::None},
    {"backspace", KeyCode::Backspace},
    {"tab", KeyCode::Tab},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"esc", KeyCode::Escape},
    {"back", KeyCode::Escape},
    {"space", KeyCode::Space},
    {"delete", KeyCode::Delete},
    {"0", KeyCode::Alpha0},
    {"1", KeyCode::Alpha1},
    {"2", KeyCode::Alpha2},
    {"3", KeyCode::Alpha3},
    {"4", KeyCode::Alpha4},
    {"5", KeyCode::Alpha5},
    {"6", KeyCode::Alpha6},
    {"7", KeyCode::Alpha7},
    {"8", KeyCode::Alpha8},
    {"9", KeyCode::Alpha9},
    {"alpha0", KeyCode::Alpha0},
    {"alpha1", KeyCode::Alpha1},
    {"alpha2", KeyCode::Alpha2},
    {"alpha3", KeyCode::Alpha3},
    {"alpha4", KeyCode::Alpha4},
    {"alpha5", KeyCode::Alpha5},
    {"alpha6", KeyCode::Alpha6},
    {"alpha7", KeyCode::Alpha7},
    {"alpha8", KeyCode::Alpha8},
    {"alpha9", KeyCode::Alpha9},
    {"a", KeyCode::A},
    {"b", KeyCode::B},
    {"c", KeyCode::C},
    {"d", KeyCode::D},
    {"e", KeyCode::E},
    {"f", KeyCode::F},
    {"g", KeyCode::G},
    {"h", KeyCode::H},
    {"i", KeyCode::I},
    {"j", KeyCode::J},
    {"k", KeyCode::K},
    {"l", KeyCode::L},
    {"m", KeyCode::M},
    {"n", KeyCode::N},
    {"o", KeyCode::O},
    {"p", KeyCode::P},
    {"q", KeyCode::Q},
    {"r", KeyCode::R},
    {"s", KeyCode::S},
    {"t", KeyCode::T},
    {"u", KeyCode::U},
    {"v", KeyCode::V},
    {"w", KeyCode::W},
    {"x", KeyCode::X},
    {"y", KeyCode::Y},
    {"z", KeyCode::Z},
    {"up", KeyCode::UpArrow},
    {"uparrow", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"downarrow", KeyCode::DownArrow},
    {"right", KeyCode::RightArrow},
    {"rightarrow", KeyCode::RightArrow},
    {"left", KeyCode::LeftArrow},
    {"leftarrow", KeyCode::LeftArrow},
    {"left shift", KeyCode::LeftShift},
    {"leftshift", KeyCode::LeftShift},
    {"right shift", KeyCode::RightShift},
    {"rightshift", KeyCode::RightShift},
    {"left ctrl", KeyCode::LeftControl},
    {"leftcontrol", KeyCode::LeftControl},
    {"right ctrl", KeyCode::RightControl},
    {"rightcontrol", KeyCode::RightControl},
    {"left alt", KeyCode::LeftAlt},
    {"leftalt", KeyCode::LeftAlt},
    {"right alt", KeyCode::RightAlt},
    {"rightalt", KeyCode::RightAlt},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"page up", KeyCode::PageUp},
    {"pageup", KeyCode::PageUp},
    {"page down", KeyCode::PageDown},
    {"pagedown", KeyCode::PageDown},
    {"f1", KeyCode::F1},
    {"f2", KeyCode::F2},
    {"f3", KeyCode::F3},
    {"f4", KeyCode::F4},
    {"f5", KeyCode::F5},
    {"f6", KeyCode::F6},
    {"f7", KeyCode::F7},
    {"f8", KeyCode::F8},
    {"f9", KeyCode::F9},
    {"f10", KeyCode::F10},
    {"f11", KeyCode::F11},
    {"f12", KeyCode::F12},
    {"mouse 0", KeyCode::Mouse0},
    {"mouse0", KeyCode::Mouse0},
    {"mouse 1", KeyCode::Mouse1},
    {"mouse1", KeyCode::Mouse1},
    {"mouse 2", KeyCode::Mouse2},
    {"mouse2", KeyCode::Mouse2},
};

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast is needed because std::tolower is undefined for negative values other than EOF, and
    // a signed char holding a non-ASCII byte is negative.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// Case is ignored but spacing is not: "Left Shift" and "LEFTSHIFT" both find KeyCode::LeftShift,
// while "left_shift" finds nothing. An empty or unknown name gives the same result as "none", so
// callers cannot tell them apart.
KeyCode KeyCodeFromName(std::string_view name)
{
    std::string lower = Lower(name);
    for (const KeyName& k : kNames)
        if (lower == k.name) return k.key;
    return KeyCode::None;
}

// Gives the canonical name whichever alias the key was read from: "esc" is read as KeyCode::Escape
// and comes back as "escape", "alpha1" comes back as "1".
std::string KeyCodeName(KeyCode key)
{
    for (const KeyName& k : kNames)
        if (k.key == key) return k.name;
    // Reached by codes without a row; reading this name back gives KeyCode::None, not the original
    // code.
    return "none";
}

}  // namespace engine
