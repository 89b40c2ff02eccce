#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class Text;
}  // namespace engine

/// Test harness: shows the frames per second, refreshed every half second of real time.
class ShowTestInfo : public engine::Behaviour {
public:
    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr std::string_view display = "{0} FPS";

    engine::Ref<engine::Text> info;

    static void Reflect(engine::TypeBuilder<ShowTestInfo>& t);
    void Awake() override;
    void Update() override;
    int CurrentFps() const { return currentFps_; }

private:
    int fpsAccumulator_ = 0;
    double fpsNextPeriod_ = 0.0;
    int currentFps_ = 0;
};
