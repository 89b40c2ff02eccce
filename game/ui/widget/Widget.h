#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "game/ui/widget/IWidget.h"
#include "game/ui/widget/UITween.h"
#include "game/ui/widget/WidgetName.h"

namespace engine {
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Druvex::Widget {

/// An event without arguments whose listeners are bound on the object in content.
using WidgetEvent = engine::Event<>;

/// A screen or panel of the widget stack, on the root object of its template. It shows and hides
/// itself through its own show/hide tween and a list of further tweens; its canvas group's
/// interactable flag is how the stack makes a covered widget ignore input.
///
/// Subclasses may override the creation hook (Awake, calling this one), Init, UpdateWidget and
/// DestroyWidget; Show and Hide are fixed.
class Widget : public engine::Behaviour, public IWidget {
public:
    static void Reflect(engine::TypeBuilder<Widget>& t);

    WidgetName Id() const override { return m_id; }
    void SetId(WidgetName id) override { m_id = id; }
    bool IsActive() const override { return m_isActive; }
    void SetIsActive(bool active) override { m_isActive = active; }
    bool IsPoolOnLoad() const override { return m_isPool; }
    void SetIsPoolOnLoad(bool pool) override { m_isPool = pool; }
    bool IsDialogWidget() const { return m_isDialog; }
    void SetIsDialogWidget(bool dialog) { m_isDialog = dialog; }

    /// The own show/hide tween: m_tween, looked up on the root object (and kept) while unset; null
    /// when the object has none.
    UITween* UITweens();
    void SetUITweens(UITween* tween) { m_tween = tween; }
    /// The root object's canvas group, looked up and kept while unset; null (with an error log) when
    /// the object has none.
    engine::CanvasGroup* GetCanvasGroup();

    /// Empty here; the stack calls it on every push.
    void Init() override {}
    /// Fires OnShow, activates the root object, plays the own tween's show and the list's shows (or
    /// jumps them to their shown state), marks the widget active and makes it interactable. A hide
    /// still running on the own tween is stopped first, and its pending end action dropped, so that
    /// the end of an earlier hide cannot deactivate the widget shown now.
    void Show(bool IsPlayTween) final;
    /// Fires OnHide. With tweens: the own tween's hide plays and deactivates the root object when it
    /// ends (a widget without an own tween stays active), and the list's hides play. Without: every
    /// tween jumps to its hidden state and the root object is deactivated at once. Marks the widget
    /// inactive; the interactable flag is left alone.
    void Hide(bool IsPlayTween) final;
    /// Show(false).
    void SetShow() { Show(false); }
    /// Hide(false).
    void SetHide() { Hide(false); }
    /// Empty here.
    void UpdateWidget() override {}
    /// Destroys the widget's root object (at the end of the frame).
    void DestroyWidget() override;

    /// Stores the root object's own tween in m_tween when there is one.
    void Awake() override;

    WidgetName m_id = WidgetName::TopBar;
    bool m_isActive = false;
    bool m_isPool = false;
    bool m_isDialog = false;
    engine::Ref<UITween> m_tween;
    UITween::TweenList uiTweenList;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    WidgetEvent OnShow;
    WidgetEvent OnHide;
};

}  // namespace Druvex::Widget
