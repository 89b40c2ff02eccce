#pragma once
#include <cstdint>
#include <string>

/// The player's vehicle kind; the value names are also the words of the switch log line.
enum class DriveType : int32_t { nothing = 0, car = 1, plane = 2 };

/// The value's name ("nothing", "car", "plane"); out-of-range values read "nothing".
std::string DriveTypeName(DriveType type);
