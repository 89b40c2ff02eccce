#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;
class GameObject;

/// Settings shared by a UI subtree: opacity, whether its controls respond, whether the pointer can
/// reach it. Groups combine with the groups above them up to one that ignores its parents.
class CanvasGroup : public Behaviour {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<CanvasGroup>& t);

    /// The group's opacity.
    float GetAlpha() const { return alpha; }
    /// Sets the opacity, clamped to 0..1.
    void SetAlpha(float value);
    /// The own flags (see the static forms for the combined ones).
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    /// False when an enabled group on `object` or above it (up to one that ignores its parents) is
    /// not interactable.
    static bool AllowsInteraction(const GameObject* object);
    /// False when such a group does not block raycasts, i.e. the pointer passes through `object`.
    static bool AllowsRaycasts(const GameObject* object);
    /// The product of the alphas of those groups.
    static float CombinedAlpha(const GameObject* object);

    /// Hooks the engine and the event system call.
    void Awake() override;
    void OnDestroy() override;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
