#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/FloatValueAnimation.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Reveals a text character by character: loops currentLength from startValue to endValue and shows
/// that many leading characters of tipInfo (see FloatValueAnimation).
class TextAnimation : public FloatValueAnimation<TextAnimation> {
public:
    static void Reflect(engine::TypeBuilder<TextAnimation>& t);

    /// The text shows the first currentLength characters of tipInfo (truncated toward zero, clamped to
    /// 0 ... its length); nothing without a text.
    void ApplyValue();
    float& Current() { return currentLength; }

    engine::Ref<engine::Text> item;
    std::string tipInfo;
    float currentLength = 0.0f;
};
