/*
 * Switches between tabs, each pairing a button with a widget, so that one tab is current at a
 * time. A change by id first runs the one-time setup, which gives the widgets their ids, then
 * looks up the tab and hands it to the four-argument overload, which does the switching. Turning
 * off the current tab's button leads to the same overload by way of the first tab with an active
 * button. The widgets called here could run code that alters or destroys the composite, so tabs
 * are passed by value and a weak handle is checked before the final write.
 */
#include "game/ui/widget/CompositieWidget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/ui/NumberText.h"

namespace Druvex::Widget {

void CompositieWidget::TabWidgetElement::Reflect(engine::TypeBuilder<TabWidgetElement>& t)
{
    t.Field("id", &TabWidgetElement::id)
        .Field("tabButton", &TabWidgetElement::tabButton)
        .Field("tabWidget", &TabWidgetElement::tabWidget);
}

void CompositieWidget::Reflect(engine::TypeBuilder<CompositieWidget>& t)
{
    t.Field("hasInited", &CompositieWidget::hasInited)
        .Field("currentElement", &CompositieWidget::currentElement)
        .Field("tabWidgets", &CompositieWidget::tabWidgets)
        .Field("autoUpdateWidgets", &CompositieWidget::autoUpdateWidgets)
        .Method("ChangeToTopAavaiableWidget", &CompositieWidget::ChangeToTopAavaiableWidget)
        .Method("CheckInitTabWidgets", &CompositieWidget::CheckInitTabWidgets)
        .Method("SortTabWidgets", &CompositieWidget::SortTabWidgets);
}

void CompositieWidget::CheckInitTabWidgets()
{
    if (hasInited) return;
    // Set before the loop, so that a call arriving from SetId, SetHide or SetChoosed finds the
    // setup done and returns.
    hasInited = true;
    for (TabWidgetElement& tab : tabWidgets) {
        if (Widget* widget = tab.tabWidget.Get()) {
            widget->SetId(tab.id);
            widget->SetHide();
        }
        if (ThreeStateButton* button = tab.tabButton.Get()) button->SetChoosed(false);
    }
}

void CompositieWidget::ChangeToWidget(WidgetName id, bool isPlayHideTween, bool isPlayShowTween)
{
    // Setup comes first because the next test compares the widget's own id, which setup assigns.
    CheckInitTabWidgets();
    if (Widget* shown = currentElement.tabWidget.Get(); shown && shown->Id() == id) return;
    if (TabWidgetElement* next = GetTabWidget(id)) {
        ChangeToWidget(currentElement, *next, isPlayHideTween, isPlayShowTween);
        return;
    }
    engine::Log::Error(GetGameObject()->Name() + " -> Didn't contain target widget :" + ToString(id) + " -> " +
                           NumberText::Format(engine::Time::GetTime()),
                       GetGameObject());
}

// Both tabs come by value: references into tabWidgets or currentElement could dangle or change if
// a callback edited them. currentElement is written last, so during Hide and Show it still names
// the old tab.
void CompositieWidget::ChangeToWidget(TabWidgetElement preElement, TabWidgetElement nextElement, bool isPlayHideTween,
                                      bool isPlayShowTween)
{
    engine::Ref<CompositieWidget> self(this);
    if (Widget* previous = preElement.tabWidget.Get()) {
        previous->Hide(isPlayHideTween);
        if (ThreeStateButton* button = preElement.tabButton.Get()) button->SetChoosed(false);
    }
    if (ThreeStateButton* button = nextElement.tabButton.Get()) button->SetChoosed(true);
    if (Widget* next = nextElement.tabWidget.Get()) {
        next->GetTransform()->SetAsLastSibling();
        next->Show(isPlayShowTween);
    }
    if (self) currentElement = nextElement;
}

void CompositieWidget::ToggleTabWidget(Widget* tabWidget, bool flag)
{
    CheckInitTabWidgets();
    if (!tabWidget) return;
    for (TabWidgetElement& tab : tabWidgets) {
        if (tab.id != tabWidget->Id()) continue;
        if (ThreeStateButton* button = tab.tabButton.Get()) {
            engine::GameObject* buttonObject = button->GetGameObject();
            // Skips the call when the button object already has the wanted state.
            if (buttonObject->ActiveSelf() != flag) buttonObject->SetActive(flag);
        }
        break;
    }
    if (!flag && currentElement.tabWidget.Get() == tabWidget) ChangeToTopAavaiableWidget();
}

void CompositieWidget::ChangeToTopAavaiableWidget()
{
    for (const TabWidgetElement& tab : tabWidgets) {
        ThreeStateButton* button = tab.tabButton.Get();
        if (!button || !button->GetGameObject()->ActiveSelf()) continue;
        ChangeToWidget(currentElement, tab, true, true);
        return;
    }
}

CompositieWidget::TabWidgetElement* CompositieWidget::GetTabWidget(WidgetName id)
{
    for (TabWidgetElement& tab : tabWidgets)
        if (tab.id == id) return &tab;
    return nullptr;
}

void CompositieWidget::SortTabWidgets()
{
    auto indexOf = [](const TabWidgetElement& tab) {
        ThreeStateButton* button = tab.tabButton.Get();
        // A tab without a button counts as -1, below a real sibling index: indices 2, none, 0 sort
        // to none, 0, 2.
        return button ? button->GetTransform()->GetSiblingIndex() : -1;
    };
    std::stable_sort(tabWidgets.begin(), tabWidgets.end(),
                     [&](const TabWidgetElement& a, const TabWidgetElement& b) { return indexOf(a) < indexOf(b); });
}

void CompositieWidget::UpdateWidget()
{
    Widget::UpdateWidget();
    // Walks a copy, since a widget's refresh may change autoUpdateWidgets.
    std::vector<engine::Ref<Widget>> widgets = autoUpdateWidgets;
    for (auto& ref : widgets)
        // The composite refreshes itself every frame; listing itself would recurse without end.
        if (Widget* widget = ref.Get(); widget && widget != this) widget->UpdateWidget();
}

void CompositieWidget::Update()
{
    UpdateWidget();
}

}  // namespace Druvex::Widget
