#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/widget/WidgetData.h"
#include "game/ui/widget/WidgetDatabase.h"
#include "game/ui/widget/WidgetName.h"
#include "game/ui/widget/WidgetPushData.h"
#include "game/ui/widget/wSingleton.h"

namespace engine {
class CanvasScaler;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Druvex::Widget {

class Widget;

/// The scene's widget stack (reached through WidgetManager::Instance()). It makes widget instances
/// from the widget database, keeps pooled ones for reuse, decides which widget stays shown under a
/// newly pushed one, re-shows the widget below when the top is popped, and places every widget in
/// the canvas hierarchy. Index 0 of the stack is the top.
///
/// A widget that leaves the stack and is not pooled is destroyed once its hide has ended: popped,
/// dropped, or replaced by a push.
class WidgetManager : public wSingleton<WidgetManager> {
public:
    static void Reflect(engine::TypeBuilder<WidgetManager>& t);

    /// The singleton hook, then: the parent from the object tagged "Parent" when unset (an error and
    /// no further set-up when there is none), an error when the stack was saved dirty, and an empty stack.
    void Awake() override;

    // ------------------------------------------------------------------ push

    /// Pushes `id`: returns the top at once when it already has this id. Otherwise the top is hidden
    /// and leaves the stack unless `lastActive` (a dialog pushed over a dialog always replaces it),
    /// its canvas group is made interactable per `lastInteractive`, the pooled instance of `id` is
    /// reused or a new one made from its record, parented, ordered (`firstChild`: first child, else
    /// last), given Init and Show(isPlayShowTween), and put on top. Null (with an error log, nothing
    /// changed) for an id with no record and no pooled instance.
    Widget* Push(WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive, bool firstChild,
                 bool isPlayShowTween);
    /// As Push; an `id` without a record of its own opens the composite `compositieId` at tab `id`.
    Widget* Push(WidgetName compositieId, WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive,
                 bool firstChild, bool isPlayShowTween);
    /// Pushes a request; null for none.
    Widget* Push(const WidgetPushData* data);
    /// Push(id, false, lastActive, lastInteractive, firstChild, false): no hide or show tween.
    Widget* SetPushOver(WidgetName id, bool lastActive, bool lastInteractive, bool firstChild);
    /// PushWidgets(true, false, false, true, ids).
    Widget* PushWidgets(std::span<const WidgetName> ids);
    /// PushWidgets(lastActive, false, false, isPlayShowTween, ids).
    Widget* PushWidgets(bool lastActive, bool isPlayShowTween, std::span<const WidgetName> ids);
    /// Pushes each id in order with no hide tween and the given flags; the last widget pushed, null
    /// for no ids.
    Widget* PushWidgets(bool lastActive, bool lastInteractive, bool firstChild, bool isPlayShowTween,
                        std::span<const WidgetName> ids);
    /// Pushes each request in order.
    void PushWidgets(std::span<const WidgetPushData> datas);

    // ------------------------------------------------------------------ pop

    /// Pops the top: the entry below is re-shown (with its show tween only when it is a dialog and
    /// `isPlayShowTween`) and made interactable, the top hides with its tween and, when not pooled,
    /// is destroyed once that hide has ended. An empty stack only logs.
    void Pop(bool isPlayShowTween);
    /// Removes the first entry with `id` with its hide tween; the entry below is re-shown only when
    /// that entry is the top. Logs and does nothing for an empty stack or an id not in it.
    void Pop(WidgetName id, bool isPlayShowTween);
    /// Removes the first entry with `id` at once (hidden without tween, destroyed unless pooled);
    /// nothing below is re-shown. Logs and does nothing for an empty stack or an id not in it.
    void SetPopOver(WidgetName id);
    /// Pop(false) until the stack is empty.
    void PopAllWidgets();
    /// Destroys every instance the manager made and forgets the stack and the instances.
    void UnWindStack();

    // ------------------------------------------------------------------ queries

    /// UpdateWidget() of the first stack entry with `name`, if any.
    void UpdateWidget(WidgetName name);
    /// The first stack entry from the top with `name`, or null.
    Widget* GetWidget(WidgetName name);
    /// The stack entry at `index`, or null outside 0 .. nowStackSize()-1.
    Widget* GetWidget(int index);
    /// GetWidget(0).
    Widget* GetTopWidget() { return GetWidget(0); }
    /// True when the top has `id`, or is a composite whose current tab has it.
    bool CheckTopWidget(WidgetName id);
    /// True when some stack entry has `id` (composite tabs are not looked at).
    bool CheckWidget(WidgetName id);
    /// The first database record with `id`, or null; an error log when the database cannot be read.
    const WidgetData* GetWidgetData(WidgetName id);
    /// The first instance made by the manager with `name`, pooled or not, or null.
    Widget* GetPooledWidget(WidgetName name);
    /// Loads (and caches) the template of `id` without making an instance.
    void ResourceLoad(WidgetName id);
    /// Drops destroyed entries from the stack and the instance list, keeping the order of the rest.
    void ClearNullItems();
    /// Number of stack entries.
    int nowStackSize() const { return static_cast<int>(m_stack.size()); }
    /// The node of the most recently listed widget canvas that is shown, else m_parent.
    engine::Transform* TopAvailableParent();
    /// The database: m_database, loaded from "WidgetDatabase" while unset; null when it cannot be read.
    WidgetDatabase* Database();

    // ------------------------------------------------------------------ fields

    bool debugLog = false;
    engine::Ref<engine::Transform> m_parent;
    std::vector<engine::Ref<engine::CanvasScaler>> additionParent;
    std::vector<engine::Ref<Widget>> m_stack;
    std::vector<engine::Ref<Widget>> m_pooledWidgets;
    std::shared_ptr<WidgetDatabase> m_database;

private:
    /// Makes a new instance of `id` from `data`, or null with an error log.
    Widget* CreateWidget(WidgetName id, const WidgetData& data);
    /// Re-shows the entry at index 1 after the top has gone, when there is one.
    void ReshowBelowTop(bool isPlayShowTween);
    /// Destroys a widget that left the stack unpooled: when its hide played on its own tween, once
    /// that hide ends (the tween's end action is replaced); otherwise at once.
    void DropUnpooled(Widget* widget, bool hidWithOwnTween);
    void ForgetInstance(Widget* widget);
    void RemoveFirstStackEntry(Widget* widget);
};

}  // namespace Druvex::Widget
