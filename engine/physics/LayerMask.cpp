/*
 * Translates between layer names, layer numbers and bit masks, and reads masks from content
 * values. Names come from the current PhysicsSystem; without one, only "Default" is known, as
 * layer 0.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name)
{
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->NameToLayer(name) : (name == "Default" ? 0 : -1);
}

std::string LayerMask::LayerToName(int layer)
{
    PhysicsSystem* s = PhysicsSystem::Current();
    if (s) return s->LayerToName(layer);
    return layer == 0 ? "Default" : "";
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    int mask = 0;
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= int(1u << layer);
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names)
{
    int mask = 0;
    for (const std::string& n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= int(1u << layer);
    return mask;
}

bool FieldCodec<LayerMask>::FromValue(const Value& v, LayerMask& out)
{
    if (v.IsNumber()) {
        // A bare number is the mask itself, while a number inside a list is a layer: 3 means
        // layers 0 and 1, but [3] gives 1 << 3 = 8.
        out.value = int(v.AsInt());
        return true;
    }
    if (v.GetKind() == Value::Kind::String) {
        int layer = LayerMask::NameToLayer(v.AsString());
        if (layer < 0) return false;
        out.value = int(1u << layer);
        return true;
    }
    if (v.GetKind() == Value::Kind::List) {
        int mask = 0;
        for (const Value& e : v.List()) {
            int layer = e.IsNumber() ? int(e.AsInt()) : LayerMask::NameToLayer(e.AsString());
            // One bad entry rejects the whole list. The mask is built in a local, so `out` keeps
            // its old value on failure.
            if (layer < 0 || layer > 31) return false;
            mask |= int(1u << layer);
        }
        out.value = mask;
        return true;
    }
    return false;
}

}  // namespace engine
