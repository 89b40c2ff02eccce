#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

/// A saved world placement: position and the Euler angles of the rotation, in degrees.
struct TransformInfo {
    engine::Vector3 position;
    engine::Vector3 rotation;

    /// Stores the target's world position and rotation; nothing for a null target.
    void SaveInfo(const engine::Transform* target);
    /// Puts the target at the stored world position and rotation; nothing for a null target.
    void LoadInfo(engine::Transform* target) const;
};
