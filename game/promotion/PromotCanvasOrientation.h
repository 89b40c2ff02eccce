#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/ScreenOrientation.h"

namespace PromotSystem {

/// Keeps a promotion canvas in step with the screen's orientation.
class PromotCanvasOrientation : public engine::Behaviour {
public:
    /// Portrait or landscape-left, never anything else: every landscape screen reads as landscape-left.
    static engine::ScreenOrientation screenOrientation();
    static bool IsLandscape() { return screenOrientation() == engine::ScreenOrientation::LandscapeLeft; }
    static void Reflect(engine::TypeBuilder<PromotCanvasOrientation>&) {}
};

}  // namespace PromotSystem
