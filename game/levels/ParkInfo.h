#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace engine {
class Image;
}

/// The progress bar shown while a bay's hold time runs.
class ParkInfo : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<ParkInfo>& t);

    /// Sets the bar's fill (0 to 1).
    void SetBar(float t);
    /// The last fill set (also without an image).
    float Fill() const { return fill_; }

    engine::Ref<engine::Image> bar;

private:
    float fill_ = 0;
};
