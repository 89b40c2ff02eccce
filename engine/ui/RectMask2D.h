#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector4.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Limits its children to this object's rectangle (shrunk by `padding`: left, bottom, right, top).
/// This platform keeps the state for a renderer and clips the pointer to the rectangle.
class RectMask2D : public Behaviour {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<RectMask2D>& t);
    /// Hooks the engine and the event system call.
    void Awake() override;
    void OnDestroy() override;

    Vector4 padding;
};

}  // namespace engine
