#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/ThreeStateButton.h"
#include "game/ui/widget/WidgetName.h"
#include "game/ui/widget/WidgetPushData.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A button that pushes its widget, or pops the top again when its widget is on top. Its state
/// display is chosen exactly while its widget is on top.
class WidgetButton : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<WidgetButton>& t);

    /// Runs OnButtonClick after actionDelayTime seconds of unscaled time (never inside this call).
    void OnButtonClickWithDelay();
    /// OnPopClick when togglePushAndPopClick is set and the widget is on top; otherwise OnPushClick.
    void OnButtonClick();
    /// widgetData.Push().
    void OnPushClick();
    /// Pops the top, whatever it is, when the stack is not empty.
    void OnPopClick();
    /// The scene's widget stack's CheckTopWidget(id); false without a stack.
    static bool CheckTopWidget(Druvex::Widget::WidgetName id);

    /// Binds the button's click once (the button on this object when unset).
    void OnEnable() override;
    /// Keeps the state display in step with the stack.
    void Update() override;
    void OnDestroy() override;

    bool togglePushAndPopClick = true;
    float actionDelayTime = 0.0f;
    engine::Ref<engine::Button> button;
    engine::Ref<ThreeStateButton> widgetStateItem;
    Druvex::Widget::WidgetPushData widgetData;

private:
    bool bound_ = false;
    int listenerId_ = 0;
};
