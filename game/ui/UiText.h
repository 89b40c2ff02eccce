#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Text helpers of the UI controls, which count characters (code points of UTF-8 text) rather than bytes
/// so that a cut never splits a character.

/// Number of characters in `text`. A stray continuation byte counts as a character of its own.
size_t Utf8Length(std::string_view text);
/// The first `count` characters of `text` (all of it when it is shorter).
std::string Utf8Prefix(std::string_view text, size_t count);
/// Byte offsets of the start of every character of `text`, followed by text.size().
std::vector<size_t> Utf8Offsets(std::string_view text);
/// `value` as decimal digits, with a minus sign when negative.
std::string IntText(long long value);
/// The integer at the end of `text` (digits with an optional minus sign right before them, trailing
/// white space ignored), so a number written after a prefix reads back; false when the text does not
/// end in digits or the number does not fit an int.
bool TrailingInt(std::string_view text, int& out);
/// `value` as the shortest decimal text that reads back to it.
std::string FloatText(float value);

}  // namespace game
