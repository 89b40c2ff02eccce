#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {
class Component;
}

/// The name-keyed notification bus. Observers register for a name; a post asks each live observer's
/// object to run the method of that name, passing the notification (no receiver required). The
/// default centre lives in the scene where it was first used.
class NotificationCenter : public engine::Behaviour {
public:
    /// What an observer's method receives.
    struct Notification {
        Notification() = default;
        /// A notification from `sender` named `name`, without data.
        Notification(engine::Component* sender, std::string name);
        /// A notification from `sender` named `name` with extra values by key.
        Notification(engine::Component* sender, std::string name, engine::ValueMap data);

        engine::Ref<engine::Component> sender;
        std::string name;
        std::optional<engine::ValueMap> data;
    };

    /// The default centre; creates the object "Default Notification Center" when there is none live.
    static NotificationCenter* DefaultCenter();

    /// Registers `observer` (not null) for `name` (once). An empty name is logged and ignored.
    void AddObserver(engine::Component* observer, std::string_view name);
    /// As AddObserver; `sender` is not used.
    void AddObserver(engine::Component* observer, std::string_view name, engine::Component* sender);
    /// Unregisters `observer` (not null) from `name`; the name leaves the table once its list is empty.
    void RemoveObserver(engine::Component* observer, std::string_view name);

    /// Posts `name` from `sender` without data.
    void PostNotification(engine::Component* sender, std::string_view name);
    /// Posts `name` from `sender` with `data`.
    void PostNotification(engine::Component* sender, std::string_view name, engine::ValueMap data);
    /// Delivers a prepared notification to every observer of its name, in registration order, before
    /// returning. Handlers may register and unregister observers meanwhile: delivery walks the list as
    /// it stood at the post, skips observers gone (destroyed or unregistered) by their turn, and prunes
    /// destroyed observers afterwards.
    void PostNotification(const Notification& notification);

    /// The observers registered for `name` (destroyed ones included until pruned); empty when none.
    std::vector<engine::Ref<engine::Component>> ObserversOf(std::string_view name) const;

private:
    using ObserverList = std::vector<engine::Ref<engine::Component>>;
    ObserverList* Find(std::string_view name);

    std::unordered_map<std::string, ObserverList> notifications;
    static engine::Ref<NotificationCenter> defaultCenter;
};

/// A notification travels to the observers' methods as a map {"sender", "name", "data"}.
template <>
struct engine::FieldCodec<NotificationCenter::Notification> {
    static std::string TypeName() { return "Notification"; }
    static engine::Value ToValue(const NotificationCenter::Notification& n);
    static bool FromValue(const engine::Value& v, NotificationCenter::Notification& out);
};
