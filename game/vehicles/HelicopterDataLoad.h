#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Applies a car record (top speed and paint) to the helicopter.
class HelicopterDataLoad : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<HelicopterDataLoad>& t);
    /// "FreashPartyBusSurface" observer: applies the record again.
    void FreashPartyBusSurface();
    void ApplyRecord();
    void Start() override;
    void OnDestroy() override;

    std::string id;
    bool isReadData = true;
    std::shared_ptr<engine::Material> bodyMat;
};
