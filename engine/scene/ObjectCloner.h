#pragma once
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Copies live objects: every object below, its components and their registered fields. References
/// inside the copied tree point at the copies; references outside it are kept.
class ObjectCloner {
public:
    /// A copy of `original`, named with "(Clone)" appended, under `parent`; awake on return.
    static GameObject* Clone(GameObject* original, Transform* parent, bool worldPositionStays);
    static GameObject* Clone(GameObject* original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent);
};

/// A copy of a live object under `parent` (null: the active scene's root); local placement kept
/// unless `worldPositionStays`.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
/// A copy of a live object at a world position and rotation.
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// A copy of a component's object; returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(T* original, Transform* parent = nullptr,
                                                        bool worldPositionStays = false)
{
    if (!original) return nullptr;
    GameObject* src = original->GetGameObject();
    std::vector<Component*> comps = src->GetAllComponents();
    size_t index = 0;
    for (; index < comps.size(); ++index)
        if (comps[index] == original) break;
    GameObject* copy = Instantiate(src, parent, worldPositionStays);
    if (!copy) return nullptr;
    std::vector<Component*> copied = copy->GetAllComponents();
    return index < copied.size() ? dynamic_cast<T*>(copied[index]) : nullptr;
}

}  // namespace engine
