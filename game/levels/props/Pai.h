#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A board whose material pulses to half grey and back without end.
class Pai : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Pai>& t);

    void Start() override;

    std::shared_ptr<engine::Material> mat;
    /// Whether editor views draw the board's marker sphere.
    static bool show;
};
