#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Guard.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

/// A listener bound in content: a target object or component, a method called by name, and an
/// optional fixed argument. Written in a document as {"target": {"ref": "Path", "component": "Type"?},
/// "method": "Name", "argument": value?}.
struct PersistentCall {
    ObjectLink target;  ///< resolved weak handle; reads as gone once the target is destroyed
    std::string method;
    Value argument;  ///< None: the event's own argument is passed (if the event has one and the method takes one)
};

namespace detail {
/// Runs one persistent call with the event's argument (null when the event has none); a failure
/// (target gone, no such method, wrong argument) is logged and reported as false.
bool InvokePersistentCall(const PersistentCall& call, const Value* eventArgument);
/// Persistent calls to and from their content form (a list of maps).
Value PersistentCallsToValue(const std::vector<PersistentCall>& calls);
bool PersistentCallsFromValue(const Value& v, std::vector<PersistentCall>& calls);
}  // namespace detail

/// An event with no argument or one argument of a fixed type: the listeners bound in content
/// (persistent calls, run first, in order) plus listeners added at run time (run next, in the order
/// added). A listener that fails or throws is logged and the others still run. Listeners added or
/// removed during an invocation take effect from the next one. Copying an event copies both lists.
template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "an event takes no argument or one argument");

public:
    using Listener = std::function<void(Args...)>;

    /// Adds a run-time listener; returns its id for RemoveListener.
    int AddListener(Listener listener)
    {
        int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    /// Adds `method` of `owner` as a listener; for engine objects it is skipped once `owner` is destroyed.
    template <class T>
    int AddListener(T* owner, void (T::*method)(Args...))
    {
        if constexpr (std::is_base_of_v<Object, T>) {
            Ref<T> ref(owner);
            return AddListener([ref, method](Args... args) {
                if (T* o = ref.Get()) (o->*method)(args...);
            });
        } else {
            return AddListener([owner, method](Args... args) { (owner->*method)(args...); });
        }
    }
    /// Removes the run-time listener `id`; false when there is none.
    bool RemoveListener(int id)
    {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    /// Removes every run-time listener; persistent calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    /// Number of run-time listeners.
    size_t ListenerCount() const { return listeners_.size(); }
    /// Number of persistent calls.
    int GetPersistentEventCount() const { return int(persistentCalls.size()); }

    /// Runs every listener with `args`.
    void Invoke(Args... args)
    {
        if (!persistentCalls.empty()) {
            std::vector<PersistentCall> calls = persistentCalls;
            if constexpr (sizeof...(Args) == 1) {
                Value v = ArgumentValue(args...);
                for (const auto& c : calls) detail::InvokePersistentCall(c, v.IsNone() ? nullptr : &v);
            } else {
                for (const auto& c : calls) detail::InvokePersistentCall(c, nullptr);
            }
        }
        if (listeners_.empty()) return;
        std::vector<Entry> snapshot = listeners_;
        for (auto& e : snapshot) {
            if (!e.fn) continue;
            CallGuarded(
                "An event listener threw", [&] { e.fn(args...); }, nullptr, ": unknown exception");
        }
    }

    /// The listeners bound in content.
    std::vector<PersistentCall> persistentCalls;

private:
    struct Entry {
        int id;
        Listener fn;
    };
    template <class A>
    static Value ArgumentValue(const A& a)
    {
        using D = std::remove_cvref_t<A>;
        if constexpr (requires(const D& d) { FieldCodec<D>::ToValue(d); })
            return FieldCodec<D>::ToValue(a);
        else
            return Value();
    }

    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

/// Events travel in content as their list of persistent calls; run-time listeners are not content.
template <class... Args>
struct FieldCodec<Event<Args...>> {
    /// The declared type text of event fields.
    static std::string TypeName() { return "Event"; }
    static Value ToValue(const Event<Args...>& e) { return detail::PersistentCallsToValue(e.persistentCalls); }
    static bool FromValue(const Value& v, Event<Args...>& e)
    {
        return detail::PersistentCallsFromValue(v, e.persistentCalls);
    }
};

}  // namespace engine
