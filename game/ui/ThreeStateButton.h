#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A tab or menu button with an overlay for the selected state (child "SelectedImage") and a red
/// notification dot (child "RedPoint"). The dot is visible when its object is active (lit) and its
/// image enabled (not selected), so selecting hides it without losing whether it is lit.
class ThreeStateButton : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ThreeStateButton>& t);

    /// Selected or not: the overlay shows, the dot's image is disabled while selected, choosed follows.
    void SetChoosed(bool setChoosed);
    /// Lights the dot or puts it out (its object's active state); nothing without a dot.
    void SetResPoint(bool setEnable);
    /// As SetResPoint, touching the dot only when its state differs.
    void SetLight(bool isLight);
    /// Fills missing references: the button on the same object, the children "RedPoint" (its image)
    /// and "SelectedImage".
    void FindParts();

    /// FindParts, standing in for the authoring step that stores the references.
    void Awake() override;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> redPoint;
    engine::Ref<engine::GameObject> selectedObj;
    bool choosed = false;
};
