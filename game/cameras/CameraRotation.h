#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"

/// A drag orbit camera: yaw and clamped pitch from pointer drags, zoom by the scroll wheel.
class CameraRotation : public engine::Behaviour, public engine::IDragHandler, public engine::IScrollHandler {
public:
    float X = 0.0f;
    float Y = 0.0f;
    float Speed = 0.2f;
    float MaxY = 60.0f;
    float MinY = -10.0f;

    void Start() override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<CameraRotation>& t);

private:
    void Apply();
};
