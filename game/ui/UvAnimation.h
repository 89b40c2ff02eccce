#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

/// Scrolls a material's main texture vertically: one step every frame and, by a repeating delayed call
/// of "changeUV" (scaled time), one more step each second.
class UvAnimation : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<UvAnimation>& t);

    /// One step: startOffset += offset; past 1 it returns to 0 and the texture stays for this step,
    /// otherwise the main texture offset becomes (0, startOffset). Without a material only the counter moves.
    void changeUV();

    /// Arranges "changeUV" after 0.1 s and then every 1 s.
    void Start() override;
    /// changeUV.
    void Update() override;

    std::shared_ptr<engine::Material> material;
    float offset = 0.1f;
    float startOffset = 0.0f;
};
