#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Pins a screen element over a point of the world: the target's screen point, scaled from screen
/// pixels to the canvas, is the element's anchored position within a layer of the canvas.
class SceneUIItem : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<SceneUIItem>& t);
    void Start() override;
    void Update() override;

    engine::Ref<engine::Transform> target;
    std::string TargetCanvas;
    std::string TargetUILayer;
    float distance = 100;
    engine::Vector3 pointSave;

    float XScale() const { return xscale; }
    float YScale() const { return yscale; }

private:
    engine::Ref<engine::GameObject> canver;
    engine::Ref<engine::GameObject> layer;
    float xscale = 0;
    float yscale = 0;
    engine::Ref<engine::RectTransform> rectTransfrom;
};
