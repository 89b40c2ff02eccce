#pragma once

namespace engine {

class Component;

/// A room of the engine that takes part in the frame (physics, tweens, scene loading, rendering).
/// Each hook runs at its documented point of Engine::Step; systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Once per fixed step, after every FixedUpdate (physics steps and delivers contacts here).
    virtual void OnFixedStep(float fixedDelta) {}
    /// After Update and the routines/delayed calls of the frame (tweens run here).
    virtual void OnUpdate() {}
    /// After LateUpdate (late tweens run here).
    virtual void OnLateUpdate() {}
    /// The rendering point of the frame.
    virtual void OnRender() {}
    /// At the end of the frame, before deferred destroys (scene loads take effect here).
    virtual void OnEndOfFrame() {}
    /// A component is about to be torn down (its OnDisable/OnDestroy have run).
    virtual void OnComponentDestroyed(Component* component) {}
    /// Every object of a scene is about to be torn down because the scene unloads.
    virtual void OnSceneUnloading(int sceneHandle) {}
};

}  // namespace engine
