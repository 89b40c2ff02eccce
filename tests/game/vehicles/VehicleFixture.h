#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualAxisRegistry.h"
#include "tests/support/EngineFixture.h"

namespace vehicle_tests {

/// A runtime over the game's real content (templates and game data), with helpers to drive the main axes.
class VehicleFixture : public testing_support::EngineTest {
protected:
    std::string ContentDir() const override { return std::string(GAME_SOURCE_DIR) + "/content"; }

    /// Sets a main-registry axis, registering it first when needed.
    void SetAxis(std::string_view name, float value)
    {
        auto* reg = engine::VirtualAxisRegistry::Main();
        if (!reg->AxisExists(name)) reg->RegisterAxis(std::make_shared<engine::VirtualAxis>(std::string(name)));
        reg->SetAxis(name, value);
    }

    /// Steps `seconds` of game time in frames of 1/50 s.
    void StepSeconds(double seconds)
    {
        const int frames = int(seconds * 50.0 + 0.5);
        Step(frames, 0.02);
    }

    /// Counts captured log lines containing `text`.
    int Lines(std::string_view text) const
    {
        int n = 0;
        for (const auto& e : log.Entries())
            if (e.message.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace vehicle_tests
