#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

class Loading;

/// The loading scene's progress marker: slides between MinPos and MaxPos with the bar's value.
class LoadingPos : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<LoadingPos>& t);

    /// Set-up aid: takes the marker's present horizontal position as MinPos.
    void GetCurrentPos();
    /// Set-up aid: takes the marker's present horizontal position as MaxPos.
    void GetCurrentPos2();

    void Update() override;

    engine::Ref<Loading> loadvulae;
    float MaxPos = 0.0f;
    float MinPos = 0.0f;
    engine::Ref<engine::Image> schledule;
    engine::Ref<engine::RectTransform> rectpos;

private:
    float Value() const;
};
