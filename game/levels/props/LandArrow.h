#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// An arrow over a landing spot that keeps its right axis towards the main camera, level, then turned
/// by `angleoffset` about its own axes.
class LandArrow : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<LandArrow>& t);

    void Update() override;

    engine::Vector3 angleoffset;
};
