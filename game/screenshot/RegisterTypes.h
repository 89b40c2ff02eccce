#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the screenshot capture, gallery and preview (game/screenshot).
void RegisterScreenshotTypes(engine::TypeRegistry& registry);

}  // namespace game
