#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/ui/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace PromotSystem {

class PromotMoregameTapButton;
using PromotMoregameTapButtonEvent = engine::Event<PromotMoregameTapButton*>;

/// A tab button of the more-games window: raises its click event with itself and shows an on or
/// off look.
class PromotMoregameTapButton : public engine::Behaviour {
public:
    PromotMoregameTapButtonEvent onClickEvent;
    engine::Ref<engine::Image> stateImage;
    std::shared_ptr<engine::Sprite> onStateSprite;
    std::shared_ptr<engine::Sprite> offStateSprite;
    engine::Ref<engine::Text> stateLable;
    engine::Color onStateLableColor = engine::Color::White();
    engine::Color offStateLableColor = engine::Color::White();

    void InvokeClickEvent() { onClickEvent.Invoke(this); }
    void SetButtonStateView(bool on);
    bool stateOn() const { return on_; }
    static void Reflect(engine::TypeBuilder<PromotMoregameTapButton>& t);

private:
    bool on_ = false;
};

}  // namespace PromotSystem
