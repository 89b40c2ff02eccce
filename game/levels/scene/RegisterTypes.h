#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {
/// The level scene's dressing: weather presets, camera-facing panels, pinned UI, the people's IK.
void RegisterScenePresentationTypes(engine::TypeRegistry& registry);
}  // namespace game
