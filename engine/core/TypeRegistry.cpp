/*
 * Keeps the described types and does by-name work on components: creating them, reading and
 * writing fields, calling methods. Access to a member follows one path: the target's TypeInfo is
 * searched up its base chain, the record's owner casts the Component* to the declaring type, and
 * the record's function does the work. Text is first made into a Value by ParseText and then goes
 * the same way. The last type found and the generation count are shared by all registries without
 * a lock, so even const lookups belong on one thread.
 */
#include "engine/core/TypeRegistry.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RegistryGeneration.h"

namespace engine {

TypeRegistry* TypeRegistry::current_ = nullptr;

// Names must match exactly, case included; the first match wins, and `out` is left alone when
// there is none.
bool EnumInfo::Parse(std::string_view text, int64_t& out) const
{
    for (auto& [n, v] : values)
        if (n == text) {
            out = v;
            return true;
        }
    return false;
}

namespace {
// Field names of one type mostly differ in length or first letter: those are compared before the bytes.
bool SameName(const std::string& name, std::string_view n)
{
    // Equal sizes keep memcmp inside both texts, and the empty test comes first because n[0] must
    // not be read on an empty view.
    return name.size() == n.size() &&
           (n.empty() || (name[0] == n[0] && std::memcmp(name.data(), n.data(), n.size()) == 0));
}
}  // namespace

// Searches from the derived type upwards, so a derived field hides a base field of the same name.
// The result points into a vector and holds only until another field is added to that type.
const FieldInfo* TypeInfo::FindField(std::string_view n) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (SameName(f.name, n)) return &f;
    return nullptr;
}

// Returns the first overload by name, whatever its argument count; Call does its own search to
// tell overloads apart.
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

// Collects the chain from derived to base, then walks it backwards. For C derived from B derived
// from A, the result holds A's fields, then B's, then C's; a hidden base field is listed as well.
std::vector<const FieldInfo*> TypeInfo::AllFields() const
{
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (auto& f : (*it)->fields) out.push_back(&f);
    return out;
}

// A type is also its own kind. Addresses are compared, so both records must come from the same
// registry; null gives false.
bool TypeInfo::IsA(const TypeInfo* other) const
{
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

namespace {
// The record a registry found last by name: a build asks for a component's type and then adds the
// component by the same name. Emptied when that registry adds a type or goes.
struct LastFound {
    const TypeRegistry* owner = nullptr;
    const TypeInfo* info = nullptr;
};
LastFound gLastFound;
}  // namespace

namespace {
// Raised when a registry is made or destroyed and when a TypeBuilder is constructed, so a result
// kept from a registry can be checked for age by comparing numbers.
std::uint64_t gGeneration = 0;
}  // namespace

std::uint64_t detail::RegistryGeneration()
{
    return gGeneration;
}

void detail::RegistryChanged()
{
    ++gGeneration;
}

TypeRegistry::TypeRegistry()
{
    gLastFound = {};  // a new registry may stand where a gone one stood
    ++gGeneration;
}
TypeRegistry::~TypeRegistry()
{
    // The cached record belongs to this registry and goes with it.
    if (gLastFound.owner == this) gLastFound = {};
    ++gGeneration;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type)
{
    types_.emplace_back();
    // Both maps below and the cache keep this address, so types_ must not move its elements as it
    // grows.
    TypeInfo& info = types_.back();
    info.name = std::move(name);
    info.cppType = type;
    // A type added under a name already in use takes that name over, and the cache would still
    // answer with the earlier record.
    if (gLastFound.owner == this) gLastFound = {};
    byName_[info.name] = &info;
    // A C++ type added twice keeps its first record here, whereas the name map above takes the
    // latest.
    byType_.emplace(type, &info);
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const
{
    // Owner and info are set together, so a matching owner means info can be read. Only hits are
    // cached; a miss leaves the last one in place.
    if (gLastFound.owner == this && gLastFound.info->name == name) return gLastFound.info;
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    gLastFound = {this, it->second};
    return it->second;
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
    // Setup gives no factory to an abstract type, nor to one without a default constructor, so
    // both end here.
    if (!t->factory) {
        Log::Error("Component type '" + std::string(name) + "' cannot be created (abstract).");
        return nullptr;
    }
    return t->factory();
}

Value TypeRegistry::GetField(const Component* target, std::string_view field)
{
    // A gone target, a missing type and an unknown field all give the same empty Value; SetField
    // tells a gone target apart by its status.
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
    // CallStatus is shared with Call, so an unknown field is reported as a missing method.
    if (!f) return CallStatus::NoSuchMethod;
    void* self = f->owner->fromComponent(target);
    return f->set(self, value) ? CallStatus::Called : CallStatus::WrongArgument;
}

std::string TypeRegistry::GetFieldText(const Component* target, std::string_view field)
{
    return GetField(target, field).ToText();
}

namespace {
std::string Trim(std::string_view s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    // For blank text, substr would get a start past the end and throw.
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Reads numbers parted by commas, with optional brackets and an optional prefix: "RGBA(1, 0, 0.5,
// 1)" loses the prefix, then the brackets, and gives 1, 0, 0.5 and 1. On failure `out` may hold
// the numbers read so far.
bool ParseNumbers(std::string_view text, std::vector<double>& out)
{
    std::string t = Trim(text);
    if (t.rfind("RGBA", 0) == 0) t = t.substr(4);
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
    size_t start = 0;
    // With `<=`, a comma at the very end still yields one more part, which is empty, so "1,2," is
    // refused just as "1,,2" is.
    while (start <= t.size()) {
        size_t comma = t.find(',', start);
        std::string part =
            Trim(std::string_view(t).substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (part.empty()) return false;
        char* end = nullptr;
        double v = std::strtod(part.c_str(), &end);
        if (!end || *end) return false;
        out.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}
}  // namespace

Value TypeRegistry::ParseText(std::string_view typeName, std::string_view text)
{
    std::string t = Trim(text);
    // A string field gets the text as given, outer blanks included; the other types read the
    // trimmed copy.
    if (typeName == "string") return Value(std::string(text));
    if (typeName == "bool") {
        if (t == "True" || t == "true" || t == "1") return Value(true);
        if (t == "False" || t == "false" || t == "0") return Value(false);
        return {};
    }
    if (typeName == "int" || typeName == "long") {
        char* end = nullptr;
        long long v = std::strtoll(t.c_str(), &end, 10);
        // On empty text strtoll stops at the terminator, which looks like success, hence the
        // separate test. "12.5" stops at the point and is refused.
        if (t.empty() || !end || *end) return {};
        return Value(int64_t(v));
    }
    if (typeName == "float" || typeName == "double") {
        char* end = nullptr;
        double v = std::strtod(t.c_str(), &end);
        if (t.empty() || !end || *end) return {};
        return Value(v);
    }
    std::vector<double> n;
    // The count must match exactly, so "1,2" is no Vector3. At most one branch below runs this, so
    // `n` is filled only once.
    auto vec = [&](size_t count) { return ParseNumbers(t, n) && n.size() == count; };
    if (typeName == "Vector2") return vec(2) ? Value(Vector2(float(n[0]), float(n[1]))) : Value();
    if (typeName == "Vector3") return vec(3) ? Value(Vector3(float(n[0]), float(n[1]), float(n[2]))) : Value();
    if (typeName == "Vector4")
        return vec(4) ? Value(Vector4(float(n[0]), float(n[1]), float(n[2]), float(n[3]))) : Value();
    if (typeName == "Quaternion")
        return vec(4) ? Value(Quaternion(float(n[0]), float(n[1]), float(n[2]), float(n[3]))) : Value();
    if (typeName == "Color") return vec(4) ? Value(Color(float(n[0]), float(n[1]), float(n[2]), float(n[3]))) : Value();
    // Enums and anything else: a number stays a number, a name stays text for the field to read.
    char* end = nullptr;
    // Thus " 3 " becomes the number 3, while "3.5" and "Walking" stay text.
    long long v = std::strtoll(t.c_str(), &end, 10);
    if (!t.empty() && end && !*end) return Value(int64_t(v));
    return Value(t);
}

CallStatus TypeRegistry::SetFieldText(Component* target, std::string_view field, std::string_view text)
{
    if (!target || target->IsDestroyed()) return CallStatus::TargetGone;
    if (!target->GetType()) return CallStatus::NoSuchMethod;
    const FieldInfo* f = target->GetType()->FindField(field);
    if (!f) return CallStatus::NoSuchMethod;
    Value v = ParseText(f->typeName, text);
    // Text that does not fit a type known to ParseText stops here; for other types the codec
    // behind f->set decides.
    if (v.IsNone()) return CallStatus::WrongArgument;
    return f->set(f->owner->fromComponent(target), v) ? CallStatus::Called : CallStatus::WrongArgument;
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
    // The search goes on past a name with the wrong argument count: if a type has Stop() and its
    // base Stop(int), a call with a value runs the base's. Failing an exact match, the most
    // derived method of that name is used.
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
    // When a method wants an argument and none was given, its codec receives an empty Value and
    // decides; WrongArgument means the method did not run.
    Value none;
    return m->call1(self, arg ? *arg : none) ? CallStatus::Called : CallStatus::WrongArgument;
}

}  // namespace engine
