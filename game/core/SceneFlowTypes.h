#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the start-up and scene-change types: the splash, the overlay, the loading scene, the
/// fades, the black flash and the screen policy components.
void RegisterSceneFlowTypes(engine::TypeRegistry& registry);
