/*
 * Turns a dynamically typed value into what a caller asks for: a number, a text, list elements or
 * map entries. The index of the variant `data_` is itself the kind, so the enum and the variant's
 * type list must keep the same order, or the switches here would read the wrong member. Readers
 * answer a mismatched kind with the caller's default or an empty container. Printing and comparing
 * go down through nested lists and maps.
 */
#include "engine/core/Value.h"

#include <cstdio>

namespace engine {

namespace {
const ValueList kEmptyList;
const ValueMap kEmptyMap;

// Gives six significant digits without trailing zeros: a float 0.1 widened to double prints as
// "0.1", and 1234567 prints as "1.23457e+06".
std::string Num(double d)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}
}  // namespace

// A string gives `def` whatever it says, even "True", since no text is parsed here.
bool Value::AsBool(bool def) const
{
    switch (GetKind()) {
        case Kind::Bool:
            return std::get<bool>(data_);
        case Kind::Int:
            return std::get<int64_t>(data_) != 0;
        case Kind::Float:
            return std::get<double>(data_) != 0;
        default:
            return def;
    }
}

int64_t Value::AsInt(int64_t def) const
{
    switch (GetKind()) {
        case Kind::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Kind::Int:
            return std::get<int64_t>(data_);
        case Kind::Float:
            // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
            return int64_t(std::get<double>(data_));
        default:
            return def;
    }
}

double Value::AsDouble(double def) const
{
    switch (GetKind()) {
        case Kind::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Kind::Int:
            return double(std::get<int64_t>(data_));
        case Kind::Float:
            return std::get<double>(data_);
        default:
            return def;
    }
}

std::string Value::AsString(const std::string& def) const
{
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    return def;
}

// The reference points into storage that copies of this value share.
const ValueList& Value::List() const
{
    if (auto* p = std::get_if<std::shared_ptr<ValueList>>(&data_)) return **p;
    return kEmptyList;
}

const ValueMap& Value::Map() const
{
    if (auto* p = std::get_if<std::shared_ptr<ValueMap>>(&data_)) return **p;
    return kEmptyMap;
}

// Searches in entry order, so the first of several equal keys wins.
const Value* Value::Find(const std::string& key) const
{
    for (auto& [k, v] : Map())
        if (k == key) return &v;
    return nullptr;
}

// Strings are not quoted, even inside a list: Int 1 and String "a" print as "[1, a]".
std::string Value::ToText() const
{
    switch (GetKind()) {
        case Kind::None:
            return "";
        case Kind::Bool:
            return std::get<bool>(data_) ? "True" : "False";
        case Kind::Int:
            return std::to_string(std::get<int64_t>(data_));
        case Kind::Float:
            return Num(std::get<double>(data_));
        case Kind::String:
            return std::get<std::string>(data_);
        case Kind::Vector2: {
            auto v = std::get<Vector2>(data_);
            return "(" + Num(v.x) + ", " + Num(v.y) + ")";
        }
        case Kind::Vector3: {
            auto v = std::get<Vector3>(data_);
            return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")";
        }
        case Kind::Vector4: {
            auto v = std::get<Vector4>(data_);
            return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ", " + Num(v.w) + ")";
        }
        case Kind::Quaternion: {
            auto v = std::get<Quaternion>(data_);
            return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ", " + Num(v.w) + ")";
        }
        case Kind::Color: {
            auto v = std::get<Color>(data_);
            return "RGBA(" + Num(v.r) + ", " + Num(v.g) + ", " + Num(v.b) + ", " + Num(v.a) + ")";
        }
        case Kind::Rect: {
            auto v = std::get<Rect>(data_);
            return "(x:" + Num(v.x) + ", y:" + Num(v.y) + ", width:" + Num(v.width) + ", height:" + Num(v.height) + ")";
        }
        case Kind::List: {
            std::string s = "[";
            bool first = true;
            for (auto& e : List()) {
                if (!first) s += ", ";
                s += e.ToText();
                first = false;
            }
            return s + "]";
        }
        case Kind::Map: {
            std::string s = "{";
            bool first = true;
            for (auto& [k, v] : Map()) {
                if (!first) s += ", ";
                s += k + ": " + v.ToText();
                first = false;
            }
            return s + "}";
        }
        case Kind::Path:
            return std::get<PathRef>(data_).path;
        case Kind::Link:
            return "<object " + std::to_string(std::get<ObjectLink>(data_).handle) + ">";
        case Kind::Asset:
            return "<asset>";
    }
    return "";
}

bool Value::operator==(const Value& other) const
{
    if (GetKind() != other.GetKind()) {
        // Int 1 equals Float 1.0, but a Bool is not a number here, so true differs from Int 1.
        if (IsNumber() && other.IsNumber()) return AsDouble() == other.AsDouble();
        return false;
    }
    // Lists and maps are held by shared_ptr, which compares addresses, so their contents are
    // compared instead. A map is a vector of pairs, so the order of its entries counts.
    switch (GetKind()) {
        case Kind::List:
            return List() == other.List();
        case Kind::Map:
            return Map() == other.Map();
        default:
            return data_ == other.data_;
    }
}

}  // namespace engine
