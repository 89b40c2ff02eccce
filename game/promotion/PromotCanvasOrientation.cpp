#include "game/promotion/PromotCanvasOrientation.h"

#include "engine/core/Application.h"

namespace PromotSystem {

engine::ScreenOrientation PromotCanvasOrientation::screenOrientation()
{
    // Headless and desktop runs have no device orientation: the screen's shape decides.
    return engine::Screen::Height() >= engine::Screen::Width() ? engine::ScreenOrientation::Portrait
                                                               : engine::ScreenOrientation::LandscapeLeft;
}

}  // namespace PromotSystem
