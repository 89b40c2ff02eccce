#pragma once

namespace engine {

/// The screen's orientation, numbered as the platform numbers it.
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

/// The orientation's name as logs write it ("Unknown" for any other value).
inline const char* ScreenOrientationName(ScreenOrientation o)
{
    switch (o) {
        case ScreenOrientation::Portrait:
            return "Portrait";
        case ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case ScreenOrientation::AutoRotation:
            return "AutoRotation";
        default:
            return "Unknown";
    }
}

/// How the device is physically held.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

/// Which orientations the screen may turn to by itself while it auto-rotates.
struct AutorotationPermissions {
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    bool operator==(const AutorotationPermissions&) const = default;
};

}  // namespace engine
