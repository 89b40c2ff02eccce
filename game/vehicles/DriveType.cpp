/*
 * Gives a log word; the default branch covers nothing and out-of-range numbers alike.
 */
#include "game/vehicles/DriveType.h"

std::string DriveTypeName(DriveType type)
{
    switch (type) {
        case DriveType::car:
            return "car";
        case DriveType::plane:
            return "plane";
        default:
            return "nothing";
    }
}
