#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

/// A set of layers as a bit mask (bit n = layer n), with the layer names of the physics settings.
/// Converts to and from int freely, so it stands wherever a mask is asked for.
struct LayerMask {
    int value = 0;

    /// No layers.
    constexpr LayerMask() = default;
    /// The layers of the bits of `mask`.
    constexpr LayerMask(int mask) : value(mask) {}
    /// The bits.
    constexpr operator int() const { return value; }

    /// The layer number of `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`, or "" when it has none (or is out of 0..31).
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
};

/// In content a mask is a number, a layer name, or a list of layer names.
template <>
struct FieldCodec<LayerMask> {
    static std::string TypeName() { return "LayerMask"; }
    static Value ToValue(const LayerMask& v) { return Value(int64_t(v.value)); }
    static bool FromValue(const Value& v, LayerMask& out);
};

}  // namespace engine
