/*
 * Runs the widget stack: a push settles what happens to the current top, then finds or makes an
 * instance, places it in the canvas tree, shows it and inserts it at index 0. Two lists work side
 * by side: m_stack holds the order on screen, while m_pooledWidgets lists the instances made here,
 * whether or not they are on the stack. Init, Show and Hide can run code that destroys widgets or
 * changes both lists, so the push and pop paths hold a Ref across such calls and test it before
 * going on. A widget leaves the stack first and is then either kept for reuse or handed to
 * DropUnpooled.
 */
#include "game/ui/widget/WidgetManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/ExtensityMethod.h"
#include "game/ui/NumberText.h"
#include "game/ui/widget/CompositieWidget.h"
#include "game/ui/widget/Widget.h"

namespace Druvex::Widget {

namespace {
std::string UnscaledTimeText()
{
    return NumberText::Format(engine::Time::UnscaledTime());
}
}  // namespace

// Pop is overloaded, so the cast picks the bool version; without it the type of the member pointer
// could not be deduced.
void WidgetManager::Reflect(engine::TypeBuilder<WidgetManager>& t)
{
    t.Field("debugLog", &WidgetManager::debugLog)
        .Field("m_parent", &WidgetManager::m_parent)
        .Field("additionParent", &WidgetManager::additionParent)
        .Field("m_stack", &WidgetManager::m_stack)
        .Field("m_pooledWidgets", &WidgetManager::m_pooledWidgets)
        .Field("m_database", &WidgetManager::m_database)
        .Method("Pop", static_cast<void (WidgetManager::*)(bool)>(&WidgetManager::Pop))
        .Method("SetPopOver", &WidgetManager::SetPopOver)
        .Method("PopAllWidgets", &WidgetManager::PopAllWidgets)
        .Method("UnWindStack", &WidgetManager::UnWindStack)
        .Method("ClearNullItems", &WidgetManager::ClearNullItems);
}

void WidgetManager::Awake()
{
    wSingleton<WidgetManager>::Awake();
    // The base Awake can leave this component or its object destroyed; set-up then stops before
    // the parent is searched for or the stack is touched.
    if (IsDestroyed() || GetGameObject()->IsDestroyed()) return;
    if (!m_parent)
        if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Parent")) m_parent = tagged->GetTransform();
    if (!m_parent) {
        engine::Log::Error("<color=red>Create new tag Parent & assign it to Canvas(parent):</color>", GetGameObject());
        return;
    }
    // m_stack is a reflected field, so it can already hold entries when Awake runs. They are
    // reported and then dropped, and the first push starts from an empty stack.
    if (!m_stack.empty())
        engine::Log::Error("m_stack is dirty while <color=red>Create new m_stack:</color> -> " +
                               NumberText::Format(engine::Time::GetTime()),
                           GetGameObject());
    m_stack.clear();
}

// ---------------------------------------------------------------------- push

Widget* WidgetManager::Push(WidgetName id, bool isPlayHideTween, bool lastActive, bool lastInteractive, bool firstChild,
                            bool isPlayShowTween)
{
    if (debugLog) engine::Log::Error("start Push" + ToString(id) + " --> Time :" + UnscaledTimeText(), GetGameObject());
    // Must come first: the top is dereferenced below without a null test, which holds only once
    // destroyed entries are gone.
    ClearNullItems();

    Widget* pooled = GetPooledWidget(id);
    // The list also holds instances that are not pooled, such as one whose hide tween is still
    // playing, so finding one is not enough to reuse it. A pooled instance is reused even when it
    // already stands lower down: with B on top of A, pushing A with lastActive gives A, B, A with
    // the same A twice.
    bool reuse = pooled && pooled->IsPoolOnLoad();
    const WidgetData* data = nullptr;
    bool lookedUp = false;

    if (!m_stack.empty()) {
        Widget* top = m_stack.front().Get();
        // Neither Init nor Show runs again here, and the flags are ignored. The overload with a
        // composite id relies on getting this top back, so that it can switch the tab of a
        // composite that is already open.
        if (top->Id() == id) return top;
        data = GetWidgetData(id);
        lookedUp = true;
        // Checked before the top is touched, so that a push that cannot make its widget changes nothing.
        if (!reuse && !data) {
            engine::Log::Error("<color=red>There is no WidgetData by this Id:</color> " + ToString(id),
                               GetGameObject());
            return nullptr;
        }
        // With lastActive true, a dialog pushed over a dialog still replaces it, while a dialog
        // over an ordinary widget leaves that widget shown. A reused instance may have no record;
        // data is then null and only lastActive decides.
        bool replaced = !lastActive || (data && data->dialogWidget && top->IsDialogWidget());
        engine::Ref<Widget> topRef(top);
        if (replaced) top->Hide(isPlayHideTween);
        // Hide may have destroyed the top, so it is fetched again through the Ref. The
        // interactable flag is set even for a replaced widget, because a pooled one lives on.
        if (Widget* stillTop = topRef.Get()) {
            if (auto* group = stillTop->GetCanvasGroup()) group->SetInteractable(lastInteractive);
            if (replaced) {
                RemoveFirstStackEntry(stillTop);
                // A replaced widget that is not pooled would otherwise stay hidden for ever while
                // every later push of its id makes a new one.
                if (!stillTop->IsPoolOnLoad()) DropUnpooled(stillTop, isPlayHideTween && stillTop->UITweens());
            }
        }
        // The top's hide may have run code that changed the pool.
        pooled = GetPooledWidget(id);
        reuse = pooled && pooled->IsPoolOnLoad();
    }

    Widget* widget = pooled;
    if (!reuse) {
        // Only a push onto an empty stack arrives here without a lookup. The flag tells "not
        // looked up yet" from "looked up and not found", both of which leave data null.
        if (!lookedUp) data = GetWidgetData(id);
        if (!data) {
            engine::Log::Error("<color=red>There is no WidgetData by this Id:</color> " + ToString(id),
                               GetGameObject());
            return nullptr;
        }
        widget = CreateWidget(id, *data);
        if (!widget) return nullptr;
    }

    engine::GameObject* root = widget->GetGameObject();
    engine::Transform* node = root->GetTransform();
    if (auto* scaler = root->GetComponent<engine::CanvasScaler>()) {
        // A widget that is a canvas of its own keeps its parent and becomes a parent for later widgets.
        bool listed = std::any_of(additionParent.begin(), additionParent.end(),
                                  [scaler](const engine::Ref<engine::CanvasScaler>& s) { return s.Get() == scaler; });
        // Listed once only, since a reused canvas passes here on every push. It keeps its first
        // position in the list, which is the order TopAvailableParent searches from the end.
        if (!listed) additionParent.emplace_back(scaler);
    } else {
        // Done for reused instances too, because the canvas that is active now may differ from the
        // one at their last push.
        node->SetParent(TopAvailableParent(), false);
    }
    if (firstChild)
        node->SetAsFirstSibling();
    else
        node->SetAsLastSibling();

    engine::Ref<Widget> ref(widget);
    widget->Init();
    if (!ref) return nullptr;
    widget->Show(isPlayShowTween);
    if (!ref) return nullptr;
    // Inserted only after Init and Show, so neither of them finds this widget on the stack through
    // GetWidget, and a widget pushed from inside them ends up below this one.
    m_stack.insert(m_stack.begin(), ref);
    return widget;
}

// The composite is used only when id has no record. For example, with compositieId
// LevelSelectPanel and id DailyPanel, a DailyPanel record means DailyPanel is pushed by itself;
// without one, LevelSelectPanel is pushed and then told to change to DailyPanel.
Widget* WidgetManager::Push(WidgetName compositieId, WidgetName id, bool isPlayHideTween, bool lastActive,
                            bool lastInteractive, bool firstChild, bool isPlayShowTween)
{
    WidgetName target = id;
    if (compositieId != WidgetName::None && !GetWidgetData(id)) target = compositieId;
    Widget* widget = Push(target, isPlayHideTween, lastActive, lastInteractive, firstChild, isPlayShowTween);
    if (widget && target == compositieId)
        if (auto* composite = dynamic_cast<CompositieWidget*>(widget))
            composite->ChangeToWidget(id, isPlayHideTween, isPlayShowTween);
    return widget;
}

Widget* WidgetManager::Push(const WidgetPushData* data)
{
    if (!data) return nullptr;
    return Push(data->compositieId, data->id, data->isPlayHideTween, data->lastActive, data->lastInteractive,
                data->firstChild, data->isPlayShowTween);
}

Widget* WidgetManager::SetPushOver(WidgetName id, bool lastActive, bool lastInteractive, bool firstChild)
{
    return Push(id, false, lastActive, lastInteractive, firstChild, false);
}

Widget* WidgetManager::PushWidgets(std::span<const WidgetName> ids)
{
    return PushWidgets(true, false, false, true, ids);
}

Widget* WidgetManager::PushWidgets(bool lastActive, bool isPlayShowTween, std::span<const WidgetName> ids)
{
    return PushWidgets(lastActive, false, false, isPlayShowTween, ids);
}

Widget* WidgetManager::PushWidgets(bool lastActive, bool lastInteractive, bool firstChild, bool isPlayShowTween,
                                   std::span<const WidgetName> ids)
{
    Widget* last = nullptr;
    // Each push treats the one before it as the top. With lastActive false and a stack of T over
    // U, pushing ShopPanle and then SettingPanel replaces T, then ShopPanle, and leaves
    // SettingPanel over U. A last push that fails returns null even though earlier ones took
    // effect.
    for (WidgetName id : ids) last = Push(id, false, lastActive, lastInteractive, firstChild, isPlayShowTween);
    return last;
}

void WidgetManager::PushWidgets(std::span<const WidgetPushData> datas)
{
    // Results are dropped, so a request that cannot be pushed does not stop the ones after it.
    for (const WidgetPushData& data : datas) Push(&data);
}

Widget* WidgetManager::CreateWidget(WidgetName id, const WidgetData& data)
{
    engine::GameObject* root = engine::Resources::Instantiate(data.perfabPath);
    if (!root) {
        engine::Log::Error("Didn't Find Target Widget prefab :" + ToString(id) + " (" + data.perfabPath + ")",
                           GetGameObject());
        return nullptr;
    }
    auto* widget = root->GetComponent<Widget>();
    if (!widget) {
        engine::Log::Error("Widget template '" + data.perfabPath + "' has no Widget on its root object",
                           GetGameObject());
        // The instance already exists at this point, so it is destroyed rather than left in the
        // scene with nothing tracking it.
        engine::Destroy(root);
        return nullptr;
    }
    widget->SetIsPoolOnLoad(data.PoolOnLoad);
    widget->SetIsDialogWidget(data.dialogWidget);
    // Stack and pool lookups compare Id(), so the id has to be set before the instance is listed.
    widget->SetId(id);
    // Listed whatever PoolOnLoad says, because UnWindStack finds the instances to destroy through
    // this list.
    m_pooledWidgets.emplace_back(widget);
    return widget;
}

// ---------------------------------------------------------------------- pop

void WidgetManager::ReshowBelowTop(bool isPlayShowTween)
{
    // Must run while the outgoing top still holds index 0, which is why the entry to re-show is at
    // index 1. After the removal, index 1 would be one widget too deep.
    if (m_stack.size() < 2) return;
    Widget* below = m_stack[1].Get();
    if (!below) return;
    engine::Ref<Widget> ref(below);
    below->Show(below->IsDialogWidget() && isPlayShowTween);
    if (ref)
        if (auto* group = below->GetCanvasGroup()) group->SetInteractable(true);
}

// Callers take the widget off the stack first; this only removes it from the instance list and
// destroys it.
void WidgetManager::DropUnpooled(Widget* widget, bool hidWithOwnTween)
{
    UITween* tween = hidWithOwnTween ? widget->UITweens() : nullptr;
    if (tween) {
        engine::Ref<WidgetManager> manager(this);
        engine::Ref<Widget> ref(widget);
        // The tween can end after the manager or the widget is gone, so the callback captures Refs
        // instead of raw pointers. Until it runs, the widget stays in m_pooledWidgets, where
        // UnWindStack can still reach it.
        tween->OverCallBack = [manager, ref] {
            Widget* w = ref.Get();
            if (!w) return;
            if (WidgetManager* m = manager.Get()) m->ForgetInstance(w);
            w->DestroyWidget();
        };
        return;
    }
    ForgetInstance(widget);
    widget->DestroyWidget();
}

void WidgetManager::Pop(bool isPlayShowTween)
{
    if (debugLog)
        engine::Log::Error(std::string("Pop ") + NumberText::Format(isPlayShowTween) + " -> Time " + UnscaledTimeText(),
                           GetGameObject());
    ClearNullItems();
    if (m_stack.empty()) {
        engine::Log::Info("<color=red>There is no more Widget in stack:</color> -> " + UnscaledTimeText(),
                          GetGameObject());
        return;
    }
    // Held as a Ref because re-showing the widget below runs before the hide and may destroy the
    // top or change the stack. For the same reason the entry is later removed by searching for the
    // widget, not by erasing index 0.
    engine::Ref<Widget> top = m_stack.front();
    ReshowBelowTop(isPlayShowTween);
    // The top plays its hide tween whatever isPlayShowTween says; that flag only concerns the
    // widget below.
    if (top) top->Hide(true);
    if (Widget* w = top.Get()) {
        RemoveFirstStackEntry(w);
        if (!w->IsPoolOnLoad()) DropUnpooled(w, w->UITweens() != nullptr);
    }
}

void WidgetManager::Pop(WidgetName id, bool isPlayShowTween)
{
    if (debugLog)
        engine::Log::Error(
            "Pop " + ToString(id) + " -> " + NumberText::Format(isPlayShowTween) + " -> Time " + UnscaledTimeText(),
            GetGameObject());
    ClearNullItems();
    if (m_stack.empty()) {
        engine::Log::Info("<color=red>There is no more item in stack:</color>", GetGameObject());
        return;
    }
    engine::Ref<Widget> target(GetWidget(id));
    if (!target) {
        engine::Log::Info("<color=red>There is no Active Widget by this Id:</color> " + ToString(id), GetGameObject());
        return;
    }
    // With C on top of B on top of A, Pop(B) leaves C over A and shows nothing again, since C
    // still covers them. Only when the target is the top does the entry below need to come back.
    if (m_stack.front() == target) ReshowBelowTop(isPlayShowTween);
    if (target) target->Hide(true);
    if (Widget* w = target.Get()) {
        RemoveFirstStackEntry(w);
        if (!w->IsPoolOnLoad()) DropUnpooled(w, w->UITweens() != nullptr);
    }
}

void WidgetManager::SetPopOver(WidgetName id)
{
    ClearNullItems();
    if (m_stack.empty()) {
        engine::Log::Info("<color=red>There is no more item in stack:</color>", GetGameObject());
        return;
    }
    engine::Ref<Widget> target(GetWidget(id));
    if (!target) {
        engine::Log::Info("<color=red>There is no Active Widget by this Id:</color> " + ToString(id), GetGameObject());
        return;
    }
    target->Hide(false);
    if (Widget* w = target.Get()) {
        RemoveFirstStackEntry(w);
        // The hide played no tween, so there is no end to wait for and an unpooled widget is
        // destroyed here.
        if (!w->IsPoolOnLoad()) DropUnpooled(w, false);
    }
}

// Goes down one entry at a time, so with C over B over A, popping C shows B again and popping B
// shows A again before each is hidden in turn. Unpooled widgets with a tween may still be playing
// their hide when the loop ends.
void WidgetManager::PopAllWidgets()
{
    while (nowStackSize() > 0) Pop(false);
}

void WidgetManager::UnWindStack()
{
    // Walks a copy, because destroying a widget may run code that changes m_pooledWidgets and
    // would invalidate the iteration. Nothing is hidden or tweened, and pooled instances that are
    // off the stack are destroyed as well.
    std::vector<engine::Ref<Widget>> instances = m_pooledWidgets;
    for (auto& ref : instances)
        if (Widget* w = ref.Get()) w->DestroyWidget();
    m_stack.clear();
    m_pooledWidgets.clear();
}

void WidgetManager::ForgetInstance(Widget* widget)
{
    auto it = std::find_if(m_pooledWidgets.begin(), m_pooledWidgets.end(),
                           [widget](const engine::Ref<Widget>& r) { return r.Get() == widget; });
    if (it != m_pooledWidgets.end()) m_pooledWidgets.erase(it);
}

// Erases the first match only. When a pooled instance stands in the stack twice, as in A, B, A,
// the upper entry goes and B, A remains.
void WidgetManager::RemoveFirstStackEntry(Widget* widget)
{
    auto it = std::find_if(m_stack.begin(), m_stack.end(),
                           [widget](const engine::Ref<Widget>& r) { return r.Get() == widget; });
    if (it != m_stack.end()) m_stack.erase(it);
}

// ---------------------------------------------------------------------- queries

void WidgetManager::UpdateWidget(WidgetName name)
{
    if (Widget* w = GetWidget(name)) w->UpdateWidget();
}

Widget* WidgetManager::GetWidget(WidgetName name)
{
    for (auto& ref : m_stack)
        if (Widget* w = ref.Get(); w && w->Id() == name) return w;
    return nullptr;
}

Widget* WidgetManager::GetWidget(int index)
{
    // The count includes destroyed entries until ClearNullItems runs, so an index inside the range
    // can still give null.
    if (index < 0 || index >= nowStackSize()) return nullptr;
    return m_stack[static_cast<size_t>(index)].Get();
}

bool WidgetManager::CheckTopWidget(WidgetName id)
{
    Widget* top = GetTopWidget();
    // A destroyed entry at index 0 gives false even when a live widget lies below it, as nothing
    // is cleared here.
    if (!top) return false;
    if (top->Id() == id) return true;
    if (auto* composite = dynamic_cast<CompositieWidget*>(top)) return composite->currentElement.id == id;
    return false;
}

bool WidgetManager::CheckWidget(WidgetName id)
{
    return GetWidget(id) != nullptr;
}

const WidgetData* WidgetManager::GetWidgetData(WidgetName id)
{
    WidgetDatabase* database = Database();
    if (!database) {
        engine::Log::Error("Didn't Find Target Widget prefab :" + ToString(id), GetGameObject());
        return nullptr;
    }
    return database->Find(id);
}

Widget* WidgetManager::GetPooledWidget(WidgetName name)
{
    for (auto& ref : m_pooledWidgets)
        if (Widget* w = ref.Get(); w && w->Id() == name) return w;
    return nullptr;
}

void WidgetManager::ResourceLoad(WidgetName id)
{
    if (const WidgetData* data = GetWidgetData(id)) engine::Resources::LoadDocument(data->perfabPath);
}

void WidgetManager::ClearNullItems()
{
    ExtensityMethodLibrary::ExtensityMethod::ClearNullItem(m_stack);
    ExtensityMethodLibrary::ExtensityMethod::ClearNullItem(m_pooledWidgets);
}

// Newer canvases sit at the end, hence the reverse walk: with X listed before Y and Y inactive, X
// is the parent. If no listed canvas is active, m_parent is used.
engine::Transform* WidgetManager::TopAvailableParent()
{
    ExtensityMethodLibrary::ExtensityMethod::ClearNullItem(additionParent);
    for (auto it = additionParent.rbegin(); it != additionParent.rend(); ++it)
        if (engine::CanvasScaler* scaler = it->Get(); scaler && scaler->GetGameObject()->ActiveInHierarchy())
            return scaler->GetTransform();
    return m_parent.Get();
}

WidgetDatabase* WidgetManager::Database()
{
    // A failed load leaves m_database null, so the next call tries again; a successful one is kept
    // for later calls.
    if (!m_database) m_database = engine::Resources::Load<WidgetDatabase>("WidgetDatabase");
    return m_database.get();
}

}  // namespace Druvex::Widget
