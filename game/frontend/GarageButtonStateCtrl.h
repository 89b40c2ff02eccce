#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// The look of a garage tab button: its background and label pictures, active or not.
class GarageButtonStateCtrl : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<GarageButtonStateCtrl>& t);

    /// Puts activeBg on bg and activetext on text.
    void SetActive();
    /// Puts noActiveBg on bg and noActivetext on text.
    void SetNoActive();

    std::shared_ptr<engine::Sprite> activeBg, activetext, noActiveBg, noActivetext;
    engine::Ref<engine::Image> bg, text;
};
