/*
 * Declares a scale effect whose pointer handlers change the press state that Update reads,
 * together with its tunable sizes.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/EventHandlers.h"

/// A pulse and press effect on a button's scale.
class WatchAdGetRewardButtonEffect : public engine::Behaviour,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler {
public:
    bool clickEffect = true;
    bool IsAnimate = true;
    float animteValue = 0.1f;
    float clickvalue = 0.1f;
    // Pulse factor without the press part; it swings between about 1 and 1 + animteValue.
    float nowValue = 1.0f;
    int nowDir = 1;
    // 1 while pressed, 0 otherwise.
    int clickDir = 0;

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<WatchAdGetRewardButtonEffect>& t);
};
