#pragma once

namespace engine {

class Engine;

/// Adds the tween system to `engine` (normal tweens in OnUpdate, late tweens in OnLateUpdate) and
/// registers the names of the tween enumerations (Ease, LoopType, UpdateType, RotateMode) for content.
void InstallTween(Engine& engine);

}  // namespace engine
