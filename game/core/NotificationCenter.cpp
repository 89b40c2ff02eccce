/*
 * Keeps a list of observers per notification name and delivers posts to them synchronously. The
 * posting overloads all build a Notification and end in one delivery routine, which turns it into
 * a value map and sends it to each observer's object as a message called after the notification.
 * Since handlers run inside that loop and may alter the table or destroy the centre, the routine
 * works from its own copies and looks the live list up again at each step.
 */
#include "game/core/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

engine::Ref<NotificationCenter> NotificationCenter::defaultCenter;

namespace {

// Compares handles without resolving the references, so entries of destroyed observers can be
// tested too.
bool Holds(const std::vector<engine::Ref<engine::Component>>& list, uint64_t handle)
{
    return std::any_of(list.begin(), list.end(),
                       [handle](const engine::Ref<engine::Component>& r) { return r.GetHandle() == handle; });
}

}  // namespace

NotificationCenter::Notification::Notification(engine::Component* sender, std::string name)
    : sender(sender), name(std::move(name))
{
}

NotificationCenter::Notification::Notification(engine::Component* sender, std::string name, engine::ValueMap data)
    : sender(sender), name(std::move(name)), data(std::move(data))
{
}

NotificationCenter* NotificationCenter::DefaultCenter()
{
    // The reference goes empty when the centre is destroyed, for instance with its scene, and the
    // next call then creates another.
    if (NotificationCenter* live = defaultCenter.Get()) return live;
    engine::GameObject* go = engine::GameObject::Create("Default Notification Center");
    if (!go) return nullptr;
    defaultCenter = go->AddComponent<NotificationCenter>();
    return defaultCenter.Get();
}

void NotificationCenter::AddObserver(engine::Component* observer, std::string_view name)
{
    ENGINE_ASSERT(observer, "AddObserver needs an observer");
    if (name.empty()) {
        engine::Log::Info("Null name specified for notification in AddObserver.");
        return;
    }
    ObserverList& list = notifications[std::string(name)];
    if (!observer) return;
    // A second entry would make each post reach the observer twice.
    if (!Holds(list, observer->GetHandle())) list.emplace_back(observer);
}

void NotificationCenter::AddObserver(engine::Component* observer, std::string_view name, engine::Component* sender)
{
    (void)sender;
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(engine::Component* observer, std::string_view name)
{
    ENGINE_ASSERT(observer, "RemoveObserver needs an observer");
    auto it = notifications.find(std::string(name));
    if (it == notifications.end() || !observer) return;
    uint64_t handle = observer->GetHandle();
    // Matching by handle removes just this component; others on the same object stay registered.
    std::erase_if(it->second, [handle](const engine::Ref<engine::Component>& r) { return r.GetHandle() == handle; });
    if (it->second.empty()) notifications.erase(it);
}

void NotificationCenter::PostNotification(engine::Component* sender, std::string_view name)
{
    PostNotification(Notification(sender, std::string(name)));
}

void NotificationCenter::PostNotification(engine::Component* sender, std::string_view name, engine::ValueMap data)
{
    PostNotification(Notification(sender, std::string(name), std::move(data)));
}

void NotificationCenter::PostNotification(const Notification& notification)
{
    if (notification.name.empty()) {
        engine::Log::Info("Null name sent to PostNotification.");
        return;
    }
    ObserverList* list = Find(notification.name);
    if (!list) {
        engine::Log::Info("Notify list not found in PostNotification: " + notification.name);
        return;
    }
    // Handlers may change the list (or the table) while we deliver, so the walk goes over a copy
    // and checks the live list again at each observer's turn.
    const ObserverList snapshot = *list;
    // Copied because a handler could change or destroy the caller's notification, which is held
    // only by reference.
    const std::string name = notification.name;
    // Converted once, so each observer is sent the same argument.
    const engine::Value argument = engine::FieldCodec<Notification>::ToValue(notification);
    // A checked reference to this centre, tested after each delivery before any member is used
    // again.
    engine::Ref<NotificationCenter> self(this);
    bool sawDestroyed = false;
    for (const auto& observer : snapshot) {
        engine::Component* target = observer.Get();
        if (!target) {
            // Only noted here; the removal waits until the walk is over.
            sawDestroyed = true;
            continue;
        }
        // Looked up again each time, because a handler that removes the last observer erases the
        // entry, and a pointer found earlier would dangle.
        ObserverList* current = Find(name);
        // With A, B and C registered, if A's handler unregisters B, B is skipped and C is still
        // served. An observer added during delivery is not in the snapshot, so it first hears the
        // next post.
        if (!current || !Holds(*current, observer.GetHandle())) continue;
        // The message goes to the whole object, so two registered components on one object cause
        // two messages to it.
        target->GetGameObject()->SendMessage(name, argument, engine::SendMessageOptions::DontRequireReceiver);
        // A handler may have destroyed this centre outright; nothing of it may be touched then.
        if (!self) return;
    }
    if (!sawDestroyed) return;
    // The handlers may have erased the list by now, so it is found afresh before pruning.
    if (ObserverList* current = Find(name))
        std::erase_if(*current, [](const engine::Ref<engine::Component>& r) { return r.IsEmpty(); });
}

std::vector<engine::Ref<engine::Component>> NotificationCenter::ObserversOf(std::string_view name) const
{
    auto it = notifications.find(std::string(name));
    // Returns a copy, which later registrations do not alter.
    return it == notifications.end() ? ObserverList() : it->second;
}

NotificationCenter::ObserverList* NotificationCenter::Find(std::string_view name)
{
    auto it = notifications.find(std::string(name));
    return it == notifications.end() ? nullptr : &it->second;
}

engine::Value engine::FieldCodec<NotificationCenter::Notification>::ToValue(const NotificationCenter::Notification& n)
{
    engine::ValueMap map;
    // The sender travels as an object link, which FromValue resolves back to a component.
    map.emplace_back("sender", engine::Value(engine::detail::MakeLink(n.sender.Get())));
    map.emplace_back("name", engine::Value(n.name));
    // Missing data is written as none, so the key is present either way.
    map.emplace_back("data", n.data ? engine::Value(*n.data) : engine::Value());
    return engine::Value(std::move(map));
}

bool engine::FieldCodec<NotificationCenter::Notification>::FromValue(const engine::Value& v,
                                                                     NotificationCenter::Notification& out)
{
    // None reads as a blank notification and counts as success.
    if (v.IsNone()) {
        out = NotificationCenter::Notification();
        return true;
    }
    if (v.GetKind() != Value::Kind::Map) return false;
    // Filled separately and moved out at the end, so `out` is untouched when the kind is wrong.
    NotificationCenter::Notification n;
    // The sender stays empty when the link is missing or resolves to something other than a
    // component.
    if (const Value* sender = v.Find("sender"))
        if (const ObjectLink* link = sender->As<ObjectLink>())
            n.sender = dynamic_cast<Component*>(Object::Resolve(link->handle));
    if (const Value* name = v.Find("name")) n.name = name->AsString();
    // Data of another kind, including none, leaves the optional unset.
    if (const Value* data = v.Find("data"); data && data->GetKind() == Value::Kind::Map) n.data = data->Map();
    out = std::move(n);
    return true;
}
