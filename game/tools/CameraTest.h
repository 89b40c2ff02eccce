#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/IGuiDrawer.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

/// Test harness: follows a target with damped angles and an optional roll flip, and prints both
/// rotations on screen.
class CameraTest : public engine::Behaviour, public engine::IGuiDrawer {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 angleOffset;
    engine::Vector3 angleDamping;
    bool autoRotate = false;
    engine::Vector3 wantAngle;
    float distance = 5.0f;

    static void Reflect(engine::TypeBuilder<CameraTest>& t);
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnGUI() override;
    /// Context-menu entry; does nothing.
    void ShowTest() {}
};
