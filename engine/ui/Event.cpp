/*
 * Runs the event listeners bound in content and converts them to and from their stored form. A
 * call resolves its target handle, picks its argument and goes by method name through
 * TypeRegistry, to one component or to the components of a game object in turn. The outcome is a
 * CallStatus that is logged when it is not a success.
 */
#include "engine/ui/Event.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace detail {

namespace {
const char* StatusText(CallStatus s)
{
    switch (s) {
        case CallStatus::Called:
            return "called";
        case CallStatus::NoSuchMethod:
            return "no such method";
        case CallStatus::WrongArgument:
            return "the argument does not fit";
        case CallStatus::TargetGone:
            return "the target is gone";
    }
    return "failed";
}
}  // namespace

bool InvokePersistentCall(const PersistentCall& call, const Value* eventArgument)
{
    if (call.method.empty()) return true;  // an unset slot, as content may leave one
    // A fixed argument from content wins over the event's own; with neither, arg is null.
    const Value* arg = call.argument.IsNone() ? eventArgument : &call.argument;
    Object* target = Object::Resolve(call.target.handle);
    if (!target) {
        Log::Warning("Event listener " + call.method + ": the target is gone; skipped.");
        return false;
    }
    CallStatus status = CallStatus::NoSuchMethod;
    if (auto* c = dynamic_cast<Component*>(target)) {
        status = TypeRegistry::Call(c, call.method, arg);
    } else if (auto* go = dynamic_cast<GameObject*>(target)) {
        // SetActive belongs to the game object itself, so it is handled before the component
        // search. Without an argument it falls through to the components like any other name.
        if (call.method == "SetActive" && arg) {
            go->SetActive(arg->AsBool());
            return true;
        }
        // The first component that accepts the call ends the search, so later ones with the same
        // method are not called.
        for (Component* comp : go->GetAllComponents()) {
            CallStatus st = TypeRegistry::Call(comp, call.method, arg);
            if (st == CallStatus::Called) {
                status = st;
                break;
            }
            // Remembers the more telling failure: if one component rejects the argument and the
            // next lacks the method, the log still says the argument does not fit.
            if (st == CallStatus::WrongArgument) status = st;
        }
    }
    if (status == CallStatus::Called) return true;
    Log::Error("Event listener " + call.method + " on '" + target->GetName() + "' failed: " + StatusText(status) + ".",
               target);
    return false;
}

Value PersistentCallsToValue(const std::vector<PersistentCall>& calls)
{
    ValueList list;
    for (const auto& c : calls) {
        ValueMap m;
        m.emplace_back("target", Value(c.target));
        m.emplace_back("method", Value(c.method));
        // A None argument is left out, and reading a map without that key leaves the argument at
        // its default.
        if (!c.argument.IsNone()) m.emplace_back("argument", c.argument);
        list.emplace_back(std::move(m));
    }
    return Value(std::move(list));
}

bool PersistentCallsFromValue(const Value& v, std::vector<PersistentCall>& calls)
{
    if (v.IsNone()) {
        calls.clear();
        return true;
    }
    if (v.GetKind() != Value::Kind::List) return false;
    // Built aside and moved in at the end, so malformed input returns false with the caller's list
    // untouched. Missing keys are accepted; keys of the wrong kind are not.
    std::vector<PersistentCall> out;
    for (const Value& e : v.List()) {
        if (e.GetKind() != Value::Kind::Map) return false;
        PersistentCall call;
        if (const Value* t = e.Find("target")) {
            if (const ObjectLink* link = t->As<ObjectLink>())
                call.target = *link;
            else if (!t->IsNone())
                return false;
        }
        if (const Value* m = e.Find("method")) {
            if (m->GetKind() != Value::Kind::String) return false;
            call.method = m->AsString();
        }
        if (const Value* a = e.Find("argument")) call.argument = *a;
        out.push_back(std::move(call));
    }
    calls = std::move(out);
    return true;
}

}  // namespace detail
}  // namespace engine
