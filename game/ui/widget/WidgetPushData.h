#pragma once
#include <string>

#include "game/ui/widget/WidgetName.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Druvex::Widget {

class Widget;

/// A push request for the widget stack, as buttons and the stack cache keep it.
struct WidgetPushData {
    static void Reflect(engine::TypeBuilder<WidgetPushData>& t);

    /// A request for no widget: the defaults of a button's request (hide tween, replace the top,
    /// not interactable, last child, show tween).
    WidgetPushData() = default;
    /// A request for `id`; compositieId stays None.
    WidgetPushData(WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive, bool firstChild,
                   bool isPlayShowTween);

    /// Pushes this request on the scene's widget stack; the widget, or null when there is no stack
    /// or nothing could be pushed.
    Widget* Push() const;
    /// "compositieId, id, isPlayHideTween, lastActive, lastInteractive" (ids by name, flags True/False).
    std::string ToString() const;

    WidgetName compositieId = WidgetName::None;
    WidgetName id = WidgetName::None;
    bool isPlayHideTween = true;
    bool lastActive = false;
    bool lastInteractive = false;
    bool firstChild = false;
    bool isPlayShowTween = true;
};

}  // namespace Druvex::Widget
