#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Appends `text` to `out` as a JSON string literal: quoted, with quote, backslash and control
/// characters escaped (the short forms where JSON has them, \u00XX otherwise). Bytes from 0x80 up
/// pass through unchanged, so UTF-8 stays UTF-8. The one escaping of the JSON writer and the
/// analytics log, which sit in rooms that may not include each other.
void AppendJsonString(std::string& out, std::string_view text);

/// `text` as a JSON string literal (AppendJsonString on an empty string).
std::string JsonString(std::string_view text);

}  // namespace engine
