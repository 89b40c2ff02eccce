#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// A marker holding a fire's transform for the level author; no behaviour.
class FirePointInfo : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<FirePointInfo>& t);

    engine::Ref<engine::Transform> firePointTransform;
};
