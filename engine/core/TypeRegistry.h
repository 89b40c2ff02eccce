#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class Asset;
class TypeInfo;
struct CloneMap;
template <class T>
class TypeBuilder;

/// One field reachable by name: declared type text and value access on an instance of its owner.
struct FieldInfo {
    std::string name;
    std::string typeName;  ///< declared type, e.g. "float", "Vector3", "List<int>", "GameObject"
    const TypeInfo* owner = nullptr;
    std::function<Value(const void*)> get;         ///< reads from an instance of `owner`
    std::function<bool(void*, const Value&)> set;  ///< false when the value does not fit the type
    /// Copies the field from one instance of `owner` to another as set(get()) would, references to
    /// cloned objects pointing at their copies, and answers as set would; null for kinds that only get
    /// and set can copy.
    std::function<bool(const void*, void*, const CloneMap&)> copy;
};

/// One method callable by name, with no argument or one value argument.
struct MethodInfo {
    std::string name;
    int argCount = 0;
    std::string argType;
    const TypeInfo* owner = nullptr;
    std::function<void(void*)> call0;
    std::function<bool(void*, const Value&)> call1;  ///< false when the argument does not fit
};

/// Named values of an enumeration, for content that writes enums by name.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
    /// The value of `text`, or false when it names none.
    bool Parse(std::string_view text, int64_t& out) const;
};

/// Everything the engine knows of one type by name: base, fields, methods, factory.
class TypeInfo {
public:
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index cppType = typeid(void);
    bool isComponent = false;
    bool hasUpdate = true, hasLateUpdate = true, hasFixedUpdate = true;
    bool hasTriggerStay = true, hasCollisionStay = true;   ///< false when T keeps Behaviour's empty stays
    std::function<std::unique_ptr<Component>()> factory;   ///< null for abstract and plain types
    std::function<void*(Component*)> fromComponent;        ///< casts a component to this type
    std::function<std::shared_ptr<Asset>()> assetFactory;  ///< for asset types
    std::function<void*(Asset*)> fromAsset;                ///< casts an asset to this type
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    /// The field `name` of this type or a base, or null.
    const FieldInfo* FindField(std::string_view name) const;
    /// The method `name` of this type or a base (the most derived wins), or null.
    const MethodInfo* FindMethod(std::string_view name) const;
    /// All fields, base fields first, each type's in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
    /// True when this type is `other` or derives from it.
    bool IsA(const TypeInfo* other) const;
};

/// Outcome of a call or field write by name.
enum class CallStatus { Called, NoSuchMethod, WrongArgument, TargetGone };

/// The registry of named types. One per engine; reachable as TypeRegistry::Current().
class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();

    /// Registers T under `name` with base `Base` (void for none; a base must be registered first)
    /// and runs T::Reflect when T has one. Registering a name twice replaces nothing and returns it.
    template <class T, class Base = void>
    TypeInfo& Register(std::string name);

    /// Registers an enumeration's names.
    template <class E>
    void RegisterEnum(std::string name, std::vector<std::pair<std::string, int64_t>> values)
    {
        auto info = std::make_unique<EnumInfo>(EnumInfo{std::move(name), std::move(values)});
        enums_[typeid(E)] = std::move(info);
    }

    /// The type named `name`, or null.
    const TypeInfo* Find(std::string_view name) const;
    /// The type registered for C++ type T, or null.
    template <class T>
    const TypeInfo* Get() const
    {
        return Get(std::type_index(typeid(T)));
    }
    const TypeInfo* Get(std::type_index type) const;
    /// The enumeration names registered for `type`, or null.
    const EnumInfo* GetEnum(std::type_index type) const;
    /// Every registered type, in registration order.
    std::vector<const TypeInfo*> All() const;

    /// A new component of the named type, or null (with an error log) when it is unknown or abstract.
    std::unique_ptr<Component> Create(std::string_view name) const;

    /// Reads field `field` of a component; None when there is no such field.
    static Value GetField(const Component* target, std::string_view field);
    /// Writes field `field` of a component.
    static CallStatus SetField(Component* target, std::string_view field, const Value& value);
    /// Reads field `field` of a component as text (see Value::ToText); empty when there is no such field.
    static std::string GetFieldText(const Component* target, std::string_view field);
    /// Writes field `field` from text read by its declared type: "True"/"1", numbers, "(x, y, z)",
    /// "RGBA(r, g, b, a)", enum names or numbers, strings as they are.
    static CallStatus SetFieldText(Component* target, std::string_view field, std::string_view text);
    /// Parses `text` as a value of the declared type `typeName`; None when it does not read.
    static Value ParseText(std::string_view typeName, std::string_view text);
    /// Calls the method `method` on a component, with no argument or with `arg` when given.
    static CallStatus Call(Component* target, std::string_view method, const Value* arg = nullptr);

    /// The registry of the running engine (null before one exists).
    static TypeRegistry* Current() { return current_; }
    static void SetCurrent(TypeRegistry* registry) { current_ = registry; }

private:
    TypeInfo& Add(std::string name, std::type_index type);

    // Looked up by string_view without building a string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::deque<TypeInfo> types_;
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums_;
    static TypeRegistry* current_;
};

}  // namespace engine

#include "engine/core/TypeBuilder.h"

namespace engine {

template <class T, class Base>
TypeInfo& TypeRegistry::Register(std::string name)
{
    if (auto it = byName_.find(name); it != byName_.end()) {
        ENGINE_ASSERT(it->second->cppType == typeid(T), "a type name was registered again for another C++ type");
        return *it->second;
    }
    TypeInfo& info = Add(std::move(name), typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "Base must be a base of T");
        info.base = Get<Base>();
        ENGINE_ASSERT(info.base, "a type was registered before its base type");
    }
    TypeBuilder<T> builder(info, *this);
    builder.Setup();
    if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
        T::Reflect(builder);
    }
    return info;
}

}  // namespace engine
