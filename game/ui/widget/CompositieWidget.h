#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/ThreeStateButton.h"
#include "game/ui/widget/Widget.h"
#include "game/ui/widget/WidgetName.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Druvex::Widget {

/// A widget whose content is a set of tabs, each a widget of its own with a tab button. Tab widgets
/// are shown and hidden directly; they are not entries of the widget stack.
class CompositieWidget : public Widget {
public:
    /// One tab: its id, its button and its widget.
    struct TabWidgetElement {
        static void Reflect(engine::TypeBuilder<TabWidgetElement>& t);

        WidgetName id = WidgetName::None;
        engine::Ref<ThreeStateButton> tabButton;
        engine::Ref<Widget> tabWidget;
    };

    static void Reflect(engine::TypeBuilder<CompositieWidget>& t);

    /// Shows tab `id` (nothing when it is shown already); an error log when no tab has it.
    void ChangeToWidget(WidgetName id, bool isPlayHideTween, bool isPlayShowTween);
    /// The switch: the previous tab's widget hides and its button is unchosen; the next tab's button
    /// is chosen and its widget becomes the last child and shows; it becomes the current tab.
    void ChangeToWidget(TabWidgetElement preElement, TabWidgetElement nextElement, bool isPlayHideTween,
                        bool isPlayShowTween);
    /// Shows or hides the button object of the tab with that widget's id; turning off the current
    /// tab switches to the first tab whose button is shown (the current tab stays when there is none).
    void ToggleTabWidget(Widget* tabWidget, bool flag);
    /// Switches, with both tweens, to the first tab in list order whose button object is active.
    void ChangeToTopAavaiableWidget();
    /// The first tab with `id`, or null (points into tabWidgets).
    TabWidgetElement* GetTabWidget(WidgetName id);
    /// Once: gives every tab widget its tab's id, hides it at once and unchooses its button.
    void CheckInitTabWidgets();
    /// Orders the tabs by their buttons' sibling index (tabs without a button keep their place first).
    void SortTabWidgets();
    /// The base refresh, then UpdateWidget of every present entry of autoUpdateWidgets.
    void UpdateWidget() override;
    /// Refreshes every frame.
    void Update() override;

    bool hasInited = false;
    TabWidgetElement currentElement;
    std::vector<TabWidgetElement> tabWidgets;
    std::vector<engine::Ref<Widget>> autoUpdateWidgets;
};

}  // namespace Druvex::Widget
