#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Reveals a text character by character: loops the float currentLength from startValue to endValue
/// through the tweening platform and shows that many leading characters of tipInfo. The tween ignores
/// the time scale and carries this component as its identifier.
class TextAnimation : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<TextAnimation>& t);

    /// Kills this component's tweens, applies startValue at once and tweens to endValue over `duration`
    /// seconds, loopCount passes of loopType, after `delay` seconds, re-applying on every update.
    void StartTween();
    /// Kills this component's tweens; the text stays as it is.
    void EndTween();
    /// The text shows the first currentLength characters of tipInfo (truncated toward zero, clamped to
    /// 0 ... its length); nothing without a text.
    void ApplyValue();

    /// StartTween, once.
    void Start() override;
    /// EndTween.
    void OnDestroy() override;

    // Fields, in declaration order.
    float delay = 0.0f;
    engine::Ref<engine::Text> item;
    std::string tipInfo;
    float currentLength = 0.0f;
    float duration = 1.0f;
    float startValue = 0.0f;
    float endValue = 0.0f;
    engine::Ease easeType = engine::Ease::Linear;
    int loopCount = -1;
    engine::LoopType loopType = engine::LoopType::Restart;
};
