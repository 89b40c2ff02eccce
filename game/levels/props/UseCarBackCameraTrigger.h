#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// A marker component; no behaviour.
class UseCarBackCameraTrigger : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<UseCarBackCameraTrigger>&) {}
};
