#pragma once
#include "game/ui/widget/WidgetName.h"

namespace Druvex::Widget {

/// What the widget stack asks of a screen or panel.
class IWidget {
public:
    virtual ~IWidget() = default;

    virtual WidgetName Id() const = 0;
    virtual void SetId(WidgetName id) = 0;
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool active) = 0;
    virtual bool IsPoolOnLoad() const = 0;
    virtual void SetIsPoolOnLoad(bool pool) = 0;

    /// Called by the stack on every push, after parenting and before Show.
    virtual void Init() = 0;
    /// Shows the widget, with its tweens or straight at its shown state.
    virtual void Show(bool IsPlayTween) = 0;
    /// Hides the widget, with its tweens or at once.
    virtual void Hide(bool IsPlayTween) = 0;
    /// Refresh hook.
    virtual void UpdateWidget() = 0;
    /// Destroys the widget's root object.
    virtual void DestroyWidget() = 0;
};

}  // namespace Druvex::Widget
