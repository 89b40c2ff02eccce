#pragma once
#include "engine/core/Behaviour.h"
#include "engine/scene/Resources.h"

namespace engine {
class RenderSystem;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The part of the world that is only seen (meshes of roads, buildings, trees): made under this object
/// once something draws the screen, so runs that draw nothing neither make nor walk it. What can be
/// hit (the colliders) stays outside the view, the same drawn or not.
class WorldView : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<WorldView>& t);
    /// The template of what is seen.
    engine::Prefab view;

    void Awake() override;
    void Update() override;
    /// Makes the view under this object if a renderer is attached and it is not made yet; true once
    /// it is made.
    bool Show();
    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
    // This engine's render system, looked up once: the view waits for its renderer every frame.
    engine::RenderSystem* render_ = nullptr;
};
