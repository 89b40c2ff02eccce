#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class VirtualAxis;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Two steering buttons writing a main-registry axis that ramps towards the held side.
class MobileButtonDirHandle : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<MobileButtonDirHandle>& t);

    void OnAddDown(engine::GameObject* go);
    void OnAddUp(engine::GameObject* go);
    void OnSubDown(engine::GameObject* go);
    void OnSubUp(engine::GameObject* go);

    /// One frame of the ramp: the new value from the held buttons, the last side and `dt`.
    static float Step(float nowValue, bool isAdd, bool isSub, float lastDir, float responseSpeed,
                      float returnToCentreSpeed, float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::string axisName = "Horizontal";
    float responseSpeed = 3.0f;
    float returnToCentreSpeed = 3.0f;
    engine::Ref<engine::GameObject> addButton, subButton;
    float nowValue = 0.0f;
    bool isAdd = false;
    bool isSub = false;
    float lastDir = 0.0f;
    std::shared_ptr<engine::VirtualAxis> m_Axis;
};
