#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"

/// Switches a lamp's light projector on only while the lamp's renderer is seen by some camera.
class LampCull : public engine::Behaviour, public engine::VisibilityReceiver {
public:
    engine::Ref<engine::Projector> light;

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    static void Reflect(engine::TypeBuilder<LampCull>& t);
};
