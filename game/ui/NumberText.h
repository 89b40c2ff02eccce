#pragma once
#include <string>

/// Numbers as the game's texts and log lines show them: the shortest text that reads back as the
/// same float ("300", "2.5", "0.99"), without a trailing ".0".
class NumberText {
public:
    /// The shortest round-trip text of `value`; "NaN", "Infinity" and "-Infinity" for the special values.
    static std::string Format(float value);
    /// "True" or "False".
    static const char* Format(bool value);
};
