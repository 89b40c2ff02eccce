#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeBuilder.h"

/// Writes `ftx` and the current level with at least two digits into its text when it starts.
class LevelText : public engine::Behaviour {
public:
    std::string ftx;
    void Start() override;
    static void Reflect(engine::TypeBuilder<LevelText>& t);
};
