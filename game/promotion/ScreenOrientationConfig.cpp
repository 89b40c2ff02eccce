/*
 * Answers whether a given screen orientation is allowed by a configuration and formats the
 * configuration as text. IsAvailableOrientation first applies the rotation permissions, then
 * compares orientations after folding each mirrored pair into one value.
 */
#include "game/promotion/ScreenOrientationConfig.h"

namespace PromotSystem {

namespace {

const char* TrueFalse(bool b)
{
    return b ? "True" : "False";
}

bool IsLandscape(engine::ScreenOrientation o)
{
    return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
}

bool IsPortrait(engine::ScreenOrientation o)
{
    return o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

engine::ScreenOrientation ScreenOrientationConfig::ClampScreenOrientationType(engine::ScreenOrientation target)
{
    if (target == engine::ScreenOrientation::LandscapeRight) return engine::ScreenOrientation::LandscapeLeft;
    if (target == engine::ScreenOrientation::PortraitUpsideDown) return engine::ScreenOrientation::Portrait;
    return target;
}

bool ScreenOrientationConfig::IsAvailableOrientation(engine::ScreenOrientation targetOrientation) const
{
    // Either flag of a pair admits both of its directions: with just autorotateToLandscapeRight
    // set, LandscapeLeft passes too. The check comes before the orientation is looked at, so a
    // fixed orientation also needs a flag from its own pair.
    if (IsLandscape(targetOrientation) && !autorotateToLandscapeLeft && !autorotateToLandscapeRight) return false;
    if (IsPortrait(targetOrientation) && !autorotateToPortrait && !autorotateToPortraitUpsideDown) return false;
    // AutoRotation accepts what passed the flags. Otherwise the folded values must match: a
    // Portrait configuration accepts PortraitUpsideDown, since both fold to Portrait, and refuses
    // LandscapeLeft.
    return orientation == engine::ScreenOrientation::AutoRotation ||
           ClampScreenOrientationType(targetOrientation) == ClampScreenOrientationType(orientation);
}

std::string ScreenOrientationConfig::ToString() const
{
    // The four flags print without labels as landscape left, landscape right, portrait,
    // upside-down, which is not the order the fields are declared in.
    return tempName + " Config " + engine::ScreenOrientationName(orientation) + ":" +
           TrueFalse(autorotateToLandscapeLeft) + "," + TrueFalse(autorotateToLandscapeRight) + "," +
           TrueFalse(autorotateToPortrait) + "," + TrueFalse(autorotateToPortraitUpsideDown);
}

void ScreenOrientationConfig::Reflect(engine::TypeBuilder<ScreenOrientationConfig>& t)
{
    t.Field("tempName", &ScreenOrientationConfig::tempName)
        .Field("orientation", &ScreenOrientationConfig::orientation)
        .Field("autorotateToPortrait", &ScreenOrientationConfig::autorotateToPortrait)
        .Field("autorotateToPortraitUpsideDown", &ScreenOrientationConfig::autorotateToPortraitUpsideDown)
        .Field("autorotateToLandscapeRight", &ScreenOrientationConfig::autorotateToLandscapeRight)
        .Field("autorotateToLandscapeLeft", &ScreenOrientationConfig::autorotateToLandscapeLeft);
}

}  // namespace PromotSystem
