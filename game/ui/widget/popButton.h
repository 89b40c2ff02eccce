#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "game/ui/widget/WidgetName.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A button that pushes a configured widget in place of the top, then fires btnShow.
class popButton : public engine::Behaviour {
public:
    /// An event without arguments, bound in content.
    using popEvent = engine::Event<>;

    static void Reflect(engine::TypeBuilder<popButton>& t);

    /// Pushes _tWidgetType (hide tween, top replaced, not interactable, last child, show tween),
    /// then fires btnShow.
    void ShopOnClick();

    /// Binds the button on this object once.
    void OnEnable() override;
    void OnDestroy() override;

    Druvex::Widget::WidgetName _tWidgetType = Druvex::Widget::WidgetName::ShopPanle;
    popEvent btnShow;

private:
    engine::Ref<engine::Button> button_;
    bool bound_ = false;
    int listenerId_ = 0;
};
