#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

/// What a Json value holds.
enum class JsonKind { Null, Bool, Int, Double, String, Array, Object };

/// A JSON value tree owned by value. Objects keep their keys in insertion (file) order; lookups are by key.
/// Integers are kept as int64 and doubles as double, so "1" and "1.0" stay distinct kinds.
/// Readers never fail: a read of the wrong kind answers the given default.
class Json {
public:
    /// A null value.
    Json() = default;
    /// A deep copy.
    Json(const Json& other);
    Json(Json&& other) noexcept = default;
    Json& operator=(const Json& other);
    Json& operator=(Json&& other) noexcept = default;
    ~Json() = default;
    /// A null value.
    Json(std::nullptr_t);
    /// A boolean value.
    Json(bool value);
    /// An integer value; unsigned values above the int64 range become a Double.
    template <std::integral T>
    requires(!std::same_as<T, bool>) Json(T value)
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
            if (value > static_cast<T>(std::numeric_limits<std::int64_t>::max())) {
                kind_ = JsonKind::Double;
                double_ = static_cast<double>(value);
                return;
            }
        }
        kind_ = JsonKind::Int;
        int_ = static_cast<std::int64_t>(value);
    }
    /// A double value (a float widens exactly).
    Json(double value);
    /// A string value copied from a NUL-terminated text; a null pointer gives an empty string.
    Json(const char* value);
    /// A string value.
    Json(std::string value);
    /// A string value.
    Json(std::string_view value);
    // Any other pointer would silently turn into a bool.
    Json(const void*) = delete;

    /// An empty array.
    static Json Array();
    /// An empty object.
    static Json Object();

    /// Most values a parse builds by default: a value takes far more memory in the tree than in the
    /// text, so a document of countless small values is refused before the tree outgrows memory.
    static constexpr std::size_t kDefaultMaxValues = std::size_t(1) << 20;
    /// Parses JSON text (strict: no comments, no trailing commas; at most 512 levels deep and
    /// `maxValues` values). The failure text carries the parser's message with line and column. Never throws.
    static Result<Json> Parse(std::string_view text, std::size_t maxValues = kDefaultMaxValues);
    /// Largest file ParseFile reads unless told otherwise.
    static constexpr std::size_t kDefaultMaxFileBytes = std::size_t(64) << 20;
    /// Reads and parses a whole regular file; a larger file than `maxBytes` is refused before parsing.
    /// The failure text names the file. Never throws.
    static Result<Json> ParseFile(const std::string& path, std::size_t maxBytes = kDefaultMaxFileBytes);

    /// The kind of value held.
    JsonKind Kind() const;
    /// True for null.
    bool IsNull() const;
    /// True for a boolean.
    bool IsBool() const;
    /// True for Int and Double.
    bool IsNumber() const;
    /// True for an integer (written without '.' or exponent).
    bool IsInt() const;
    /// True for a double (written with '.' or exponent).
    bool IsDouble() const;
    /// True for a string.
    bool IsString() const;
    /// True for an array.
    bool IsArray() const;
    /// True for an object.
    bool IsObject() const;

    /// The boolean held, or `def` for any other kind (numbers and strings are not converted).
    bool AsBool(bool def = false) const;
    /// The integer held, clamped to int; a Double is truncated toward zero (NaN gives `def`); other kinds give `def`.
    int AsInt(int def = 0) const;
    /// As AsInt, at int64 range.
    std::int64_t AsInt64(std::int64_t def = 0) const;
    /// The number held (Int or Double) as float, or `def` for other kinds.
    float AsFloat(float def = 0) const;
    /// The number held (Int or Double) as double, or `def` for other kinds.
    double AsDouble(double def = 0) const;
    /// The string held, or `def` for other kinds (numbers are not turned into text).
    std::string AsString(std::string def = "") const;

    /// Number of elements of an array or items of an object; 0 for every other kind.
    std::size_t Size() const;

    /// Element `index` of an array; a shared null value when out of range or not an array.
    const Json& operator[](std::size_t index) const;
    /// Appends to an array; a null value becomes an array first. Other kinds log a warning and ignore the call.
    void Push(Json value);
    /// The elements of an array (empty for other kinds); valid until this value changes.
    const std::vector<Json>& Elements() const;

    /// The value at `key`, or null when absent or this is not an object. Valid until this value changes.
    const Json* Find(std::string_view key) const;
    /// True when this is an object holding `key`.
    bool Has(std::string_view key) const;
    /// The value at `key`, or a shared null value when absent or this is not an object.
    const Json& Get(std::string_view key) const;
    /// Sets `key` (keeping its position when present, else appending); a null value becomes an object first.
    /// Other kinds log a warning and ignore the call.
    void Set(std::string_view key, Json value);
    /// Removes `key`; returns whether it was present.
    bool Erase(std::string_view key);
    /// The items of an object in order (empty for other kinds); valid until this value changes.
    const std::vector<std::pair<std::string, Json>>& Items() const;
    /// The keys of an object in order.
    std::vector<std::string> Keys() const;

    /// Writes JSON text: compact when `indent` < 0, else one item per line indented by `indent` spaces.
    /// Keys keep their order; doubles are written in the shortest form that reads back to the same value
    /// (always with a '.' or exponent); non-finite doubles are written as null.
    std::string Dump(int indent = -1) const;

    /// Deep equality. Int and Double compare by numeric value; objects compare by key set and values,
    /// not by key order (use Keys() to check order).
    bool operator==(const Json& other) const;

private:
    friend class JsonReader;
    // The value at `key`, appended as null when absent (keeping the index as Set does).
    Json& Slot(std::string_view key);
    void DumpTo(std::string& out, int indent, int depth) const;
    void Reindex();
    // Position of `key` in items_, or items_.size() when absent.
    std::size_t Position(std::string_view key) const;
    // Small objects (most of them: a component's fields) are searched in order; larger ones keep a
    // key index so building or reading one with many keys stays near linear.
    static constexpr std::size_t kIndexFrom = 16;

    // Positions in items_ in the order of their keys, searched by halves.
    using KeyIndex = std::vector<std::size_t>;

    // Content documents hold countless small values: the scalars share one slot (the kind says which
    // is meant) and the key index of a large object lives apart, so a value stays small to build and move.
    JsonKind kind_ = JsonKind::Null;
    union {
        bool bool_;
        std::int64_t int_ = 0;
        double double_;
    };
    std::string string_;
    std::vector<Json> elements_;
    std::vector<std::pair<std::string, Json>> items_;
    std::unique_ptr<KeyIndex> index_;  // key -> position in items_, once large
};

}  // namespace engine
