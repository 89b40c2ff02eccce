#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"

/// Camera-flash pops: every few seconds one effect, chosen at random, grows and shrinks back.
class CameraFlashEffect : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> effects;
    float min = 1.0f;
    float max = 5.0f;

    void Start() override;
    void ChooseShow();
    /// Pops `target` unless it is still animating.
    void ShowEffect(engine::Transform* target);

    static void Reflect(engine::TypeBuilder<CameraFlashEffect>& t);

private:
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Tween>> running_;
};
