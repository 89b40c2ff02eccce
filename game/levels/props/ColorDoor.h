#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

/// A door whose own material cycles red, green and yellow, at half strength, without end.
class ColorDoor : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ColorDoor>&) {}

    void Start() override;
    const std::shared_ptr<engine::Material>& Material() const { return mat; }

private:
    std::shared_ptr<engine::Material> mat;
};
