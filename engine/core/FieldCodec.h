#pragma once
#include <charconv>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace engine {

class GameObject;
class Component;
class Asset;
class TypeInfo;
template <class T>
class TypeBuilder;

namespace detail {
// Implemented in FieldCodec.cpp so this header stays free of the object model.
Object* ResolveLink(const ObjectLink& link, const std::type_info& wanted, bool wantsComponent,
                    Object* (*cast)(Object*));
ObjectLink MakeLink(const Object* target);
std::shared_ptr<Asset> ResolveAsset(const Value& v);
const TypeInfo* FindStructType(const std::type_info& type);
int64_t EnumFromValue(const Value& v, const std::type_info& type, bool& ok);
std::string EnumTypeName(const std::type_info& type);
std::string StructTypeName(const std::type_info& type);
std::string AssetTypeName(const std::type_info& type);
std::string RefTypeName(const std::type_info& type, bool isComponent);
Value StructToValue(const void* instance, const TypeInfo* type);
bool StructFromValue(const Value& v, void* instance, const TypeInfo* type);
bool VectorFromValue(const Value& v, float* out, int count);
Value CurveToValue(const AnimationCurve& c);
bool CurveFromValue(const Value& v, AnimationCurve& c);
Value GradientToValue(const Gradient& g);
bool GradientFromValue(const Value& v, Gradient& g);
}  // namespace detail

template <class T>
concept ReflectedStruct = requires(TypeBuilder<T>& b)
{
    T::Reflect(b);
}
&&!std::is_base_of_v<Object, T>;

/// How one C++ type travels as a Value: its declared type text, and conversion both ways.
/// Conversions are lenient where content is (numbers of any kind, vectors as lists of numbers).
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string TypeName() { return "bool"; }
    static Value ToValue(bool v) { return Value(v); }
    static bool FromValue(const Value& v, bool& out)
    {
        if (v.GetKind() == Value::Kind::Bool || v.IsNumber()) {
            out = v.AsBool();
            return true;
        }
        return false;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string TypeName() { return sizeof(T) > 4 ? "long" : "int"; }
    static Value ToValue(T v) { return Value(int64_t(v)); }
    static bool FromValue(const Value& v, T& out)
    {
        if (v.IsNumber() || v.GetKind() == Value::Kind::Bool) {
            out = T(v.AsInt());
            return true;
        }
        return false;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string TypeName() { return sizeof(T) > 4 ? "double" : "float"; }
    static Value ToValue(T v) { return Value(double(v)); }
    static bool FromValue(const Value& v, T& out)
    {
        if (v.IsNumber()) {
            out = T(v.AsDouble());
            return true;
        }
        return false;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static std::string TypeName() { return detail::EnumTypeName(typeid(T)); }
    static Value ToValue(T v) { return Value(int64_t(v)); }
    static bool FromValue(const Value& v, T& out)
    {
        bool ok = false;
        int64_t n = detail::EnumFromValue(v, typeid(T), ok);
        if (ok) out = T(n);
        return ok;
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string TypeName() { return "string"; }
    static Value ToValue(const std::string& v) { return Value(v); }
    static bool FromValue(const Value& v, std::string& out)
    {
        if (v.GetKind() != Value::Kind::String) return false;
        out = v.AsString();
        return true;
    }
};

/// Math types: their own kind, or a list of numbers of the right length.
template <class T, int N, Value::Kind K>
struct VectorCodecBase {
    static Value ToValue(const T& v) { return Value(v); }
    static bool FromValue(const Value& v, T& out)
    {
        if (v.GetKind() == K) {
            out = *v.As<T>();
            return true;
        }
        float f[N];
        if (!detail::VectorFromValue(v, f, N)) return false;
        out = Make(f);
        return true;
    }
    static T Make(const float* f)
    {
        if constexpr (N == 2)
            return T(f[0], f[1]);
        else if constexpr (N == 3)
            return T(f[0], f[1], f[2]);
        else
            return T(f[0], f[1], f[2], f[3]);
    }
};

template <>
struct FieldCodec<Vector2> : VectorCodecBase<Vector2, 2, Value::Kind::Vector2> {
    static std::string TypeName() { return "Vector2"; }
};
template <>
struct FieldCodec<Vector3> : VectorCodecBase<Vector3, 3, Value::Kind::Vector3> {
    static std::string TypeName() { return "Vector3"; }
};
template <>
struct FieldCodec<Vector4> : VectorCodecBase<Vector4, 4, Value::Kind::Vector4> {
    static std::string TypeName() { return "Vector4"; }
};
template <>
struct FieldCodec<Quaternion> : VectorCodecBase<Quaternion, 4, Value::Kind::Quaternion> {
    static std::string TypeName() { return "Quaternion"; }
};
template <>
struct FieldCodec<Color> : VectorCodecBase<Color, 4, Value::Kind::Color> {
    static std::string TypeName() { return "Color"; }
};
template <>
struct FieldCodec<Rect> : VectorCodecBase<Rect, 4, Value::Kind::Rect> {
    static std::string TypeName() { return "Rect"; }
};

template <>
struct FieldCodec<AnimationCurve> {
    static std::string TypeName() { return "AnimationCurve"; }
    static Value ToValue(const AnimationCurve& v) { return detail::CurveToValue(v); }
    static bool FromValue(const Value& v, AnimationCurve& out) { return detail::CurveFromValue(v, out); }
};

template <>
struct FieldCodec<Gradient> {
    static std::string TypeName() { return "Gradient"; }
    static Value ToValue(const Gradient& v) { return detail::GradientToValue(v); }
    static bool FromValue(const Value& v, Gradient& out) { return detail::GradientFromValue(v, out); }
};

/// Weak references to objects and components. A link to an object fills a component reference with
/// that object's first component of the referenced type.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr bool kComponent = !std::is_same_v<T, GameObject>;
    static std::string TypeName() { return detail::RefTypeName(typeid(T), kComponent); }
    static Value ToValue(const Ref<T>& v) { return Value(detail::MakeLink(v.Get())); }
    static Object* Cast(Object* o) { return dynamic_cast<T*>(o); }
    static bool FromValue(const Value& v, Ref<T>& out)
    {
        if (v.IsNone()) {
            out = nullptr;
            return true;
        }
        const ObjectLink* link = v.As<ObjectLink>();
        if (!link) return false;
        out = static_cast<T*>(detail::ResolveLink(*link, typeid(T), kComponent, &Cast));
        return true;
    }
};

/// Shared assets (sprites, textures, clips, materials): a resource path or an asset value.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static std::string TypeName() { return detail::AssetTypeName(typeid(T)); }
    static Value ToValue(const std::shared_ptr<T>& v) { return Value(std::static_pointer_cast<Asset>(v)); }
    static bool FromValue(const Value& v, std::shared_ptr<T>& out)
    {
        if (v.IsNone()) {
            out.reset();
            return true;
        }
        auto asset = detail::ResolveAsset(v);
        if (!asset) return false;
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) return false;
        out = std::move(typed);
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "List<" + FieldCodec<T>::TypeName() + ">"; }
    static Value ToValue(const std::vector<T>& v)
    {
        ValueList list;
        list.reserve(v.size());
        for (const auto& e : v) list.push_back(FieldCodec<T>::ToValue(e));
        return Value(std::move(list));
    }
    static bool FromValue(const Value& v, std::vector<T>& out)
    {
        if (v.GetKind() != Value::Kind::List) return false;
        std::vector<T> result;
        result.reserve(v.List().size());
        for (const auto& e : v.List()) {
            T item{};
            if (!FieldCodec<T>::FromValue(e, item)) return false;
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    }
};

/// Plain records with a Reflect function travel as maps of their fields; absent fields stay as constructed.
template <ReflectedStruct T>
struct FieldCodec<T> {
    static std::string TypeName() { return detail::StructTypeName(typeid(T)); }
    static Value ToValue(const T& v) { return detail::StructToValue(&v, detail::FindStructType(typeid(T))); }
    static bool FromValue(const Value& v, T& out)
    {
        return detail::StructFromValue(v, &out, detail::FindStructType(typeid(T)));
    }
};

/// The copies made so far while a tree of objects is cloned, looked up by the original's handle.
struct CloneMap {
    const void* context = nullptr;
    Object* (*find)(const void* context, uint64_t handle) = nullptr;
    /// The copy of the object with `handle`, or null when it was not copied.
    Object* Find(uint64_t handle) const { return find(context, handle); }
};

namespace detail {
/// Copies a reflected record's fields from `src` to `out` as StructFromValue(StructToValue(src)) with
/// its references pointed at their copies would, warnings included; false when `type` is null.
bool StructCopy(const void* src, void* out, const TypeInfo* type, const CloneMap& map);
}  // namespace detail

/// Copies a field's value between two instances with the outcome of FromValue(ToValue(src), out),
/// without the trip through a Value. `kDirect` is false for kinds that only that trip copies
/// faithfully (curves, gradients, reflected records). Copy writes `out` only where FromValue would
/// succeed and returns whether it did.
template <class T, class Enable = void>
struct FieldCopy {
    static constexpr bool kDirect = false;
};

// Numbers, flags, enums, text and maths values come back from a Value as they went in.
template <class T>
struct FieldCopy<
    T, std::enable_if_t<std::is_integral_v<T> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
                        std::is_enum_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
                        std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> ||
                        std::is_same_v<T, Color> || std::is_same_v<T, Rect>>> {
    static constexpr bool kDirect = true;
    static bool Copy(const T& src, T& out, const CloneMap&)
    {
        out = src;
        return true;
    }
};

// A reference to a cloned object points at its copy; others stay as they are.
template <class T>
struct FieldCopy<Ref<T>> {
    static constexpr bool kDirect = true;
    static bool Copy(const Ref<T>& src, Ref<T>& out, const CloneMap& map)
    {
        T* target = src.Get();
        if (!target) {
            out = nullptr;
            return true;
        }
        Object* copy = map.Find(static_cast<const Object*>(target)->GetHandle());
        if (!copy) {
            out = target;
        } else if (T* hit = dynamic_cast<T*>(copy)) {
            out = hit;
        } else {
            out = static_cast<T*>(detail::ResolveLink(detail::MakeLink(copy), typeid(T), FieldCodec<Ref<T>>::kComponent,
                                                      &FieldCodec<Ref<T>>::Cast));
        }
        return true;
    }
};

// A shared asset is shared by the copy; an empty one does not read back, so it leaves `out` alone.
template <class T>
struct FieldCopy<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static constexpr bool kDirect = true;
    static bool Copy(const std::shared_ptr<T>& src, std::shared_ptr<T>& out, const CloneMap&)
    {
        if (!src) return false;
        out = src;
        return true;
    }
};

// A plain record is copied field by field, as its map of fields would write it.
template <ReflectedStruct T>
struct FieldCopy<T> {
    static constexpr bool kDirect = true;
    static bool Copy(const T& src, T& out, const CloneMap& map)
    {
        return detail::StructCopy(&src, &out, detail::FindStructType(typeid(T)), map);
    }
};

template <class T>
struct FieldCopy<std::vector<T>, std::enable_if_t<FieldCopy<T>::kDirect>> {
    static constexpr bool kDirect = true;
    static bool Copy(const std::vector<T>& src, std::vector<T>& out, const CloneMap& map)
    {
        std::vector<T> result;
        result.reserve(src.size());
        for (const T& e : src) {
            T item{};
            if (!FieldCopy<T>::Copy(e, item, map)) return false;
            result.push_back(std::move(item));
        }
        out = std::move(result);
        return true;
    }
};

}  // namespace engine
