#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

/// The animated equaliser bars of the cockpit radio.
class CarInsideRadio : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<CarInsideRadio>& t);

    /// Sets every bar low and tweens it up and down without end at a random height and pace.
    void StartPlay();
    /// Stops the bars and lowers them to nothing in 0.5 s.
    void StopPlay();

    std::vector<engine::Ref<engine::RectTransform>> bars;
};
