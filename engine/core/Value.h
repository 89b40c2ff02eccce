#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class GameObject;
class Component;
class Asset;

/// A reference to another object or component as written in content, before it is resolved.
struct PathRef {
    std::string path;           ///< object path from the document roots, or "#id"
    std::string componentType;  ///< empty for a game-object reference
    bool operator==(const PathRef&) const = default;
};

/// A resolved reference to a live object or component (weak: both read as empty once destroyed).
struct ObjectLink {
    uint64_t handle = 0;  ///< packed weak handle of the object or component; 0 means none
    bool isComponent = false;
    bool operator==(const ObjectLink&) const = default;
};

class Value;
using ValueList = std::vector<Value>;
using ValueMap = std::vector<std::pair<std::string, Value>>;

/// A dynamically typed value: what fields read and write by name, what method calls by name take,
/// and what content documents turn into before they reach a field.
class Value {
public:
    enum class Kind {
        None,
        Bool,
        Int,
        Float,
        String,
        Vector2,
        Vector3,
        Vector4,
        Quaternion,
        Color,
        Rect,
        List,
        Map,
        Path,
        Link,
        Asset
    };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(int64_t(v)) {}
    Value(int64_t v) : data_(v) {}
    Value(float v) : data_(double(v)) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(Vector2 v) : data_(v) {}
    Value(Vector3 v) : data_(v) {}
    Value(Vector4 v) : data_(v) {}
    Value(Quaternion v) : data_(v) {}
    Value(Color v) : data_(v) {}
    Value(Rect v) : data_(v) {}
    Value(ValueList v) : data_(std::make_shared<ValueList>(std::move(v))) {}
    Value(ValueMap v) : data_(std::make_shared<ValueMap>(std::move(v))) {}
    Value(PathRef v) : data_(std::move(v)) {}
    Value(ObjectLink v) : data_(v) {}
    Value(std::shared_ptr<Asset> v) : data_(std::move(v)) {}

    /// The kind of value held.
    Kind GetKind() const { return static_cast<Kind>(data_.index()); }
    bool IsNone() const { return GetKind() == Kind::None; }
    bool IsNumber() const { return GetKind() == Kind::Int || GetKind() == Kind::Float; }

    /// Lenient readers: numbers convert among themselves and from bools; other kinds give `def`.
    bool AsBool(bool def = false) const;
    int64_t AsInt(int64_t def = 0) const;
    double AsDouble(double def = 0) const;
    float AsFloat(float def = 0) const { return float(AsDouble(def)); }
    /// The text of a string value, or `def` for other kinds (see ToText for a printed form).
    std::string AsString(const std::string& def = "") const;

    /// The held value of type T, or null when the kind differs.
    template <class T>
    const T* As() const
    {
        return std::get_if<T>(&data_);
    }

    /// The elements of a list (empty for other kinds).
    const ValueList& List() const;
    /// The entries of a map (empty for other kinds).
    const ValueMap& Map() const;
    /// The entry `key` of a map, or null.
    const Value* Find(const std::string& key) const;

    /// A printed form: numbers and bools as text, vectors as "(x, y, z)", lists in brackets.
    std::string ToText() const;
    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Vector2, Vector3, Vector4, Quaternion, Color, Rect,
                 std::shared_ptr<ValueList>, std::shared_ptr<ValueMap>, PathRef, ObjectLink, std::shared_ptr<Asset>>
        data_;
};

}  // namespace engine
