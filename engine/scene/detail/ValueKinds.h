#pragma once
#include "engine/core/Value.h"

namespace engine::detail {

/// True when `v` is of `kind` or holds such a value anywhere in its lists and maps: values without
/// one can be taken as they are rather than rebuilt.
inline bool HoldsKind(const Value& v, Value::Kind kind)
{
    if (v.GetKind() == kind) return true;
    switch (v.GetKind()) {
        case Value::Kind::List:
            for (const Value& e : v.List())
                if (HoldsKind(e, kind)) return true;
            return false;
        case Value::Kind::Map:
            for (const auto& [k, e] : v.Map())
                if (HoldsKind(e, kind)) return true;
            return false;
        default:
            return false;
    }
}

}  // namespace engine::detail
