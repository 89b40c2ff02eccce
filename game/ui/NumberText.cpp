#include "game/ui/NumberText.h"

#include <charconv>
#include <cmath>

std::string NumberText::Format(float value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Whole numbers print in full ("1000000"), as the game's texts expect, not in exponent form.
    if (value == std::trunc(value) && std::fabs(value) < 1e15f) return std::to_string(static_cast<long long>(value));
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

const char* NumberText::Format(bool value)
{
    return value ? "True" : "False";
}
