/*
 * Turns what the compiler knows of a C++ type into records usable at run time. Field, Property and
 * Method each append an entry of lambdas that work on a void*, while Setup adds casts, factories
 * and hook flags. Those entry lambdas cast the void* straight to T*, so a caller must pass the
 * pointer made by the owner's fromComponent or fromAsset. Values cross over as Value through
 * FieldCodec, and a conversion that fails leaves the object untouched.
 */
#pragma once
#include <string>
#include <type_traits>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/RegistryGeneration.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class TypeRegistry;

/// Fills a TypeInfo for T: the fields, properties and methods reachable by name.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo& info, TypeRegistry& registry) : info_(info), registry_(registry)
    {
        // Raised once, before the entries are added, so that whoever compares RegistryGeneration()
        // sees that a type is being described.
        detail::RegistryChanged();
    }

    /// A field reachable by name, stored in the member `member`.
    template <class F>
    TypeBuilder& Field(std::string name, F T::*member)
    {
        using Codec = FieldCodec<std::remove_cv_t<F>>;
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = Codec::TypeName();
        // The type that declares the field, which may be a base of the object's own type; its cast
        // yields the T* expected below.
        f.owner = &info_;
        f.get = [member](const void* obj) { return Codec::ToValue(static_cast<const T*>(obj)->*member); };
        f.set = [member](void* obj, const Value& v) {
            // Starts from the current value, so whatever the codec does not write is kept, and the
            // member is assigned only after the conversion succeeds.
            std::remove_cv_t<F> tmp = static_cast<T*>(obj)->*member;
            if (!Codec::FromValue(v, tmp)) return false;
            static_cast<T*>(obj)->*member = std::move(tmp);
            return true;
        };
        // Only types that FieldCopy marks as direct get a copy function, which skips the round
        // trip through Value.
        if constexpr (FieldCopy<std::remove_cv_t<F>>::kDirect && !std::is_const_v<F>) {
            f.copy = [member](const void* src, void* dst, const CloneMap& map) {
                return FieldCopy<F>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, map);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A property reachable by name as a field, read and written through member functions.
    template <class G, class S>
    TypeBuilder& Property(std::string name, G getter, S setter)
    {
        using F = std::remove_cvref_t<decltype((std::declval<T&>().*getter)())>;
        using Codec = FieldCodec<F>;
        FieldInfo f;
        f.name = std::move(name);
        f.typeName = Codec::TypeName();
        f.owner = &info_;
        f.get = [getter](const void* obj) {
            return Codec::ToValue((static_cast<T*>(const_cast<void*>(obj))->*getter)());
        };
        f.set = [setter](void* obj, const Value& v) {
            // Unlike Field, this starts from a default value rather than the current one, so F
            // must be default constructible.
            F tmp{};
            if (!Codec::FromValue(v, tmp)) return false;
            (static_cast<T*>(obj)->*setter)(tmp);
            return true;
        };
        if constexpr (FieldCopy<F>::kDirect) {
            f.copy = [getter, setter](const void* src, void* dst, const CloneMap& map) {
                F tmp{};
                // The copy goes through the setter, so its side effects also happen on the
                // destination.
                if (!FieldCopy<F>::Copy((static_cast<T*>(const_cast<void*>(src))->*getter)(), tmp, map)) return false;
                (static_cast<T*>(dst)->*setter)(tmp);
                return true;
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A method callable by name with no argument; any result is dropped.
    template <class R, class C>
    TypeBuilder& Method(std::string name, R (C::*fn)())
    {
        // C may be a base of T, because &T::Name has the type of the class that declares the
        // method.
        static_assert(std::is_base_of_v<C, T>);
        MethodInfo m;
        m.name = std::move(name);
        m.owner = &info_;
        m.call0 = [fn](void* obj) { (static_cast<T*>(obj)->*fn)(); };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    /// A method callable by name with one argument converted from a Value.
    template <class R, class C, class P>
    TypeBuilder& Method(std::string name, R (C::*fn)(P))
    {
        static_assert(std::is_base_of_v<C, T>);
        using A = std::remove_cvref_t<P>;
        using Codec = FieldCodec<A>;
        MethodInfo m;
        m.name = std::move(name);
        m.owner = &info_;
        // TypeRegistry::Call picks call0 or call1 by this count, so it must agree with the
        // function set below.
        m.argCount = 1;
        m.argType = Codec::TypeName();
        m.call1 = [fn](void* obj, const Value& v) {
            // For a `const std::string&` parameter A is std::string: the reference binds to this
            // local, which lives only until the call returns.
            A arg{};
            if (!Codec::FromValue(v, arg)) return false;
            (static_cast<T*>(obj)->*fn)(arg);
            return true;
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    /// The type being described.
    TypeInfo& Info() { return info_; }
    TypeRegistry& Registry() { return registry_; }

    /// Fills in what the C++ type itself tells: component or not, factory, frame hooks used.
    void Setup()
    {
        if constexpr (std::is_base_of_v<Component, T>) {
            info_.isComponent = true;
            // The cast may shift the address when T has several bases, so it must happen before
            // the pointer becomes a void*.
            info_.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                info_.factory = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
            }
        }
        if constexpr (std::is_base_of_v<Asset, T>) {
            info_.fromAsset = [](Asset* a) -> void* { return static_cast<T*>(a); };
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info_.assetFactory = []() -> std::shared_ptr<Asset> { return std::make_shared<T>(); };
        }
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            // A hook that T does not override names Behaviour's own member: the engine can then
            // leave T out of that phase's list.
            info_.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
            // An override inherited from a class between Behaviour and T counts too, as the member
            // pointer then names that class.
            info_.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
            info_.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
            info_.hasTriggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider*)>;
            info_.hasCollisionStay =
                !std::is_same_v<decltype(&T::OnCollisionStay), void (Behaviour::*)(const Collision&)>;
        } else {
            info_.hasUpdate = info_.hasLateUpdate = info_.hasFixedUpdate = false;
            info_.hasTriggerStay = info_.hasCollisionStay = false;
        }
    }

private:
    // Entries keep this address as their owner, so the TypeInfo must stay in place as long as they
    // are used.
    TypeInfo& info_;
    TypeRegistry& registry_;
};

}  // namespace engine
