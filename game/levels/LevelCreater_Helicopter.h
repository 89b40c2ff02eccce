#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Sets a helicopter level's weather from `SnowType` before its first frame.
class LevelCreater_Helicopter : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<LevelCreater_Helicopter>& t);
    void Start() override;

    /// The snow controller's operation for a snow type (1 fluffy, 2 fast, 3 blizzard, else none).
    static const char* SnowMethod(int snowType);

    int SnowType = 0;
};
