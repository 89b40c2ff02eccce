/*
 * Converts field values between C++ objects and the generic Value tree, and copies registered
 * structs while cloning objects. Type-erased lookups go through the current TypeRegistry, so enum
 * names and struct records are found only while one exists; without it the name helpers fall back
 * to plain words. Readers report failure through a bool, an ok flag or null instead of throwing,
 * and the curve and gradient readers build a fresh result before replacing the caller's. Struct
 * copies go field by field where every field allows it and otherwise through a ValueMap, with
 * links to cloned objects redirected to their copies on either route.
 */
#include "engine/core/FieldCodec.h"

#include <algorithm>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
// One loader shared by the whole process; SetLoader replaces it, and while it is empty Load
// returns null.
Asset::Loader gAssetLoader;
}  // namespace

void Asset::SetLoader(Loader loader)
{
    gAssetLoader = std::move(loader);
}

std::shared_ptr<Asset> Asset::Load(const std::string& path)
{
    return gAssetLoader ? gAssetLoader(path) : nullptr;
}

namespace detail {

// Turns a stored handle back into a live object of the kind the field wants. The type test is done
// wholly by `cast`, which returns null on a mismatch; the type_info is not consulted.
Object* ResolveLink(const ObjectLink& link, const std::type_info&, bool wantsComponent, Object* (*cast)(Object*))
{
    Object* o = Object::Resolve(link.handle);
    if (!o) return nullptr;
    // A GameObject field also accepts a link to a component and takes the object that carries it.
    if (!wantsComponent) {
        if (auto* c = dynamic_cast<Component*>(o)) return c->GetGameObject();
        return cast(o);
    }
    // A component of the wrong type is not a failure yet: the search moves to its GameObject, so a
    // link to one component can fill a field of a sibling's type. The static_cast relies on
    // isComponent being true to the object, as MakeLink sets it.
    if (link.isComponent) {
        if (Object* hit = cast(o)) return hit;
        o = static_cast<Component*>(o)->GetGameObject();
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        // With several matching components, the first in GetAllComponents order wins.
        for (Component* c : go->GetAllComponents())
            if (Object* hit = cast(c)) return hit;
    }
    return nullptr;
}

ObjectLink MakeLink(const Object* target)
{
    if (!target) return {};
    return ObjectLink{target->GetHandle(), dynamic_cast<const Component*>(target) != nullptr};
}

// Accepts an asset already in hand or a path to load. An empty path means no asset and does not
// reach the loader.
std::shared_ptr<Asset> ResolveAsset(const Value& v)
{
    if (auto* a = v.As<std::shared_ptr<Asset>>()) return *a;
    if (const std::string* path = v.As<std::string>()) {
        if (path->empty()) return nullptr;
        return Asset::Load(*path);
    }
    return nullptr;
}

const TypeInfo* FindStructType(const std::type_info& type)
{
    TypeRegistry* r = TypeRegistry::Current();
    return r ? r->Get(std::type_index(type)) : nullptr;
}

// Numbers are taken as they are, without checking that the enum has such a member; only strings
// need the registry. A returned 0 is meaningful only when `ok` is true.
int64_t EnumFromValue(const Value& v, const std::type_info& type, bool& ok)
{
    ok = false;
    if (v.IsNumber()) {
        ok = true;
        return v.AsInt();
    }
    if (v.GetKind() == Value::Kind::String) {
        TypeRegistry* r = TypeRegistry::Current();
        const EnumInfo* e = r ? r->GetEnum(std::type_index(type)) : nullptr;
        int64_t out = 0;
        if (e && e->Parse(v.AsString(), out)) {
            ok = true;
            return out;
        }
    }
    return 0;
}

std::string EnumTypeName(const std::type_info& type)
{
    TypeRegistry* r = TypeRegistry::Current();
    const EnumInfo* e = r ? r->GetEnum(std::type_index(type)) : nullptr;
    return e ? e->name : "enum";
}

std::string StructTypeName(const std::type_info& type)
{
    const TypeInfo* t = FindStructType(type);
    return t ? t->name : "struct";
}

std::string AssetTypeName(const std::type_info& type)
{
    const TypeInfo* t = FindStructType(type);
    return t ? t->name : "Asset";
}

std::string RefTypeName(const std::type_info& type, bool isComponent)
{
    if (!isComponent) return "GameObject";
    const TypeInfo* t = FindStructType(type);
    return t ? t->name : "Component";
}

Value StructToValue(const void* instance, const TypeInfo* type)
{
    if (!type) return {};
    ValueMap map;
    for (const FieldInfo* f : type->AllFields()) map.emplace_back(f->name, f->get(instance));
    return Value(std::move(map));
}

// False means that nothing was tried: no type, or a value that is not a map. Unknown names and
// rejected values are logged and skipped, so true can still leave some fields as they were.
bool StructFromValue(const Value& v, void* instance, const TypeInfo* type)
{
    if (!type || v.GetKind() != Value::Kind::Map) return false;
    for (auto& [name, value] : v.Map()) {
        const FieldInfo* f = type->FindField(name);
        if (!f) {
            Log::Warning("Unknown field '" + name + "' in a value of type " + type->name + "; ignored.");
            continue;
        }
        if (!f->set(instance, value))
            Log::Warning("Field '" + name + "' of " + type->name + " does not take " + value.ToText() +
                         "; left as it was.");
    }
    return true;
}

namespace {

// Lets callers skip PointAtCopies, which rebuilds each list and map it walks, when no link lies at
// any depth.
bool HoldsLink(const Value& v)
{
    switch (v.GetKind()) {
        case Value::Kind::Link:
            return true;
        case Value::Kind::List:
            return std::any_of(v.List().begin(), v.List().end(), HoldsLink);
        case Value::Kind::Map:
            return std::any_of(v.Map().begin(), v.Map().end(), [](const auto& item) { return HoldsLink(item.second); });
        default:
            return false;
    }
}

// `v` with its links to cloned objects pointing at their copies.
Value PointAtCopies(const Value& v, const CloneMap& map)
{
    switch (v.GetKind()) {
        case Value::Kind::Link: {
            ObjectLink link = *v.As<ObjectLink>();
            // A link to something outside the cloned set keeps its handle and so still points at
            // the original. If only handle 5 was cloned, as 9, a list of links 5 and 7 becomes 9
            // and 7.
            if (Object* copy = map.Find(link.handle)) link.handle = copy->GetHandle();
            return Value(link);
        }
        case Value::Kind::List: {
            ValueList list;
            for (const Value& e : v.List()) list.push_back(PointAtCopies(e, map));
            return Value(std::move(list));
        }
        case Value::Kind::Map: {
            ValueMap m;
            for (const auto& [k, e] : v.Map()) m.emplace_back(k, PointAtCopies(e, map));
            return Value(std::move(m));
        }
        default:
            return v;
    }
}

// Whether each field of the record copies by itself and is the one its name finds: a base's field
// hidden by a derived one of the same name is written, through its map, into the derived one.
bool CopiesFieldByField(const TypeInfo* record)
{
    // Compares addresses, not names: if a base and a derived record both have "speed", FindField
    // returns one of them, the other fails the test, and StructCopy takes the map route.
    for (const TypeInfo* t = record; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (!f.copy || record->FindField(f.name) != &f) return false;
    return true;
}

// Copies base fields before derived ones. Each `copy` must be set, which CopiesFieldByField has
// checked along the whole base chain.
void CopyFieldsOf(const TypeInfo* record, const TypeInfo* t, const void* src, void* out, const CloneMap& map)
{
    if (!t) return;
    CopyFieldsOf(record, t->base, src, out, map);
    for (const FieldInfo& f : t->fields) {
        if (f.copy(src, out, map)) continue;
        // Reached only when the direct copy was refused; the value is built just for the warning,
        // with links shown as the copy would have received them.
        Value v = f.get(src);
        if (HoldsLink(v)) v = PointAtCopies(v, map);
        Log::Warning("Field '" + f.name + "' of " + record->name + " does not take " + v.ToText() +
                     "; left as it was.");
    }
}

}  // namespace

// Returns true once either route has run, even if single fields were refused and logged; it is
// false when there is no type.
bool StructCopy(const void* src, void* out, const TypeInfo* type, const CloneMap& map)
{
    if (!type) return false;
    if (CopiesFieldByField(type)) {
        CopyFieldsOf(type, type, src, out, map);
        return true;
    }
    Value v = StructToValue(src, type);
    if (HoldsLink(v)) v = PointAtCopies(v, map);
    return StructFromValue(v, out, type);
}

// Reads `count` floats, at most 4, since the name table and the local arrays hold four. A list can
// fail midway with earlier elements already written, so `out` counts only when the result is true.
bool VectorFromValue(const Value& v, float* out, int count)
{
    switch (v.GetKind()) {
        case Value::Kind::List: {
            const ValueList& l = v.List();
            // Lists must match the length exactly, unlike the vector and colour kinds below, which
            // drop extra components and fill missing ones with 0: a Vector3 of 1, 2, 3 read with
            // count 2 gives 1, 2.
            if (int(l.size()) != count) return false;
            for (int i = 0; i < count; ++i) {
                if (!l[size_t(i)].IsNumber()) return false;
                out[i] = l[size_t(i)].AsFloat();
            }
            return true;
        }
        case Value::Kind::Map: {
            static const char* const kNames[3][4] = {
                {"x", "y", "z", "w"}, {"r", "g", "b", "a"}, {"x", "y", "width", "height"}};
            // The first name set whose leading `count` names all hold numbers wins. For x, y,
            // width, height with count 4, the first set fails at z, the second at r, and the third
            // fits.
            for (auto& names : kNames) {
                bool all = true;
                for (int i = 0; i < count && all; ++i) all = v.Find(names[i]) && v.Find(names[i])->IsNumber();
                if (!all) continue;
                for (int i = 0; i < count; ++i) out[i] = v.Find(names[i])->AsFloat();
                return true;
            }
            return false;
        }
        case Value::Kind::Vector2: {
            auto p = *v.As<Vector2>();
            float f[4] = {p.x, p.y, 0, 0};
            for (int i = 0; i < count; ++i) out[i] = f[i];
            return true;
        }
        case Value::Kind::Vector3: {
            auto p = *v.As<Vector3>();
            float f[4] = {p.x, p.y, p.z, 0};
            for (int i = 0; i < count; ++i) out[i] = f[i];
            return true;
        }
        case Value::Kind::Vector4: {
            auto p = *v.As<Vector4>();
            float f[4] = {p.x, p.y, p.z, p.w};
            for (int i = 0; i < count; ++i) out[i] = f[i];
            return true;
        }
        case Value::Kind::Color: {
            auto p = *v.As<Color>();
            float f[4] = {p.r, p.g, p.b, p.a};
            for (int i = 0; i < count; ++i) out[i] = f[i];
            return true;
        }
        default:
            return false;
    }
}

// Writes each key as time, value, in tangent, out tangent, the order in which CurveFromValue reads
// a list key.
Value CurveToValue(const AnimationCurve& c)
{
    ValueList keys;
    for (const Keyframe& k : c.Keys())
        keys.emplace_back(ValueList{Value(k.time), Value(k.value), Value(k.inTangent), Value(k.outTangent)});
    return Value(ValueMap{{"keys", Value(std::move(keys))},
                          {"preWrapMode", Value(int64_t(c.preWrapMode))},
                          {"postWrapMode", Value(int64_t(c.postWrapMode))}});
}

namespace {
// A missing mode counts as success and leaves the curve's default. Numbers are clamped to 0..2, so
// 5 becomes 2, while an unknown name fails the whole curve.
bool WrapFrom(const Value* v, AnimationCurve::WrapMode& out)
{
    if (!v) return true;
    if (v->IsNumber()) {
        out = AnimationCurve::WrapMode(std::clamp<int64_t>(v->AsInt(), 0, 2));
        return true;
    }
    std::string s = v->AsString();
    if (s == "Clamp" || s == "ClampForever" || s == "Once")
        out = AnimationCurve::WrapMode::Clamp;
    else if (s == "Loop")
        out = AnimationCurve::WrapMode::Loop;
    else if (s == "PingPong")
        out = AnimationCurve::WrapMode::PingPong;
    else
        return false;
    return true;
}
}  // namespace

bool CurveFromValue(const Value& v, AnimationCurve& c)
{
    // A bare list is read as the keys alone, which leaves both wrap modes at their defaults.
    const Value* keysValue = v.GetKind() == Value::Kind::List ? &v : v.Find("keys");
    if (!keysValue || keysValue->GetKind() != Value::Kind::List) return false;
    std::vector<Keyframe> keys;
    for (const Value& k : keysValue->List()) {
        Keyframe key;
        if (k.GetKind() == Value::Kind::List) {
            const ValueList& l = k.List();
            if (l.size() < 2) return false;
            key.time = l[0].AsFloat();
            key.value = l[1].AsFloat();
            key.inTangent = l.size() > 2 ? l[2].AsFloat() : 0;
            // A list key with three numbers uses its in tangent on both sides: 0, 1, 2 gives 2 and
            // 2. A map key without outTangent gets 0 instead.
            key.outTangent = l.size() > 3 ? l[3].AsFloat() : key.inTangent;
        } else if (k.GetKind() == Value::Kind::Map) {
            auto num = [&](const char* n) {
                const Value* x = k.Find(n);
                return x ? x->AsFloat() : 0.0f;
            };
            key.time = num("time");
            key.value = num("value");
            key.inTangent = num("inTangent");
            key.outTangent = num("outTangent");
        } else {
            return false;
        }
        keys.push_back(key);
    }
    AnimationCurve result(std::move(keys));
    if (v.GetKind() == Value::Kind::Map) {
        if (!WrapFrom(v.Find("preWrapMode"), result.preWrapMode) ||
            !WrapFrom(v.Find("postWrapMode"), result.postWrapMode))
            return false;
    }
    // Assigned only after every key and mode has been read, so a failed read leaves `c` untouched.
    c = std::move(result);
    return true;
}

Value GradientToValue(const Gradient& g)
{
    ValueList colors, alphas;
    for (auto& k : g.ColorKeys()) colors.emplace_back(ValueMap{{"color", Value(k.color)}, {"time", Value(k.time)}});
    for (auto& k : g.AlphaKeys()) alphas.emplace_back(ValueMap{{"alpha", Value(k.alpha)}, {"time", Value(k.time)}});
    return Value(ValueMap{{"colorKeys", Value(std::move(colors))},
                          {"alphaKeys", Value(std::move(alphas))},
                          {"mode", Value(int64_t(g.mode))}});
}

// Only a value that is not a map is refused. Missing key lists are passed on as empty, and a key's
// missing parts keep the key type's defaults.
bool GradientFromValue(const Value& v, Gradient& g)
{
    if (v.GetKind() != Value::Kind::Map) return false;
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    if (const Value* cs = v.Find("colorKeys"))
        for (const Value& k : cs->List()) {
            GradientColorKey key;
            float f[4] = {1, 1, 1, 1};
            // Four components are tried first, then three; with three, f[3] keeps its initial 1,
            // so a list of 0.5, 0, 0 becomes an opaque colour. If neither fits, the key keeps its
            // default colour.
            if (const Value* c = k.Find("color"); c && (VectorFromValue(*c, f, 4) || VectorFromValue(*c, f, 3)))
                key.color = Color(f[0], f[1], f[2], f[3]);
            if (const Value* t = k.Find("time")) key.time = t->AsFloat();
            colors.push_back(key);
        }
    if (const Value* as = v.Find("alphaKeys"))
        for (const Value& k : as->List()) {
            GradientAlphaKey key;
            if (const Value* a = k.Find("alpha")) key.alpha = a->AsFloat();
            if (const Value* t = k.Find("time")) key.time = t->AsFloat();
            alphas.push_back(key);
        }
    Gradient result;
    if (const Value* m = v.Find("mode")) result.mode = GradientMode(m->AsInt());
    result.SetKeys(std::move(colors), std::move(alphas));
    g = std::move(result);
    return true;
}

}  // namespace detail
}  // namespace engine
