#include "engine/core/TypeRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

TypeRegistry* TypeRegistry::current_ = nullptr;

bool EnumInfo::Parse(std::string_view text, int64_t& out) const
{
    for (auto& [n, v] : values)
        if (n == text) {
            out = v;
            return true;
        }
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const
{
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

bool TypeInfo::IsA(const TypeInfo* other) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type)
{
    types_.emplace_back();
    TypeInfo& info = types_.back();
    info.name = std::move(name);
    info.cppType = type;
    byName_[info.name] = &info;
    byType_.emplace(type, &info);
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const
{
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Get(std::type_index type) const
{
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::GetEnum(std::type_index type) const
{
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const
{
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(&t);
    return out;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) const
{
    const TypeInfo* t = Find(name);
    if (!t || !t->isComponent) {
        Log::Error("Unknown component type '" + std::string(name) + "'.");
        return nullptr;
    }
    if (!t->factory) {
        Log::Error("Component type '" + std::string(name) + "' cannot be created (abstract).");
        return nullptr;
    }
    return t->factory();
}

Value TypeRegistry::GetField(const Component* target, std::string_view field)
{
    if (!target || target->IsDestroyed() || !target->GetType()) return {};
    const FieldInfo* f = target->GetType()->FindField(field);
    if (!f) return {};
    void* self = f->owner->fromComponent(const_cast<Component*>(target));
    return f->get(self);
}

CallStatus TypeRegistry::SetField(Component* target, std::string_view field, const Value& value)
{
    if (!target || target->IsDestroyed()) return CallStatus::TargetGone;
    if (!target->GetType()) return CallStatus::NoSuchMethod;
    const FieldInfo* f = target->GetType()->FindField(field);
    if (!f) return CallStatus::NoSuchMethod;
    void* self = f->owner->fromComponent(target);
    return f->set(self, value) ? CallStatus::Called : CallStatus::WrongArgument;
}

CallStatus TypeRegistry::Call(Component* target, std::string_view method, const Value* arg)
{
    if (!target || target->IsDestroyed()) return CallStatus::TargetGone;
    const TypeInfo* type = target->GetType();
    if (!type) return CallStatus::NoSuchMethod;
    // Prefer the overload whose arity matches; a value sent to a method without parameters is dropped.
    const MethodInfo* exact = nullptr;
    const MethodInfo* any = nullptr;
    int wanted = arg ? 1 : 0;
    for (const TypeInfo* t = type; t && !exact; t = t->base)
        for (auto& m : t->methods) {
            if (m.name != method) continue;
            if (!any) any = &m;
            if (m.argCount == wanted) {
                exact = &m;
                break;
            }
        }
    const MethodInfo* m = exact ? exact : any;
    if (!m) return CallStatus::NoSuchMethod;
    void* self = m->owner->fromComponent(target);
    if (m->argCount == 0) {
        m->call0(self);
        return CallStatus::Called;
    }
    Value none;
    return m->call1(self, arg ? *arg : none) ? CallStatus::Called : CallStatus::WrongArgument;
}

}  // namespace engine
