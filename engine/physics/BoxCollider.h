#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box collider: `size` edge lengths around the centre, in the object's local space.
class BoxCollider : public Collider {
public:
    static void Reflect(TypeBuilder<BoxCollider>& t);

    /// Full edge lengths (default 1, 1, 1); negative lengths count as positive.
    Vector3 GetSize() const { return size_; }
    void SetSize(Vector3 size);

    ColliderShape Shape() const override;

private:
    Vector3 size_ = Vector3::One();
};

}  // namespace engine
