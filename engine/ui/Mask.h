#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Limits its children to the shape of this object's graphic. This platform keeps the state
/// (enabled, showMaskGraphic) for a renderer and clips the pointer to the rectangle.
class Mask : public Behaviour {
public:
    /// Lists the fields and methods reachable by name.
    static void Reflect(TypeBuilder<Mask>& t);
    /// Whether the mask's own graphic is drawn.
    bool GetShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic = v; }
    /// Hooks the engine and the event system call.
    void Awake() override;
    void OnDestroy() override;

    bool showMaskGraphic = true;
};

}  // namespace engine
