/*
 * Declares a component that only holds references to the widgets of a vehicle panel. It has no
 * Start or Update of its own, and its members are public for outside code to use.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
// Forward declarations are enough for naming these types in Ref members; code that uses the
// widgets themselves needs their full headers.
class Button;
class DPadAxis;
class GameObject;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class TwoStateButton;

/// The car control panel's references: its buttons, needles and texts.
class TruckUi : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<TruckUi>& t);

    engine::Ref<TwoStateButton> twoFlashButton, leftFlashButton, rightFlashButton;
    engine::Ref<TwoStateButton> wiperButton;
    engine::Ref<TwoStateButton> carLightButton;
    engine::Ref<engine::Button> trumpetButton;
    engine::Ref<TwoStateButton> engineButton;
    engine::Ref<engine::DPadAxis> carRunDir;
    engine::Ref<engine::Transform> speedArrow, rpmArrow, waterArrow;
    engine::Ref<engine::GameObject> biao;
    engine::Ref<engine::Text> speedText, dirText;
};
