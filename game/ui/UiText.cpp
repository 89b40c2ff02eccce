/*
 * Cuts and measures UTF-8 text and converts numbers to and from text, without using the locale for
 * the numbers it writes. Length and prefix both rest on Utf8Offsets, which groups bytes but does
 * not check that they form valid characters.
 */
#include "game/ui/UiText.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <system_error>

namespace game {

namespace {
bool IsContinuation(unsigned char c)
{
    // Continuation bytes have the top bits 10: 0xA9 & 0xC0 gives 0x80, while the lead byte 0xC3
    // gives 0xC0.
    return (c & 0xC0) == 0x80;
}
}  // namespace

std::vector<size_t> Utf8Offsets(std::string_view text)
{
    std::vector<size_t> out;
    out.reserve(text.size() + 1);
    size_t i = 0;
    while (i < text.size()) {
        out.push_back(i);
        ++i;
        // A lead byte takes the continuation bytes that follow it; a stray continuation stands alone.
        if (!IsContinuation(static_cast<unsigned char>(text[i - 1])))
            while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) ++i;
    }
    // The closing offset makes the length one less than the list size, even for empty text. Bytes
    // 61 C3 A9 give 0, 1, 3: two characters.
    out.push_back(text.size());
    return out;
}

size_t Utf8Length(std::string_view text)
{
    return Utf8Offsets(text).size() - 1;
}

std::string Utf8Prefix(std::string_view text, size_t count)
{
    std::vector<size_t> offsets = Utf8Offsets(text);
    if (count + 1 >= offsets.size()) return std::string(text);
    return std::string(text.substr(0, offsets[count]));
}

std::string IntText(long long value)
{
    return std::to_string(value);
}

bool TrailingInt(std::string_view text, int& out)
{
    size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(text[begin - 1]))) --begin;
    if (begin == end) return false;
    // Just one minus sign is taken, and a separator counts as one: "item-12" reads as -12.
    if (begin > 0 && text[begin - 1] == '-') --begin;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    // Parsing into a long long lets 3000000000 be read and then refused by range; out stays
    // untouched on failure.
    if (ec != std::errc() || ptr != text.data() + end || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

std::string FloatText(float value)
{
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, ptr);
}

}  // namespace game
